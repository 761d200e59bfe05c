#include "doc/curve_outline.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace tessary::doc {
namespace {

using geom::Vec2;

constexpr double kPi = 3.141592653589793;

Entity entity(EntityKind kind) { return Entity{std::move(kind), EntityProps{}, Handle{0x100}}; }

const geom::Segment::Line& line_of(const CurvePiece& p) {
  return *std::get<geom::Segment>(p.value).line();
}

TEST(CurvePieces, LinePiecesOfPointRuns) {
  EXPECT_TRUE(line_pieces(std::vector<Vec2>{}).empty());
  EXPECT_TRUE(line_pieces(std::vector<Vec2>{{1, 1}}).empty());
  const auto three = line_pieces(std::vector<Vec2>{{0, 0}, {0, 0}, {1, 0}});
  ASSERT_EQ(three.size(), 2u);
  EXPECT_EQ(line_of(three[0]).start, line_of(three[0]).end);
  EXPECT_EQ(line_of(three[1]).end, (Vec2{1, 0}));
  const auto flat = line_pieces(std::vector<geom::Point3>{{0, 0, 5}, {2, 3, 7}});
  ASSERT_EQ(flat.size(), 1u);
  EXPECT_EQ(line_of(flat[0]).end, (Vec2{2, 3}));
}

TEST(CurvePieces, LoopsCloseAndFollowOneAnother) {
  HatchLoop tri;
  tri.vertices = {geom::LwVertex{{0, 0}}, geom::LwVertex{{1, 0}}, geom::LwVertex{{1, 1}}};
  HatchLoop second = tri;
  second.vertices[0].p = {5, 5};
  const auto pieces = loop_pieces({tri, second});
  ASSERT_EQ(pieces.size(), 6u);
  EXPECT_EQ(line_of(pieces[2]).start, (Vec2{1, 1}));
  EXPECT_EQ(line_of(pieces[2]).end, (Vec2{0, 0}));
  EXPECT_EQ(line_of(pieces[3]).start, (Vec2{5, 5}));
}

TEST(CurvePieces, MultileaderLinesThenBlockPoint) {
  MLeader m;
  m.leaders = {{{0, 0, 0}}, {{1, 1, 0}}};
  EXPECT_TRUE(multileader_pieces(m).empty());
  m.block = Insert{};
  m.block->insert = {4, 5, 0};
  const auto pieces = multileader_pieces(m);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_EQ(std::get<CurvePiece::Point>(pieces[0].value).at, (Vec2{4, 5}));
  m.leaders = {{{0, 0, 0}, {1, 1, 0}}};
  m.text = MText{};
  EXPECT_EQ(multileader_pieces(m).size(), 2u);
}

TEST(CurvePieces, SimpleKinds) {
  Arc arc;
  arc.center = {1, 1, 0};
  arc.radius = -2;
  arc.start = 7.0;
  arc.end = std::nan("");
  const auto a = curve_pieces(entity(arc));
  ASSERT_EQ(a.size(), 1u);
  const auto* seg = std::get<geom::Segment>(a[0].value).arc();
  ASSERT_NE(seg, nullptr);
  EXPECT_TRUE(seg->ccw);
  EXPECT_EQ(seg->arc.radius, 2.0);
  EXPECT_NEAR(seg->arc.start, 7.0 - 2 * kPi, 1e-12);
  EXPECT_EQ(seg->arc.end, 0.0);

  Circle c;
  c.radius = -3;
  EXPECT_EQ(std::get<geom::Circle>(curve_pieces(entity(c))[0].value).radius, 3.0);

  Ray ray;
  ray.base = {1, 2, 3};
  const auto r = std::get<CurvePiece::InfiniteLine>(curve_pieces(entity(ray))[0].value);
  EXPECT_TRUE(r.ray);
  EXPECT_EQ(r.dir, (Vec2{0, 0}));
  XLine xl;
  xl.dir = {0, 4, 9};
  const auto x = std::get<CurvePiece::InfiniteLine>(curve_pieces(entity(xl))[0].value);
  EXPECT_FALSE(x.ray);
  EXPECT_EQ(x.dir, (Vec2{0, 1}));

  for (const EntityKind& k : {EntityKind{Text{}}, EntityKind{Insert{}}, EntityKind{Image{}},
                              EntityKind{Table{}}, EntityKind{Tolerance{}}, EntityKind{MText{}},
                              EntityKind{Attrib{}}, EntityKind{Dimension{}}}) {
    const auto pieces = curve_pieces(entity(k));
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_TRUE(std::holds_alternative<CurvePiece::Point>(pieces[0].value));
  }
  EXPECT_TRUE(curve_pieces(entity(Unknown{})).empty());
}

TEST(CurvePieces, VertexKinds) {
  LwPolyline pl;
  pl.vertices = {geom::LwVertex{{0, 0}}, geom::LwVertex{{0, 0}}, geom::LwVertex{{1, 0}},
                 geom::LwVertex{{1, 1}}};
  EXPECT_EQ(curve_pieces(entity(pl)).size(), 2u);  // the repeated vertex gives no piece
  pl.closed = true;
  EXPECT_EQ(curve_pieces(entity(pl)).size(), 3u);

  Polyline3d single;
  single.points = {{2, 2, 2}};
  single.closed = true;
  const auto one = curve_pieces(entity(single));
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(line_of(one[0]).start, line_of(one[0]).end);

  Solid solid;
  solid.corners = {geom::Point3{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  const auto poly = std::get<CurvePiece::Polygon>(curve_pieces(entity(solid))[0].value);
  EXPECT_EQ(poly.points, (std::vector<Vec2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));

  Face3d face;
  face.corners = solid.corners;
  const auto sides = curve_pieces(entity(face));
  ASSERT_EQ(sides.size(), 4u);
  EXPECT_EQ(line_of(sides[3]).end, (Vec2{0, 0}));

  Viewport vp;
  vp.center = {5, 5, 0};
  vp.width = -4;
  vp.height = 2;
  const auto vsides = curve_pieces(entity(vp));
  ASSERT_EQ(vsides.size(), 4u);
  EXPECT_EQ(line_of(vsides[0]).start, (Vec2{3, 4}));
  EXPECT_EQ(line_of(vsides[1]).end, (Vec2{7, 6}));

  Wipeout w;
  w.boundary = {{1, 1}};
  EXPECT_EQ(curve_pieces(entity(w)).size(), 1u);
  w.boundary = {{0, 0}, {1, 0}, {1, 1}};
  EXPECT_EQ(curve_pieces(entity(w)).size(), 3u);
  EXPECT_TRUE(curve_pieces(entity(Wipeout{})).empty());
}

TEST(CurvePieces, DerivedGeometryKinds) {
  Helix h;
  h.baseRadius = h.topRadius = 1;
  h.turns = 1;
  h.height = 1;
  const auto hp = curve_pieces(entity(h));
  ASSERT_EQ(hp.size(), 1u);
  EXPECT_TRUE(std::get<geom::Nurbs>(hp[0].value).is_valid());

  MLine m;
  m.vertices = {MLineVertex{{0, 0}, {}}, MLineVertex{{10, 0}, {}}};
  EXPECT_EQ(curve_pieces(entity(m)).size(), 2u);

  Region r;
  HatchLoop loop;
  loop.vertices = {geom::LwVertex{{-1, 0}, 1.0}, geom::LwVertex{{1, 0}, 1.0}};
  r.loops = {loop};
  const auto rp = curve_pieces(entity(r));
  ASSERT_EQ(rp.size(), 2u);
  EXPECT_NE(std::get<geom::Segment>(rp[0].value).arc(), nullptr);
}

}  // namespace
}  // namespace tessary::doc
