// New and opened drawings, the space that receives input and its view:
// starting views, zoom to extents, zoom about a point and the limits.

#include <cmath>

#include <gtest/gtest.h>

#include "doc/new_drawing.hpp"
#include "engine/session.hpp"

namespace tessary::engine {
namespace {

TEST(SessionView, NewDrawingsAreNumberedAndNeverReuseANumber) {
  Session session;
  EXPECT_EQ(session.new_drawing(false), 0u);
  EXPECT_EQ(session.new_drawing(true), 1u);
  EXPECT_EQ(session.documents[0].name, "Drawing1");
  EXPECT_EQ(session.documents[1].name, "Drawing2");
  session.documents.pop_back();
  session.new_drawing(false);
  EXPECT_EQ(session.active()->name, "Drawing3");
  EXPECT_EQ(session.active_document, 1u);
  EXPECT_FALSE(session.active()->is_modified());
}

TEST(SessionView, NewDrawingsStartWithTheirUnitsView) {
  Session session;
  session.new_drawing(false);
  EXPECT_EQ(Session::current_view(*session.active()), (ViewSpec{{6, 4.5}, 10}));
  EXPECT_TRUE(session.active()->drawing->header.get("LIMMAX"));
  session.new_drawing(true);
  EXPECT_EQ(Session::current_view(*session.active()), (ViewSpec{{210, 148.5}, 297}));
}

TEST(SessionView, ZoomToExtentsOfAnEmptyDrawingShowsItsLimits) {
  Session session;
  session.new_drawing(false);
  session.active()->drawing_mut().header.set("LIMMIN", doc::HeaderValue::point(0, 0, 0));
  session.active()->drawing_mut().header.set("LIMMAX", doc::HeaderValue::point(12, 9, 0));
  ASSERT_TRUE(session.zoom_to_extents());
  const ViewSpec v = Session::current_view(*session.active());
  EXPECT_DOUBLE_EQ(v.centre.x, 6);
  EXPECT_DOUBLE_EQ(v.centre.y, 4.5);
  EXPECT_DOUBLE_EQ(v.height, 9.45);
}

TEST(SessionView, LimitsAreOrderedCornerByCorner) {
  Session session;
  EXPECT_FALSE(session.drawing_limits());
  session.new_drawing(false);
  session.active()->drawing_mut().header.set("LIMMIN", doc::HeaderValue::point(0, 0, 0));
  session.active()->drawing_mut().header.set("LIMMAX", doc::HeaderValue::point(-5, 20, 0));
  const geom::Extents e = *session.drawing_limits();
  EXPECT_EQ(e.min, (geom::Vec2{-5, 0}));
  EXPECT_EQ(e.max, (geom::Vec2{0, 20}));
}

TEST(SessionView, AnOpenedDrawingIsFramedWithAMargin) {
  Session session;
  doc::Document drawing = doc::new_document();
  ASSERT_TRUE(drawing.add_entity(doc::SpaceRef::model(), {}, doc::Line{{0, 0, 0}, {100, 0, 0}}));
  session.open_document(std::move(drawing), "plan.dxf", "/tmp/plan.dxf");
  const ViewSpec v = Session::current_view(*session.active());
  EXPECT_DOUBLE_EQ(v.centre.x, 50);
  EXPECT_DOUBLE_EQ(v.centre.y, 0);
  EXPECT_NEAR(v.height, 100.0 * 800 / 1200 * 1.1, 1e-9);
  EXPECT_EQ(session.active()->path, "/tmp/plan.dxf");

  session.open_document(doc::new_document(), "empty.dxf");
  EXPECT_EQ(Session::current_view(*session.active()), (ViewSpec{{6, 4.5}, 10}));
}

TEST(SessionView, ZoomAboutKeepsThePointInPlaceAndCapsTheHeight) {
  Session session;
  EXPECT_FALSE(session.zoom_about(2, 0, 0));
  session.new_drawing(false);
  ASSERT_TRUE(session.zoom_about(2, 6, 4.5));
  EXPECT_EQ(Session::current_view(*session.active()), (ViewSpec{{6, 4.5}, 5}));
  ASSERT_TRUE(session.zoom_about(1e-20, 6, 4.5));
  EXPECT_EQ(Session::current_view(*session.active()).height, 1e12);
  for (double bad : {0.0, -1.0, std::nan(""), HUGE_VAL}) EXPECT_TRUE(session.zoom_about(bad, 0, 0));
  EXPECT_EQ(Session::current_view(*session.active()).height, 1e12);
}

TEST(SessionView, UnitsPerPixelDividesTheViewHeightByAtLeastOnePixel) {
  Session session;
  EXPECT_DOUBLE_EQ(session.units_per_pixel(), 10.0 / 800);
  session.viewport_height = 0.5;
  EXPECT_DOUBLE_EQ(session.units_per_pixel(), 10.0);
}

TEST(SessionView, AFloatingViewportSendsInputToModelSpace) {
  Session session;
  session.new_drawing(false);
  OpenDocument& doc = *session.active();
  doc::Document& d = doc.drawing_mut();
  d.layouts.push_back(doc::DrawingLayout::make("Sheet", 1));
  doc::Viewport vp;
  vp.center = {5, 5, 0};
  vp.width = 4;
  vp.height = 2;
  vp.viewCenter = {100, 100};
  vp.viewHeight = 20;
  auto handle = d.add_entity(doc::SpaceRef::paper("Sheet"), {}, vp);
  ASSERT_TRUE(handle);
  doc.current_layout = "Sheet";
  EXPECT_EQ(session.paper_space_layout_name(), "Sheet");
  doc.active_viewport = *handle;
  EXPECT_EQ(session.paper_space_layout_name(), std::nullopt);
  EXPECT_EQ(session.current_layout_name(), "Sheet");
  EXPECT_TRUE(session.input_space().is_model());
  // The paper view (6, 4.5) height 10 seen through the viewport at ten model units a paper unit.
  EXPECT_EQ(Session::current_view(doc), (ViewSpec{{110, 95}, 100}));
  ASSERT_TRUE(Session::set_view(doc, ViewSpec{{0, 0}, 50}));
  EXPECT_EQ(Session::current_view(doc), (ViewSpec{{0, 0}, 50}));
}

}  // namespace
}  // namespace tessary::engine
