#include <gtest/gtest.h>

#include <bit>

#include "velkarin/io/dwg/dwg_stream_readers/bit_reader.hpp"
#include "velkarin/io/dwg/dwg_stream_readers/merged_reader.hpp"

namespace velkarin {
namespace {

// Packs bits given as a string of '0' and '1' into bytes, high bit first.
std::shared_ptr<const std::vector<uint8_t>> bits(const std::string& pattern) {
  std::vector<uint8_t> out((pattern.size() + 7) / 8, 0);
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '1') out[i / 8] |= static_cast<uint8_t>(0x80 >> (i % 8));
  }
  return std::make_shared<const std::vector<uint8_t>>(out);
}

std::string byte_bits(uint8_t b) {
  std::string s;
  for (int i = 7; i >= 0; --i) s += ((b >> i) & 1) ? '1' : '0';
  return s;
}

TEST(BitReader, TwoBitsAcrossBytesAndTheErrorLatch) {
  BitReader r(bits("0000000110000011"), DwgVersion::AC1015);
  EXPECT_EQ(r.read_rc(), 1);
  EXPECT_EQ(r.read_2bits(), 2);
  EXPECT_EQ(r.read_2bits(), 0);
  EXPECT_EQ(r.read_2bits(), 0);
  EXPECT_EQ(r.read_2bits(), 3);
  EXPECT_FALSE(r.failed());
  EXPECT_EQ(r.read_2bits(), 0);  // past the end
  EXPECT_EQ(r.first_error(), "Read past the end of DWG data");
  const int64_t position = r.bit_position();
  EXPECT_EQ(r.read_bit(), 0);
  EXPECT_EQ(r.bit_position(), position);

  BitReader across(bits("0000000110000000"), DwgVersion::AC1015);
  for (int i = 0; i < 7; ++i) across.read_bit();
  EXPECT_EQ(across.read_2bits(), 3);  // the last bit of byte 0 and the first of byte 1
}

TEST(BitReader, RawBytesPastTheEndAreZeros) {
  BitReader r(std::make_shared<const std::vector<uint8_t>>(std::vector<uint8_t>{7, 8}),
              DwgVersion::AC1018);
  std::vector<uint8_t> out(4, 0xFF);
  r.read_raw_bytes_into(out);
  EXPECT_EQ(out, (std::vector<uint8_t>{7, 8, 0, 0}));
  EXPECT_TRUE(r.failed());
}

TEST(BitReader, TextsLoseTheirNuls) {
  // BS code 1 (one RC length 4), then "AB", NUL, "C".
  std::string pattern =
      "01" + byte_bits(4) + byte_bits('A') + byte_bits('B') + byte_bits(0) + byte_bits('C');
  BitReader r(bits(pattern), DwgVersion::AC1015);
  EXPECT_EQ(r.read_variable_text(), "ABC");
  EXPECT_FALSE(r.failed());

  std::string nuls = "01" + byte_bits(2) + byte_bits(0) + byte_bits(0);
  BitReader n(bits(nuls), DwgVersion::AC1015);
  EXPECT_EQ(n.read_variable_text(), "");

  // From R2007: UTF-16 units.
  std::string wide = "01" + byte_bits(3) + byte_bits('x') + byte_bits(0) + byte_bits(0) +
                     byte_bits(0) + byte_bits(0xE9) + byte_bits(0);
  BitReader w(bits(wide), DwgVersion::AC1021);
  EXPECT_EQ(w.read_variable_text(), "xé");
}

TEST(BitReader, TextLengthBeyondTheDataAllocatesNothing) {
  // BS code 0 with RS length 0x7FFF but only two bytes follow.
  std::string pattern = "00" + byte_bits(0xFF) + byte_bits(0x7F) + byte_bits('a') + byte_bits('b');
  BitReader r(bits(pattern), DwgVersion::AC1015);
  EXPECT_EQ(r.read_variable_text(), "");
  EXPECT_EQ(r.first_error(), "Read past the end of DWG data");
}

