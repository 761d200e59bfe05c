#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "doc/entity_transform.hpp"

using namespace tessary::doc;
using tessary::geom::Affine2;
using tessary::geom::Point3;
using tessary::geom::Vec2;

namespace {

constexpr double kPi = std::numbers::pi;
const Affine2 kMirrorX{1, 0, 0, -1, 0, 0};   // about the x axis
const Affine2 kMirrorY{-1, 0, 0, 1, 0, 0};   // about the y axis
const Affine2 kRotate90{0, 1, -1, 0, 0, 0};  // quarter turn about the origin
const Affine2 kMove{1, 0, 0, 1, 5, -2};

template <typename K>
K transformed_kind(K record, const Affine2& t) {
  EntityKind kind{std::move(record)};
  transform(kind, t);
  return get<K>(std::move(kind));
}

void expect_point(const Point3& p, double x, double y, double z = 0.0) {
  EXPECT_NEAR(p.x, x, 1e-12);
  EXPECT_NEAR(p.y, y, 1e-12);
  EXPECT_EQ(p.z, z);
}

}  // namespace

TEST(EntityTransform, TranslationMovesPositionsAndKeepsSizes) {
  const auto line = transformed_kind(Line{{1, 2, 3}, {4, 5, 6}}, kMove);
  expect_point(line.a, 6, 0, 3);
  expect_point(line.b, 9, 3, 6);

  const auto circle = transformed_kind(Circle{{1, 1, 0}, 3}, kMove);
  expect_point(circle.center, 6, -1);
  EXPECT_EQ(circle.radius, 3);

  Text text;
  text.insert = {0, 0, 0};
  text.height = 2.5;
  text.rotation = -kPi / 2;  // comes back normalised
  const auto moved = transformed_kind(text, kMove);
  expect_point(moved.insert, 5, -2);
  EXPECT_EQ(moved.height, 2.5);
  EXPECT_NEAR(moved.rotation, 3 * kPi / 2, 1e-15);
}

TEST(EntityTransform, MirroredArcKeepsItsPointsCounterClockwise) {
  const auto arc = transformed_kind(Arc{{0, 0, 0}, 2, 0, kPi / 2}, kMirrorX);
  EXPECT_NEAR(arc.start, 3 * kPi / 2, 1e-12);
  EXPECT_NEAR(arc.end, 0, 1e-12);
  EXPECT_EQ(arc.radius, 2);

  const auto turned = transformed_kind(Arc{{1, 0, 0}, 1, 0, kPi / 2}, kRotate90);
  expect_point(turned.center, 0, 1);
  EXPECT_NEAR(turned.start, kPi / 2, 1e-12);
  EXPECT_NEAR(turned.end, kPi, 1e-12);
}

TEST(EntityTransform, EllipsesKeepClosedParametersAndSwapMirroredArcs) {
  Ellipse closed{{0, 0, 0}, {2, 0, 0}, 0.5, 0.3, 0.3 + 2 * kPi};
  const auto c = transformed_kind(closed, kMirrorX);
  EXPECT_EQ(c.start, closed.start);
  EXPECT_EQ(c.end, closed.end);

  // The quarter from the major axis end (2,0) to the minor end (0,1).
  const auto arc = transformed_kind(Ellipse{{0, 0, 0}, {2, 0, 5}, 0.5, 0, kPi / 2}, kMirrorX);
  expect_point(arc.major, 2, 0);
  // Images: (2,0) stays at parameter 0, (0,1) goes to (0,-1) at 3π/2; swapped.
  EXPECT_NEAR(arc.start, 3 * kPi / 2, 1e-12);
  EXPECT_NEAR(arc.end, 0, 1e-12);
}

TEST(EntityTransform, NonUniformScaleUsesOneLengthFactor) {
  const Affine2 stretch{2, 0, 0, 1, 0, 0};
  const auto circle = transformed_kind(Circle{{1, 1, 0}, 1}, stretch);
  expect_point(circle.center, 2, 1);
  EXPECT_NEAR(circle.radius, std::sqrt(2.0), 1e-15);

  LwPolyline pl;
  pl.vertices = {{{0, 0}, 0.5, 1, 2}, {{1, 0}, -1, 0, 0}};
  pl.const_width = 3;
  const auto mirrored = transformed_kind(pl, kMirrorY);
  EXPECT_EQ(mirrored.vertices[0].bulge, -0.5);
  EXPECT_EQ(mirrored.vertices[1].bulge, 1);
  EXPECT_EQ(mirrored.vertices[1].p, (Vec2{-1, 0}));
  const auto doubled = transformed_kind(pl, Affine2{2, 0, 0, 2, 0, 0});
  EXPECT_EQ(doubled.vertices[0].start_width, 2);
  EXPECT_EQ(doubled.vertices[0].end_width, 4);
  EXPECT_EQ(doubled.const_width, 6);
}

TEST(EntityTransform, TextsUnderMirroring) {
  Text text;
  text.rotation = kPi / 6;
  text.alignPt = Point3{1, 1, 0};
  const auto t = transformed_kind(text, kMirrorX);
  EXPECT_EQ(t.rotation, kPi / 6);  // a mirrored text keeps its rotation
  expect_point(*t.alignPt, 1, -1);

  MText m;
  m.rotation = kPi / 6;
  m.height = 1;
  m.columns = MTextColumns{};
  m.columns->heights = {2, 3};
  m.columns->gutter = 1;
  const auto mt = transformed_kind(m, Affine2{0, -2, 2, 0, 0, 0});  // rotate -90° and scale 2
  EXPECT_NEAR(mt.rotation, kPi / 6 + 3 * kPi / 2, 1e-12);
  EXPECT_EQ(mt.height, 2);
  EXPECT_EQ(mt.columns->heights, (std::vector<double>{4, 6}));
  EXPECT_EQ(mt.columns->gutter, 2);
  // MText turns by θ under a mirror too: θ is 0 about the x axis.
  EXPECT_NEAR(transformed_kind(m, kMirrorY).rotation, kPi / 6 + kPi, 1e-12);
}

