#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "doc/lin_file.hpp"

using tessary::doc::LinetypeElement;
using tessary::doc::parse_text_rotation;
using tessary::doc::read_lin_file;

namespace {

constexpr double kPi = std::numbers::pi;

// One pattern line under a *T header: its linetype's elements or its problems.
tessary::doc::LinFile read_pattern(const std::string& pattern) {
  return read_lin_file("*T,test\n" + pattern + "\n");
}

}  // namespace

TEST(LinFile, ReadsDashesAndSkipsMarksAndComments) {
  const auto file = read_lin_file(
      "\xEF\xBB\xBF\xEF\xBB\xBF; comment\r\n*DASHED,Dashed __ __\r\n\r\nA,.5,-.25\r\n");
  EXPECT_TRUE(file.problems.empty());
  ASSERT_EQ(file.linetypes.size(), 1u);
  EXPECT_EQ(file.linetypes[0].name, "DASHED");
  EXPECT_EQ(file.linetypes[0].description, "Dashed __ __");
  ASSERT_EQ(file.linetypes[0].elements.size(), 2u);
  EXPECT_EQ(file.linetypes[0].elements[0], LinetypeElement::dash(0.5));
  EXPECT_EQ(file.linetypes[0].elements[1], LinetypeElement::dash(-0.25));
  // Line numbers count from the first line after the marks.
  const auto bad = read_lin_file("\xEF\xBB\xBF\xEF\xBB\xBF\n;x\nA,1\n");
  ASSERT_EQ(bad.problems.size(), 1u);
  EXPECT_EQ(bad.problems[0], "line 3: pattern line without a *NAME line before it; skipped");
}

TEST(LinFile, TextElementsLandOnTheLastDash) {
  const auto file = read_pattern("A,.5,-.2,[\"GAS\",STANDARD,S=.1,R=0.0,X=-0.1,Y=-.05],-.25");
  ASSERT_TRUE(file.problems.empty()) << file.problems[0];
  const auto& e = file.linetypes.at(0).elements;
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[0], LinetypeElement::dash(0.5));
  EXPECT_EQ(e[1].length, -0.2);
  EXPECT_EQ(e[1].text, "GAS");
  EXPECT_EQ(e[1].style, "STANDARD");
  EXPECT_EQ(e[1].scale, 0.1);
  EXPECT_EQ(e[1].rotation, 0.0);
  EXPECT_EQ(e[1].x_offset, -0.1);
  EXPECT_EQ(e[1].y_offset, -0.05);
  EXPECT_FALSE(e[1].absolute_rotation);
  EXPECT_EQ(e[2], LinetypeElement::dash(-0.25));

  // A leading text and two texts in a row each get a zero-length element.
  const auto lead = read_pattern("A,[\"X\",ST],[\"Y\",ST,A=45],1");
  ASSERT_TRUE(lead.problems.empty());
  const auto& l = lead.linetypes.at(0).elements;
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0].length, 0.0);
  EXPECT_EQ(l[0].text, "X");
  EXPECT_EQ(l[1].length, 0.0);
  EXPECT_EQ(l[1].text, "Y");
  EXPECT_TRUE(l[1].absolute_rotation);
  EXPECT_NEAR(l[1].rotation, kPi / 4, 1e-15);
  EXPECT_EQ(l[2], LinetypeElement::dash(1.0));
}

TEST(LinFile, RotationUnitsAndLimits) {
  EXPECT_NEAR(*parse_text_rotation("90"), kPi / 2, 1e-15);
  EXPECT_NEAR(*parse_text_rotation("100g"), kPi / 2, 1e-15);
  EXPECT_EQ(*parse_text_rotation(" 1.5R "), 1.5);
  EXPECT_FALSE(parse_text_rotation("200000"));
  EXPECT_FALSE(parse_text_rotation("inf"));
  EXPECT_FALSE(parse_text_rotation("d"));
  const auto u = read_pattern("A,1,[\"T\",S,U=30]");
  ASSERT_TRUE(u.problems.empty());
  EXPECT_NEAR(u.linetypes[0].elements[0].rotation, kPi / 6, 1e-15);
  EXPECT_FALSE(u.linetypes[0].elements[0].absolute_rotation);
  const auto s = read_pattern("A,1,[\"T\",S,s=2]");
  ASSERT_TRUE(s.problems.empty());
  EXPECT_EQ(s.linetypes[0].elements[0].scale, 2.0);
}

