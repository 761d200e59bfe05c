#include <gtest/gtest.h>

#include "dxf/code_page.hpp"
#include "dxf/group_stream.hpp"

using namespace tessary::dxf;

namespace {

std::string header_with(std::string_view page, std::string_view text) {
  std::string out = "0\nSECTION\n2\nHEADER\n";
  if (!page.empty()) out += "9\n$DWGCODEPAGE\n3\n" + std::string(page) + "\n";
  out += "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nTEXT\n1\n" + std::string(text) + "\n0\nEOF\n";
  return out;
}

std::string last_text(std::string_view file) {
  const auto groups = decode_dxf_input(file, MAX_DXF_GROUPS);
  if (!groups) return "error: " + groups.error().message();
  return std::string((*groups)[groups->size() - 2].value.text_view());
}

TEST(CodePage, NamesNormaliseBeforeLookup) {
  EXPECT_EQ(encoding_for_code_page("ansi_1252"), CodePage::standard("windows-1252"));
  EXPECT_EQ(encoding_for_code_page(" ANSI 1252 "), CodePage::standard("windows-1252"));
  EXPECT_EQ(encoding_for_code_page("ISO-8859-1"), CodePage::standard("windows-1252"));
  EXPECT_EQ(encoding_for_code_page("utf-8"), CodePage::utf8_or_ansi());
  EXPECT_EQ(encoding_for_code_page("iso 8859-5"), CodePage::standard("ISO-8859-5"));
  EXPECT_EQ(encoding_for_code_page("DOS850"), CodePage::dos(850));
  EXPECT_EQ(encoding_for_code_page("cp1252"), std::nullopt);
  EXPECT_EQ(encoding_for_code_page(""), std::nullopt);
}

TEST(CodePage, AsciiFileFollowsItsHeaderCodePage) {
  EXPECT_EQ(last_text(header_with("ANSI_1251", "\xE9")), "\xD0\xB9");      // й
  EXPECT_EQ(last_text(header_with("", "\xE9")), "\xC3\xA9");               // é
  EXPECT_EQ(last_text(header_with("ANSI_1251", "\xC3\xA9")), "\xC3\xA9");  // valid UTF-8 wins
  EXPECT_EQ(last_text(header_with("DOS850", "\x80")), "\xC3\x87");         // Ç
  EXPECT_EQ(last_text(header_with("cp1252", "\xE9")), "\xC3\xA9");         // unknown: ANSI_1252
}

TEST(CodePage, CodePageAfterTheFirstEndsecIsIgnored) {
  const std::string file =
      "0\nSECTION\n2\nHEADER\n0\nENDSEC\n0\nSECTION\n2\nX\n9\n$DWGCODEPAGE\n3\nANSI_1251\n"
      "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nTEXT\n1\n\xE9\n0\nEOF\n";
  EXPECT_EQ(last_text(file), "\xC3\xA9");
}

TEST(CodePage, StandardEncodingsReplaceMalformedBytes) {
  const auto sjis = decode_with_code_page(
      "\x82\xA0"
      "a\x82",
      CodePage::standard("Shift_JIS"));
  EXPECT_EQ(sjis.text(),
            "\xE3\x81\x82"
            "a\xEF\xBF\xBD");
  EXPECT_TRUE(decode_with_code_page("plain", CodePage::standard("GBK")).is_borrowed());
  EXPECT_EQ(decode_with_code_page("\x80", CodePage::standard("windows-1252")).text(),
            "\xE2\x82\xAC");
}

std::string binary_group(int16_t code, std::string_view text) {
  std::string out(reinterpret_cast<const char*>(&code), 2);
  return out + std::string(text) + std::string(1, '\0');
}

std::string binary_text_after(std::string_view version, std::string_view page) {
  std::string body = std::string(BINARY_DXF_SENTINEL);
  body += binary_group(9, "$ACADVER") + binary_group(1, version);
  body += binary_group(9, "$DWGCODEPAGE");
  body += std::string("\x28\x00", 2) + std::string(8, '\0');  // a real group in between
  body += binary_group(3, page);
  body += binary_group(1, "\xE9") + binary_group(0, "EOF");
  return last_text(body);
}

TEST(CodePage, BinaryFilesFollowVersionAndCodePageAsTheyStream) {
  EXPECT_EQ(binary_text_after("AC1024", "ANSI_1251"), "\xC3\xA9");  // UTF-8 from 2007 on
  EXPECT_EQ(binary_text_after("AC1018", "ANSI_1251"), "\xD0\xB9");  // honoured across a real
  EXPECT_EQ(binary_text_after("AC1018", "ANSI_1252"), "\xC3\xA9");
}

TEST(CodePage, BinaryAnnouncementIsClearedByAnyText) {
  BinaryTextState state;
  decode_binary_text(state, 9, "$DWGCODEPAGE");
  decode_binary_text(state, 1, "something");
  decode_binary_text(state, 3, "ANSI_1251");
  EXPECT_EQ(state.code_page, std::nullopt);
}

}  // namespace
