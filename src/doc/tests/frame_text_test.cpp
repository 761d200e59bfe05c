#include "doc/frame_text.hpp"
#include "doc/gdt_frame.hpp"
#include "doc/tolerance_symbol.hpp"

#include <gtest/gtest.h>

namespace tessary::doc {
namespace {

FrameRun text(std::string s) { return FrameRun{std::move(s)}; }
FrameRun symbol(std::uint8_t code) { return FrameRun{ToleranceSymbol{code}}; }

TEST(ToleranceSymbol, NamesAreNormalisedBeforeLookup) {
  struct Case {
    const char* name;
    std::optional<std::uint8_t> code;
  } cases[] = {
      {"Profile of a Surface", 10},
      {"true position", 0},
      {"O", std::nullopt},
      {"%%C", 14},
      {"Total Runout", 13},
      {"total-runout", 13},
      {"TOTAL_RUNOUT", 13},
      {"\xC3\x98", 14},
      {"\xE2\x8C\x80", 14},
      {"M", 15},
      {"l", 16},
      {"S", 17},
      {"roundness", 8},
      {"", std::nullopt},
      {"position\t", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto got = ToleranceSymbol::from_name(c.name);
    ASSERT_EQ(got.has_value(), c.code.has_value()) << c.name;
    if (got) {
      EXPECT_EQ(got->code, *c.code) << c.name;
    }
  }
}

TEST(ToleranceSymbol, FontLettersRoundTripThroughCatalogue) {
  for (std::uint8_t code = 0; code < ToleranceSymbol::kCount; ++code) {
    const ToleranceSymbol s{code};
    const auto back = ToleranceSymbol::from_gdt_letter(static_cast<unsigned char>(s.letter()));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->code, code);
    EXPECT_EQ(ToleranceSymbol::from_name(s.name())->code, code);
  }
  EXPECT_FALSE(ToleranceSymbol::from_gdt_letter(U'o'));
  EXPECT_FALSE(ToleranceSymbol::from_gdt_letter(U'q'));
  EXPECT_FALSE(ToleranceSymbol::from_gdt_letter(U'J'));
  EXPECT_FALSE(ToleranceSymbol::from_gdt_letter(U'v'));
  EXPECT_EQ(ToleranceSymbol{200}.letter(), 'p');
}

TEST(GdtFrameParse, SymbolGroupAndCells) {
  const auto rows = GdtFrame::parse_text("{\\Fgdt;j}%%v0.1%%vA");
  ASSERT_EQ(rows.size(), 1u);
  const std::vector<FrameCell> want{{{symbol(0)}}, {{text("0.1")}}, {{text("A")}}};
  EXPECT_EQ(rows[0].cells, want);
}

TEST(GdtFrameParse, SymbolFontEndsWithGroup) {
  const auto rows = GdtFrame::parse_text("{\\Fgdt;jj}j");
  ASSERT_EQ(rows.size(), 1u);
  const std::vector<FrameRun> want{symbol(0), symbol(0), text("j")};
  EXPECT_EQ(rows[0].cells[0].runs, want);
  // Font names shorter than three bytes or not starting with gdt switch it off.
  const auto off = GdtFrame::parse_text("\\F gdtx ;j\\Fgd;j");
  const std::vector<FrameRun> want_off{symbol(0), text("j")};
  EXPECT_EQ(off[0].cells[0].runs, want_off);
}

TEST(GdtFrameParse, RowAndCellLimits) {
  std::string ten_breaks;
  for (int i = 0; i < 11; ++i) {
    ten_breaks += "r" + std::to_string(i) + (i < 10 ? "\n" : "");
  }
  const auto rows = GdtFrame::parse_text(ten_breaks);
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows[7].cells[0].runs, std::vector<FrameRun>{text("r7")});

