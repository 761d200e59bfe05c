#include "doc/mline_geometry.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tessary::doc {
namespace {

using geom::Vec2;

constexpr double kPi = 3.141592653589793;

void expect_near(Vec2 got, Vec2 want, double tol = 1e-9) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
}

MLine straight(MLineJustification j, double scale, MLineStyle style = MLineStyle::standard()) {
  return make_mline(style, {{0, 0}, {10, 0}}, false, j, scale);
}

TEST(MLineGeometry, StandardStyleJustifications) {
  struct Case {
    MLineJustification j;
    double scale;
    double y0, y1;
  } cases[] = {
      {MLineJustification::Zero, 1.0, 0.5, -0.5},
      {MLineJustification::Top, 1.0, 0.0, -1.0},
      {MLineJustification::Bottom, 1.0, 1.0, 0.0},
      {MLineJustification::Zero, 2.0, 1.0, -1.0},
      {MLineJustification::Zero, std::numeric_limits<double>::infinity(), 0.5, -0.5},
  };
  for (const Case& c : cases) {
    const auto g = element_geometry(straight(c.j, c.scale));
    ASSERT_EQ(g.lines.size(), 2u);
    EXPECT_EQ(g.lines[0].element, 0u);
    expect_near(g.lines[0].from, {0, c.y0});
    expect_near(g.lines[0].to, {10, c.y0});
    EXPECT_EQ(g.lines[1].element, 1u);
    expect_near(g.lines[1].from, {0, c.y1});
    expect_near(g.lines[1].to, {10, c.y1});
    EXPECT_TRUE(g.caps.empty());
    EXPECT_TRUE(g.fill.empty());
  }
}

TEST(MLineGeometry, MiterVectorsAtCorners) {
  const MLine corner = make_mline(MLineStyle::standard(), {{0, 0}, {10, 0}, {10, 10}}, false,
                                  MLineJustification::Zero, 1.0);
  const auto m = miter_vectors(corner);
  ASSERT_EQ(m.size(), 3u);
  EXPECT_NEAR(geom::length(m[1]), std::sqrt(2.0), 1e-12);
  expect_near(m[1], {-1, 1});

  // Doubling back uses the left normal of the incoming segment.
  const MLine back = make_mline(MLineStyle::standard(), {{0, 0}, {10, 0}, {0, 0}}, false,
                                MLineJustification::Zero, 1.0);
  expect_near(miter_vectors(back)[1], {0, 1});

  // A hairpin corner is capped at length 20.
  const MLine sharp = make_mline(MLineStyle::standard(), {{0, 0}, {10, 0}, {0, 0.01}}, false,
                                 MLineJustification::Zero, 1.0);
  EXPECT_NEAR(geom::length(miter_vectors(sharp)[1]), 20.0, 1e-9);

  // A start cap angle of 45 degrees slants the first miter.
  MLineStyle slanted = MLineStyle::standard();
  slanted.startCaps.angle = kPi / 4;
  const auto sm = miter_vectors(straight(MLineJustification::Zero, 1.0, slanted));
  const double s45 = std::sin(kPi / 4);
  expect_near(sm[0], {std::cos(kPi / 4) / s45, s45 / s45});

  // A degenerate first segment takes the next usable direction.
  const MLine dup = make_mline(MLineStyle::standard(), {{0, 0}, {0, 0}, {0, 5}}, false,
                               MLineJustification::Zero, 1.0);
  const auto dm = miter_vectors(dup);
  expect_near(dm[0], {-1, 0});
  expect_near(dm[1], {-1, 0});
  EXPECT_EQ(miter_vectors(
                make_mline(MLineStyle::standard(), {{1, 1}}, false, MLineJustification::Zero, 1.0)),
            std::vector<Vec2>{Vec2(0, 1)});
}

TEST(MLineGeometry, CutsLeaveGaps) {
  struct Case {
    std::vector<MLineCut> cuts;
    std::vector<std::pair<double, double>> pieces;  // x ranges of element 0
  } cases[] = {
      {{{0, 6, 4}}, {{0, 4}, {6, 10}}},
      {{{0, 2, 5}, {0, 4, 7}}, {{0, 2}, {7, 10}}},
      {{{0, -1, 11}}, {}},
      {{{0, 3, std::numeric_limits<double>::quiet_NaN()}}, {{0, 10}}},
      {{{1, 2, 3}}, {{0, 10}}},
  };
  for (const Case& c : cases) {
    MLine m = straight(MLineJustification::Zero, 1.0);
    m.vertices[0].cuts = c.cuts;
    const auto g = element_geometry(m);
    std::vector<std::pair<double, double>> got;
    for (const MLinePiece& p : g.lines) {
      if (p.element == 0) got.emplace_back(p.from.x, p.to.x);
    }
    ASSERT_EQ(got.size(), c.pieces.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].first, c.pieces[i].first, 1e-12);
      EXPECT_NEAR(got[i].second, c.pieces[i].second, 1e-12);
    }
  }
}

