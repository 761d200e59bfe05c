// Framing of object records (sizes, types, stream boundaries by version) and
// the data common to every object and entity record.

#include <gtest/gtest.h>

#include "bit_builder.hpp"
#include "velkarin/io/dwg/dwg_stream_readers/object_reader.hpp"

namespace velkarin {
namespace {

using testing::BitBuilder;
using Bytes = std::vector<uint8_t>;

ObjectReader objects(Bytes bytes, DwgVersion version) {
  return *ObjectReader::make(std::move(bytes), version, {}, CodePage{});
}

// A record as the objects section holds it before R2010: MS size, the data.
Bytes section_record(const Bytes& data) {
  Bytes out;
  size_t size = data.size();
  do {
    uint16_t word = size & 0x7FFF;
    size >>= 15;
    if (size) word |= 0x8000;
    out.push_back(static_cast<uint8_t>(word));
    out.push_back(static_cast<uint8_t>(word >> 8));
  } while (size);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

TEST(DwgRecordFraming, SizeAndOffsetErrors) {
  struct Case {
    Bytes section;
    int64_t offset;
    const char* message;
  };
  const Case cases[] = {
      {{0x02, 0x00, 0xAA}, 3, "Parse error: Object offset 3 out of range (data len 3)"},
      {{0x02, 0x00, 0xAA}, -1, "Parse error: Object offset -1 out of range (data len 3)"},
      {{0x02, 0x00, 0xAA}, 2, "Parse error: Truncated DWG record framing"},
      {{0x01, 0x80}, 0, "Parse error: Truncated DWG record framing"},
      {{0x05, 0x00, 0xAA},
       0,
       "Parse error: Object record extends past data: offset=0, size=5, data_len=3"},
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x10, 0x00, 0, 0},
       0,
       "Parse error: DWG record framing integer overflow"},
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x80, 0},
       0,
       "Parse error: Truncated DWG record framing"},
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x80, 0, 0},
       0,
       "Parse error: DWG record framing integer overflow"},
  };
  for (const Case& c : cases) {
    const ObjectReader r = objects(c.section, DwgVersion::AC1015);
    auto frame = r.read_record_frame(c.offset);
    ASSERT_FALSE(frame) << c.message;
    EXPECT_EQ(frame.error().message(), c.message);
  }
}

TEST(DwgRecordFraming, ModularShortOfTwoWords) {
  Bytes section = {0x01, 0x80, 0x02, 0x00};
  section.resize(4 + 65537, 0x40);  // BS code 1 types, whatever follows
  const ObjectReader r = objects(section, DwgVersion::AC1014);
  auto frame = r.read_record_frame(0);
  ASSERT_TRUE(frame) << frame.error().message();
  EXPECT_EQ(frame->reader.main.length(), 65537u);
}

TEST(DwgRecordFraming, EmptyRecordsByVersion) {
  const Bytes section = {0x00, 0x00, 0x00};
  auto early = objects(section, DwgVersion::AC1015).read_record_frame(0);
  ASSERT_TRUE(early);
  EXPECT_EQ(early->object_type, 0);
  EXPECT_TRUE(early->reader.first_error());

  auto later = objects(section, DwgVersion::AC1021).read_record_frame(0);
  ASSERT_FALSE(later);
  EXPECT_EQ(later.error().message(), "Parse error: Invalid DWG object handle-stream boundary");

  auto look = read_framing_integer(objects(section, DwgVersion::AC1015), 0);
  ASSERT_FALSE(look);
  EXPECT_EQ(look.error().message(), "Parse error: Object record at 0 has no type prefix");
}

TEST(DwgRecordFraming, ObjectTypeForms) {
  struct Case {
    Bytes data;
    DwgVersion version;
    uint16_t type;
  };
  const Case cases[] = {
      {{0x40, 0x80, 0x00}, DwgVersion::AC1024, 498},
      {{0x81, 0x01, 0x40, 0x00}, DwgVersion::AC1024, 1284},
      {{0x40, 0x80, 0x00}, DwgVersion::AC1018, 2},
      {{0x80, 0x00}, DwgVersion::AC1018, 0},
      {{0xC0, 0x00}, DwgVersion::AC1018, 256},
  };
  for (const Case& c : cases) {
    Bytes section = {static_cast<uint8_t>(c.data.size()), 0x00};
    if (c.version >= DwgVersion::AC1024) section.push_back(0x00);  // handle-stream size 0
    section.insert(section.end(), c.data.begin(), c.data.end());
    auto type = read_framing_integer(objects(section, c.version), 0);
    ASSERT_TRUE(type);
    EXPECT_EQ(*type, c.type);
  }
}

