// The classes section: its frame, its entries by version, the end of the
// list, and damage that keeps the classes read before it.

#include <gtest/gtest.h>

#include "bit_builder.hpp"
#include "velkarin/io/dwg/crc.hpp"
#include "velkarin/io/dwg/dwg_stream_readers/classes_reader.hpp"

namespace velkarin {
namespace {

using testing::BitBuilder;
using Bytes = std::vector<uint8_t>;

// Sentinel, size, the extra size word where the version has one, the data,
// the CRC over the size fields and the data, the end sentinel.
Bytes frame(const Bytes& data, bool extra_word = false) {
  Bytes out(std::begin(kClassesSectionSentinel), std::end(kClassesSectionSentinel));
  const auto size = static_cast<uint32_t>(data.size());
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(size >> (8 * i)));
  if (extra_word) out.insert(out.end(), 4, 0);
  out.insert(out.end(), data.begin(), data.end());
  const uint16_t crc = dwg_crc16(kDwgSectionCrcSeed, std::span(out).subspan(16));
  out.push_back(static_cast<uint8_t>(crc));
  out.push_back(static_cast<uint8_t>(crc >> 8));
  out.insert(out.end(), std::begin(kClassesSectionEndSentinel),
             std::end(kClassesSectionEndSentinel));
  return out;
}

// One entry of the pre-R2007 form.
void entry(BitBuilder& b, uint16_t number, std::string_view dxf_name, uint16_t item_class,
           bool r2004) {
  b.bs(number).bs(0x7FF).tv("ObjectDBX Classes").tv("AcDbThing").tv(dxf_name).bit(0).bs(item_class);
  if (r2004) b.bl(3).bl(27).bl(1).bl(0).bl(0);
}

TEST(DwgClassesSection, FrameErrors) {
  struct Case {
    Bytes bytes;
    DwgVersion version;
    const char* message;
  };
  Bytes short_size = frame({});
  short_size.resize(34);
  Bytes negative = frame({});
  negative.resize(40);
  negative[16] = negative[17] = negative[18] = negative[19] = 0xFF;
  Bytes wrong = frame({});
  wrong[3] ^= 1;
  const Case cases[] = {
      {{}, DwgVersion::Unknown, "Unsupported CAD version: \"Unknown\""},
      {Bytes(33, 0), DwgVersion::AC1015, "Parse error: Classes section too short"},
      {short_size, DwgVersion::AC1015, "Parse error: Classes section data truncated"},
      {negative, DwgVersion::AC1015, "Parse error: Classes section data truncated"},
      {wrong, DwgVersion::AC1015, "Invalid sentinel: Classes section start sentinel mismatch"},
      // The extra size word of AC1032 needs four bytes more.
      {frame({}), DwgVersion::AC1032, "Parse error: Classes section data truncated"},
  };
  for (const Case& c : cases) {
    auto result = read_classes_section(c.bytes, c.version, 0, CodePage{});
    ASSERT_FALSE(result) << c.message;
    EXPECT_EQ(result.error().message(), c.message);
  }
  auto empty = read_classes_section(frame({}), DwgVersion::AC1015, 0, CodePage{});
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->classes.empty());
  EXPECT_FALSE(empty->damage);
  EXPECT_EQ(frame({}).size(), 38u);
}

TEST(DwgClassesSection, R2000EntriesEndAtANumberBelow500) {
  BitBuilder b;
  entry(b, 500, "ACDBPLACEHOLDER", 0x1F3, false);
  entry(b, 501, "LWPOLYLINE", 0x1F2, false);
  b.bs(0);
  entry(b, 502, "NEVER", 0x1F3, false);
  auto result = read_classes_section(frame(b.bytes()), DwgVersion::AC1015, 0, CodePage{});
  ASSERT_TRUE(result);
  ASSERT_EQ(result->classes.size(), 2u);
  const DxfClass& second = result->classes.classes()[1];
  EXPECT_EQ(second.class_number, 501);
  EXPECT_EQ(second.dxf_name, "LWPOLYLINE");
  EXPECT_EQ(second.class_name, "AcDbThing");
  EXPECT_EQ(second.proxy_flags, 0x7FF);
  EXPECT_TRUE(second.is_an_entity);
  EXPECT_FALSE(result->classes.classes()[0].is_an_entity);
  EXPECT_EQ(second.instance_count, 0);
  EXPECT_EQ(second.dwg_version, 0);
  EXPECT_FALSE(result->damage);
  EXPECT_TRUE(result->crc_matches());
  EXPECT_TRUE(result->end_sentinel_matches);
}

TEST(DwgClassesSection, NumbersOutsideTheRangeEndTheList) {
  for (uint16_t stop : {uint16_t{499}, uint16_t{0x8000}}) {
    BitBuilder b;
    entry(b, 0x7FFF, "LAST", 0x1F3, false);
    entry(b, stop, "NEVER", 0x1F3, false);
    auto result = read_classes_section(frame(b.bytes()), DwgVersion::AC1014, 0, CodePage{});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->classes.size(), 1u) << stop;
  }
}

