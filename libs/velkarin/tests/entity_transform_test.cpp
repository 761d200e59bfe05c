// Matrix transforms of the kinds whose rules recompute angles, scales and
// measurements.

#include <gtest/gtest.h>

#include <cmath>

#include "velkarin/entities/entity_type.hpp"

namespace velkarin {
namespace {

constexpr double kTol = 1e-9;
constexpr double kDeg = kPi / 180;

void expect_vec(const Vec3& got, const Vec3& want, double tol = kTol) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

TEST(EntityTransform, TextTurnsItsRotationInTheWorldPlane) {
  struct Case {
    const char* name;
    void (*op)(Entity&);
    Vec3 insertion, normal;
    double rotation_deg;
  };
  const Case cases[] = {
      {"quarter turn about z",
       [](Entity& e) {
         e.rotate_about_axis({0, 0, 1}, kPi / 2);
       },
       {-2, 1, 0.5},
       {0, 0, 1},
       120},
      {"mirror x", [](Entity& e) { e.mirror_x(); }, {-1, 2, 0.5}, {0, 0, 1}, 150},
      {"mirror z", [](Entity& e) { e.mirror_z(); }, {-1, 2, 0.5}, {0, 0, -1}, 30},
      {"quarter turn about x",
       [](Entity& e) {
         e.rotate_about_axis({1, 0, 0}, kPi / 2);
       },
       {1, 2, 0.5},
       {0, -1, 0},
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Text t;
    t.insertion = {1, 2, 0.5};
    t.rotation = 30 * kDeg;
    c.op(t);
    expect_vec(t.normal, c.normal);
    EXPECT_NEAR(t.rotation, c.rotation_deg * kDeg, kTol);
    if (std::string_view(c.name) != "quarter turn about x") expect_vec(t.insertion, c.insertion);
  }
  Text stretched;
  stretched.rotation = 30 * kDeg;
  stretched.scale_non_uniform({2, 3, 1});
  EXPECT_EQ(stretched.height, 2);
  EXPECT_NEAR(stretched.rotation, std::atan2(1.5, 2 * std::cos(30 * kDeg)), kTol);
}

TEST(EntityTransform, MTextCarriesItsStoredXAxisDirection) {
  MText m;
  m.x_axis_direction = Vec3{1, 0, 0};
  m.defined_height = 3;
  m.rotate_about_axis({0, 0, 1}, kPi / 2);
  expect_vec(*m.x_axis_direction, {0, 1, 0});
  EXPECT_NEAR(m.rotation, kPi / 2, kTol);
  m.scale_uniform(2);
  EXPECT_EQ(*m.defined_height, 6);
  EXPECT_EQ(m.reference_width, 20);
  EXPECT_EQ(m.column_width, 0);
}

TEST(EntityTransform, BlockReferencesKeepARightHandedFrame) {
  struct Case {
    const char* name;
    void (*op)(Entity&);
    double rotation;
    Vec3 scale, normal;
  };
  const Case cases[] = {
      {"stretch",
       [](Entity& e) {
         e.scale_non_uniform({2, 3, 4});
       },
       kPi / 2,
       {3, 2, 4},
       {0, 0, 1}},
      {"mirror x", [](Entity& e) { e.mirror_x(); }, kPi / 2, {1, -1, 1}, {0, 0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Insert ins;
    ins.rotation = std::string_view(c.name) == "stretch" ? kPi / 2 : 0;
    c.op(ins);
    expect_vec(ins.scale, c.scale);
    expect_vec(ins.normal, c.normal);
    EXPECT_NEAR(std::fabs(ins.rotation), std::string_view(c.name) == "stretch" ? kPi / 2 : kPi,
                kTol);
  }
  Insert mz;
  mz.rotation = kPi / 6;
  mz.insertion = {1, 2, 3};
  mz.mirror_z();
  expect_vec(mz.normal, {0, 0, -1});
  EXPECT_NEAR(mz.rotation, 5 * kPi / 6, kTol);
  expect_vec(mz.scale, {1, -1, 1});
  expect_vec(mz.insertion, {-1, 2, 3});
  Insert odd;
  odd.rotation = 7.0;
  odd.scale = {1, 0, 1};
  odd.transform(Matrix4::identity());
  EXPECT_NEAR(odd.rotation, 7.0 - kTwoPi, kTol);
  EXPECT_EQ(odd.scale.y, 1e-12);
}

TEST(EntityTransform, EllipseFindsTheAxesOfItsImage) {
  Ellipse e;
  e.major_axis = {1, 1, 0};
  e.axis_ratio = 1;
  e.start_parameter = 0.5;
  e.end_parameter = 1.5;
  e.scale_non_uniform({2, 1, 1});
  EXPECT_NEAR(length(e.major_axis), std::sqrt(8.0), 1e-6);
  EXPECT_NEAR(std::fabs(e.major_axis.x), std::sqrt(8.0), 1e-6);
  EXPECT_NEAR(e.axis_ratio, 0.5, 1e-9);
  EXPECT_NEAR(e.end_parameter - e.start_parameter, 1.0, 1e-9);

  Ellipse plain;
  plain.major_axis = {2, 0, 0};
  plain.axis_ratio = 0.5;
  plain.scale_non_uniform({-1, 1, 1});
  expect_vec(plain.major_axis, {-2, 0, 0});
  expect_vec(plain.normal, {0, 0, -1});
  EXPECT_EQ(plain.start_parameter, 0);
  EXPECT_EQ(plain.end_parameter, kTwoPi);
}

TEST(EntityTransform, DimensionsTurnTheirAnglesAndMeasureAgain) {
  Dimension d;
  DimensionAligned a;
  a.p13 = {0, 0, 0};
  a.p14 = {3, 4, 0};
  a.p10 = {3, 5, 0};
  d.kind = a;
  d.scale_uniform(2);
  const auto& got = std::get<DimensionAligned>(d.kind);
  EXPECT_NEAR(got.base.measurement, 10, kTol);
  expect_vec(got.base.first_point, {6, 10, 0});

  Dimension l;
  DimensionLinear lin;
  lin.rotation = 0.1;
  lin.base.text_rotation = 0.2;
  lin.p14 = {4, 0, 0};
  l.kind = lin;
  Dimension turned = l;
  turned.rotate_about_axis({0, 0, 1}, kPi / 6);
  const auto& t = std::get<DimensionLinear>(turned.kind);
  EXPECT_NEAR(t.rotation, 0.1 + kPi / 6, kTol);
  EXPECT_NEAR(t.base.text_rotation, 0.2 + kPi / 6, kTol);
  Dimension mirrored = l;
  mirrored.mirror_x();
  const auto& m = std::get<DimensionLinear>(mirrored.kind);
  EXPECT_NEAR(m.rotation, kPi - 0.1, kTol);
  EXPECT_NEAR(m.base.text_rotation, kPi - 0.2, kTol);

  Dimension angular;
  DimensionAngular3Point three;
  three.p15 = {1, 1, 0};
  three.p13 = {2, 1, 0};
  three.p14 = {1, 3, 0};
  angular.kind = three;
  angular.scale_uniform(2);
  EXPECT_NEAR(std::get<DimensionAngular3Point>(angular.kind).base.measurement, 90, kTol);
}

TEST(EntityTransform, DimensionMeasurementsByKind) {
  struct Case {
    const char* name;
    Dimension::Kind kind;
    double want;
  };
  DimensionLinear linear;
  linear.p13 = {0, 0, 0};
  linear.p14 = {3, 4, 0};
  linear.rotation = kPi / 2;
  DimensionArc arc;
  arc.p15 = {0, 0, 0};
  arc.p13 = {2, 0, 0};
  arc.p14 = {0, 2, 0};
  arc.arc_start = 0;
  arc.arc_end = kPi / 2;
  DimensionArc closed = arc;
  closed.arc_end = kTwoPi;
  DimensionArc unset = arc;
  unset.arc_end = 0;
  DimensionOrdinate ordinate;
  ordinate.p10 = {1, 1, 0};
  ordinate.p13 = {4, 6, 0};
  ordinate.x_type = true;
  DimensionOrdinate ordinate_y = ordinate;
  ordinate_y.x_type = false;
  DimensionRadius radius;
  radius.p10 = {1, 1, 0};
  radius.p15 = {1, 4, 0};
  const Case cases[] = {
      {"linear along its rotation", linear, 4},
      {"arc quarter", arc, kPi},
      {"arc with a full sweep", closed, 4 * kPi},
      {"arc from its points", unset, kPi},
      {"ordinate along x", ordinate, 3},
      {"ordinate along y", ordinate_y, 5},
      {"radius", radius, 3},
  };
  for (const auto& c : cases) {
    Dimension d;
    d.kind = c.kind;
    EXPECT_NEAR(d.measurement(), c.want, kTol) << c.name;
  }
}

TEST(EntityTransform, OrdinateDimensionsTurnTheirMeasuringAxis) {
  Dimension d;
  DimensionOrdinate o;
  o.base.horizontal_direction = 0.2;
  o.base.text_rotation = 0.3;
  o.base.insertion_rotation = 0.4;
  d.kind = o;
  Dimension turned = d;
  turned.rotate_about_axis({0, 0, 1}, kPi / 6);
  const auto& t = std::get<DimensionOrdinate>(turned.kind).base;
  EXPECT_NEAR(t.horizontal_direction, 0.2 - kPi / 6, kTol);
  EXPECT_NEAR(t.text_rotation, 0.3, kTol);
  EXPECT_EQ(t.insertion_rotation, 0.4);
  Dimension mirrored = d;
  mirrored.mirror_x();
  const auto& m = std::get<DimensionOrdinate>(mirrored.kind).base;
  EXPECT_NEAR(m.horizontal_direction, kPi - 0.2, kTol);
  EXPECT_NEAR(m.text_rotation, -0.3, kTol);
}

TEST(EntityTransform, ViewportsTurnTheirViewButKeepTheirSizeAgainstY) {
  Viewport v;
  v.width = 4;
  v.height = 3;
  v.view_direction = {1, 0, 0};
  v.twist_angle = 0.3;
  Viewport turned = v;
  turned.rotate_about_axis({0, 0, 1}, kPi / 2);
  expect_vec(turned.view_direction, {0, 1, 0});
  expect_vec(turned.ucs_x_axis, {0, 1, 0});
  EXPECT_NEAR(turned.width, 4, kTol);
  EXPECT_EQ(turned.twist_angle, 0.3);
  v.scale_non_uniform({2, 3, 4});
  EXPECT_EQ(v.width, 8);
  EXPECT_EQ(v.height, 6);
}

TEST(EntityTransform, HatchArcsBecomeEllipsesUnderNonSimilarMaps) {
  Hatch h;
  HatchBoundaryPath p;
  p.edges.push_back(HatchCircularArcEdge{{0, 0}, 1, 0.2, 1.5, false});
  p.edges.push_back(HatchPolylineEdge{{{0, 0, 0.4}}, false, true});
  h.paths.push_back(p);
  Hatch tall = h;
  tall.scale_non_uniform({1, 3, 1});
  const auto* e = std::get_if<HatchEllipticArcEdge>(&tall.paths[0].edges[0]);
  ASSERT_NE(e, nullptr);
  EXPECT_NEAR(e->major_axis.x, 0, kTol);
  EXPECT_NEAR(e->major_axis.y, 3, kTol);
  EXPECT_NEAR(e->ratio, 1.0 / 3, kTol);
  EXPECT_NEAR(e->start_parameter, 0.2 + kPi / 2, kTol);
  EXPECT_NEAR(e->end_parameter, 1.5 + kPi / 2, kTol);
  EXPECT_FALSE(e->counter_clockwise);

  Hatch mirrored = h;
  mirrored.mirror_x();
  const auto& arc = std::get<HatchCircularArcEdge>(mirrored.paths[0].edges[0]);
  EXPECT_TRUE(arc.counter_clockwise);
  EXPECT_NEAR(arc.start_angle, kPi + 0.2, kTol);
  EXPECT_NEAR(arc.end_angle, kPi + 1.5, kTol);
  EXPECT_EQ(std::get<HatchPolylineEdge>(mirrored.paths[0].edges[1]).vertices[0].bulge, -0.4);

  Hatch raised;
  raised.elevation = 0.5;
  Matrix4 m = Matrix4::scaling({2, 2, 2});
  m.m[3] = 10;
  m.m[7] = 20;
  m.m[11] = 30;
  raised.pattern_scale = 1.5;
  raised.transform(m);
  EXPECT_EQ(raised.elevation, 31);
  EXPECT_EQ(raised.pattern_scale, 3);
}

TEST(EntityTransform, HelixFollowsItsSplineAndFlipsHandednessUnderMirrors) {
  Helix h;
  h.start_point = {3, 0, 0};
  h.turn_height = 2;
  Helix stretched = h;
  stretched.scale_non_uniform({2, 3, 1});
  EXPECT_NEAR(stretched.radius, 6, kTol);
  EXPECT_NEAR(stretched.turn_height, 2, kTol);
  h.mirror_x();
  EXPECT_FALSE(h.right_handed);
  Helix long_axis;
  long_axis.axis_vector = {0, 0, 2};
  long_axis.transform(Matrix4::identity());
  expect_vec(long_axis.axis_vector, {0, 0, 1});
  EXPECT_EQ(long_axis.turn_height, 1);
}

}  // namespace
}  // namespace velkarin
