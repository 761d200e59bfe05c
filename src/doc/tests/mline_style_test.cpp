#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "doc/mline_style.hpp"

using tessary::color::Color;
using tessary::doc::MLineElement;
using tessary::doc::MLineStyle;

namespace {

MLineStyle with_offsets(std::initializer_list<double> offsets) {
  MLineStyle s;
  s.name = "S";
  for (double o : offsets) s.elements.push_back(MLineElement{o, Color::by_layer(), "ByLayer"});
  return s;
}

std::vector<double> offsets_of(const MLineStyle& s) {
  std::vector<double> out;
  for (const auto& e : s.elements) out.push_back(e.offset);
  return out;
}

constexpr double kDeg = std::numbers::pi / 180.0;

}  // namespace

TEST(MLineStyle, StandardStyle) {
  const MLineStyle s = MLineStyle::standard();
  EXPECT_EQ(s.name, "STANDARD");
  EXPECT_EQ(s.description, "");
  ASSERT_EQ(s.elements.size(), 2u);
  EXPECT_EQ(s.elements[0], (MLineElement{0.5, Color::by_layer(), "ByLayer"}));
  EXPECT_EQ(s.elements[1], (MLineElement{-0.5, Color::by_layer(), "ByLayer"}));
  for (const auto* caps : {&s.startCaps, &s.endCaps}) {
    EXPECT_FALSE(caps->line || caps->outerArc || caps->innerArcs);
    EXPECT_EQ(caps->angle, 1.5707963267948966);
  }
  EXPECT_FALSE(s.joints);
  EXPECT_FALSE(s.fill.has_value());
}

TEST(MLineStyle, SanitizedKeepsUsableElements) {
  struct Case {
    const char* what;
    MLineStyle style;
    std::vector<double> offsets;
  };
  MLineStyle many;
  for (int i = 0; i < 20; ++i)
    many.elements.push_back(MLineElement{double(i), Color::by_layer(), "ByLayer"});
  std::vector<double> first16_sorted;
  for (int i = 15; i >= 0; --i) first16_sorted.push_back(i);
  const Case cases[] = {
      {"unusable offsets dropped",
       with_offsets({1e12, std::nan(""), 0.25, -INFINITY, -1e12}),
       {0.25}},
      {"nothing usable gives one element at 0", with_offsets({1e13, NAN}), {0.0}},
      {"empty style gets one element", with_offsets({}), {0.0}},
      {"twenty keep the first sixteen, largest first", many, first16_sorted},
      {"sorted largest first", with_offsets({-1, 2, 0.5}), {2, 0.5, -1}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(offsets_of(MLineStyle::sanitized(c.style)), c.offsets) << c.what;
}

TEST(MLineStyle, SanitizedSortIsStable) {
  MLineStyle s = with_offsets({1, 1});
  s.elements[0].linetype = "First";
  s.elements[1].linetype = "Second";
  const auto out = MLineStyle::sanitized(s);
  EXPECT_EQ(out.elements[0].linetype, "First");
  EXPECT_EQ(out.elements[1].linetype, "Second");
}

TEST(MLineStyle, SanitizedClampsCapAngles) {
  struct Case {
    double in;
    double out;
  };
  const Case cases[] = {
      {5 * kDeg, 0.17453292519943295}, {180 * kDeg, 2.9670597283903604}, {NAN, 1.5707963267948966},
      {INFINITY, 1.5707963267948966},  {45 * kDeg, 45 * kDeg},
  };
  for (const auto& c : cases) {
    MLineStyle s = MLineStyle::standard();
    s.startCaps.angle = c.in;
    s.endCaps.angle = c.in;
    const auto out = MLineStyle::sanitized(s);
    EXPECT_EQ(out.startCaps.angle, c.out) << c.in;
    EXPECT_EQ(out.endCaps.angle, c.out) << c.in;
  }
}

TEST(MLineStyle, SanitizedLeavesNameJointsAndFill) {
  MLineStyle s = MLineStyle::standard();
  s.name = "Walls";
  s.description = "d";
  s.joints = true;
  s.fill = Color::index(3);
  const auto out = MLineStyle::sanitized(s);
  EXPECT_EQ(out, s);
}
