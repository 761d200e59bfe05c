// The DWG bit reader and the object record reader, on byte strings whose
// decoding is known: every primitive encoding, the error latch and its
// messages, string streams, handle references and the count guards.

#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "bit_builder.hpp"
#include "velkarin/io/dwg/dwg_stream_readers/bit_reader.hpp"
#include "velkarin/io/dwg/dwg_stream_readers/merged_reader.hpp"

namespace velkarin {
namespace {

using testing::BitBuilder;

BitReader reader_over(std::vector<uint8_t> bytes, DwgVersion version = DwgVersion::AC1015) {
  return BitReader(std::make_shared<const std::vector<uint8_t>>(std::move(bytes)), version);
}
BitReader reader_over(const BitBuilder& b, DwgVersion version = DwgVersion::AC1015) {
  return reader_over(b.bytes(), version);
}

double from_le_bytes(std::initializer_list<uint8_t> bytes) {
  uint64_t v = 0;
  int i = 0;
  for (uint8_t b : bytes) v |= uint64_t{b} << (8 * i++);
  return std::bit_cast<double>(v);
}

TEST(BitReader, PrimitivesFromKnownBytes) {
  BitReader r = reader_over({0xA5, 0x0F});
  EXPECT_EQ(r.read_bit(), 1);
  EXPECT_EQ(r.read_bit(), 0);
  EXPECT_EQ(r.read_2bits(), 2);
  EXPECT_EQ(r.read_raw_char(), 0x50);
  EXPECT_EQ(r.bit_position(), 12);
  EXPECT_FALSE(r.first_error());
}

TEST(BitReader, ShortFormsConsumeOnlyTheirCode) {
  struct Case {
    const char* bits;
    uint16_t bit_short;
    int64_t consumed;
  };
  const Case cases[] = {{"10", 0, 2},
                        {"11", 256, 2},
                        {"01 11111110", 0xFE, 10},
                        {"00 00110100 00010010", 0x1234, 18}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bits);
    BitBuilder b;
    b.pattern(c.bits).rc(0xFF);
    BitReader r = reader_over(b);
    EXPECT_EQ(r.read_bit_short(), c.bit_short);
    EXPECT_EQ(r.bit_position(), c.consumed);
  }
  BitReader bl = reader_over(BitBuilder().pattern("11").rc(0xFF));
  EXPECT_EQ(bl.read_bit_long(), 0u);
  EXPECT_EQ(bl.bit_position(), 2);

