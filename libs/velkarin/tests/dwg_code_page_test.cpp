// Code-page names and numbers, Johab conversion and the text escapes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "velkarin/io/dxf/code_page.hpp"
#include "velkarin/io/dxf/johab.hpp"

namespace velkarin {
namespace {

using Bytes = std::vector<uint8_t>;

std::string utf8(char32_t c) {
  std::string s;
  append_utf8(s, c);
  return s;
}

TEST(CodePage, NamesAndNumbers) {
  struct Case {
    const char* name;
    CodePage page;
    uint16_t number;
  };
  const Case cases[] = {
      {"", CodePage::windows_1252(), 30},
      {"UTF-8", CodePage::utf8(), 43},
      {"ascii", CodePage::utf8(), 1},
      {"ansi_1252", CodePage::windows_1252(), 30},
      {"ANSI1252", CodePage::windows_1252(), 30},
      {"ANSI1251", CodePage::windows_1252(), 29},
      {"ANSI_1251", CodePage::standard("windows-1251"), 29},
      {"ANSI_1258", CodePage::standard("windows-1258"), 44},
      {"ISO8859-1", CodePage::windows_1252(), 2},
      {"iso_8859-9", CodePage::standard("windows-1254"), 10},
      {"ISO8859-5", CodePage::standard("ISO-8859-5"), 6},
      {"ISO8859-15", CodePage::standard("ISO-8859-15"), 30},
      {"KOI8-R", CodePage::standard("KOI8-R"), 30},
      {"DOS437", CodePage::dos(437), 11},
      {"DOS869", CodePage::dos(869), 21},
      {"DOS866", CodePage::standard("IBM866"), 27},
      {"ANSI_932", CodePage::standard("Shift_JIS"), 22},
      {"BIG5", CodePage::standard("Big5"), 24},
      {"JOHAB", CodePage::johab(), 26},
      {"GB2312", CodePage::standard("GBK"), 31},
      {"MAC-ROMAN", CodePage::standard("macintosh"), 23},
      {" ANSI_1252", CodePage::windows_1252(), 30},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CodePage::from_name(c.name), c.page) << c.name;
    EXPECT_EQ(dwg_code_page_number(c.name), c.number) << c.name;
  }
}

TEST(CodePage, DwgNumbersNeverGiveUtf8) {
  EXPECT_EQ(code_page_from_dwg_number(43), CodePage::windows_1252());
  EXPECT_EQ(code_page_from_dwg_number(1), CodePage::windows_1252());
  EXPECT_EQ(code_page_from_dwg_number(0), CodePage::windows_1252());
  EXPECT_EQ(code_page_from_dwg_number(45), CodePage::windows_1252());
  EXPECT_EQ(code_page_from_dwg_number(2), CodePage::windows_1252());
  EXPECT_EQ(code_page_from_dwg_number(10), CodePage::standard("windows-1254"));
  EXPECT_EQ(code_page_from_dwg_number(38), CodePage::standard("Shift_JIS"));
  for (uint16_t n : {0, 45, 65535}) EXPECT_EQ(dwg_code_page_name(n), "ANSI_1252");
  EXPECT_EQ(dwg_code_page_name(43), "UTF-8");
  EXPECT_EQ(dwg_code_page_name(22), "ANSI_932");
  EXPECT_EQ(dwg_code_page_name(38), "ANSI_932");
}

TEST(CodePage, DecodesAndEncodesBytes) {
  const auto cp1252 = CodePage::decode(Bytes{0x80, 0x41, 0xE9}, CodePage::windows_1252());
  EXPECT_EQ(cp1252.text, "\u20ACA\u00E9");
  EXPECT_FALSE(cp1252.replaced);
  const auto sjis = CodePage::decode(Bytes{0x82, 0xA0, 0x82}, CodePage::standard("Shift_JIS"));
  EXPECT_EQ(sjis.text, "\u3042\uFFFD");
  EXPECT_TRUE(sjis.replaced);
  EXPECT_EQ(CodePage::decode(Bytes{0x93, 0xFA}, CodePage::dos(437)).text, "\u00F4\u00B7");
  EXPECT_EQ(CodePage::encode_text("A\u00E9\u4E2D", CodePage::windows_1252()),
            (Bytes{'A', 0xE9, '\\', 'U', '+', '4', 'E', '2', 'D'}));
  const Bytes emoji = CodePage::encode_text("\U0001F600", CodePage::windows_1252());
  EXPECT_EQ(std::string(emoji.begin(), emoji.end()), "\\U+D83D\\U+DE00");
}

TEST(Johab, PairsBothWays) {
  const std::pair<char32_t, Bytes> cases[] = {
      {0xAC00, {0x88, 0x61}}, {0xD7A3, {0xD3, 0xBD}}, {0x3131, {0x88, 0x41}},
      {0x314F, {0x84, 0x61}}, {0x3133, {0x84, 0x44}}, {0x3000, {0xD9, 0x31}},
      {U'A', {0x41}},
  };
  for (const auto& [c, bytes] : cases) {
    EXPECT_EQ(johab_encode_char(c), bytes) << static_cast<uint32_t>(c);
    if (bytes.size() == 2) {
      EXPECT_EQ(johab_decode_pair(bytes[0], bytes[1]), c) << static_cast<uint32_t>(c);
    }
  }
  EXPECT_EQ(johab_encode_char(0x1F600), std::nullopt);
}

TEST(Johab, InvalidPairs) {
  const std::pair<uint8_t, uint8_t> bad[] = {{0x83, 0x41}, {0x88, 0x7F}, {0x88, 0x80},
                                             {0x88, 0xFF}, {0x84, 0x41}, {0xDA, 0xA1},
                                             {0xD4, 0x41}, {0xDF, 0x41}, {0xFA, 0x41}};
  for (const auto& [lead, trail] : bad)
    EXPECT_EQ(johab_decode_pair(lead, trail), std::nullopt) << int(lead) << " " << int(trail);
}

TEST(Johab, DecodesText) {
  auto ok = johab_decode(Bytes{0x41, 0x88, 0x61});
  EXPECT_EQ(ok.text, "A" + utf8(0xAC00));
  EXPECT_FALSE(ok.replaced);
  auto lone = johab_decode(Bytes{0x88});
  EXPECT_EQ(lone.text, "\uFFFD");
  EXPECT_TRUE(lone.replaced);
  auto bad = johab_decode(Bytes{0x83, 0x41});
  EXPECT_EQ(bad.text, "\uFFFDA");
  EXPECT_TRUE(bad.replaced);
}

TEST(TextEscapes, UnicodeAndMultibyte) {
  const std::pair<const char*, std::string> cases[] = {
      {"a\\U+00E9b", "a\u00E9b"},   {"a\\u+00E9b", "a\\u+00E9b"},
      {"a\\U+00G9b", "a\\U+00G9b"}, {"\\U+D83D\\U+DE00", "\U0001F600"},
      {"x\\U+D83Dy", "xy"},         {"x\\U+DE00y", "xy"},
      {"end\\U+00E", "end\\U+00E"}, {"\\U++41A", "\u041A"},
      {"plain", "plain"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(decode_unicode_escapes(in), out) << in;
  EXPECT_EQ(decode_multibyte_escapes("\\M+1815C"), "\u2015");
  EXPECT_EQ(decode_multibyte_escapes("\\M+9815C"), "\\M+9815C");
  EXPECT_EQ(decode_multibyte_escapes("\\M+48861"), utf8(0xAC00));
  // Multibyte first: the \U+ escape produced after it is then resolved.
  EXPECT_EQ(decode_text_escapes("\\M+1815C\\U+0041"), "\u2015A");
}

}  // namespace
}  // namespace velkarin
