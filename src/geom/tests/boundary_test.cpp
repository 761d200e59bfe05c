#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geom/boundary.hpp"

using namespace tessary::geom;

namespace {

double area(const std::vector<Vec2>& pts) {
  double s = 0;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
    s += a.x * b.y - b.x * a.y;
  }
  return s / 2;
}

Polylines square_sides(double x0, double y0, double size, double jitter = 0.0) {
  const Vec2 a{x0, y0}, b{x0 + size, y0}, c{x0 + size, y0 + size}, d{x0, y0 + size};
  const Vec2 j{jitter, -jitter};
  return {{a, b + j}, {b, c - j}, {c + j, d}, {d - j, a + j}};
}

std::vector<Vec2> closed_square(double x0, double y0, double size) {
  return {{x0, y0}, {x0 + size, y0}, {x0 + size, y0 + size}, {x0, y0 + size}, {x0, y0}};
}

}  // namespace

TEST(Boundary, NothingToBuildFrom) {
  EXPECT_FALSE(build_boundary_graph({}, 0.001, 0));
  EXPECT_FALSE(build_boundary_graph({{{0, 0}, {0.0001, 0}}, {{5, 5}}}, 0.001, 0));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_FALSE(build_boundary_graph({{{0, 0}, {nan, 1}, {0, 0}}}, 0.001, 0));
  EXPECT_FALSE(loop_around_point({}, {0, 0}, 0.001, 0));
  EXPECT_FALSE(find_hatch_boundary({{}, {}}, {0, 0}, 0.001, 0));
}

TEST(Boundary, LooseSquareCornersSnapTogether) {
  const Polylines sides = square_sides(0, 0, 10, 1e-5);
  const auto hb = find_hatch_boundary(sides, {5, 5}, 0.001, 0);
  ASSERT_TRUE(hb);
  EXPECT_EQ(hb->outer_loop.size(), 4u);
  EXPECT_NEAR(area(hb->outer_loop), 100.0, 1e-3);
  EXPECT_EQ(hb->source_ids, (std::vector<std::size_t>{0, 1, 2, 3}));
  EXPECT_TRUE(hb->islands.empty());
}

TEST(Boundary, CrossingDiagonalsSplitTheSquare) {
  Polylines pl{closed_square(0, 0, 10), {{0, 0}, {10, 10}}, {{10, 0}, {0, 10}}};
  const auto loop = loop_around_point(pl, {5, 1}, 0.001, 0);
  ASSERT_TRUE(loop);
  ASSERT_EQ(loop->size(), 3u);
  EXPECT_NEAR(area(*loop), 25.0, 1e-9);
  bool has_center = false;
  for (const Vec2& p : *loop)
    has_center = has_center || (std::fabs(p.x - 5) < 1e-9 && std::fabs(p.y - 5) < 1e-9);
  EXPECT_TRUE(has_center);
}

TEST(Boundary, PointOutsideEveryFigureHasNoLoop) {
  EXPECT_FALSE(loop_around_point({closed_square(0, 0, 10)}, {15, 5}, 0.001, 0));
  EXPECT_FALSE(loop_around_point({closed_square(0, 0, 10)}, {-5, 5}, 0.001, 0));
}

TEST(Boundary, DeadEndInsideIsWalkedBothWays) {
  Polylines pl{closed_square(0, 0, 10), {{10, 5}, {6, 5}}};
  const auto loop = loop_around_point(pl, {3, 3}, 0.001, 0);
  ASSERT_TRUE(loop);
  EXPECT_NEAR(area(*loop), 100.0, 1e-9);
  int visits = 0;
  for (const Vec2& p : *loop) visits += (p.x == 10 && p.y == 5) ? 1 : 0;
  EXPECT_EQ(visits, 2);
}

TEST(Boundary, GapToleranceBridgesLooseEnds) {
  const Polylines open{{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0.4}}};
  EXPECT_TRUE(loop_around_point(open, {5, 5}, 0.001, 0.5));
  EXPECT_FALSE(loop_around_point(open, {5, 5}, 0.001, 0.3));
  // The bridge inherits the source of the edge it continues.
  const auto hb = find_hatch_boundary(open, {5, 5}, 0.001, 0.5);
  ASSERT_TRUE(hb);
  EXPECT_EQ(hb->source_ids, std::vector<std::size_t>{0});
}