  BitReader bll = reader_over(BitBuilder().pattern("010").raw({0x34, 0x12}));
  EXPECT_EQ(bll.read_bit_long_long(), 0x1234u);
  BitReader none = reader_over(BitBuilder().pattern("000").rc(0x77));
  EXPECT_EQ(none.read_bit_long_long(), 0u);
  EXPECT_EQ(none.bit_position(), 3);
}

TEST(BitReader, DefaultDoubleReplacesBytesOfTheDefault) {
  const double fallback = from_le_bytes({0, 0, 0, 0, 0, 0, 0xF0, 0x3F});
  BitReader one = reader_over(BitBuilder().bb(1).raw({1, 2, 3, 4}));
  EXPECT_EQ(one.read_default_double(fallback), from_le_bytes({1, 2, 3, 4, 0, 0, 0xF0, 0x3F}));
  BitReader two = reader_over(BitBuilder().bb(2).raw({0xAA, 0xBB, 1, 2, 3, 4}));
  EXPECT_EQ(two.read_default_double(fallback), from_le_bytes({1, 2, 3, 4, 0xAA, 0xBB, 0xF0, 0x3F}));
  BitReader same = reader_over(BitBuilder().bb(0));
  EXPECT_EQ(same.read_default_double(fallback), fallback);
  BitReader empty = reader_over(std::vector<uint8_t>{});
  EXPECT_EQ(empty.read_default_double(fallback), fallback);
}

TEST(BitReader, ObjectTypeFormsByVersion) {
  EXPECT_EQ(reader_over(BitBuilder().bb(1).rc(2), DwgVersion::AC1024).read_object_type(), 0x1F2);
  EXPECT_EQ(
      reader_over(BitBuilder().bb(2).raw({0x34, 0x12}), DwgVersion::AC1024).read_object_type(),
      0x1234);
  // The same bits before R2010 are a BS: code 1 and one byte.
  EXPECT_EQ(reader_over(BitBuilder().bb(1).rc(2), DwgVersion::AC1018).read_object_type(), 2);
}

TEST(BitReader, EightBitTextsLoseTheirNulsAndKeepNothingOnANegativeLength) {
  BitReader r = reader_over(BitBuilder().bs(5).raw({0x41, 0x00, 0x42, 0x00, 0x43}));
  EXPECT_EQ(r.read_variable_text(), "ABC");
  EXPECT_FALSE(r.first_error());

  BitReader negative = reader_over(BitBuilder().bb(0).rs(0xFFFE).rc(0x41));
  EXPECT_EQ(negative.read_variable_text(), "");
  EXPECT_EQ(negative.bit_position(), 18);

  // Escapes of the code page and of UTF-16 units are decoded.
  BitReader escaped = reader_over(BitBuilder().tv("a\\U+00E9b"));
  EXPECT_EQ(escaped.read_variable_text(),
            "a\xC3\xA9"
            "b");
}

TEST(BitReader, TextLengthBeyondTheDataAllocatesNothing) {
  BitReader r = reader_over(BitBuilder().bb(0).rs(0x7FFF).raw({'a', 'b'}));
  EXPECT_EQ(r.read_variable_text(), "");
  EXPECT_EQ(r.first_error().value_or(""),
            "Truncated DWG stream at bit 18: requested 262136 bits, 22 remain");
}

TEST(BitReader, WideTextsFollowTheStringCursor) {
  // Main data: one byte; then the string data "hi", "yo" and a flag.
  BitBuilder b;
  b.rc(0x5A);
  const size_t start = b.size_bits();
  b.tu("hi").tu("yo");
  const size_t size = b.size_bits() - start;
  b.rs(static_cast<uint16_t>(size)).bit(1);
  BitReader strings = reader_over(b, DwgVersion::AC1021);
  const int64_t flag = static_cast<int64_t>(b.size_bits()) - 1;
  EXPECT_EQ(strings.locate_string_stream(flag), static_cast<int64_t>(start));
  const int64_t before = strings.bit_position();
  EXPECT_EQ(strings.read_variable_text(), "hi");
  EXPECT_EQ(strings.bit_position(), before);
  EXPECT_EQ(strings.read_variable_text(), "yo");
  EXPECT_EQ(strings.bit_position(), before);
  EXPECT_FALSE(strings.first_error());
}

TEST(BitReader, StringStreamSizeInTwoWords) {
  // s = 5 + 32768 when the low word is 0x8005 and the high one 0x0001;
  // the data is counted back from e - 32.
  BitBuilder b;
  b.pattern(std::string(32773 + 40, '0'));
  b.rs(0x0001).rs(0x8005).bit(1);
  BitReader r = reader_over(b, DwgVersion::AC1021);
  const int64_t e = static_cast<int64_t>(b.size_bits()) - 1;
  EXPECT_EQ(r.locate_string_stream(e), e - 32 - 32773);
  EXPECT_EQ(r.string_end(), e - 32);
  EXPECT_EQ(r.bit_limit(), e - 32);
}

TEST(BitReader, ClearStringFlagLeavesNoStringData) {
  BitReader r = reader_over(BitBuilder().rc(0xFF).bit(0), DwgVersion::AC1021);
  EXPECT_EQ(r.locate_string_stream(8), 8);
  EXPECT_TRUE(r.no_string_data());
  EXPECT_EQ(r.bit_position(), 16);
  EXPECT_EQ(r.read_variable_text(), "");
  EXPECT_EQ(r.first_error().value_or(""),
            "Truncated DWG stream at bit 16: requested 2 bits, 0 remain");

  // A size running back before bit 0 is refused.
  BitReader bad = reader_over(BitBuilder().rs(0x0040).bit(1), DwgVersion::AC1021);
  EXPECT_EQ(bad.locate_string_stream(16), 0);
  EXPECT_EQ(bad.first_error().value_or(""), "Invalid DWG text-stream size");
}

TEST(BitReader, ColoursOfTheR2004Forms) {
  struct Case {
    uint32_t value;
    Color color;
  };
  const Case cmc[] = {{0xC3000005, Color::index(5)},
                      {0xC1000000, Color::by_block()},
                      {0xC8000000, Color::by_entity()},
                      {0xC2010203, Color::true_color(1, 2, 3)},
                      {0xC0000000, Color::by_layer()}};
  for (const Case& c : cmc) {
    BitReader r = reader_over(BitBuilder().bs(0).bl(c.value).rc(0), DwgVersion::AC1018);
    EXPECT_EQ(r.read_cmc_color(), c.color) << std::hex << c.value;
  }
  // Before R2004 the colour is a BS index.
  EXPECT_EQ(reader_over(BitBuilder().bs(256)).read_cmc_color(), Color::by_layer());
  EXPECT_EQ(reader_over(BitBuilder().bb(0).rs(0xFFFE)).read_cmc_color(), Color::index(2));

  BitReader book = reader_over(BitBuilder().bb(0).rs(0xC001).rc(0xEE), DwgVersion::AC1018);
  const EntityColor from_book = book.read_en_color();
  EXPECT_EQ(from_book.color, Color::index(1));
  EXPECT_TRUE(from_book.book);
  EXPECT_EQ(book.bit_position(), 18);  // no BL after it

  BitReader rgb =
      reader_over(BitBuilder().bb(0).rs(0xA000).bl(0xC2FF8000).bl(0x02000040), DwgVersion::AC1018);
  const EntityColor true_colour = rgb.read_en_color();
  EXPECT_EQ(true_colour.color, Color::true_color(255, 128, 0));
  EXPECT_EQ(true_colour.transparency, Transparency::amount(191));
  EXPECT_FALSE(true_colour.book);
}

TEST(BitReader, FailuresLatchTheFirstMessageAndStopTheReader) {
  BitReader r = reader_over({0x12, 0x34});
  EXPECT_EQ(r.read_handle_value(9), 0u);
  EXPECT_EQ(r.first_error().value_or(""), "DWG handle exceeds 64 bits");
  EXPECT_EQ(r.bit_position(), 0);
  EXPECT_EQ(r.read_raw_char(), 0);
  r.seek_bit(-1);
  EXPECT_EQ(r.first_error().value_or(""), "DWG handle exceeds 64 bits");

  BitReader end = reader_over({0x12, 0x34});
  end.seek_bit(16);
  EXPECT_FALSE(end.first_error());
  EXPECT_EQ(end.read_raw_char(), 0);
  EXPECT_EQ(end.first_error().value_or(""),
            "Truncated DWG stream at bit 16: requested 8 bits, 0 remain");

  BitReader beyond = reader_over({0x12});
  beyond.seek_bit(9);
  EXPECT_EQ(beyond.first_error().value_or(""), "DWG bit seek exceeds input data");

  BitReader values = reader_over({0x01, 0x02});
  EXPECT_EQ(values.read_handle_value(2), 0x0102u);
}

TEST(BitReader, RawBytesAtAnyAlignment) {
  BitReader r = reader_over({0x0F, 0xF0, 0xAA});
  r.read_2bits();
  r.read_2bits();
  std::vector<uint8_t> two(2);
  r.read_raw_bytes_into(two);
  EXPECT_EQ(two, (std::vector<uint8_t>{0xFF, 0x0A}));
  EXPECT_TRUE(r.read_bytes(2).empty());  // only four bits left
  EXPECT_TRUE(r.first_error());
}

MergedReader record_over(const BitBuilder& main, std::vector<uint8_t> handle_bytes,
                         DwgVersion version = DwgVersion::AC1015) {
  MergedReader r = MergedReader::make(main.bytes(), version, 0, CodePage::windows_1252());
  r.handles =
      BitReader(std::make_shared<const std::vector<uint8_t>>(std::move(handle_bytes)), version);
  r.handle_start = 0;
  r.main_boundary = 0;
  return r;
}

TEST(MergedReader, HandleReferencesAgainstTheOwnHandle) {
  struct Case {
    std::vector<uint8_t> bytes;
    uint64_t own;
    uint64_t handle;
  };
  const Case cases[] = {{{0x60}, 0x100, 0x101},       {{0x80}, 0x100, 0xFF},
                        {{0xA1, 0x05}, 0x100, 0x105}, {{0xC1, 0x05}, 0x100, 0xFB},
                        {{0x70, 0x05}, 0x100, 0},     {{0x51, 0x0A}, 0x100, 0x0A},
                        {{0x80}, 0, ~uint64_t{0}}};
  for (const Case& c : cases) {
    MergedReader r = record_over(BitBuilder(), c.bytes);
    r.own_handle = c.own;
    EXPECT_EQ(r.read_handle(), c.handle);
    EXPECT_FALSE(r.first_error());
    if (c.bytes[0] == 0x70) {
      EXPECT_EQ(r.handles->bit_position(), 8);
    }
  }
  MergedReader long_one = record_over(BitBuilder(), {0x49, 1, 2, 3, 4, 5, 6, 7, 8, 9});
  EXPECT_EQ(long_one.read_handle(), 0u);
  EXPECT_EQ(long_one.handles->first_error().value_or(""), "DWG handle exceeds 64 bits");
  EXPECT_FALSE(long_one.main.first_error());

  MergedReader refs = record_over(BitBuilder(), {0x31, 0x07, 0x11, 0x07, 0x60});
  EXPECT_EQ(refs.read_handle_reference(0x40), (HandleReference{7, 3}));
  EXPECT_EQ(refs.read_handle_reference(0x40), (HandleReference{7, 0}));
  EXPECT_EQ(refs.read_handle_reference(0x40), (HandleReference{0x41, 0}));

  MergedReader both = record_over(BitBuilder().raw({0x51, 0x33}), {0x51, 0x44});
  EXPECT_EQ(both.read_handle(), 0x44u);
  EXPECT_EQ(both.read_main_handle(), 0x33u);
}

TEST(MergedReader, CountGuards) {
  MergedReader minus = record_over(BitBuilder().bb(0).rl(0xFFFFFFFF).rc(0), {});
  EXPECT_EQ(minus.read_bit_long_count(), 0);
  EXPECT_EQ(minus.first_error().value_or(""), "Invalid DWG array count -1: 14 record bits remain");

  BitBuilder eighty;
  eighty.pattern(std::string(80, '1'));
  MergedReader fits = record_over(eighty, {});
  EXPECT_EQ(fits.check_array_bits(10, 8), 10);
  fits.read_bit();
  EXPECT_EQ(fits.check_array_bits(10, 8), 0);
  EXPECT_EQ(fits.first_error().value_or(""),
            "Invalid DWG count 10: needs 8 main bits per item, 79 remain");
  MergedReader zero = record_over(eighty, {});
  EXPECT_EQ(zero.check_array_bits(5, 0), 0);
  EXPECT_TRUE(zero.first_error());

  MergedReader broken = record_over(eighty, {});
  broken.strings = reader_over(std::vector<uint8_t>{});
  broken.strings->read_bit();
  const auto message = broken.strings->first_error();
  EXPECT_EQ(broken.checked_count(1), 0);
  EXPECT_FALSE(broken.main.first_error());
  EXPECT_EQ(broken.first_error(), message);
}

TEST(MergedReader, BoundariesAndFirstError) {
  BitBuilder four;
  four.raw({1, 2, 3, 4});
  MergedReader r = MergedReader::make(four.bytes(), DwgVersion::AC1015, 0, CodePage{});
  r.set_main_boundary(0);
  EXPECT_EQ(r.main.bit_limit(), 32);
  r.set_handle_stream_start(0);
  EXPECT_EQ(r.main.bit_limit(), 0);
  r.set_main_boundary(33);
  EXPECT_EQ(r.first_error().value_or(""), "DWG stream boundary exceeds record data");

  MergedReader both = record_over(BitBuilder(), {});
  both.handles->read_bit();
  both.main.read_bit();
  EXPECT_EQ(both.first_error().value_or(""),
            "Truncated DWG stream at bit 0: requested 1 bits, 0 remain");
}

TEST(MergedReader, ColourNamesComeFromTheStringStream) {
  MergedReader r = record_over(BitBuilder().bs(0).bl(0xC2010203).rc(2), {}, DwgVersion::AC1018);
  r.strings = reader_over(BitBuilder().tv("BOOK"), DwgVersion::AC1018);
  const CmcColor c = r.read_cmc_color();
  EXPECT_EQ(c.color, Color::true_color(1, 2, 3));
  EXPECT_FALSE(c.name);
  EXPECT_EQ(c.book.value_or(""), "BOOK");
}

TEST(MergedReader, StreamsByVersionFamily) {
  const std::vector<uint8_t> four = {1, 2, 3, 4};
  MergedReader early = MergedReader::make(four, DwgVersion::AC1015, 20, CodePage{});
  ASSERT_TRUE(early.handles);
  EXPECT_EQ(*early.handles->data(), (std::vector<uint8_t>{3, 4}));
  EXPECT_FALSE(early.strings);
  EXPECT_EQ(early.main.bit_limit(), 32);
  EXPECT_EQ(early.handle_start, 20);
  EXPECT_EQ(early.main_boundary, 20);

  MergedReader beyond = MergedReader::make(four, DwgVersion::AC1018, 32, CodePage{});
  EXPECT_TRUE(beyond.handles->data()->empty());

  MergedReader later = MergedReader::make(four, DwgVersion::AC1024, 0, CodePage{});
  EXPECT_FALSE(later.handles);
  EXPECT_FALSE(later.strings);
  EXPECT_EQ(later.record_data, later.main.data());  // shared, not copied
}

TEST(MergedReader, GenerationsByVersion) {
  EXPECT_EQ(dwg_generation(DwgVersion::Unknown), 2);
  EXPECT_EQ(dwg_generation(DwgVersion::AC1009), 0);
  EXPECT_EQ(dwg_generation(DwgVersion::AC1014), 1);
  EXPECT_EQ(dwg_generation(DwgVersion::AC1032), 5);
  EXPECT_EQ(first_version_of_generation(3), DwgVersion::AC1018);
}

}  // namespace
}  // namespace velkarin
