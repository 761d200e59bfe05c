#include <gtest/gtest.h>

#include <string>

#include "dxf/group_stream.hpp"

using namespace tessary::dxf;

namespace {

std::vector<int32_t> codes_of(const DxfGroups& groups) {
  std::vector<int32_t> out;
  for (const auto& g : groups) out.push_back(g.code);
  return out;
}

std::string error_of(std::string_view bytes, uint64_t limit = MAX_DXF_GROUPS) {
  const auto r = decode_dxf_input(bytes, limit);
  return r ? std::string("ok") : r.error().message();
}

std::string binary(std::string_view body) {
  return std::string(BINARY_DXF_SENTINEL) + std::string(body);
}

TEST(GroupStream, AsciiLinesPairIntoGroupsAndStopAtEof) {
  const auto r =
      decode_dxf_input("0\nSECTION\n2\nHEADER\n0\nENDSEC\n0\nEOF\n0\nLINE\n", MAX_DXF_GROUPS);
  ASSERT_TRUE(r);
  EXPECT_EQ(codes_of(*r), (std::vector<int32_t>{0, 2, 0, 0}));
  EXPECT_EQ((*r)[1].value.text_view(), "HEADER");
}

TEST(GroupStream, AsciiValuesFollowTheirCodesKind) {
  const auto r = decode_dxf_input(
      "  1\r\n  text \r\n 10\r\n 2.5 \r\n 70\r\n 7.9\r\n290\r\n1.0\r\n291\r\n-3\r\n310\r\n 0aff "
      "\r\n"
      "\r\n\r\n 40\r\nnot a number\r\n  3\r\n\r\n",
      MAX_DXF_GROUPS);
  ASSERT_TRUE(r);
  const auto& g = *r;
  ASSERT_EQ(g.size(), 8u);
  EXPECT_EQ(g[0].value, DxfValue::text("  text "));  // blanks kept, CR dropped
  EXPECT_EQ(g[1].value, DxfValue::real(2.5));
  EXPECT_EQ(g[2].value, DxfValue::integer(7));  // not clamped, read as real and truncated
  EXPECT_EQ(g[3].value, DxfValue::boolean(false));
  EXPECT_EQ(g[4].value, DxfValue::boolean(true));
  EXPECT_EQ(g[5].value, DxfValue::binary("0aff"));
  EXPECT_EQ(g[6].value, DxfValue::real(0.0));
  EXPECT_EQ(g[7].value, DxfValue::text(""));  // a blank value line is an empty text
}

TEST(GroupStream, CrLfAndLfGiveTheSameGroups) {
  const auto lf = decode_dxf_input("0\nLINE\n8\nWalls \n10\n1.5\n", 100);
  const auto crlf = decode_dxf_input("0\r\nLINE\r\n8\r\nWalls \r\n10\r\n1.5\r\n", 100);
  ASSERT_TRUE(lf && crlf);
  EXPECT_EQ(*lf, *crlf);
  EXPECT_EQ((*lf)[1].value.text_view(), "Walls ");
}

TEST(GroupStream, ErrorsNameWhatWasWrong) {
  EXPECT_EQ(error_of("0\nSECTION\n2\nHEADER\n0\nENDSEC\nab\nEOF\n"), "line 7: bad group code `ab`");
  std::string long_code(60, 'x');
  long_code += "\n1\n";
  std::string cut_code = "line 1: bad group code `";
  cut_code.append(40, 'x').push_back('`');
  EXPECT_EQ(error_of(long_code), cut_code);
  EXPECT_EQ(error_of("12345678901\nx\n"), "line 1: bad group code `12345678901`");
  EXPECT_EQ(error_of("0\nSECTION\n2"), "unexpected end of file");
  EXPECT_EQ(error_of("0\nSECTION\n2\n"), "ok");  // the last, empty line is its value
  EXPECT_EQ(error_of(""), "not a DXF file");
  EXPECT_EQ(error_of("\n  \n\n"), "not a DXF file");
  EXPECT_EQ(error_of("0\nSECTION\n2\nENTITIES\n"), "ok");  // no EOF needed
}

TEST(GroupStream, GroupLimitIsCheckedBeforeDecoding) {
  std::string hundred_lines;
  for (int i = 0; i < 50; ++i) hundred_lines += "999\n\xFF\n";
  EXPECT_EQ(error_of(hundred_lines, 10),
            "drawing too large: 50 DXF group codes, more than the 10 Tessary reads");
  EXPECT_EQ(error_of("0\nA\n0\nB\n0\nC\n", 2),
            "drawing too large: 3 DXF group codes, more than the 2 Tessary reads");
}

TEST(GroupStream, BinaryGroupsReadByKind) {
  std::string body;
  body += std::string("\xFF\x00\xE8\x03", 4) + "abc" + std::string(1, '\0');  // code 1000
  body +=
      std::string("\x0A\x00", 2) + std::string("\x00\x00\x00\x00\x00\x00\xF8\x3F", 8);  // 10 1.5
  body += std::string("\x36\x01", 2) + std::string("\x02\x00\xFF", 3);  // 310, two bytes
  body += std::string("\x22\x01\x01", 3);                               // 290 true
  body += std::string("\x00\x00", 2) + "EOF" + std::string(1, '\0');
  const auto r = decode_dxf_input(binary(body), MAX_DXF_GROUPS);
  ASSERT_TRUE(r) << r.error().message();
  ASSERT_EQ(r->size(), 5u);
  EXPECT_EQ((*r)[0].code, 1000);
  EXPECT_EQ((*r)[0].value.text_view(), "abc");
  EXPECT_EQ((*r)[1].value, DxfValue::real(1.5));
  EXPECT_EQ((*r)[2].value, DxfValue::binary("00FF"));
  EXPECT_EQ((*r)[3].value, DxfValue::boolean(true));
}

TEST(GroupStream, BinaryTruncationIsUnexpectedEof) {
  EXPECT_EQ(error_of(binary("")), "not a DXF file");
  EXPECT_EQ(error_of(binary(std::string(1, '\0'))), "unexpected end of file");
  EXPECT_EQ(error_of(binary(std::string("\x00\x00", 2) + "LINE")), "unexpected end of file");
  EXPECT_EQ(error_of(binary(std::string("\x0A\x00\x01\x02", 4))), "unexpected end of file");
  EXPECT_EQ(error_of(binary(std::string("\xFF\x00\xE8", 3))), "unexpected end of file");
}

TEST(DxfText, UnicodeEscapesExpand) {
  EXPECT_EQ(decode_dxf_text("caf\\U+00E9"), "caf\xC3\xA9");
  EXPECT_EQ(decode_dxf_text("caf\\U+00e9"), "caf\xC3\xA9");
  EXPECT_EQ(decode_dxf_text("caf\\u+00e9"), "caf\\u+00e9");
  EXPECT_EQ(decode_dxf_text("\\U+D83D\\U+DE00"), "\xF0\x9F\x98\x80");
  EXPECT_EQ(decode_dxf_text("\\U+D83D"), "\\U+D83D");
  EXPECT_EQ(decode_dxf_text("\\U+D83Dx"), "\\U+D83Dx");
  EXPECT_EQ(decode_dxf_text("\\U+00"), "\\U+00");
  EXPECT_EQ(decode_dxf_text("\\M+18140"), "\xE3\x80\x80");  // Shift_JIS ideographic space
  EXPECT_EQ(decode_dxf_text("\\M+48140"), "\\M+48140");
  EXPECT_EQ(decode_dxf_text("a\\Pb"), "a\\Pb");
}

TEST(DxfText, EscapesAreExpandedByBothReaders) {
  const auto ascii = decode_dxf_input("1\nx\\U+00E9\n", 10);
  const auto bin =
      decode_dxf_input(binary(std::string("\x01\x00", 2) + "x\\U+00E9" + std::string(1, '\0')), 10);
  ASSERT_TRUE(ascii && bin);
  EXPECT_EQ((*ascii)[0].value.text_view(), "x\xC3\xA9");
  EXPECT_EQ(*ascii, *bin);
}

}  // namespace