TEST(MLineGeometry, CapsJointsAndFill) {
  MLineStyle style = MLineStyle::standard();
  style.elements.insert(style.elements.begin() + 1,
                        MLineElement{0.0, color::Color::by_layer(), "ByLayer"});
  style.startCaps.line = true;
  style.startCaps.outerArc = true;
  style.startCaps.innerArcs = true;
  style.endCaps.outerArc = true;
  style.joints = true;
  style.fill = color::Color::index(1);
  const MLine open =
      make_mline(style, {{0, 0}, {10, 0}, {10, 10}}, false, MLineJustification::Zero, 1.0);
  const auto g = element_geometry(open);
  // Start: line, one outer arc (the middle element has no partner); end: one arc; one joint.
  ASSERT_EQ(g.caps.size(), 4u);
  const auto* cap_line = g.caps[0].line();
  ASSERT_NE(cap_line, nullptr);
  expect_near(cap_line->start, {0, 0.5});
  expect_near(cap_line->end, {0, -0.5});
  const auto* start_arc = g.caps[1].arc();
  ASSERT_NE(start_arc, nullptr);
  EXPECT_TRUE(start_arc->ccw);
  EXPECT_NEAR(start_arc->arc.radius, 0.5, 1e-12);
  EXPECT_NEAR(start_arc->arc.start, kPi / 2, 1e-12);
  EXPECT_NEAR(start_arc->arc.end, 3 * kPi / 2, 1e-12);
  // The start arc bulges behind the start: its midpoint lies at x < 0.
  EXPECT_LT(start_arc->arc.midpoint().x, 0.0);
  const auto* end_arc = g.caps[2].arc();
  ASSERT_NE(end_arc, nullptr);
  EXPECT_FALSE(end_arc->ccw);
  EXPECT_GT(end_arc->arc.midpoint().y, 10.0);
  ASSERT_NE(g.caps[3].line(), nullptr);
  expect_near(g.caps[3].line()->start, {9.5, 0.5});

  ASSERT_EQ(g.fill.size(), 1u);
  EXPECT_EQ(g.fill[0].size(), 6u);
  expect_near(g.fill[0][0], {0, 0.5});
  expect_near(g.fill[0][5], {0, -0.5});

  MLine closed = open;
  closed.closed = true;
  const auto gc = element_geometry(closed);
  EXPECT_EQ(gc.caps.size(), 3u);  // a joint at every vertex, no caps
  for (const auto& seg : gc.caps) EXPECT_NE(seg.line(), nullptr);
  EXPECT_EQ(gc.fill.size(), 2u);

  MLine no_caps = open;
  no_caps.noStartCaps = true;
  no_caps.noEndCaps = true;
  EXPECT_EQ(element_geometry(no_caps).caps.size(), 1u);
}

TEST(MLineGeometry, DegenerateInputGivesEmptyGeometry) {
  const double inf = std::numeric_limits<double>::infinity();
  for (const auto& points :
       {std::vector<Vec2>{}, std::vector<Vec2>{{1, 1}}, std::vector<Vec2>{{0, 0}, {inf, 0}},
        std::vector<Vec2>{{0, 0}, {std::nan(""), 0}}}) {
    const auto m = make_mline(MLineStyle::standard(), points, false, MLineJustification::Zero, 1.0);
    const auto g = element_geometry(m);
    EXPECT_TRUE(g.lines.empty() && g.caps.empty() && g.fill.empty());
    EXPECT_TRUE(segments(m).empty());
  }
  // A style with no elements still yields no caps, joints or fill.
  MLineStyle none = MLineStyle::standard();
  none.elements.clear();
  none.startCaps.line = true;
  none.fill = color::Color::index(1);
  EXPECT_TRUE(element_geometry(straight(MLineJustification::Top, 1.0, none)).caps.empty());
  EXPECT_TRUE(element_offsets(straight(MLineJustification::Top, 1.0, none)).empty());
}

TEST(MLineGeometry, SegmentsAreLinesThenCaps) {
  MLineStyle style = MLineStyle::standard();
  style.endCaps.line = true;
  const auto segs = segments(straight(MLineJustification::Zero, 1.0, style));
  ASSERT_EQ(segs.size(), 3u);
  expect_near(segs[0].line()->start, {0, 0.5});
  expect_near(segs[2].line()->start, {10, 0.5});
  expect_near(segs[2].line()->end, {10, -0.5});
}

TEST(MLineGeometry, NewKeepsStyleCopyAndPoints) {
  MLineStyle style = MLineStyle::standard();
  style.name = "WALL";
  const MLine m = make_mline(style, {{1, 2}, {3, 4}}, true, MLineJustification::Bottom, 2.5);
  EXPECT_EQ(m.style, "WALL");
  EXPECT_EQ(m.def, style);
  EXPECT_TRUE(m.closed);
  EXPECT_EQ(m.scale, 2.5);
  ASSERT_EQ(m.vertices.size(), 2u);
  EXPECT_EQ(m.vertices[1].p, (Vec2{3, 4}));
  EXPECT_TRUE(m.vertices[1].cuts.empty());
}

}  // namespace
}  // namespace tessary::doc