TEST(MergedReader, StreamsByVersionFamily) {
  const std::vector<uint8_t> four = {1, 2, 3, 4};
  MergedReader early = MergedReader::make(four, DwgVersion::AC1015, 20, CodePage::windows_1252());
  ASSERT_TRUE(early.handle_stream.has_value());
  EXPECT_EQ(*early.handle_stream->data(), (std::vector<uint8_t>{3, 4}));
  EXPECT_FALSE(early.string_stream.has_value());
  EXPECT_EQ(early.main.bit_limit(), 32);
  EXPECT_EQ(early.main.bit_position(), 0);
  EXPECT_FALSE(early.main.failed());
  EXPECT_FALSE(early.streams_pending);

  MergedReader beyond = MergedReader::make(four, DwgVersion::AC1018, 32, CodePage::windows_1252());
  EXPECT_TRUE(beyond.handle_stream->data()->empty());
  EXPECT_EQ(beyond.handle_stream->bit_limit(), 0);

  MergedReader later = MergedReader::make(four, DwgVersion::AC1024, 0, CodePage::windows_1252());
  EXPECT_FALSE(later.handle_stream.has_value());
  EXPECT_FALSE(later.string_stream.has_value());
  EXPECT_TRUE(later.streams_pending);
  EXPECT_EQ(later.whole_record, later.main.data());  // shared, not copied

  MergedReader empty = MergedReader::make({}, DwgVersion::AC1015, 0, CodePage::windows_1252());
  EXPECT_EQ(empty.main.bit_limit(), 0);
  EXPECT_EQ(empty.handle_stream->bit_limit(), 0);
}

TEST(MergedReader, ThreeBitDoubles) {
  std::string raw;
  const uint64_t two = std::bit_cast<uint64_t>(2.5);
  for (int i = 0; i < 8; ++i) raw += byte_bits(static_cast<uint8_t>(two >> (8 * i)));
  // 2.5 as raw bytes, then code 1 (1.0), then code 3 (0.0, nothing more read).
  MergedReader r = MergedReader::make(std::vector<uint8_t>(*bits("00" + raw + "01" + "11" + "1")),
                                      DwgVersion::AC1015, 0, CodePage::windows_1252());
  EXPECT_EQ(r.read_3bit_double(), (Vec3{2.5, 1.0, 0.0}));
  EXPECT_EQ(r.main.bit_position(), 2 + 64 + 2 + 2);
  EXPECT_EQ(r.main.read_bit(), 1);

  MergedReader past = MergedReader::make({}, DwgVersion::AC1015, 0, CodePage::windows_1252());
  EXPECT_EQ(past.read_3bit_double(), (Vec3{0, 0, 0}));
}

TEST(MergedReader, UnknownVersionIsTheR2000Family) {
  EXPECT_EQ(dwg_generation(DwgVersion::Unknown), 2);
  EXPECT_EQ(dwg_generation(DwgVersion::AC1009), 0);
  EXPECT_EQ(dwg_generation(DwgVersion::AC1032), 5);
}

}  // namespace
}  // namespace velkarin

#include "velkarin/objects/field_list_reader.hpp"

namespace velkarin {
namespace {

TEST(FieldList, CountFlagAndHandles) {
  // BL code 1 with RC 2, flag bit 1; handles in the handle stream.
  std::string main_bits = "01" + byte_bits(2) + "1";
  MergedReader r = MergedReader::make(std::vector<uint8_t>(*bits(main_bits)), DwgVersion::AC1015,
                                      16, CodePage::windows_1252());
  r.handle_stream = BitReader(
      std::make_shared<const std::vector<uint8_t>>(std::vector<uint8_t>{0x51, 0x2F, 0x60}),
      DwgVersion::AC1015);
  r.own_handle = 0x40;
  const FieldList list = read_field_list_object(r);
  EXPECT_TRUE(list.flag);
  EXPECT_EQ(list.fields, (std::vector<uint64_t>{0x2F, 0x41}));
  EXPECT_FALSE(r.main.failed());
}

TEST(FieldList, ZeroCountStillReadsTheFlag) {
  std::string main_bits =
      "10"
      "1";  // BL code 2 (0), flag bit 1
  MergedReader r = MergedReader::make(std::vector<uint8_t>(*bits(main_bits)), DwgVersion::AC1015, 0,
                                      CodePage::windows_1252());
  const FieldList list = read_field_list_object(r);
  EXPECT_TRUE(list.flag);
  EXPECT_TRUE(list.fields.empty());
}

TEST(FieldList, OverlongCountReadsNoHandles) {
  // BL code 0 with a 32-bit count of 0x7FFFFFFF and little data.
  std::string main_bits =
      "00" + byte_bits(0xFF) + byte_bits(0xFF) + byte_bits(0xFF) + byte_bits(0x7F) + "1";
  MergedReader r = MergedReader::make(std::vector<uint8_t>(*bits(main_bits)), DwgVersion::AC1015, 0,
                                      CodePage::windows_1252());
  const FieldList list = read_field_list_object(r);
  EXPECT_TRUE(list.fields.empty());
  EXPECT_TRUE(r.main.failed());
}

}  // namespace
}  // namespace velkarin