TEST(DwgRecordFraming, R2000MainStreamStillHoldsTheHandleStreamStart) {
  // Type 51, the RL 64, 22 main bits, then a handle at bit 64.
  BitBuilder b;
  b.bs(51).rl(64).pattern("1010101010101010101010");
  b.rc(0x51).rc(0x07);
  const Bytes data = b.bytes();
  auto frame = objects(section_record(data), DwgVersion::AC1015).read_record_frame(0);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->object_type, 51);
  EXPECT_EQ(frame->reader.main.read_raw_long(), 64);
  EXPECT_EQ(frame->reader.handle_start, 64);
  EXPECT_EQ(frame->reader.main.bit_limit(), 64);
  EXPECT_EQ(frame->reader.read_handle(), 0x07u);
  EXPECT_FALSE(frame->reader.first_error());

  BitBuilder outside;
  outside.bs(51).rl(1000);
  auto bad = objects(section_record(outside.bytes()), DwgVersion::AC1018).read_record_frame(0);
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().message(), "Parse error: Invalid DWG object handle-stream boundary");
}

TEST(DwgRecordFraming, R2010HandleStreamFromItsSize) {
  // Type 0x33 (code 0), then main bits, a clear string flag, 16 handle bits.
  BitBuilder b;
  b.bb(0).rc(0x33).pattern("1111").bit(0);
  const size_t flag = b.size_bits() - 1;
  b.align();
  const size_t start = b.size_bits();
  b.rc(0x51).rc(0x09);
  const Bytes data = b.bytes();
  Bytes section = {static_cast<uint8_t>(data.size()), 0x00,
                   static_cast<uint8_t>(data.size() * 8 - start)};
  section.insert(section.end(), data.begin(), data.end());
  auto frame = objects(section, DwgVersion::AC1024).read_record_frame(0);
  ASSERT_TRUE(frame) << frame.error().message();
  EXPECT_EQ(frame->object_type, 0x33);
  EXPECT_EQ(frame->reader.handle_start, static_cast<int64_t>(start));
  EXPECT_EQ(frame->reader.handle_stream_size, static_cast<int64_t>(16));
  // A clear string flag: the main data ends at the flag bit.
  EXPECT_EQ(frame->reader.main_boundary, static_cast<int64_t>(start - 1));
  EXPECT_TRUE(frame->reader.strings->no_string_data());
  EXPECT_EQ(frame->reader.read_handle(), 0x09u);
  (void)flag;

  Bytes too_big = section;
  too_big[2] = static_cast<uint8_t>(data.size() * 8 + 1);
  auto bad = objects(too_big, DwgVersion::AC1024).read_record_frame(0);
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().message(), "Parse error: Invalid DWG object handle-stream boundary");
}

TEST(DwgRecordFraming, HeaderReaderByVersion) {
  auto early = ObjectReader::for_objects_section({1, 2, 3}, DwgVersion::AC1018, CodePage{});
  ASSERT_TRUE(early);
  EXPECT_TRUE(std::holds_alternative<BitReader>(*early));

  // RL size of main and string data, one main byte, a string "ok", the flag.
  BitBuilder b;
  b.rl(0).rc(0xEE);
  const size_t text_start = b.size_bits();
  b.tu("ok");
  const size_t text_bits = b.size_bits() - text_start;
  b.rs(static_cast<uint16_t>(text_bits)).bit(1);
  Bytes data = b.bytes();
  const auto size = static_cast<uint32_t>(b.size_bits());
  for (int i = 0; i < 4; ++i) data[i] = static_cast<uint8_t>(size >> (8 * i));
  auto later = ObjectReader::for_objects_section(data, DwgVersion::AC1021, CodePage{});
  ASSERT_TRUE(later);
  auto& merged = std::get<MergedReader>(*later);
  EXPECT_EQ(merged.main_boundary, static_cast<int64_t>(text_start));
  EXPECT_EQ(merged.main.read_raw_char(), 0xEE);
  EXPECT_EQ(merged.read_text(), "ok");
  EXPECT_FALSE(merged.first_error());

  auto unknown = ObjectReader::for_objects_section({}, DwgVersion::Unknown, CodePage{});
  ASSERT_FALSE(unknown);
  EXPECT_EQ(unknown.error().message(), "Unsupported CAD version: \"Unknown\"");
}

