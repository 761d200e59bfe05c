#include "doc/region_measures.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace tessary::doc {
namespace {

constexpr double kPi = 3.141592653589793;

HatchLoop square(double x0, double y0, double side, bool outer, bool clockwise = false) {
  HatchLoop loop;
  loop.outer = outer;
  std::vector<geom::Vec2> pts{{x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}};
  if (clockwise) std::reverse(pts.begin(), pts.end());
  for (auto p : pts) loop.vertices.push_back(geom::LwVertex{p, 0.0, 0.0, 0.0});
  return loop;
}

TEST(RegionMassProperties, UnitSquareEitherDirection) {
  for (bool clockwise : {false, true}) {
    const Region r{{square(0, 0, 1, true, clockwise)}};
    const auto m = mass_properties(r);
    EXPECT_DOUBLE_EQ(m.area, 1.0);
    EXPECT_DOUBLE_EQ(m.perimeter, 4.0);
    EXPECT_NEAR(m.centroid.x, 0.5, 1e-12);
    EXPECT_NEAR(m.centroid.y, 0.5, 1e-12);
    EXPECT_NEAR(m.momentsOfInertia[0], 1.0 / 3, 1e-12);
    EXPECT_NEAR(m.momentsOfInertia[1], 1.0 / 3, 1e-12);
    EXPECT_NEAR(m.productOfInertia, 0.25, 1e-12);
    EXPECT_NEAR(m.centroidalMoments[0], 1.0 / 12, 1e-12);
    EXPECT_NEAR(m.centroidalMoments[1], 1.0 / 12, 1e-12);
    EXPECT_NEAR(m.centroidalProduct, 0.0, 1e-12);
    EXPECT_EQ(m.extents.min, (geom::Vec2{0, 0}));
    EXPECT_EQ(m.extents.max, (geom::Vec2{1, 1}));
  }
}

TEST(RegionMassProperties, HoleSubtracts) {
  const auto hole = mass_properties(Region{{square(0, 0, 1, false)}});
  EXPECT_DOUBLE_EQ(hole.area, -1.0);
  EXPECT_NEAR(hole.centroid.x, 0.5, 1e-12);
  EXPECT_NEAR(hole.momentsOfInertia[0], -1.0 / 3, 1e-12);
  EXPECT_NEAR(hole.productOfInertia, -0.25, 1e-12);

  const auto frame = mass_properties(Region{{square(0, 0, 4, true), square(1, 1, 2, false, true)}});
  EXPECT_DOUBLE_EQ(frame.area, 12.0);
  EXPECT_NEAR(frame.centroid.x, 2.0, 1e-12);
  EXPECT_NEAR(frame.centroid.y, 2.0, 1e-12);
  EXPECT_DOUBLE_EQ(frame.perimeter, 24.0);
}

TEST(RegionMassProperties, CircleFromBulges) {
  HatchLoop circle;
  circle.outer = true;
  circle.vertices = {geom::LwVertex{{-1, 0}, 1.0, 0, 0}, geom::LwVertex{{1, 0}, 1.0, 0, 0}};
  const Region r{{circle}};
  EXPECT_NEAR(area(r), kPi, 1e-12);
  EXPECT_NEAR(perimeter(r), 2 * kPi, 1e-12);
  const auto m = mass_properties(r);
  EXPECT_NEAR(m.area, kPi, 1e-12);
  EXPECT_NEAR(m.centroid.x, 0.0, 1e-6);
  EXPECT_NEAR(m.centroid.y, 0.0, 1e-6);
  EXPECT_NEAR(m.centroidalMoments[0], kPi / 4, 1e-3);
  EXPECT_NEAR(m.centroidalMoments[1], kPi / 4, 1e-3);
  EXPECT_EQ(boundary_polylines(r).size(), 2u);
  EXPECT_NEAR(extents(r).min.y, -1.0, 1e-12);
}

TEST(RegionMassProperties, EmptyRegion) {
  const Region empty;
  EXPECT_EQ(area(empty), 0.0);
  EXPECT_TRUE(std::signbit(area(empty)));
  EXPECT_EQ(perimeter(empty), 0.0);
  EXPECT_FALSE(extents(empty).is_valid());
  const auto m = mass_properties(empty);
  EXPECT_EQ(m.centroid, (geom::Vec2{0, 0}));
  EXPECT_EQ(m.centroidalMoments[0], 0.0);

  // Loops too small to enclose anything, or not finite, contribute nothing.
  HatchLoop line;
  line.outer = true;
  line.vertices = {geom::LwVertex{{0, 0}}, geom::LwVertex{{1, 0}}};
  HatchLoop bad = square(0, 0, std::nan(""), true);
  const auto degenerate = mass_properties(Region{{line, bad}});
  EXPECT_EQ(degenerate.centroid, (geom::Vec2{0, 0}));
}

TEST(RegionClassify, NestingDecidesOuterAndHoles) {
  Region r{{square(0, 0, 10, false), square(2, 2, 6, true), square(4, 4, 2, false),
            square(20, 0, 1, false)}};
  classify_loops(r);
  EXPECT_TRUE(r.loops[0].outer);
  EXPECT_FALSE(r.loops[1].outer);
  EXPECT_TRUE(r.loops[2].outer);
  EXPECT_TRUE(r.loops[3].outer);

  // A loop without a usable edge counts as outer.
  HatchLoop dot;
  dot.vertices = {geom::LwVertex{{5, 5}}};
  Region single{{square(0, 0, 10, true), dot}};
  classify_loops(single);
  EXPECT_TRUE(single.loops[1].outer);
}

TEST(RegionTessellate, OneRingPerLoop) {
  const Region r{{square(0, 0, 1, true), square(5, 5, 1, false)}};
  const auto rings = tessellate_loops(r, 0.01);
  ASSERT_EQ(rings.size(), 2u);
  EXPECT_EQ(rings[1].front(), (geom::Vec2{5, 5}));
  EXPECT_EQ(boundary_polylines(r).size(), 8u);
}

}  // namespace
}  // namespace tessary::doc