TEST(LinFile, BadPatternLinesNameTheirProblem) {
  struct Case {
    std::string pattern;
    const char* problem;
  } cases[] = {
      {"A", "line 2: linetype T: no dashes; skipped"},
      {"A,0,0", "line 2: linetype T: every element has zero length; skipped"},
      {"B,1", "line 2: linetype T: unknown alignment `B` (expected A); skipped"},
      {"2000000,1", "line 2: linetype T: unknown alignment `2000000` (expected A); skipped"},
      {"A,.5,]", "line 2: linetype T: a ] without its [; skipped"},
      {"A,[\"x,1", "line 2: linetype T: an unclosed [ or \"; skipped"},
      {"A,x", "line 2: linetype T: `x` is not a dash length; skipped"},
      {"A,1e7", "line 2: linetype T: `1e7` is not a dash length; skipped"},
      {"A,nan", "line 2: linetype T: `nan` is not a dash length; skipped"},
      {"A,[\"x\",S]x", "line 2: linetype T: `[\"x\",S]x` is not a complete [ ] element; skipped"},
      {"A,[\"x\"y,S]",
       "line 2: linetype T: text element: expected a comma after the text; skipped"},
      {"A,[\"x\" ]", "line 2: linetype T: text element: the text style is missing; skipped"},
      {"A,[\"x\",S=1]", "line 2: linetype T: text element: the text style is missing; skipped"},
      {"A,[\"x\",S,Q]", "line 2: linetype T: text element: `Q` is not key=value; skipped"},
      {"A,[\"x\",S,R=200000]", "line 2: linetype T: text element: bad rotation `200000`; skipped"},
      {"A,[\"x\",S,S=0]", "line 2: linetype T: text element: bad scale `0`; skipped"},
      {"A,[\"x\",S,S=-1]", "line 2: linetype T: text element: bad scale `-1`; skipped"},
      {"A,[\"x\",S,sc=2]", "line 2: linetype T: text element: unknown option `SC`; skipped"},
      {"A,[\"x\",S,X=a]", "line 2: linetype T: text element: bad X offset `a`; skipped"},
      {"A,[\"a\tb\",S]",
       "line 2: linetype T: embedded text that is too long or has control characters; skipped"},
  };
  for (const Case& c : cases) {
    const auto file = read_pattern(c.pattern);
    EXPECT_TRUE(file.linetypes.empty()) << c.pattern;
    ASSERT_EQ(file.problems.size(), 1u) << c.pattern;
    EXPECT_EQ(file.problems[0], c.problem);
  }
  // A text on an all-zero pattern is accepted.
  EXPECT_EQ(read_pattern("A,0,[\"x\",S]").linetypes.size(), 1u);
}

TEST(LinFile, ShapesAreLeftOutWithANote) {
  const auto file = read_pattern("A,.5,[BOX,ltypeshp.shx,x=-.1],-.2");
  ASSERT_EQ(file.linetypes.size(), 1u);
  EXPECT_EQ(file.linetypes[0].elements.size(), 2u);
  ASSERT_EQ(file.problems.size(), 1u);
  EXPECT_EQ(
      file.problems[0],
      "line 2: linetype T: shape BOX needs an SHX shape file, which Tessary can't read; left out");
  const auto only = read_pattern("A,[BOX,a.shx]");
  ASSERT_EQ(only.problems.size(), 2u);
  EXPECT_EQ(only.problems[1], "line 2: linetype T: no dashes; skipped");
}

TEST(LinFile, HeaderRules) {
  const auto star = read_lin_file("*\nA,1\n");
  ASSERT_EQ(star.problems.size(), 2u);
  EXPECT_EQ(star.problems[0], "line 1: a definition without a name; skipped");
  EXPECT_EQ(star.problems[1], "line 2: pattern line without a *NAME line before it; skipped");

  EXPECT_EQ(read_lin_file("*" + std::string(255, 'N') + "\nA,1\n").linetypes.size(), 1u);
  const auto long_name = read_lin_file("*" + std::string(256, 'N') + "\nA,1\n");
  EXPECT_TRUE(long_name.linetypes.empty());
  EXPECT_EQ(long_name.problems.at(0),
            "line 1: a definition name that is too long or has control characters; skipped");

  const auto desc = read_lin_file("*X,a\tb\nA,1\n*Y," + std::string(300, 'd') + "\nA,1\n");
  ASSERT_EQ(desc.linetypes.size(), 2u);
  EXPECT_EQ(desc.linetypes[0].description, "ab");
  EXPECT_EQ(desc.linetypes[1].description, std::string(255, 'd'));

  const auto twice = read_lin_file("*A\n*B\nA,1\n*C\n");
  ASSERT_EQ(twice.problems.size(), 2u);
  EXPECT_EQ(twice.problems[0], "line 1: linetype A has no pattern line; skipped");
  EXPECT_EQ(twice.problems[1], "line 4: linetype C has no pattern line; skipped");

  const auto dup = read_lin_file("*Dash\nA,1\n*DASH\nA,2\n");
  ASSERT_EQ(dup.linetypes.size(), 1u);
  EXPECT_EQ(dup.linetypes[0].elements[0].length, 1.0);
  EXPECT_EQ(dup.problems.at(0),
            "line 4: linetype DASH is defined twice; the first definition is kept");
}

TEST(LinFile, LimitsBoundTheWork) {
  std::string dashes = "A";
  for (int i = 0; i < 256; ++i) dashes += ",1";
  EXPECT_EQ(read_pattern(dashes).linetypes.at(0).elements.size(), 256u);
  EXPECT_EQ(read_pattern(dashes + ",1").problems.at(0),
            "line 2: linetype T: more than 256 elements; skipped");

  // A long line is skipped without ending the waiting definition.
  const auto long_line = read_lin_file("*T\n" + std::string(4097, 'x') + "\nA,1\n");
  ASSERT_EQ(long_line.linetypes.size(), 1u);
  EXPECT_EQ(long_line.problems.at(0), "line 2: line too long; skipped");

  std::string many;
  for (int i = 0; i < 4097; ++i) many += "*L" + std::to_string(i) + "\nA,1\n";
  many += "junk\n*Z\n";
  const auto capped = read_lin_file(many);
  EXPECT_EQ(capped.linetypes.size(), 4096u);
  ASSERT_EQ(capped.problems.size(), 1u);
  EXPECT_EQ(capped.problems[0], "line 8194: more than 4096 linetypes; the rest are skipped");

  std::string junk;
  for (int i = 0; i < 150; ++i) junk += "A,1\n";
  const auto listed = read_lin_file(junk);
  ASSERT_EQ(listed.problems.size(), 101u);
  EXPECT_EQ(listed.problems[99], "line 100: pattern line without a *NAME line before it; skipped");
  EXPECT_EQ(listed.problems[100], "more problems not listed");
}
