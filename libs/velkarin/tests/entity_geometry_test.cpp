// Boxes, translations and matrix transforms of the entity kinds, as a table
// of cases with exact expected values where the arithmetic is exact.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "velkarin/entities/entity_type.hpp"

namespace velkarin {
namespace {

constexpr double kTol = 1e-9;

void expect_vec(const Vec3& got, const Vec3& want, double tol = kTol) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

void expect_box(const BoundingBox& got, const BoundingBox& want, double tol = kTol) {
  expect_vec(got.min, want.min, tol);
  expect_vec(got.max, want.max, tol);
}

struct BoxCase {
  const char* name;
  std::function<EntityType()> make;
  BoundingBox want;
};

class EntityBoxes : public testing::TestWithParam<BoxCase> {};

TEST_P(EntityBoxes, MatchTheKindsRule) {
  const EntityType e = GetParam().make();
  expect_box(e->bounding_box(), GetParam().want);
}

const BoxCase kBoxCases[] = {
    {"point",
     [] {
       Point p;
       p.location = {1, 2, 3};
       return EntityType(p);
     },
     {{1, 2, 3}, {1, 2, 3}}},
    {"line ignores thickness",
     [] {
       Line l;
       l.start = {0, 5, 0};
       l.end = {4, 1, 2};
       l.thickness = 5;
       return EntityType(l);
     },
     {{0, 1, 0}, {4, 5, 2}}},
    {"ray",
     [] {
       return EntityType(Ray::make({}, {1, 0, 0}));
     },
     {{0, 0, 0}, {1e10, 0, 0}}},
    {"xline",
     [] {
       return EntityType(XLine(Ray::make({}, {1, 0, 0})));
     },
     {{-1e10, 0, 0}, {1e10, 0, 0}}},
    {"3dface triangle",
     [] {
       Face3d f;
       f.corners = {Vec3{0, 0, 0}, Vec3{2, 0, 0}, Vec3{0, 3, 0}, Vec3{0, 3, 0}};
       return EntityType(f);
     },
     {{0, 0, 0}, {2, 3, 0}}},
    {"tolerance of two lines",
     [] {
       Tolerance t;
       t.text = "ab^Jcd";
       t.text_height = 1;
       return EntityType(t);
     },
     {{-0.36, -1, 0}, {3.6, 1, 0}}},
    {"circle with thickness",
     [] {
       Circle c;
       c.thickness = 2;
       return EntityType(c);
     },
     {{-1, -1, 0}, {1, 1, 2}}},
    {"circle with a long normal",
     [] {
       Circle c;
       c.normal = {0, 0, 5};
       return EntityType(c);
     },
     {{-1, -1, 0}, {1, 1, 0}}},
    {"quarter arc",
     [] {
       Arc a;
       a.start_angle = 0;
       a.end_angle = kPi / 2;
       return EntityType(a);
     },
     {{0, 0, 0}, {1, 1, 0}}},
    {"three-quarter arc",
     [] {
       Arc a;
       a.start_angle = kPi / 2;
       a.end_angle = 0;
       return EntityType(a);
     },
     {{-1, -1, 0}, {1, 1, 0}}},
    {"nearly full arc",
     [] {
       Arc a;
       a.start_angle = 0.1;
       a.end_angle = 0.1 + kTwoPi - 1e-13;
       return EntityType(a);
     },
     {{-1, -1, 0}, {1, 1, 0}}},
    {"ellipse",
     [] {
       Ellipse e;
       e.centre = {1, 1, 3};
       e.major_axis = {0, 2, 0};
       e.axis_ratio = 0.5;
       return EntityType(e);
     },
     {{-1, -1, 3}, {3, 3, 3}}},
    {"shape",
     [] {
       Shape s;
       s.size = 2;
       s.x_scale = 1.5;
       s.thickness = 0.5;
       return EntityType(s);
     },
     {{-1.5, -1, 0}, {1.5, 1, 0.5}}},
    {"text of three letters",
     [] {
       Text t;
       t.value = "abc";
       t.height = 2.5;
       return EntityType(t);
     },
     {{0, 0, 0}, {4.5, 2.5, 0}}},
    {"text of two hangul syllables",
     [] {
       Text t;
       t.value = "\xEA\xB0\x80\xEA\xB0\x81";
       return EntityType(t);
     },
     {{0, 0, 0}, {2, 1, 0}}},
    {"empty text",
     [] {
       Text t;
       t.height = 2;
       return EntityType(t);
     },
     {{0, 0, 0}, {0, 2, 0}}},
    {"attdef of two letters",
     [] {
       AttributeDefinition a;
       a.data.value = "ab";
       a.data.height = 2.5;
       a.data.insertion = {10, 20, 0};
       return EntityType(a);
     },
     {{10, 20, 0}, {13, 22.5, 0}}},
    {"mtext without defined height",
     [] {
       MText m;
       m.reference_width = 10;
       m.text_height = 2;
       m.insertion = {1, 1, 0};
       return EntityType(m);
     },
     {{1, 1, 0}, {11, 5, 0}}},
    {"mtext with defined height",
     [] {
       MText m;
       m.reference_width = 10;
       m.text_height = 2;
       m.defined_height = 7;
       return EntityType(m);
     },
     {{0, 0, 0}, {10, 7, 0}}},
    {"empty lwpolyline", [] { return EntityType(LwPolyline{}); }, {}},
    {"2d polyline with a turned normal",
     [] {
       Polyline2d p;
       p.normal = {0, 0, -1};
       p.vertices = {Vertex2d{{1, 2, 0}}, Vertex2d{{3, 5, 0}}};
       return EntityType(p);
     },
     {{-3, 2, 0}, {-1, 5, 0}}},
    {"polyline ends at the chord despite a bulge",
     [] {
       LwPolyline p;
       p.vertices = {LwVertex{0, 0, 1}, LwVertex{2, 0}};
       p.elevation = 1;
       return EntityType(p);
     },
     {{0, 0, 1}, {2, 0, 1}}},
    {"spline prefers control points",
     [] {
       Spline s;
       s.control_points = {{0, 0, 0}, {1, 1, 0}};
       s.fit_points = {{5, 5, 5}};
       return EntityType(s);
     },
     {{0, 0, 0}, {1, 1, 0}}},
    {"spline of fit points",
     [] {
       Spline s;
       s.fit_points = {{0, 1, 0}, {2, -1, 0}, {1, 0, 3}};
       return EntityType(s);
     },
     {{0, -1, 0}, {2, 1, 3}}},
    {"table",
     [] {
       TableEntity t;
       t.insertion = {10, 20, 0};
       t.columns = {{3}, {4}};
       t.rows = {{1, {}}, {1, {}}, {1, {}}};
       return EntityType(t);
     },
     {{10, 17, 0}, {17, 20, 0}}},
    {"table with degenerate directions",
     [] {
       TableEntity t;
       t.horizontal_direction = {0, 0, 0};
       t.normal = {1, 0, 0};
       t.columns = {{2}};
       t.rows = {{1, {}}};
       return EntityType(t);
     },
     {{0, -1, 0}, {2, 0, 0}}},
    {"3dsolid without points",
     [] {
       Solid3d s;
       s.wires.resize(2);
       return EntityType(s);
     },
     {}},
    {"region without points keeps the start box",
     [] {
       Region r;
       r.wires.resize(1);
       return EntityType(r);
     },
     inverted_box()},
    {"3dsolid ignores silhouettes",
     [] {
       Solid3d s;
       ModelerWire w;
       w.points = {{0, 0, 0}, {1, 2, 3}};
       s.wires.push_back(w);
       s.silhouettes.push_back({});
       s.silhouettes[0].target = {100, 100, 100};
       return EntityType(s);
     },
     {{0, 0, 0}, {1, 2, 3}}},
    {"image",
     [] {
       RasterImage i;
       i.frame.insertion = {10, 20, 0};
       i.frame.width = 640;
       i.frame.height = 480;
       return EntityType(i);
     },
     {{10, 20, 0}, {650, 500, 0}}},
    {"turned image counts all corners",
     [] {
       RasterImage i;
       i.frame.u_vector = {0, 1, 0};
       i.frame.v_vector = {-1, 0, 0};
       i.frame.width = 2;
       return EntityType(i);
     },
     {{-1, 0, 0}, {0, 2, 0}}},
    {"new wipeout", [] { return EntityType(Wipeout::make()); }, {{0, 0, 0}, {1, 1, 0}}},
    {"block",
     [] {
       Block b;
       b.base_point = {5, 5, 0};
       return EntityType(b);
     },
     {{5, 5, 0}, {5, 5, 0}}},
    {"endblk", [] { return EntityType(EndBlk{}); }, {}},
    {"leader without vertices",
     [] {
       Leader l;
       l.block_offset = {9, 9, 9};
       return EntityType(l);
     },
     {}},
    {"multileader without roots",
     [] {
       MultiLeader m;
       m.context.content_base_point = {1, 2, 3};
       return EntityType(m);
     },
     {{1, 2, 3}, {1, 2, 3}}},
    {"multileader ignores connection points",
     [] {
       MultiLeader m;
       LeaderRoot root;
       root.connection_point = {100, 100, 0};
       LeaderLine line;
       line.points = {{5, -2, 0}};
       root.lines.push_back(line);
       m.context.roots.push_back(root);
       return EntityType(m);
     },
     {{0, -2, 0}, {5, 0, 0}}},
    {"solid triangle with turned normal",
     [] {
       Solid s = Solid::make({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 1, 0});
       s.normal = {0, 0, -1};
       return EntityType(s);
     },
     {{-1, 0, 0}, {0, 1, 0}}},
    {"hatch arc boxed as full circle",
     [] {
       Hatch h;
       h.elevation = 2;
       HatchBoundaryPath p;
       p.edges.push_back(HatchCircularArcEdge{{5, 5}, 1, 0, kPi / 2, true});
       h.paths.push_back(p);
       return EntityType(h);
     },
     {{4, 4, 2}, {6, 6, 2}}},
    {"hatch without edges",
     [] {
       Hatch h;
       h.elevation = 3;
       h.paths.resize(2);
       return EntityType(h);
     },
     {}},
    {"ordinate dimension ignores its origin",
     [] {
       Dimension d;
       DimensionOrdinate o;
       o.p10 = {-50, -50, 0};
       o.p13 = {1, 2, 0};
       o.p14 = {3, 4, 0};
       d.kind = o;
       return EntityType(d);
     },
     {{1, 2, 0}, {3, 4, 0}}},
    {"section symbol boxes positions, not ends",
     [] {
       SectionLine s;
       s.points = {SectionPoint{{0, 0, 0}, 0, "", {0, 10, 0}},
                   SectionPoint{{4, 0, 0}, 0, "", {0, 10, 0}}};
       return EntityType(s);
     },
     {{0, 0, 0}, {4, 0, 0}}},
    {"section symbol without points uses planar points",
     [] {
       SectionLine s;
       s.first_planar = {3, 1};
       s.second_planar = {-1, 2};
       return EntityType(s);
     },
     {{-1, 1, 0}, {3, 2, 0}}},
    {"underlay clip vertices turned and scaled",
     [] {
       Underlay u;
       u.insertion = {10, 0, 0};
       u.scale = {2, 2, 1};
       u.rotation = kPi / 2;
       u.clip_boundary = {{0, 0}, {1, 3}};
       return EntityType(u);
     },
     {{4, 0, 0}, {10, 2, 0}}},
    {"underlay without clip",
     [] {
       Underlay u;
       u.insertion = {1, 2, 3};
       return EntityType(u);
     },
     {{1, 2, 3}, {1, 2, 3}}},
    {"light is its position",
     [] {
       Light l;
       l.position = {1, 2, 3};
       l.target = {100, 0, 0};
       return EntityType(l);
     },
     {{1, 2, 3}, {1, 2, 3}}},
    {"point cloud ex corners",
     [] {
       ExtendedEntity x;
       PointCloudEx g;
       g.location = {1, 1, 1};
       g.extents_min = {0, 0, 0};
       g.extents_max = {2, 3, 4};
       x.kind.value = g;
       return EntityType(x);
     },
     {{1, 1, 1}, {3, 4, 5}}},
    {"point cloud extents corners",
     [] {
       ExtendedEntity x;
       PointCloud g;
       g.point10 = {9, 9, 9};
       g.point11 = {0, 0, 0};
       g.point12 = {1, 2, 3};
       x.kind.value = g;
       return EntityType(x);
     },
     {{0, 0, 0}, {1, 2, 3}}},
    {"camera has no geometry", [] { return EntityType(ExtendedEntity{}); }, {}},
};

INSTANTIATE_TEST_SUITE_P(Kinds, EntityBoxes, testing::ValuesIn(kBoxCases), [](const auto& info) {
  std::string n = info.param.name;
  for (auto& c : n)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return n;
});

// Each kind moved by (1, 2, 3): the box moves with it where the kind's points
// are world points (directions, sizes and OCS-only data are checked
// elsewhere).
TEST(EntityGeometry, TranslationMovesTheBoxOfWorldPointKinds) {
  const Vec3 v{1, 2, 3};
  for (const auto& c : kBoxCases) {
    const std::string_view name = c.name;
    // Boxes that do not follow a translation: the all-zero boxes of kinds
    // without geometry, the start box of a region, and planar points.
    if (c.want == BoundingBox{} || name.find("region") != std::string_view::npos ||
        name.find("section symbol without") != std::string_view::npos) {
      continue;
    }
    SCOPED_TRACE(c.name);
    EntityType e = c.make();
    const BoundingBox before = e->bounding_box();
    e->translate(v);
    expect_box(e->bounding_box(), {before.min + v, before.max + v}, 1e-6);
  }
}

TEST(EntityGeometry, NanCoordinatesGiveWayInBoxes) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  Ole2Frame f;
  f.first_corner = {nan, 5, 0};
  f.second_corner = {4, 2, 0};
  expect_box(f.bounding_box(), {{4, 2, 0}, {4, 5, 0}});
  MultiLeader m;
  m.context.content_base_point = {nan, nan, nan};
  EXPECT_EQ(m.bounding_box(), inverted_box());
}

TEST(EntityGeometry, OcsTranslationsFollowTheArbitraryAxisRule) {
  Solid up = Solid::make({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0});
  up.translate({1, 2, 3});
  expect_vec(up.corners[3], {2, 3, 3});
  Solid down = up;
  down.normal = {0, 0, -1};
  down.translate({1, 0, 0});
  expect_vec(down.corners[3], {1, 3, 3});
  Solid side = Solid::make({0, 0, 0}, {}, {}, {});
  side.normal = {1, 0, 0};
  side.translate({1, 0, 0});
  expect_vec(side.corners[0], {0, 0, 1});
  Solid zero = Solid::make({1, 1, 1}, {}, {}, {});
  zero.normal = {0, 0, 0};
  zero.translate({5, 5, 5});
  expect_vec(zero.corners[0], {1, 1, 1});

  Insert ins;
  ins.insertion = {3, 4, 5};
  ins.normal = {0, 0, 0};
  ins.translate({1, 1, 1});
  expect_vec(ins.insertion, {0, 0, 0});

  Insert with_attribute;
  Attribute a;
  a.data.normal = {0, 0, -1};
  with_attribute.attributes.push_back(a);
  with_attribute.translate({1, 0, 0});
  expect_vec(with_attribute.insertion, {1, 0, 0});
  expect_vec(with_attribute.attributes[0].data.insertion, {-1, 0, 0});

  LwPolyline lw;
  lw.vertices = {LwVertex{1, 1}};
  lw.translate({1, 2, 3});
  EXPECT_EQ(lw.vertices[0].x, 2);
  EXPECT_EQ(lw.vertices[0].y, 3);
  EXPECT_EQ(lw.elevation, 3);
  Polyline2d p2;
  p2.vertices = {Vertex2d{{1, 1, 0}}};
  p2.translate({1, 2, 3});
  expect_vec(p2.vertices[0].location, {2, 3, 3});
  EXPECT_EQ(p2.elevation, 0);

  Text t;
  t.alignment = Vec3{5, 5, 0};
  t.translate({1, 2, 0});
  expect_vec(*t.alignment, {6, 7, 0});
  expect_vec(t.insertion, {1, 2, 0});
}

TEST(EntityGeometry, DimensionTranslationKeepsTheFirstPointOnThePrimary) {
  Dimension d;
  DimensionRadius r;
  r.p10 = {0, 0, 0};
  r.p15 = {2, 0, 0};
  r.base.first_point = {99, 99, 99};
  r.base.clone_insertion = {7, 7, 7};
  d.kind = r;
  d.translate({1, 1, 0});
  const auto& got = std::get<DimensionRadius>(d.kind);
  expect_vec(got.p10, {1, 1, 0});
  expect_vec(got.p15, {3, 1, 0});
  expect_vec(got.base.first_point, {3, 1, 0});
  expect_vec(got.base.text_middle, {1, 1, 0});
  expect_vec(got.base.clone_insertion, {7, 7, 7});
}

TEST(EntityGeometry, MirrorRepairsBelongToTheirKinds) {
  Face3d face;
  face.corners = {Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{1, 1, 0}, Vec3{0, 1, 0}};
  Face3d mirrored = face;
  mirrored.mirror_x();
  expect_vec(mirrored.corners[1], {0, 1, 0});
  expect_vec(mirrored.corners[3], {-1, 0, 0});
  Face3d turned = face;
  turned.rotate_about_axis({0, 0, 1}, kPi / 2);
  expect_vec(turned.corners[1], {0, 1, 0});

  Text text;
  text.oblique = 0.25;
  Attribute attribute;
  attribute.data.oblique = 0.25;
  text.mirror_about_line({0, 0, 0}, {1, 1, 0});
  attribute.mirror_about_line({0, 0, 0}, {1, 1, 0});
  EXPECT_EQ(text.oblique, -0.25);
  EXPECT_EQ(attribute.data.oblique, 0.25);
  text.scale_non_uniform({1, 1, -1});
  EXPECT_EQ(text.oblique, -0.25);

  Shape shape;
  shape.oblique = 0.2;
  shape.mirror_x();
  EXPECT_EQ(shape.x_scale, -1);
  EXPECT_EQ(shape.oblique, -0.2);

  PolyfaceMesh mesh;
  const std::array<std::array<int16_t, 4>, 4> faces = {
      {{1, 2, 3, 4}, {1, 2, 3, 0}, {1, 2, 3, -3}, {1, -2, 3, 4}}};
  for (const auto& f : faces) mesh.faces.push_back(PolyfaceFace{{}, {}, 0, f});
  PolyfaceMesh scaled = mesh;
  scaled.scale_uniform(-1);
  EXPECT_EQ(scaled.faces[0].indices, (std::array<int16_t, 4>{1, 2, 3, 4}));
  mesh.mirror_x();
  EXPECT_EQ(mesh.faces[0].indices, (std::array<int16_t, 4>{4, 3, 2, 1}));
  EXPECT_EQ(mesh.faces[1].indices, (std::array<int16_t, 4>{3, 2, 1, 0}));
  EXPECT_EQ(mesh.faces[2].indices, (std::array<int16_t, 4>{3, 2, 1, -3}));
  EXPECT_EQ(mesh.faces[3].indices, (std::array<int16_t, 4>{4, 3, -2, 1}));
}

// A point of an ellipse at parameter t.
Vec3 ellipse_point(const Ellipse& e, double t) {
  const Vec3 n = normalize_or_keep(e.normal);
  const Vec3 minor = e.axis_ratio * cross(n, e.major_axis);
  return e.centre + std::cos(t) * e.major_axis + std::sin(t) * minor;
}

TEST(EntityGeometry, MirroredEllipseArcCoversTheMirroredPoints) {
  Ellipse e;
  e.major_axis = {2, 0, 0};
  e.axis_ratio = 0.5;
  e.start_parameter = 0.5;
  e.end_parameter = 1.5;
  Ellipse m = e;
  m.mirror_y();
  // Start and end points swap places; each is the mirror of an original end.
  const Vec3 s0 = ellipse_point(e, e.start_parameter);
  const Vec3 e0 = ellipse_point(e, e.end_parameter);
  expect_vec(ellipse_point(m, m.start_parameter), {e0.x, -e0.y, e0.z});
  expect_vec(ellipse_point(m, m.end_parameter), {s0.x, -s0.y, s0.z});
  EXPECT_NEAR(m.end_parameter - m.start_parameter, 1.0, kTol);

  Ellipse whole;
  whole.mirror_y();
  EXPECT_EQ(whole.start_parameter, 0);
  EXPECT_EQ(whole.end_parameter, kTwoPi);
}

TEST(EntityGeometry, ArcAnglesFollowRotationsAndSwapUnderMirrors) {
  const double deg = kPi / 180;
  Arc a;
  a.start_angle = 10 * deg;
  a.end_angle = 100 * deg;
  Arc turned = a;
  turned.rotate_about_axis({0, 0, 1}, kPi / 2);
  EXPECT_NEAR(turned.start_angle, 100 * deg, kTol);
  EXPECT_NEAR(turned.end_angle, -170 * deg, kTol);
  Arc mirrored = a;
  mirrored.mirror_x();
  EXPECT_NEAR(mirrored.start_angle, 80 * deg, kTol);
  EXPECT_NEAR(mirrored.end_angle, 170 * deg, kTol);
  Circle c;
  c.centre = {1, 2, 0.5};
  c.radius = 3;
  Matrix4 m = Matrix4::scaling({2, 2, 2});
  m.m[3] = 10;
  m.m[7] = 20;
  m.m[11] = 30;
  c.transform(m);
  expect_vec(c.centre, {12, 24, 31});
  EXPECT_EQ(c.radius, 6);
}

TEST(EntityGeometry, PolylineTransformsCarryBulgesAndElevation) {
  LwPolyline lw;
  lw.elevation = 2;
  lw.vertices = {LwVertex{1, 2, 0.5}};
  LwPolyline mz = lw;
  mz.mirror_z();
  expect_vec(mz.normal, {0, 0, -1});
  EXPECT_NEAR(mz.vertices[0].x, -1, kTol);
  EXPECT_NEAR(mz.vertices[0].y, 2, kTol);
  EXPECT_NEAR(mz.vertices[0].bulge, -0.5, kTol);
  EXPECT_NEAR(mz.elevation, 2, kTol);

  LwPolyline empty;
  empty.elevation = 5;
  empty.transform(Matrix4::translation({10, 20, 30}));
  EXPECT_NEAR(empty.elevation, 35, kTol);

  Polyline2d p;
  p.vertices = {Vertex2d{{1, 0, 0}, 0, 0, 0.3}};
  Polyline2d rotated = p;
  rotated.rotate_about_axis({0, 0, 1}, 1.0);
  EXPECT_EQ(rotated.vertices[0].bulge, 0.3);
  p.scale_non_uniform({-1, 1, 1});
  EXPECT_EQ(p.vertices[0].bulge, -0.3);
}

TEST(EntityGeometry, SplineTransformScalesTolerancesByTheLinearFactor) {
  Spline s;
  s.start_tangent = {1, 1, 1};
  s.control_tolerance = 1;
  s.fit_tolerance = 1;
  s.knot_tolerance = 1;
  Spline mz = s;
  mz.mirror_z();
  expect_vec(mz.normal, {0, 0, -1});
  expect_vec(mz.start_tangent, {1, 1, -1});
  EXPECT_EQ(mz.control_tolerance, 1);
  Spline stretched = s;
  stretched.scale_non_uniform({2, 1, 1});
  EXPECT_EQ(stretched.control_tolerance, 2);
  expect_vec(stretched.normal, {0, 0, 1});
  Spline sheared = s;
  Matrix4 shear;
  shear.m[1] = 1;
  sheared.transform(shear);
  EXPECT_DOUBLE_EQ(sheared.fit_tolerance, 2);
  EXPECT_EQ(sheared.knot_tolerance, 1);
  Spline flat = s;
  flat.control_points = {{1, 2, 3}};
  flat.scale_uniform(0);
  expect_vec(flat.normal, {0, 0, 1});
  expect_vec(flat.control_points[0], {0, 0, 0});
  EXPECT_EQ(flat.control_tolerance, 0);
}

TEST(EntityGeometry, ScaledLengthsFollowTheImageOfTheXAxis) {
  MultiLeader ml;
  ml.context.roots.push_back({});
  ml.scale_uniform(2);
  EXPECT_DOUBLE_EQ(ml.context.text_height, 0.36);
  EXPECT_DOUBLE_EQ(ml.dogleg_length, 0.72);
  EXPECT_DOUBLE_EQ(ml.context.roots[0].dogleg_length, 0.36);
  EXPECT_DOUBLE_EQ(ml.context.content_scale, 1.0);
  MultiLeader tall;
  tall.scale_non_uniform({1, 3, 1});
  EXPECT_DOUBLE_EQ(tall.context.landing_gap, 0.09);
  MultiLeader mx;
  mx.mirror_x();
  expect_vec(mx.context.text_direction, {-1, 0, 0});

  TableEntity t;
  t.columns = {{3}};
  t.rows = {{1, {}}};
  t.mirror_x();
  expect_vec(t.horizontal_direction, {-1, 0, 0});
  expect_box(t.bounding_box(), {{-3, 0, 0}, {0, 1, 0}});

  Underlay u;
  u.insertion = {1, 1, 0};
  u.scale_non_uniform({2, 3, 1});
  expect_vec(u.insertion, {2, 3, 0});
  expect_vec(u.scale, {2, 2, 2});

  RasterImage img;
  img.frame.insertion = {1, 1, 0};
  img.scale_uniform(2);
  expect_vec(img.frame.u_vector, {2, 0, 0});
  EXPECT_EQ(img.frame.width, 1);
}

TEST(EntityGeometry, PlanarKindsStayPlanar) {
  DrawingView v;
  v.lower_left = {0, 0};
  v.upper_right = {2, 1};
  v.rotate_about_axis({0, 0, 1}, kPi / 4);
  EXPECT_NEAR(v.lower_left.x, -std::sqrt(0.5), kTol);
  EXPECT_NEAR(v.lower_left.y, 0, kTol);
  EXPECT_NEAR(v.upper_right.x, std::sqrt(2.0), kTol);
  EXPECT_NEAR(v.upper_right.y, 1.5 * std::sqrt(2.0), kTol);
  DrawingView w;
  w.lower_left = {1, 2};
  w.upper_right = {3, 4};
  w.reference_point = {2, 3};
  w.mirror_x();
  EXPECT_EQ(w.lower_left, (Point2{-3, 2}));
  EXPECT_EQ(w.upper_right, (Point2{-1, 4}));
  EXPECT_EQ(w.reference_point, (Point2{-2, 3}));

  SectionLine s;
  s.points = {SectionPoint{{1, 0, 0}, 0, "A", {0, 1, 0}}};
  SectionLine moved = s;
  moved.translate({5, 0, 0});
  expect_vec(moved.points[0].offset, {0, 1, 0});
  s.scale_uniform(2);
  expect_vec(s.points[0].position, {2, 0, 0});
  expect_vec(s.points[0].offset, {0, 2, 0});
}

TEST(EntityGeometry, ClassDefinedEntitiesOnlyMoveByTheImageOfTheOrigin) {
  ExtendedEntity rtext;
  RText r;
  r.insertion = {1, 0, 0};
  rtext.kind.value = r;
  const auto point = [](const ExtendedEntity& x) {
    return std::get<RText>(x.kind.value).insertion;
  };
  ExtendedEntity a = rtext;
  a.rotate_about_axis({0, 0, 1}, kPi / 2);
  expect_vec(point(a), {1, 0, 0});
  ExtendedEntity b = rtext;
  b.scale_about_point({2, 2, 2}, {1, 1, 1});
  expect_vec(point(b), {0, -1, -1});
  ExtendedEntity c = rtext;
  c.mirror_about_line({1, 0, 0}, {1, 1, 0});
  expect_vec(point(c), {3, 0, 0});
  ExtendedEntity d = rtext;
  d.scale_uniform(std::numeric_limits<double>::infinity());
  EXPECT_TRUE(std::isnan(point(d).x));
}

TEST(EntityGeometry, ClassDefinedKindsAnswerTheirClassNames) {
  struct Case {
    EntityKind::Value value;
    uint32_t code;
    std::string_view name;
  };
  const Case cases[] = {
      {CameraEntity{}, 73, "CAMERA"},
      {PointCloudEx{}, 80, "ACDBPOINTCLOUDEX"},
      {FormatEntity{}, 84, "Format"},
      {CommandRecord{2}, 85, "LOAD"},
      {DynamicBlockEntity{DynamicBlockEntityKind::AlignmentParameter, {}}, 56,
       "ALIGNMENTPARAMETERENTITY"},
      {DynamicBlockEntity{DynamicBlockEntityKind::XyGrip, {}}, 70, "XYGRIPENTITY"},
      {DynamicBlockEntity{}, 86, "DYNAMICBLOCKENTITY"},
      {CustomClassEntity{"MYCLASS", {}, {}, {}, {}}, 87, "MYCLASS"},
      {CustomClassEntity{}, 87, ""},
  };
  for (const auto& c : cases) {
    const EntityKind k{c.value};
    EXPECT_EQ(k.code(), c.code);
    EXPECT_EQ(k.class_name(), c.name);
  }
}

TEST(EntityGeometry, LightMovesOnlyItsTwoPoints) {
  Light l;
  l.position = {1, 0, 0};
  l.target = {1, 0, -5};
  l.attenuation_end = 10;
  l.scale_uniform(2);
  expect_vec(l.position, {2, 0, 0});
  expect_vec(l.target, {2, 0, -10});
  EXPECT_EQ(l.attenuation_end, 10);
  Light p;
  p.position = {1, 0, 0};
  p.target = {0, 0, 0};
  Matrix4 projective;
  projective.m[12] = -1;  // weight 1 - x: 0 at the position, 1 at the target
  projective.m[3] = 3;
  p.transform(projective);
  expect_vec(p.position, {4, 0, 0});
  expect_vec(p.target, {3, 0, 0});
}

TEST(EntityGeometry, ModelerEntitiesMoveTheirDisplayDataAndLoftTransform) {
  Surface s;
  s.definition = LoftedSurfaceDefinition{};
  ModelerWire w;
  w.points = {{0, 0, 0}};
  s.wires.push_back(w);
  s.silhouettes.push_back({});
  s.translate({1, 2, 3});
  const auto& t = std::get<LoftedSurfaceDefinition>(s.definition).transform;
  EXPECT_EQ(t[12], 1);
  EXPECT_EQ(t[13], 2);
  EXPECT_EQ(t[14], 3);
  EXPECT_EQ(t[15], 1);
  expect_vec(s.point, {1, 2, 3});
  expect_vec(s.silhouettes[0].target, {1, 2, 3});
  Solid3d solid;
  solid.silhouettes.push_back({});
  solid.silhouettes[0].view_direction = {0, 0, 1};
  solid.scale_uniform(2);
  expect_vec(solid.silhouettes[0].view_direction, {0, 0, 1});
}

TEST(EntityGeometry, PointLikeKindsFollowTheirMatrices) {
  Block b;
  b.base_point = {5, 5, 0};
  b.scale_about_point({2, 2, 2}, {1, 1, 0});
  expect_vec(b.base_point, {9, 9, 0});

  Underlay u;
  u.insertion = {1, 0, 0};
  u.rotation = 0.4;
  u.mirror_x();
  expect_vec(u.insertion, {-1, 0, 0});
  expect_vec(u.scale, {1, 1, 1});
  expect_vec(u.normal, {0, 0, 1});
  u.rotate_about_axis({0, 0, 1}, kPi / 2);
  EXPECT_EQ(u.rotation, 0.4);

  DrawingView v;
  v.upper_right = {1, 1};
  v.translate({1, 1, 5});
  EXPECT_EQ(v.lower_left, (Point2{1, 1}));
  EXPECT_EQ(v.bounding_box().max.z, 0);

  // A perspective weight that differs between a section point and its end
  // changes the offset by the difference of the two divided points.
  SectionLine s;
  s.points = {SectionPoint{{1, 0, 0}, 0, "", {1, 0, 0}}};
  Matrix4 perspective;
  perspective.m[12] = 1;  // w = x + 1
  s.transform(perspective);
  expect_vec(s.points[0].position, {0.5, 0, 0});
  expect_vec(s.points[0].offset, {2.0 / 3.0 - 0.5, 0, 0});
}

TEST(EntityGeometry, EndMarkersIgnoreEveryOperation) {
  Seqend s;
  s.translate({1, 2, 3});
  s.scale_uniform(5);
  s.mirror_about_plane({1, 1, 1}, {0, 1, 0});
  EXPECT_EQ(s.bounding_box(), BoundingBox{});
}

TEST(EntityGeometry, TwoLineAngularMeasurement) {
  struct Case {
    Vec3 s1, e1, s2, e2, arc;
    double want;
  };
  const Case cases[] = {
      {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1, 1, 0}, kPi / 2},
      {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {-1, 1, 0}, kPi / 2},
      {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}, {1, 1, 0}, {-1, 0.5, 0}, 3 * kPi / 4},
      {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {5, 5, 0}, 0},
      {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 1, 0}, {5, 5, 0}, kPi},
      {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 1}, {5, 5, 0}, kPi / 2},  // skew
      {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1, 1, 0}, 0},
  };
  for (const auto& c : cases) {
    DimensionAngular2Line d;
    d.p13 = c.s1;
    d.p14 = c.e1;
    d.p15 = c.s2;
    d.p10 = c.e2;
    d.p16 = c.arc;
    EXPECT_NEAR(d.measurement(), c.want, 1e-12);
  }
  const DimensionBase b = DimensionBase::make(6);
  EXPECT_EQ(b.style_name, "Standard");
  EXPECT_EQ(b.attachment_point, 5);
  EXPECT_EQ(b.extrusion, (Vec3{0, 0, 1}));
  EXPECT_FALSE(b.text_override);
}

}  // namespace
}  // namespace velkarin
