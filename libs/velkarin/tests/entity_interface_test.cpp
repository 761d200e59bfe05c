// The shared numeric rules and the derived operations of the entity interface.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "velkarin/entities/entity.hpp"
#include "velkarin/xdata/extended_data.hpp"

namespace velkarin {
namespace {

// A probe kind: one point transformed as a point; it records the matrices it
// receives through each entry.
struct Probe final : EntityBase {
  Vec3 p;
  int transforms = 0;
  int mirrors = 0;
  BoundingBox bounding_box() const override { return BoundingBox::at(p); }
  void translate(const Vec3& v) override { p += v; }
  std::string_view type_name() const override { return "PROBE"; }
  void transform(const Matrix4& m) override {
    ++transforms;
    p = m.transform_point(p);
  }
  void mirror_by_matrix(const Matrix4& m) override {
    ++mirrors;
    transform(m);
  }
};

void expect_near(const Vec3& got, const Vec3& want, double tol = 1e-12) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

TEST(EntityInterface, DerivedOperationsMapPointsAsTheirMatricesSay) {
  struct Case {
    const char* name;
    void (*op)(Entity&);
    Vec3 from, to;
  };
  const Case cases[] = {
      {"rotate about a long z axis",
       [](Entity& e) {
         e.rotate_about_axis({0, 0, 2}, kPi / 2);
       },
       {1, 0, 0},
       {0, 1, 0}},
      {"scale about a point",
       [](Entity& e) {
         e.scale_about_point({2, 2, 2}, {1, 1, 1});
       },
       {2, 1, 1},
       {3, 1, 1}},
      {"mirror in a slanted vertical plane",
       [](Entity& e) {
         e.mirror_about_line({0, 0, 0}, {1, 0, 7});
       },
       {3, 2, 4},
       {3, -2, 4}},
      {"mirror in the diagonal plane",
       [](Entity& e) {
         e.mirror_about_line({0, 0, 5}, {1, 1, 9});
       },
       {1, 0, 3},
       {0, 1, 3}},
      {"mirror in a plane with a long normal",
       [](Entity& e) {
         e.mirror_about_plane({0, 0, 1}, {0, 0, 2});
       },
       {1, 2, 5},
       {1, 2, -3}},
      {"mirror x", [](Entity& e) { e.mirror_x(); }, {1, 2, 3}, {-1, 2, 3}},
      {"mirror y", [](Entity& e) { e.mirror_y(); }, {1, 2, 3}, {1, -2, 3}},
      {"mirror z", [](Entity& e) { e.mirror_z(); }, {1, 2, 3}, {1, 2, -3}},
      {"non-uniform scale",
       [](Entity& e) {
         e.scale_non_uniform({2, 3, 4});
       },
       {1, 1, 1},
       {2, 3, 4}},
      {"uniform scale", [](Entity& e) { e.scale_uniform(-2); }, {1, 2, 3}, {-2, -4, -6}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Probe probe;
    probe.p = c.from;
    c.op(probe);
    expect_near(probe.p, c.to);
  }
}

TEST(EntityInterface, UndefinedMirrorsAndZeroAxisRotationLeaveTheEntityAlone) {
  Probe probe;
  probe.p = {3, 2, 4};
  probe.mirror_about_line({1, 1, 0}, {1, 1, 0});  // equal points
  probe.mirror_about_line({0, 0, 0}, {0, 0, 5});  // a vertical line
  probe.mirror_about_plane({1, 2, 3}, {0, 0, 0});
  EXPECT_EQ(probe.mirrors, 0);
  probe.rotate_about_axis({0, 0, 0}, 1.0);  // no shrinking by the cosine
  EXPECT_EQ(probe.p, (Vec3{3, 2, 4}));
}

TEST(EntityInterface, MirrorsGoThroughMirrorByMatrixAndTheRestThroughTransform) {
  Probe probe;
  probe.mirror_x();
  probe.mirror_about_plane({}, {1, 0, 0});
  probe.scale_non_uniform({-1, 1, 1});
  probe.rotate_about_axis({0, 0, 1}, 0.3);
  EXPECT_EQ(probe.mirrors, 2);
  EXPECT_EQ(probe.transforms, 4);
}

TEST(Geometry, HomogeneousWeightBelowThresholdIsTakenAsOne) {
  Matrix4 m;
  m.m[15] = 1e-12;
  expect_near(m.transform_point({1, 2, 3}), {1, 2, 3});
  m.m[15] = 2.0;
  expect_near(m.transform_point({2, 4, 6}), {1, 2, 3});
}

TEST(Geometry, DirectionsStayZeroAndBoxesPassOverNan) {
  Matrix4 singular = Matrix4::scaling({0, 0, 0});
  EXPECT_EQ(singular.transform_direction({0, 0, 1}), (Vec3{0, 0, 0}));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  BoundingBox box = BoundingBox::at({nan, 1, 2});
  box.include(Vec3{5, nan, -1});
  EXPECT_EQ(box.min.x, 5);
  EXPECT_EQ(box.max.x, 5);
  EXPECT_EQ(box.min.y, 1);
  EXPECT_EQ(box.min.z, -1);
  EXPECT_EQ(box.max.z, 2);
}

TEST(Geometry, ArbitraryAxisFrames) {
  struct Case {
    Vec3 normal, x_axis;
  };
  const Case cases[] = {
      {{0, 0, 1}, {1, 0, 0}},
      {{0, 0, 5}, {1, 0, 0}},
      {{0, 0, -1}, {-1, 0, 0}},
      {{1, 0, 0}, {0, 1, 0}},
  };
  for (const auto& c : cases) {
    const OcsFrame f = OcsFrame::of(c.normal);
    expect_near(f.x_axis, c.x_axis);
  }
  // Below the 1/64 threshold in x and y the world y axis is the reference.
  const OcsFrame small = OcsFrame::of({0.01, 0, 1});
  const Vec3 n = normalize_or_keep({0.01, 0, 1});
  expect_near(small.x_axis, normalize_or_keep(cross({0, 1, 0}, n)));
  const auto axes = ocs_axes({0, 0, 5});
  EXPECT_EQ(axes, (std::array<double, 9>{1, 0, 0, 0, 1, 0, 0, 0, 1}));
  // A box with the normal (0, 0, -1) mirrors in x.
  const BoundingBox b = ocs_box_to_wcs({{0, 0, 0}, {1, 1, 0}}, {0, 0, -1});
  expect_near(b.min, {-1, 0, 0});
  expect_near(b.max, {0, 1, 0});
}

TEST(Geometry, NormalRuleUsesTheInverseTranspose) {
  // A shear x += y keeps the plane z = 0, so its normal stays (0, 0, 1);
  // the plane x = 0 tilts.
  Matrix4 shear;
  shear.m[1] = 1;
  expect_near(shear.transform_normal({0, 0, 1}), {0, 0, 1});
  expect_near(shear.transform_normal({1, 0, 0}), normalize_or_keep({1, -1, 0}));
  EXPECT_EQ(Matrix4::scaling({0, 1, 1}).transform_normal({0, 0, 7}), (Vec3{0, 0, 7}));
}

TEST(ExtendedData, LookUpReplaceAndMerge) {
  using V = XDataValue;
  ExtendedData x;
  x.push_record({"A", {}});
  x.push_record({"B", {V::string("b")}});
  x.push_record({"C", {}});
  EXPECT_EQ(x.find_application("b"), nullptr);
  x.add_or_replace({"B", {V::int16(3)}});
  ASSERT_EQ(x.records.size(), 3u);
  EXPECT_EQ(x.records[1].values[0].group_code(), 1070);
  x.merge_application({"A", {}});
  EXPECT_EQ(x.records.back().application_name, "A");

  struct Case {
    std::vector<V> target, incoming, want;
  };
  const Case cases[] = {
      {{V::string("s"), V::control("{"), V::string("x"), V::string("y"), V::control("}"),
        V::string("t")},
       {V::control("{"), V::string("a"), V::control("}")},
       {V::string("s"), V::control("{"), V::string("a"), V::control("}"), V::string("t")}},
      {{V::control("{"), V::control("{"), V::string("x"), V::control("}"), V::control("}"),
        V::string("t")},
       {V::control("{"), V::string("a"), V::control("}")},
       {V::control("{"), V::string("a"), V::control("}"), V::string("t")}},
      {{V::string("a"), V::int16(1), V::string("b")},
       {V::string("x"), V::string("y")},
       {V::string("x"), V::int16(1), V::string("y")}},
      {{V::string("a"), V::int16(1), V::string("b")},
       {V{V::Real{2.0}}, V::string("q")},
       {V::string("a"), V::int16(1), V::string("b"), V{V::Real{2.0}}, V::string("q")}},
  };
  for (const auto& c : cases) {
    ExtendedData d;
    d.push_record({"APP", c.target});
    d.merge_application({"APP", c.incoming});
    const auto& got = d.records.back().values;
    ASSERT_EQ(got.size(), c.want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(got[i].eq(c.want[i])) << i;
  }
}

}  // namespace
}  // namespace velkarin
