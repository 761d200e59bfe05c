#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "fonts/mtext_codes.hpp"
#include "fonts/mtext_plain.hpp"
#include "fonts/text_layout.hpp"

namespace tessary::fonts {
namespace {

// The style in force after the codes of a text.
RunStyle style_after(std::string_view text) {
  RunStyle base;
  base.height = 2.0;
  TokenStream stream = parse_inline_format(text, base);
  return stream.styles.current_style();
}

TEST(FormatCodes, StyleCodesTable) {
  struct Case {
    const char* text;
    double height;
    double width_factor;
    RunColor color;
  };
  const RunColor none{};
  const RunColor red{RunColor::Rgb{0xFF0000}};
  const Case cases[] = {
      {"\\H2x;", 4.0, 1.0, none},
      {"\\H0;", 2.0, 1.0, none},
      {"\\H-1;", 2.0, 1.0, none},
      {"\\H1000000;", 2.0, 1.0, none},
      {"\\H 3 ;", 3.0, 1.0, none},
      {"\\W0.5xx;", 2.0, 0.5, none},
      {"\\W0.01;", 2.0, 1.0, none},
      {"\\W100;", 2.0, 1.0, none},
      {"\\C256;", 2.0, 1.0, none},
      {"\\C0;", 2.0, 1.0, none},
      {"\\c16711680;", 2.0, 1.0, red},
      {"\\C1;\\C65536;", 2.0, 1.0, RunColor{RunColor::Index{1}}},
      {"\\C1;\\C-1;", 2.0, 1.0, RunColor{RunColor::Index{1}}},
  };
  for (const Case& c : cases) {
    const RunStyle s = style_after(c.text);
    EXPECT_DOUBLE_EQ(s.height, c.height) << c.text;
    EXPECT_DOUBLE_EQ(s.width_factor, c.width_factor) << c.text;
    EXPECT_EQ(s.color, c.color) << c.text;
  }
}

TEST(FormatCodes, ObliqueAndStackAlignment) {
  EXPECT_NEAR(style_after("\\Q84.9;").oblique, 84.9 * std::numbers::pi / 180, 1e-15);
  EXPECT_EQ(style_after("\\Q85;").oblique, 0.0);
  EXPECT_EQ(style_after("\\A3;").stack_alignment, 1);
  EXPECT_EQ(style_after("\\A+2;").stack_alignment, 2);
  EXPECT_EQ(style_after("\\A02;").stack_alignment, 2);
  EXPECT_TRUE(style_after("\\L").underline);
  EXPECT_FALSE(style_after("\\L\\l").underline);
  EXPECT_TRUE(style_after("\\O").overline);
}

TEST(FormatCodes, UnknownCodesAreSkippedWithTheirArgument) {
  RunStyle base;
  const TokenStream tracked = parse_inline_format("\\T2;abc", base);
  ASSERT_EQ(tracked.tokens.size(), 1u);
  const auto& word = std::get<Token::Word>(tracked.tokens[0].value);
  EXPECT_EQ(std::get<PlainPiece>(word.pieces[0]).text, "abc");
  EXPECT_TRUE(parse_inline_format("x \\U+0041 more text", base).tokens.size() == 2);
}

TEST(ParagraphCodes, ParseTable) {
  struct Case {
    const char* argument;
    std::vector<TabStop> stops;
    double first;
    double left;
  };
  using K = TabStop::Kind;
  const Case cases[] = {
      {"xi-1,l2,t1,c3,r5", {{1, K::Left}, {3, K::Centre}, {5, K::Right}}, -1, 2},
      {"t4,2,l1", {{2, K::Left}, {4, K::Left}}, 0, 1},
      {"t-3", {}, 0, 0},
      {"l-5", {}, 0, 0},
      {"i-5", {}, -5, 0},
      {"l20000", {}, 0, 0},
      {"l*", {}, 0, 0},
      {"td7,-x,9", {{7, K::Decimal}}, 0, 0},
      {"t1,abc,2", {{1, K::Left}}, 0, 0},
  };
  for (const Case& c : cases) {
    ParagraphFormat f;
    parse_paragraph_code(f, c.argument);
    EXPECT_EQ(f.tab_stops, c.stops) << c.argument;
    EXPECT_EQ(f.first_indent, c.first) << c.argument;
    EXPECT_EQ(f.left_indent, c.left) << c.argument;
  }
}

TEST(ParagraphCodes, AlignmentStopsLimitAndEarlierValues) {
  ParagraphFormat f;
  f.left_indent = 4;
  parse_paragraph_code(f, "qc");
  EXPECT_EQ(f.alignment, ParagraphFormat::Alignment::Centre);
  parse_paragraph_code(f, "qz,l20000");
  EXPECT_EQ(f.alignment, ParagraphFormat::Alignment::Centre);
  EXPECT_EQ(f.left_indent, 4);
  parse_paragraph_code(f, "q");
  EXPECT_EQ(f.alignment, ParagraphFormat::Alignment::Unset);
  std::string many = "t0";
  for (int i = 1; i < 70; ++i) many += "," + std::to_string(i);
  parse_paragraph_code(f, many);
  EXPECT_EQ(f.tab_stops.size(), 64u);
}

TEST(ParagraphCodes, WrittenCodesReadBack) {
  EXPECT_EQ(format_paragraph_code(ParagraphFormat{}), "\\pxi0,l0;");
  ParagraphFormat f;
  f.left_indent = 2.5;
  f.first_indent = -2.5;
  f.alignment = ParagraphFormat::Alignment::Centre;
  f.tab_stops = {{2.5, TabStop::Kind::Left}, {5, TabStop::Kind::Right}};
  const std::string code = format_paragraph_code(f);
  EXPECT_EQ(code, "\\pxi-2.5,l2.5,qc,t2.5,r5;");
  ParagraphFormat back;
  parse_paragraph_code(back, std::string_view(code).substr(2, code.size() - 3));
  EXPECT_EQ(back, f);
  EXPECT_EQ(format_code_number(2.5), "2.5");
  EXPECT_EQ(format_code_number(3), "3");
  EXPECT_EQ(format_code_number(-0.00001), "0");
  EXPECT_EQ(format_code_number(1.23456), "1.2346");
}

TEST(ParagraphCodes, ScanRecordsFormatsPerParagraph) {
  const ParagraphScan scan = scan_paragraphs("\\pl1;\\pi2;one\\Ptwo\\Nthree\\S1/2;\\pl9;\nfour");
  ASSERT_EQ(scan.paragraph_format.size(), 4u);
  // Both codes of the first paragraph apply, in order.
  EXPECT_EQ(scan.formats[scan.paragraph_format[0]].left_indent, 1);
  EXPECT_EQ(scan.formats[scan.paragraph_format[0]].first_indent, 2);
  EXPECT_EQ(scan.paragraph_format[1], scan.paragraph_format[0]);
  EXPECT_EQ(scan.formats[scan.paragraph_format[2]].left_indent, 9);
  EXPECT_EQ(scan.column_break, (std::vector<std::uint8_t>{0, 1, 0, 0}));
  EXPECT_EQ(scan_paragraphs("").paragraph_format.size(), 1u);
}

TEST(ListTexts, MarkersAndListText) {
  EXPECT_EQ(list_marker(ListKind::LowerLetters, 25), "z.");
  EXPECT_EQ(list_marker(ListKind::LowerLetters, 26), "aa.");
  EXPECT_EQ(list_marker(ListKind::LowerLetters, 701), "zz.");
  EXPECT_EQ(list_marker(ListKind::UpperLetters, 702), "AAA.");
  EXPECT_EQ(list_marker(ListKind::Numbered, 0), "1.");
  EXPECT_EQ(list_marker(ListKind::Bullet, 9), "\u2022");
  EXPECT_EQ(list_marker(ListKind::LowerLetters, UINT64_MAX), "gkgwbylwrxtlpp.");
  EXPECT_EQ(build_list_text({"a", "b"}, ListKind::Numbered, 0), "\\pxi-3,l3,t3;1.\ta\\P2.\tb");
  EXPECT_EQ(build_list_text({}, ListKind::Bullet, NAN), "\\pxi-3,l3,t3;");
  EXPECT_EQ(build_list_text({}, ListKind::Bullet, 50000), "\\pxi-10000,l10000,t10000;");
}

TEST(PlainText, CodesVanishAndStacksRead) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"\\L{\\C1;}\\K", ""},           {"1\\S1#2;", "1 1/2"},
      {"\\S+0.1^-0.2;", "+0.1/-0.2"},  {"\\S3^;", "3"},
      {"\\fArial|b1|i0;Text", "Text"}, {"one\\Ptwo\\Nthree", "one\ntwo\nthree"},
      {"a\\\\b\\{c\\}", "a\\b{c}"},    {"a\\~b", "a b"},
      {"\\S1\\/2;", "1\\/2"},          {"end\\", "end"},
  };
  for (const auto& c : cases) EXPECT_EQ(mtext_plain_text(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace tessary::fonts
