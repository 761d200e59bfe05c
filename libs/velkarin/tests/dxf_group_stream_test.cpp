// The DXF group streams: code kinds and typed values, the text and binary
// readers, the recording reader, and the set-up of an input.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "dxf_test_support.hpp"
#include "velkarin/io/dwg/dwg_stream_readers/dxf_code.hpp"
#include "velkarin/io/dxf/reader/dxf_reader.hpp"
#include "velkarin/text/number_text.hpp"

namespace velkarin {
namespace {

using test::ascii_dxf;
using test::binary_dxf;
using test::bytes_of;
using test::drain;
using test::Groups;

TEST(DxfGroupCodes, ValueKindsFollowTheCodeRanges) {
  struct Case {
    int32_t code;
    DxfValueKind kind;
  };
  const Case cases[] = {
      {0, DxfValueKind::Text},      {9, DxfValueKind::Text},     {38, DxfValueKind::Real},
      {39, DxfValueKind::Real},     {70, DxfValueKind::Int16},   {80, DxfValueKind::Unknown},
      {90, DxfValueKind::Int32},    {105, DxfValueKind::Text},   {150, DxfValueKind::Unknown},
      {160, DxfValueKind::Int64},   {280, DxfValueKind::Byte},   {290, DxfValueKind::Boolean},
      {310, DxfValueKind::Binary},  {330, DxfValueKind::Handle}, {390, DxfValueKind::Handle},
      {420, DxfValueKind::Int32},   {999, DxfValueKind::Text},   {1004, DxfValueKind::Binary},
      {1005, DxfValueKind::Handle}, {1006, DxfValueKind::Text},  {1060, DxfValueKind::Int16},
      {1070, DxfValueKind::Int16},  {1071, DxfValueKind::Int32}, {1072, DxfValueKind::Unknown},
      {-1, DxfValueKind::Unknown},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DxfGroupCode::value_type(c.code), c.kind) << "code " << c.code;
}

TEST(DxfGroupCodes, CoordinateCodesShareTheirPointSlot) {
  EXPECT_EQ(DxfGroupCode::coordinate_axis(38), DxfAxis::Z);
  EXPECT_EQ(DxfGroupCode::point_index(38), 8);
  EXPECT_FALSE(DxfGroupCode::coordinate_axis(39));
  EXPECT_FALSE(DxfGroupCode::point_index(39));
  EXPECT_EQ(DxfGroupCode::point_index(210), 21);
  EXPECT_EQ(DxfGroupCode::point_index(230), 21);
  EXPECT_EQ(DxfGroupCode::point_index(213), 24);
  EXPECT_EQ(DxfGroupCode::point_index(112), 12);
  EXPECT_EQ(DxfGroupCode::point_index(1033), 103);
  EXPECT_FALSE(DxfGroupCode::point_index(214));
}

TEST(DxfGroupCodes, KnownCodesMapToThemselves) {
  EXPECT_EQ(DxfCode::from_code(-6), -6);
  EXPECT_EQ(DxfCode::from_code(-7), -9999);
  EXPECT_EQ(DxfCode::from_code(1071), 1071);
  EXPECT_EQ(DxfCode::from_code(1072), -9999);
  EXPECT_EQ(DxfCode::from_code(5), -9999);
  EXPECT_EQ(DxfCode::from_code(101), 101);
  EXPECT_EQ(DxfCode::from_code(102), -9999);
  EXPECT_EQ(DxfCode::from_code(1033), 1033);
  EXPECT_EQ(DxfCode::from_code(std::numeric_limits<int32_t>::min()), -9999);
}

TEST(DxfPairParse, TextBecomesTheValueOfItsKind) {
  EXPECT_EQ(DxfPair::parse(70, " 16 ").value, DxfGroupValue::integer(16));
  EXPECT_EQ(DxfPair::parse(70, "16.0").value, DxfGroupValue());
  EXPECT_EQ(DxfPair::parse(280, "300").value, DxfGroupValue::integer(300));
  EXPECT_EQ(DxfPair::parse(290, "2").value, DxfGroupValue::boolean(true));
  EXPECT_EQ(DxfPair::parse(290, "-1").value, DxfGroupValue::boolean(true));
  EXPECT_EQ(DxfPair::parse(290, "0").value, DxfGroupValue::boolean(false));
  EXPECT_EQ(DxfPair::parse(290, "true").value, DxfGroupValue());
  EXPECT_EQ(DxfPair::parse(40, "1e3").value, DxfGroupValue::real(1000.0));
  EXPECT_EQ(DxfPair::parse(40, "-inf").value, DxfGroupValue::real(-INFINITY));
  EXPECT_TRUE(std::isnan(*DxfPair::parse(40, "NaN").value.as_real()));
  EXPECT_EQ(DxfPair::parse(40, "1,5").value, DxfGroupValue());
  EXPECT_EQ(DxfPair::parse(40, "+.5").value, DxfGroupValue::real(0.5));
  EXPECT_EQ(DxfPair::parse(40, ".").value, DxfGroupValue());
  EXPECT_EQ(DxfPair::parse(5, "1A").value, DxfGroupValue());
  EXPECT_EQ(DxfPair::parse(5, "1A").text(), "1A");
  EXPECT_EQ(DxfPair::parse(-3, "x").value, DxfGroupValue());
}

TEST(DxfPairParse, HexadecimalHandles) {
  EXPECT_EQ(parse_hex_u64("1A"), 26u);
  EXPECT_EQ(parse_hex_u64("+ff"), 255u);
  EXPECT_EQ(parse_hex_u64(" 1A "), 26u);
  EXPECT_EQ(parse_hex_u64("0000000000000001F"), 0x1Fu);
  EXPECT_FALSE(parse_hex_u64("10000000000000000"));
  EXPECT_FALSE(parse_hex_u64("-1"));
  EXPECT_FALSE(parse_hex_u64("0x1F"));
  EXPECT_FALSE(parse_hex_u64(""));
  EXPECT_FALSE(parse_hex_u64("+"));
  EXPECT_FALSE(parse_hex_u64_untrimmed(" 1A"));
}

TEST(DxfPairParse, PendingPointTakesOneSlot) {
  DxfGroupRecord p;
  EXPECT_TRUE(p.matches_point_code(DxfPair::parse(10, "1.0")));
  EXPECT_TRUE(p.matches_point_code(DxfPair::parse(20, "2.0")));
  EXPECT_TRUE(p.matches_point_code(DxfPair::parse(30, "3.0")));
  EXPECT_EQ(p.slot, 0);
  EXPECT_FALSE(p.matches_point_code(DxfPair::parse(21, "9.0")));
  EXPECT_TRUE(p.matches_point_code(DxfPair::parse(10, "5.0")));
  EXPECT_EQ(p.x, 5.0);
  EXPECT_EQ(p.z, 3.0);

  DxfGroupRecord q;
  EXPECT_FALSE(q.matches_point_code(DxfPair::parse(20, "x")));
  EXPECT_EQ(q.slot, 0);
  EXPECT_FALSE(q.matches_point_code(DxfPair::parse(39, "1.0")));
}

TEST(DxfPairParse, ShortestRealText) {
  EXPECT_EQ(shortest_real_text(1.0), "1.0");
  EXPECT_EQ(shortest_real_text(0.1), "0.1");
  EXPECT_EQ(shortest_real_text(1e20), "1e20");
  EXPECT_EQ(shortest_real_text(1e16), "1e16");
  EXPECT_EQ(shortest_real_text(1.5e-7), "1.5e-7");
  EXPECT_EQ(shortest_real_text(1e-5), "0.00001");
  EXPECT_EQ(shortest_real_text(-2.5), "-2.5");
  EXPECT_EQ(shortest_real_text(0.0), "0.0");
  EXPECT_EQ(shortest_real_text(123456.0), "123456.0");
  EXPECT_EQ(shortest_real_text(-INFINITY), "-inf");
  EXPECT_EQ(shortest_real_text(NAN), "NaN");
}

TEST(DxfAsciiStream, LineEndsAndBlanksAroundCodes) {
  AsciiPairReader lf(bytes_of("0\nSECTION\n  10 \n1.5\n"));
  AsciiPairReader crlf(bytes_of("0\r\nSECTION\r\n  10 \r\n1.5\r\n"));
  const Groups expected = {{0, "SECTION"}, {10, "1.5"}};
  EXPECT_EQ(drain(lf), expected);
  EXPECT_EQ(drain(crlf), expected);
}

TEST(DxfAsciiStream, BadCodeLinesNameTheirLine) {
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {"0\nA\n\nB\n", "Parse error: Invalid DXF code at line 3: ''"},
      {"1.5\nx\n", "Parse error: Invalid DXF code at line 1: '1.5'"},
      {"0\nA\n99999999999\nx\n", "Parse error: Invalid DXF code at line 3: '99999999999'"},
      {"0\nA\n7", "Parse error: Unexpected EOF after code 7 at line 3"},
      {"0\nA\n\xFF\nx\n", "Parse error: Invalid UTF-8 in code at line 3"},
  };
  for (const Case& c : cases) {
    AsciiPairReader reader(bytes_of(c.text));
    const Groups read = drain(reader);
    ASSERT_FALSE(read.empty());
    EXPECT_EQ(read.back(), (std::pair<int, std::string>{-1, c.message})) << c.text;
  }
  AsciiPairReader complete(bytes_of("0\nEOF\n"));
  EXPECT_EQ(drain(complete), (Groups{{0, "EOF"}}));
}

TEST(DxfAsciiStream, ValueTextDecoding) {
  struct Case {
    std::string line;
    std::string text;
  };
  const Case cases[] = {
      {"\xC4\xD6", "\xC3\x84\xC3\x96"},  // not UTF-8: ISO-8859-1, one character a byte
      {"A^JB", "A\nB"},
      {"x^ y", "x^y"},
      {"^^J", "^\n"},
      {"a^Mb^Ic", "a\rb\tc"},
      {"\\U+00E9t\\U+00E9", "\xC3\xA9t\xC3\xA9"},
      {"back\\slash", "back\\slash"},
      {"caf\xC3\xA9", "caf\xC3\xA9"},
  };
  for (const Case& c : cases) {
    AsciiPairReader reader(bytes_of("1\n" + c.line + "\n"));
    EXPECT_EQ(drain(reader), (Groups{{1, c.text}})) << c.line;
  }
}

TEST(DxfAsciiStream, CodePageDecodesLaterText) {
  AsciiPairReader reader(bytes_of("1\n\xE9\n1\n\xE9\n"));
  ASSERT_EQ((*reader.read_pair())->text(), "\xC3\xA9");
  reader.set_code_page(CodePage::from_name("ANSI_1251"));
  EXPECT_EQ((*reader.read_pair())->text(), "\xD0\xB9");  // й
}

TEST(DxfAsciiStream, LocationFollowsRecordAndHandle) {
  AsciiPairReader reader(bytes_of(
      ascii_dxf({{0, "DIMSTYLE"}, {105, "2A"}, {5, "1F"}, {0, "LINE"}, {5, "+3B"}, {8, "0"}})));
  (void)*reader.read_pair();
  EXPECT_EQ(reader.location().record_type, "DIMSTYLE");
  EXPECT_EQ(reader.location().line, 1u);
  EXPECT_EQ(reader.location().offset, 0u);
  (void)*reader.read_pair();
  EXPECT_EQ(reader.location().handle, 0x2Au);
  (void)*reader.read_pair();
  EXPECT_EQ(reader.location().handle, 0x2Au);  // group 5 of a DIMSTYLE is no record handle
  (void)*reader.read_pair();
  EXPECT_FALSE(reader.location().handle);
  (void)*reader.read_pair();
  EXPECT_EQ(reader.location().handle, 0x3Bu);
  EXPECT_EQ(reader.location().line, 9u);
}

TEST(DxfAsciiStream, PushBackAndPeek) {
  const std::string text = ascii_dxf({{1, "a"}, {2, "b"}, {3, "c"}});
  AsciiPairReader bare(bytes_of(text));
  DxfPair a = **bare.read_pair();
  DxfPair b = **bare.read_pair();
  bare.push_back(a);
  bare.push_back(b);  // one place only: the second replaces the first
  EXPECT_EQ(drain(bare), (Groups{{2, "b"}, {3, "c"}}));

  RecordingPairReader recording(std::make_unique<AsciiPairReader>(bytes_of(text)));
  a = **recording.read_pair();
  b = **recording.read_pair();
  recording.push_back(a);
  recording.push_back(b);
  EXPECT_EQ(drain(recording), (Groups{{2, "b"}, {1, "a"}, {3, "c"}}));

  AsciiPairReader peeking(bytes_of(text));
  EXPECT_EQ(*peeking.peek_code(), 1);
  EXPECT_EQ(*peeking.peek_code(), 1);
  EXPECT_EQ(drain(peeking), (Groups{{1, "a"}, {2, "b"}, {3, "c"}}));
  ASSERT_TRUE(peeking.rewind());
  EXPECT_EQ(drain(peeking).size(), 3u);
}

TEST(DxfRecordingStream, CapturesHandleAndExtendedData) {
  RecordingPairReader reader(std::make_unique<AsciiPairReader>(bytes_of(ascii_dxf({
      {5, " 2F "},
      {1001, "APP"},
      {1000, "text"},
      {1040, "2.5"},
      {0, "NEXT"},
      {105, "99"},
      {1000, "outside"},
  }))));
  reader.set_capture(true);
  EXPECT_EQ(drain(reader).size(), 7u);
  const CapturedGroups captured = reader.take_capture();
  EXPECT_EQ(captured.handle_text, "2F");
  ASSERT_EQ(captured.groups.size(), 3u);
  EXPECT_EQ(captured.groups[0].code, 1001);
  EXPECT_EQ(captured.groups[2].value, DxfGroupValue::real(2.5));
  EXPECT_TRUE(reader.take_capture().groups.empty());
}

std::vector<uint8_t> le16(int16_t v) {
  return {static_cast<uint8_t>(v & 0xFF), static_cast<uint8_t>((v >> 8) & 0xFF)};
}

std::vector<uint8_t> concat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

std::vector<uint8_t> real_bytes(double v) {
  std::vector<uint8_t> out(8);
  std::memcpy(out.data(), &v, 8);
  return out;
}

TEST(DxfBinaryStream, SentinelChoosesTheCodeWidth) {
  auto only_sentinel = BinaryPairReader::make(binary_dxf({}));
  ASSERT_FALSE(only_sentinel);
  EXPECT_EQ(only_sentinel.error().message(), "IO error: failed to fill whole buffer");

  auto one_byte = BinaryPairReader::make(binary_dxf({0x00, 'S', 'E', 'C', 0x00}));
  ASSERT_TRUE(one_byte);
  EXPECT_TRUE((*one_byte)->one_byte_codes());
  EXPECT_EQ(drain(**one_byte), (Groups{{0, "SEC"}}));

  auto two_byte = BinaryPairReader::make(binary_dxf({0x00, 0x00, 'A', 0x00}));
  ASSERT_TRUE(two_byte);
  EXPECT_FALSE((*two_byte)->one_byte_codes());
  EXPECT_EQ(drain(**two_byte), (Groups{{0, "A"}}));

  auto escaped = BinaryPairReader::make(binary_dxf({0x00, 'X', 0x00, 0xFF, 0xE8, 0x03, 'v', 0x00}));
  ASSERT_TRUE(escaped);
  EXPECT_EQ(drain(**escaped), (Groups{{0, "X"}, {1000, "v"}}));
}

TEST(DxfBinaryStream, ValuesAndTheirTexts) {
  auto reader = BinaryPairReader::make(binary_dxf(concat({
      le16(40),
      real_bytes(1.0),
      le16(40),
      real_bytes(0.1),
      le16(40),
      real_bytes(1e20),
      le16(290),
      {7},
      le16(70),
      le16(-3),
      le16(310),
      {2, 0x01, 0xAB},
      le16(90),
      {0x10, 0, 0, 0},
      le16(1),
      {'e', 'n', 'd'},
  })));
  ASSERT_TRUE(reader);
  EXPECT_EQ(drain(**reader), (Groups{{40, "1.0"},
                                     {40, "0.1"},
                                     {40, "1e20"},
                                     {290, "1"},
                                     {70, "-3"},
                                     {310, "01AB"},
                                     {90, "16"},
                                     {1, "end"}}));
}

TEST(DxfBinaryStream, ShortValuesAreInputErrors) {
  auto cut_real = BinaryPairReader::make(binary_dxf(concat({le16(40), {1, 2, 3, 4, 5}})));
  ASSERT_TRUE(cut_real);
  EXPECT_EQ(drain(**cut_real), (Groups{{-1, "IO error: failed to fill whole buffer"}}));
  auto one_byte_left = BinaryPairReader::make(binary_dxf(concat({le16(1), {'a', 0}, {7}})));
  ASSERT_TRUE(one_byte_left);
  EXPECT_EQ(drain(**one_byte_left), (Groups{{1, "a"}}));
  auto escape_cut = BinaryPairReader::make(binary_dxf({0x00, 'X', 0x00, 0xFF, 0xE8}));
  ASSERT_TRUE(escape_cut);
  EXPECT_EQ(drain(**escape_cut), (Groups{{0, "X"}, {-1, "IO error: failed to fill whole buffer"}}));
}

TEST(DxfReaderSetup, ChoosesTheStreamByTheOpeningBytes) {
  auto empty = DxfReader::from_bytes({});
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->capacity_hint, 16u);
  EXPECT_TRUE(drain(*empty->stream).empty());

  EXPECT_TRUE(DxfReader::from_bytes(bytes_of("AutoCAD Binary DX")));
  EXPECT_TRUE(DxfReader::from_bytes(bytes_of("autocad binary dxf whatever")));

  auto marker_only = DxfReader::from_bytes(bytes_of("AutoCAD Binary DXF"));
  ASSERT_FALSE(marker_only);
  EXPECT_EQ(marker_only.error().kind(), ErrorKind::Io);

  auto wrong = DxfReader::from_bytes(bytes_of("AutoCAD Binary DXFabcdxx"));
  ASSERT_FALSE(wrong);
  EXPECT_EQ(wrong.error().message(), "Parse error: Invalid binary DXF sentinel");

  EXPECT_EQ(DxfReader::from_bytes(std::vector<uint8_t>(5099, ' '))->capacity_hint, 16u);
  EXPECT_EQ(DxfReader::from_bytes(std::vector<uint8_t>(5100, ' '))->capacity_hint, 17u);
  EXPECT_EQ(DxfReader::from_bytes(std::vector<uint8_t>(1000000, ' '))->capacity_hint, 3333u);
}

}  // namespace
}  // namespace velkarin