// A record reader over main bits and handle bytes, as framing leaves it.
MergedReader record(const BitBuilder& main, const BitBuilder& handles, DwgVersion version) {
  MergedReader r = MergedReader::make(main.bytes(), version, 0, CodePage{});
  r.handles = BitReader(std::make_shared<const std::vector<uint8_t>>(handles.bytes()), version);
  r.main_boundary = 0;
  r.handle_start = 0;
  return r;
}

TEST(DwgCommonData, ExtendedDataBlocks) {
  // Own handle 0x2A, one block of two bytes, one of 256 bytes, then size 0.
  BitBuilder b;
  b.handle(0, 0x2A).bs(2).handle(5, 0x12).raw({7, 8}).bb(3).handle(5, 0x13);
  for (int i = 0; i < 256; ++i) b.rc(static_cast<uint8_t>(i));
  b.bs(0);
  MergedReader r = record(b, BitBuilder(), DwgVersion::AC1014);
  const ObjectReader o = objects({}, DwgVersion::AC1014);
  const ObjectPrefix prefix = o.read_handle_and_extended_data(r, 77);
  EXPECT_EQ(prefix.handle, 0x2Au);
  EXPECT_EQ(r.own_handle, 0x2Au);
  EXPECT_EQ(prefix.object_type, 77);
  ASSERT_EQ(prefix.extended_data.size(), 2u);
  EXPECT_EQ(prefix.extended_data[0], (DwgExtendedDataBlock{0x12, {7, 8}}));
  EXPECT_EQ(prefix.extended_data[1].bytes.size(), 256u);
  EXPECT_FALSE(r.first_error());

  BitBuilder negative;
  negative.handle(0, 0x2A).bs(1).handle(5, 0x12).rc(9).bb(0).rs(0x8001).pattern("1111");
  MergedReader n = record(negative, BitBuilder(), DwgVersion::AC1014);
  const ObjectPrefix kept = o.read_handle_and_extended_data(n, 77);
  ASSERT_EQ(kept.extended_data.size(), 1u);
  EXPECT_EQ(n.first_error().value_or(""), "Negative DWG extended-data length");
}

TEST(DwgCommonData, R2004EntityWithoutDictionaryReadsTheLayerNext) {
  BitBuilder main;
  main.rl(0);                  // the RL that framing leaves for AC1018
  main.handle(0, 0x40).bs(0);  // own handle, no extended data
  main.bit(0);                 // no graphic
  main.bb(0);                  // entity mode 0: owner follows
  main.bl(0);                  // no reactors
  main.bit(1);                 // no extension dictionary
  main.bb(2);                  // ENC by block
  main.bd(1.0);                // linetype scale
  main.bb(0);                  // linetype by layer
  main.bb(0);                  // plot style by layer
  main.bs(0);                  // visible
  main.rc(0x1D);               // lineweight
  BitBuilder handles;
  handles.handle(4, 0x1F).handle(5, 0x10);
  MergedReader r = record(main, handles, DwgVersion::AC1018);
  const CommonEntityData e = objects({}, DwgVersion::AC1018).read_common_entity_data(r, 19);
  EXPECT_EQ(e.prefix.handle, 0x40u);
  EXPECT_EQ(e.owner, 0x1Fu);
  EXPECT_FALSE(e.xdictionary);
  EXPECT_EQ(e.layer, 0x10u);
  EXPECT_EQ(e.color, Color::by_block());
  EXPECT_EQ(e.linetype_scale, 1.0);
  EXPECT_EQ(e.lineweight, 0x1D);
  EXPECT_FALSE(e.preview);
  EXPECT_FALSE(r.first_error());
}

TEST(DwgCommonData, R2007EntityReadsMaterialBeforePlotStyle) {
  BitBuilder main;
  main.handle(0, 0x40).bs(0).bit(0).bb(0).bl(0).bit(1).bb(2).bd(0.5);
  main.bb(3);  // linetype handle follows
  main.bb(3);  // material handle follows
  main.rc(2);  // shadow flags
  main.bb(3);  // plot style handle follows
  main.bs(1);  // invisible
  main.rc(5);
  BitBuilder handles;
  handles.handle(4, 0x1F).handle(5, 0x10).handle(5, 0x11).handle(5, 0x12).handle(5, 0x13);
  MergedReader r = record(main, handles, DwgVersion::AC1021);
  const CommonEntityData e = objects({}, DwgVersion::AC1021).read_common_entity_data(r, 19);
  EXPECT_EQ(e.layer, 0x10u);
  EXPECT_EQ(e.linetype, 0x11u);
  EXPECT_EQ(e.material.value_or(0), 0x12u);
  EXPECT_EQ(e.shadow_flags, 2);
  EXPECT_EQ(e.plot_style.value_or(0), 0x13u);
  EXPECT_TRUE(e.invisible);
  EXPECT_FALSE(r.first_error());
}