TEST(DwgClassesSection, R2004StopsAboveTheMaximumClassNumber) {
  BitBuilder b;
  b.bs(510).rc(0).rc(0).bit(0);
  entry(b, 510, "A", 0x1F3, true);
  entry(b, 511, "B", 0x1F3, true);
  entry(b, 505, "C", 0x1F3, true);
  auto result = read_classes_section(frame(b.bytes()), DwgVersion::AC1018, 0, CodePage{});
  ASSERT_TRUE(result);
  ASSERT_EQ(result->classes.size(), 1u);
  const DxfClass& a = result->classes.classes()[0];
  EXPECT_EQ(a.instance_count, 3);
  EXPECT_EQ(a.dwg_version, 27);
  EXPECT_EQ(a.maintenance_version, 1);
}

TEST(DwgClassesSection, DuplicateNamesStayAndTheLaterIsFound) {
  BitBuilder b;
  entry(b, 500, "ACDBPLACEHOLDER", 0x1F3, false);
  entry(b, 501, "AcDbPlaceHolder", 0x1F3, false);
  auto result = read_classes_section(frame(b.bytes()), DwgVersion::AC1015, 0, CodePage{});
  ASSERT_TRUE(result);
  ASSERT_EQ(result->classes.size(), 2u);
  ASSERT_NE(result->classes.get("acdbplaceholder"), nullptr);
  EXPECT_EQ(result->classes.get("ACDBPLACEHOLDER")->class_number, 501);
}

TEST(DwgClassesSection, DamageKeepsTheClassesReadAndIsReported) {
  BitBuilder b;
  entry(b, 500, "FIRST", 0x1F3, false);
  entry(b, 501, "SECOND", 0x1F2, false);
  Bytes data = b.bytes();
  data.resize(data.size() - 8);  // cut inside the second entry's DXF name
  auto result = read_classes_section(frame(data), DwgVersion::AC1015, 0, CodePage{});
  ASSERT_TRUE(result);
  ASSERT_EQ(result->classes.size(), 2u);
  EXPECT_EQ(result->classes.classes()[1].class_number, 501);
  EXPECT_EQ(result->classes.classes()[1].dxf_name, "");  // unread fields stay empty
  ASSERT_TRUE(result->damage);
  EXPECT_NE(result->damage->find("Truncated DWG stream"), std::string::npos);

  // Padding bits after the last entry are no damage.
  BitBuilder padded;
  entry(padded, 500, "ONLY", 0x1F3, false);
  padded.align();
  auto sound = read_classes_section(frame(padded.bytes()), DwgVersion::AC1015, 0, CodePage{});
  ASSERT_TRUE(sound);
  EXPECT_EQ(sound->classes.size(), 1u);
  EXPECT_FALSE(sound->damage);
}

TEST(DwgClassesSection, BadCrcOrEndSentinelChangesNothing) {
  BitBuilder b;
  entry(b, 500, "ONLY", 0x1F3, false);
  const Bytes good = frame(b.bytes());
  Bytes bad = good;
  bad[bad.size() - 18] ^= 0xFF;  // the CRC
  bad[bad.size() - 1] ^= 0xFF;   // the end sentinel
  auto a = read_classes_section(good, DwgVersion::AC1015, 0, CodePage{});
  auto c = read_classes_section(bad, DwgVersion::AC1015, 0, CodePage{});
  ASSERT_TRUE(a && c);
  EXPECT_EQ(a->classes, c->classes);
  EXPECT_FALSE(c->crc_matches());
  EXPECT_FALSE(c->end_sentinel_matches);
}

TEST(DwgClassesSection, R2007TextsComeFromTheStringStream) {
  // Main part: RL size in bits, the preamble, one entry without its texts.
  BitBuilder main;
  main.rl(0).bs(600).rc(0).rc(0).bit(0);
  main.bs(500).bs(1).bit(1).bs(0x1F2).bl(2).bl(0).bl(0).bl(0).bl(0);
  BitBuilder strings;
  strings.tu("App").tu("AcDbMesh").tu("MESH");
  BitBuilder all;
  all.append(main).append(strings);
  const size_t string_bits = strings.size_bits();
  all.rs(static_cast<uint16_t>(string_bits)).bit(1);
  Bytes data = all.bytes();
  const auto total = static_cast<uint32_t>(all.size_bits());
  for (int i = 0; i < 4; ++i) data[i] = static_cast<uint8_t>(total >> (8 * i));
  auto result = read_classes_section(frame(data), DwgVersion::AC1021, 0, CodePage{});
  ASSERT_TRUE(result);
  ASSERT_EQ(result->classes.size(), 1u);
  const DxfClass& mesh = result->classes.classes()[0];
  EXPECT_EQ(mesh.dxf_name, "MESH");
  EXPECT_EQ(mesh.class_name, "AcDbMesh");
  EXPECT_EQ(mesh.application_name, "App");
  EXPECT_TRUE(mesh.was_a_proxy);
  EXPECT_TRUE(mesh.is_an_entity);
  EXPECT_EQ(mesh.instance_count, 2);
  EXPECT_FALSE(result->damage);
}

}  // namespace
}  // namespace velkarin