  std::string cells = "c0";
  for (int i = 1; i <= 13; ++i) cells += "%%vc" + std::to_string(i);
  const auto one = GdtFrame::parse_text(cells);
  ASSERT_EQ(one[0].cells.size(), 12u);
  EXPECT_EQ(one[0].cells[11].runs, std::vector<FrameRun>{text("c11c12c13")});
}

TEST(GdtFrameParse, CodesAndOrdinaryCharacters) {
  struct Case {
    const char* in;
    std::vector<FrameRun> runs;
  } cases[] = {
      {"%%x", {text("%%x")}},
      {"%%X", {text("%%x")}},
      {"5%", {text("5%")}},
      {"a^b", {text("a^b")}},
      {"%%d%%p%%%", {text("\xC2\xB0\xC2\xB1%")}},
      {"%%c0.1", {symbol(14), text("0.1")}},
      {"a\\~b\\\\\\{\\}", {text("a b\\{}")}},
      {"\\H2.5x;x\\Lu\\lv", {text("xuv")}},
      {"\\px", {text("\\px")}},
      {"a\r\rb", {text("ab")}},
      {"x%%", {text("x")}},
      {"x\\", {text("x")}},
      {"x\\Hno-semicolon", {text("x")}},
  };
  for (const Case& c : cases) {
    const auto rows = GdtFrame::parse_text(c.in);
    ASSERT_EQ(rows.size(), 1u) << c.in;
    ASSERT_EQ(rows[0].cells.size(), 1u) << c.in;
    EXPECT_EQ(rows[0].cells[0].runs, c.runs) << c.in;
  }
}

TEST(GdtFrameParse, RowBreakForms) {
  const auto rows = GdtFrame::parse_text("a^Jb^jc\\Pd\ne");
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[4].cells[0].runs, std::vector<FrameRun>{text("e")});
  // An unbalanced closing brace switches the symbol font off.
  const auto unbalanced = GdtFrame::parse_text("\\Fgdt;j}j");
  EXPECT_EQ(unbalanced[0].cells[0].runs, (std::vector<FrameRun>{symbol(0), text("j")}));
  EXPECT_EQ(GdtFrame::parse_text("").size(), 1u);
}

TEST(FrameTextEscape, ParserReadsEscapedTextBack) {
  EXPECT_EQ(escape_frame_text("50%"), "50%%%");
  const char* samples[] = {"50%", "a\\b{c}", "%%v", "x%%c", "\\P"};
  for (const char* s : samples) {
    const auto rows = GdtFrame::parse_text(escape_frame_text(s));
    ASSERT_EQ(rows.size(), 1u) << s;
    ASSERT_EQ(rows[0].cells.size(), 1u) << s;
    EXPECT_EQ(rows[0].cells[0].runs, std::vector<FrameRun>{text(s)}) << s;
  }
  EXPECT_EQ(escape_frame_text("a^b\nc"), "a b c");
  EXPECT_EQ(escape_frame_text(std::string(300, 'x')).size(), 256u);
}

TEST(ToleranceSpecText, ComposesLinesCellsAndModifiers) {
  ToleranceSpec frame;
  frame.lines.push_back(ToleranceLine{ToleranceSymbol{0},
                                      ToleranceValue{true, " 0.1 ", "M"},
                                      std::nullopt,
                                      {DatumRef{"A", std::nullopt}, DatumRef{"B", "lmc"}}});
  EXPECT_EQ(ToleranceSpec::to_text(frame),
            "{\\Fgdt;j}%%v{\\Fgdt;n}0.1{\\Fgdt;m}%%v%%vA%%vB{\\Fgdt;l}");

  ToleranceSpec only_symbol;
  only_symbol.lines.push_back(ToleranceLine{ToleranceSymbol{3}, {}, {}, {}});
  EXPECT_EQ(ToleranceSpec::to_text(only_symbol), "{\\Fgdt;f}");

  ToleranceSpec only_tol2;
  only_tol2.lines.push_back(
      ToleranceLine{std::nullopt, std::nullopt, ToleranceValue{false, "0.2", "x"}, {}});
  EXPECT_EQ(ToleranceSpec::to_text(only_tol2), "%%v%%v0.2");

  ToleranceSpec projected;
  projected.projected = true;
  projected.lines.push_back(ToleranceLine{});
  EXPECT_EQ(ToleranceSpec::to_text(projected), "{\\Fgdt;p}");

  ToleranceSpec full = frame;
  full.height = "5";
  full.datumId = " -A- ";
  EXPECT_EQ(ToleranceSpec::to_text(full),
            "{\\Fgdt;j}%%v{\\Fgdt;n}0.1{\\Fgdt;m}%%v%%vA%%vB{\\Fgdt;l}^J5^J-A-");
}

TEST(ToleranceSpecText, WrittenTextParsesIntoTheSameCells) {
  ToleranceSpec frame;
  frame.lines.push_back(
      ToleranceLine{ToleranceSymbol{5},
                    ToleranceValue{false, "50%", std::nullopt},
                    {},
                    {DatumRef{"A", "S"}, DatumRef{"B", {}}, DatumRef{"C", {}}, DatumRef{"D", {}}}});
  const auto rows = GdtFrame::parse_text(ToleranceSpec::to_text(frame));
  ASSERT_EQ(rows.size(), 1u);
  const std::vector<FrameCell> want{{{symbol(5)}}, {{text("50%")}}, {}, {{text("A"), symbol(17)}},
                                    {{text("B")}}, {{text("C")}}};
  EXPECT_EQ(rows[0].cells, want);
}

}  // namespace
}  // namespace tessary::doc