TEST(Boundary, IslandsInsideTheOuterLoop) {
  const Polylines pl{closed_square(0, 0, 10), closed_square(4, 4, 2)};
  const auto between = find_hatch_boundary(pl, {1, 1}, 0.001, 0);
  ASSERT_TRUE(between);
  EXPECT_NEAR(area(between->outer_loop), 100.0, 1e-9);
  ASSERT_EQ(between->islands.size(), 1u);
  EXPECT_NEAR(area(between->islands[0].outline), 4.0, 1e-9);
  EXPECT_EQ(between->islands[0].source_ids, std::vector<std::size_t>{1});
  EXPECT_EQ(between->source_ids, std::vector<std::size_t>{0});

  const auto in_small = find_hatch_boundary(pl, {5, 5}, 0.001, 0);
  ASSERT_TRUE(in_small);
  EXPECT_NEAR(area(in_small->outer_loop), 4.0, 1e-9);
  EXPECT_TRUE(in_small->islands.empty());

  // A figure touching the outer loop belongs to it and is no island.
  const Polylines touching{closed_square(0, 0, 10), closed_square(0, 4, 2)};
  const auto t = find_hatch_boundary(touching, {8, 8}, 0.001, 0);
  ASSERT_TRUE(t);
  EXPECT_TRUE(t->islands.empty());
}

TEST(Boundary, FigureOutlineOfOneConnectedFigure) {
  // Two squares sharing a side: the outline is the outer rectangle.
  const Polylines pl{closed_square(0, 0, 2), closed_square(2, 0, 2), {{1, 1}, {1, 5}}};
  const auto outline = figure_outline(pl, 0.001, 0);
  ASSERT_TRUE(outline);
  EXPECT_NEAR(area(*outline), 8.0, 1e-9);
  EXPECT_FALSE(figure_outline({closed_square(0, 0, 1), closed_square(5, 5, 1)}, 0.001, 0));
}

TEST(Boundary, InteriorPointOfPolygons) {
  const auto rect = polygon_interior_point({{0, 0}, {4, 0}, {4, 2}, {0, 2}});
  ASSERT_TRUE(rect);
  EXPECT_EQ(*rect, (Vec2{2, 1}));
  const std::vector<Vec2> u{{0, 0}, {10, 0}, {10, 10}, {7, 10}, {7, 4}, {3, 4}, {3, 10}, {0, 10}};
  const auto p = polygon_interior_point(u);
  ASSERT_TRUE(p);
  EXPECT_NEAR(p->x, 5.0, 1e-12);
  EXPECT_NEAR(p->y, 3.81966, 1e-12);
  EXPECT_FALSE(polygon_interior_point({{0, 0}, {1, 0}}));
  EXPECT_FALSE(polygon_interior_point({{0, 0}, {1, 0}, {2, 0}}));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A NaN corner must not break the sort of crossings; any answer is finite.
  const auto with_nan = polygon_interior_point({{0, 0}, {4, 0}, {nan, 1}, {4, 2}, {0, 2}});
  if (with_nan) {
    EXPECT_TRUE(is_finite(*with_nan));
  }
}

TEST(Boundary, ManySegmentsStayWithinLimits) {
  // A fine grid of lines: many crossings, every cell a face.
  Polylines grid;
  for (int i = 0; i <= 40; ++i) {
    grid.push_back({{double(i), 0}, {double(i), 40}});
    grid.push_back({{0, double(i)}, {40, double(i)}});
  }
  const auto loop = loop_around_point(grid, {10.5, 20.5}, 0.001, 0);
  ASSERT_TRUE(loop);
  EXPECT_NEAR(area(*loop), 1.0, 1e-9);
  // A long diagonal registered on the lattice still splits where it crosses.
  Polylines with_long = grid;
  with_long.push_back({{-1000, -1000}, {1000, 1000}});
  EXPECT_TRUE(build_boundary_graph(with_long, 0.001, 0));
}
