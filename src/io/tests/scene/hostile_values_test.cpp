// Drawings read from files can carry any number in any field: not-a-number,
// infinities, values near the ends of the double range, zero and negative
// sizes. A build and its painting must stay bounded and never crash.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "io/scene/png_render.hpp"
#include "test_scene.hpp"

namespace tessary::io {
namespace {

using testing::add;

constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Every kind that draws something today, each with `v` in its sizes,
// coordinates and angles, under a dashed linetype with an embedded text.
doc::Document drawing_with(double v) {
  doc::Document d = doc::new_document();
  doc::Linetype dashed;
  dashed.name = "DASHED_TEXT";
  doc::LinetypeElement text = doc::LinetypeElement::dash(-0.5);
  text.text = "TX";
  text.style = "Standard";
  text.scale = v;
  dashed.elements = {doc::LinetypeElement::dash(0.5), doc::LinetypeElement::dash(-0.25),
                     doc::LinetypeElement::dash(0), text};
  d.linetypes.push_back(dashed);
  doc::EntityProps props;
  props.linetype = "DASHED_TEXT";
  props.ltscale = v;

  add(d, doc::Circle{{v, 0, 0}, v}, props);
  add(d, doc::Arc{{0, 0, 0}, v, v, 1}, props);
  add(d, doc::Arc{{0, 0, 0}, 1e6, 0, v}, props);
  add(d, doc::Line{{0, 0, 0}, {v, 1e6, 0}}, props);
  add(d, doc::Ellipse{{0, 0, 0}, {v, 1, 0}, v, 0, v}, props);
  doc::LwPolyline polyline;
  polyline.vertices = {{{0, 0}, v}, {{v, 1}, v, v, v}, {{1e6, 1e6}, 1}};
  polyline.const_width = v;
  add(d, polyline, props);
  doc::Solid solid;
  solid.corners = {geom::Point3{v, 0, 0}, {1, v, 0}, {0, 1, 0}, {v, v, 0}};
  add(d, solid, props);
  add(d, doc::Wipeout{{{0, 0}, {v, 1}, {1, v}, {kNan, 0}}}, props);
  doc::Image image;
  image.u = {v, 0, 0};
  image.v = {0, v, 0};
  image.size = {v, v};
  image.clip = {{0, 0}, {v, 1}};
  image.clipping = true;
  add(d, image, props);
  geom::Nurbs spline;
  spline.degree = 3;
  spline.knots = {0, 0, 0, 0, v, 1, 1, 1, 1};
  spline.control = {{0, 0}, {v, 1}, {2, 0}, {3, v}, {4, 4}};
  add(d, spline, props);
  doc::Helix helix;
  helix.baseRadius = v;
  helix.topRadius = 1;
  helix.height = v;
  helix.turns = v;
  add(d, helix, props);

  doc::Text single;
  single.height = v;
  single.value = "Hello %%d %%u world";
  single.widthFactor = v;
  single.oblique = v;
  single.rotation = v;
  add(d, single, props);
  single.halign = doc::HAlign::Fit;
  single.alignPt = geom::Point3{v, 0, 0};
  add(d, single, props);
  doc::MText multi;
  multi.height = v;
  multi.width = v;
  multi.rotation = v;
  multi.lineSpacing = v;
  multi.contents = "a\\H1e300x;b\\W1e300;c\\T1e300;\\S1^2;\\Pzz";
  add(d, multi, props);
  doc::Leader leader;
  leader.vertices = {{0, 0, 0}, {v, v, 0}, {1, 1, 0}};
  leader.spline = true;
  add(d, leader, props);
  doc::MLeader multileader;
  multileader.leaders = {{{0, 0, 0}, {v, 1, 0}}};
  multileader.arrowSize = v;
  multileader.landing = {v, v, 0};
  multileader.dogleg = v;
  multileader.text = multi;
  add(d, multileader, props);
  return d;
}

TEST(HostileValues, BuildsAndPaintingsStayBounded) {
  for (double v : {kNan, kInf, -kInf, 1e300, -1e300, 1e-300, 0.0, -5.0}) {
    SCOPED_TRACE(v);
    const doc::Document d = drawing_with(v);
    for (double tolerance : {0.01, v}) {
      SceneOptions options;
      options.tolerance = tolerance;
      options.pixel_size = std::isfinite(v) && v > 0 ? v : 0;
      const Scene scene = testing::build_model(d, options);
      EXPECT_LT(scene.stroke_points.size() + scene.fill_points.size(), 20'000'000u);
      for (const ScenePrimitive& p : scene.primitives) {
        EXPECT_EQ(scene.points_of(p).size(), p.count);
      }
      (void)render_scene_png(scene, RenderView::fit(scene.bounds, 200, 100, 0.05), {});
    }
  }
}

TEST(HostileValues, AVeryLongWordInAColumnNarrowerThanAnyCharacterIsStillDrawn) {
  doc::Document d = doc::new_document();
  doc::MText narrow;
  narrow.height = 1;
  narrow.width = 1e-300;
  narrow.contents.assign(20000, 'x');
  narrow.contents += " y z";
  add(d, narrow);
  const Scene scene = testing::build_model(d);
  EXPECT_FALSE(scene.primitives.empty());
  EXPECT_FALSE(bounds_empty(scene.bounds));
}

}  // namespace
}  // namespace tessary::io