TEST(DwgCommonData, R13EntityPlacesItsHandleStreamAfterTheGraphic) {
  // Built twice: the RL after the graphic data holds where the handles begin.
  auto build = [](uint32_t start, size_t* handles_at) {
    BitBuilder main;
    main.handle(0, 0x40).bs(0);
    main.bit(1).rl(2).raw({0xAB, 0xCD});  // graphic data
    main.rl(start);
    main.bb(0).bl(0).bit(0).bit(1).bs(7).bd(1.0).bs(0);
    *handles_at = main.size_bits();
    main.handle(4, 0x1F).handle(5, 0x8).handle(5, 0x10).handle(5, 0x11);
    return main;
  };
  size_t start = 0;
  build(0, &start);
  const BitBuilder main = build(static_cast<uint32_t>(start), &start);
  MergedReader r = MergedReader::make(main.bytes(), DwgVersion::AC1014, 0, CodePage{});
  r.handles = BitReader(r.main.data(), DwgVersion::AC1014);
  r.handle_start = 0;
  r.main_boundary = 0;
  const CommonEntityData e = objects({}, DwgVersion::AC1014).read_common_entity_data(r, 19);
  EXPECT_EQ(r.handle_start, static_cast<int64_t>(start));
  EXPECT_EQ(e.preview, (Bytes{0xAB, 0xCD}));
  EXPECT_EQ(e.owner, 0x1Fu);
  EXPECT_EQ(e.xdictionary, std::optional<uint64_t>(0x8));
  EXPECT_EQ(e.layer, 0x10u);
  EXPECT_EQ(e.linetype, 0x11u);
  EXPECT_EQ(e.linetype_flags, 3);
  EXPECT_EQ(e.color, Color::index(7));
  EXPECT_EQ(r.main.bit_position(), static_cast<int64_t>(start));
  EXPECT_FALSE(r.first_error());
}

TEST(DwgCommonData, R2010EmptyGraphicIsPresentAndEmpty) {
  BitBuilder main;
  main.handle(0, 0x40).bs(0).bit(1).pattern("000");  // BLL of no bytes
  main.bb(1).bl(0).bit(1).bb(2).bd(1.0).bb(0).bb(0).rc(0).bb(0).pattern("000").bs(0).rc(0);
  BitBuilder handles;
  handles.handle(5, 0x10);
  MergedReader r = record(main, handles, DwgVersion::AC1024);
  const CommonEntityData e = objects({}, DwgVersion::AC1024).read_common_entity_data(r, 19);
  ASSERT_TRUE(e.preview);
  EXPECT_TRUE(e.preview->empty());
  EXPECT_EQ(e.entity_mode, 1);
  EXPECT_EQ(e.owner, 0u);
  EXPECT_EQ(e.layer, 0x10u);
  EXPECT_FALSE(r.first_error());
}

TEST(DwgCommonData, ObjectDataWithReactorsAndDictionary) {
  BitBuilder main;
  main.rl(99);  // the RL that framing left for AC1015
  main.handle(0, 0x50).bs(0).bl(2);
  BitBuilder handles;
  handles.handle(4, 0x0C).handle(4, 0x60).handle(4, 0x61).handle(3, 0x70);
  MergedReader r = record(main, handles, DwgVersion::AC1015);
  const CommonObjectData o = objects({}, DwgVersion::AC1015).read_common_object_data(r, 42);
  EXPECT_EQ(o.prefix.handle, 0x50u);
  EXPECT_EQ(o.owner, 0x0Cu);
  EXPECT_EQ(o.reactors, (std::vector<uint64_t>{0x60, 0x61}));
  EXPECT_EQ(o.xdictionary, std::optional<uint64_t>(0x70));
  EXPECT_FALSE(r.first_error());
}

}  // namespace
}  // namespace velkarin