TEST(EntityTransform, MirroredBlockReference) {
  Insert ins;
  ins.rotation = kPi / 6;
  ins.scale = {1, 2, 3};
  Attrib att;
  att.text.rotation = 0.25;
  att.multiline = AttribMultiline{MText{}, "plain"};
  att.multiline->mtext.height = 1;
  ins.attribs.push_back(att);
  ins.colSpacing = 4;

  const auto about_x = transformed_kind(ins, kMirrorX);
  EXPECT_NEAR(about_x.rotation, 11 * kPi / 6, 1e-12);
  EXPECT_EQ(about_x.scale, (Point3{1, -2, 3}));
  EXPECT_NEAR(about_x.attribs[0].text.rotation, 0.25, 1e-15);  // θ = 0 added
  EXPECT_EQ(about_x.attribs[0].multiline->readAs, "plain");

  const auto about_y = transformed_kind(ins, kMirrorY);
  EXPECT_NEAR(about_y.rotation, 5 * kPi / 6, 1e-12);
  EXPECT_EQ(about_y.scale, (Point3{1, -2, 3}));
  EXPECT_NEAR(about_y.attribs[0].text.rotation, 0.25 + kPi, 1e-12);

  const auto scaled = transformed_kind(ins, Affine2{3, 0, 0, 3, 0, 0});
  EXPECT_EQ(scaled.scale, (Point3{3, 6, 9}));
  EXPECT_EQ(scaled.colSpacing, 12);
  EXPECT_EQ(scaled.attribs[0].multiline->mtext.height, 3);
}

TEST(EntityTransform, DirectionsCollapseToZero) {
  Ray ray;
  ray.base = {1, 1, 0};
  ray.dir = {0, 1, 0};
  const Affine2 project{1, 0, 0, 0, 0, 0};  // onto the x axis
  const auto r = transformed_kind(ray, project);
  EXPECT_EQ(r.dir, (Point3{0, 0, 0}));
  expect_point(r.base, 1, 0);
  const auto turned = transformed_kind(ray, kRotate90);
  expect_point(turned.dir, -1, 0);

  Tolerance tol;
  tol.dir = {0, 0, 0};
  const auto t = transformed_kind(tol, kRotate90);
  expect_point(t.dir, 0, 1);
}

TEST(EntityTransform, DimensionsDropTheirCachedBlock) {
  Dimension d;
  d.block = "*D1";
  d.kind.value = DimKind::Linear{kPi / 4};
  d.marks.oblique = kPi / 3;
  d.marks.breaks.push_back(DimBreak{{1, 0, 0}, 2, false});
  const auto moved = transformed_kind(d, kMove);
  EXPECT_FALSE(moved.block);
  const auto mirrored = transformed_kind(d, kMirrorX);
  EXPECT_NEAR(std::get<DimKind::Linear>(mirrored.kind.value).rotation, kPi / 4, 1e-15);
  EXPECT_NEAR(*mirrored.marks.oblique, 5 * kPi / 3, 1e-12);
  const auto scaled = transformed_kind(d, Affine2{2, 0, 0, 2, 0, 0});
  EXPECT_EQ(scaled.marks.breaks[0].size, 4);
  expect_point(scaled.marks.breaks[0].at, 2, 0);
}

TEST(EntityTransform, HatchMLineHelixAndProxy) {
  Hatch h;
  h.loops.push_back(HatchLoop{{{{0, 0}, 0.5, 1, 1}}, true, {}});
  h.angle = 0.1;
  h.scale = 2;
  const auto hm = transformed_kind(h, kMirrorX);
  EXPECT_EQ(hm.loops[0].vertices[0].bulge, -0.5);
  EXPECT_EQ(hm.loops[0].vertices[0].start_width, 1);  // loop widths untouched
  EXPECT_EQ(hm.angle, 0.1);

  MLine ml;
  ml.scale = 2;
  ml.vertices.push_back(MLineVertex{{1, 0}, {MLineCut{0, 1, 2}}});
  const auto mm = transformed_kind(ml, kMirrorY);
  EXPECT_EQ(mm.scale, -2);
  EXPECT_EQ(mm.vertices[0].p, (Vec2{-1, 0}));

  Helix hx;
  hx.baseRadius = 1;
  hx.topRadius = 2;
  hx.height = 3;
  hx.ccw = true;
  const auto hxm = transformed_kind(hx, kRotate90);
  EXPECT_NEAR(hxm.startAngle, kPi / 2, 1e-12);
  EXPECT_TRUE(hxm.ccw);
  EXPECT_FALSE(transformed_kind(hx, kMirrorX).ccw);

  Unknown proxy{"ACAD_PROXY", {RawTag{10, "1"}}};
  EXPECT_EQ(transformed_kind(proxy, kRotate90), proxy);
}

TEST(EntityTransform, NonFiniteAndDegenerateTransformsStayDefined) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const auto arc = transformed_kind(Arc{{0, 0, 0}, 1, 0, 1}, Affine2{0, 0, 0, 0, 0, 0});
  EXPECT_EQ(arc.radius, 0);
  EXPECT_EQ(arc.start, 0);
  EXPECT_EQ(arc.end, 0);
  Text text;
  text.rotation = nan;
  EXPECT_EQ(transformed_kind(text, kMove).rotation, 0);
}
