// The session as the control interface and the canvas see it: the state
// snapshot and the rubber band under the cursor.

#include <array>
#include <cmath>
#include <memory>
#include <numbers>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/catalogue.hpp"
#include "engine/session.hpp"

namespace tessary::engine {
namespace {

// DRAG: a line from (1, 1) to the cursor follows it.
class DragCommand : public Command {
 public:
  std::string_view name() const override { return "DRAG"; }
  Prompt prompt(const Session&) const override {
    return Prompt{.message = "Specify end", .base_point = geom::Vec2{1, 1}, .accepts_point = true};
  }
  StepResult input(Session&, InputEvent) override { return Outcome::Done; }
  std::vector<doc::EntityKind> preview(const Session&, geom::Vec2 cursor) const override {
    return {doc::Line{{1, 1, 0}, {cursor.x, cursor.y, 0}}};
  }
};

std::expected<nlohmann::json, CommandError> no_api(Session&, const nlohmann::json&) {
  return nullptr;
}

const std::array<CommandSpec, 1> kRows{{
    {.id = "drag.line",
     .title = "Drag",
     .constructor = [](Session&) -> std::expected<std::unique_ptr<Command>, CommandError> {
       return std::make_unique<DragCommand>();
     },
     .available = requires_document,
     .api = no_api},
}};

TEST(SessionState, FreshSessionReportsNothingOpenAndDefaultSettings) {
  Session session(kRows);
  const auto state = session.state_json();
  std::vector<std::string> keys;
  for (const auto& [key, value] : state.items()) keys.push_back(key);
  EXPECT_EQ(keys,
            (std::vector<std::string>{"documents", "prompt", "running", "selection", "settings"}));
  EXPECT_EQ(state["documents"], nlohmann::ordered_json::array());
  EXPECT_EQ(state["prompt"], "");
  EXPECT_TRUE(state["running"].is_null());
  EXPECT_EQ(state["selection"], nlohmann::ordered_json::array());
  const auto& settings = state["settings"];
  EXPECT_EQ(settings.size(), 53u);
  EXPECT_EQ(settings.begin().key(), "osmode");
  EXPECT_EQ(settings["osmode"], 4133);
  EXPECT_EQ(settings["pickbox"], 3.0);
  EXPECT_EQ(settings["aperture"], 10.0);
  EXPECT_EQ(settings["snapunit"], (nlohmann::ordered_json{{"x", 0.5}, {"y", 0.5}}));
  EXPECT_EQ(settings["gridunit"], (nlohmann::ordered_json{{"x", 0.5}, {"y", 0.5}}));
  EXPECT_EQ(settings["polarang"], std::numbers::pi / 2);
  EXPECT_EQ(settings["isoplane"], "left");
  EXPECT_EQ(settings["polaraddang"], nlohmann::ordered_json::array());
}

TEST(SessionState, OpenDrawingsRunningCommandAndSelection) {
  Session session(kRows);
  session.documents.push_back(OpenDocument::create(std::make_shared<doc::Document>(), "Drawing1"));
  session.documents.push_back(
      OpenDocument::create(std::make_shared<doc::Document>(), "plan.dxf", "/tmp/plan.dxf"));
  session.active_document = 1;
  {
    auto& drawing = session.current_drawing_mut()->get();
    drawing.layouts.push_back(doc::DrawingLayout::make("Sheet", 1));
    (void)drawing.add_entity(doc::SpaceRef::model(), {}, doc::Line{{0, 0, 0}, {1, 0, 0}});
    (void)drawing.add_entity(doc::SpaceRef::paper("Sheet"), {}, doc::Line{{0, 0, 0}, {1, 0, 0}});
    drawing.header.set("SNAPUNIT", doc::HeaderValue::point(2, 3, 0));
    drawing.header.set("GRIDUNIT", doc::HeaderValue::point(-1, 3, 0));
  }
  session.set_selection({doc::Handle{0x2A}, doc::Handle{7}});
  ASSERT_TRUE(session.start_command("drag.line"));

  const auto state = session.state_json();
  ASSERT_EQ(state["documents"].size(), 2u);
  EXPECT_EQ(
      state["documents"][0].dump(),
      R"({"index":0,"title":"Drawing1","path":null,"dirty":false,"entities":0,"active":false,"revision":1,)"
      R"("blockEditor":null})");
  const auto& plan = state["documents"][1];
  EXPECT_EQ(plan["path"], "/tmp/plan.dxf");
  EXPECT_EQ(plan["dirty"], true);
  EXPECT_EQ(plan["entities"], 2);
  EXPECT_EQ(plan["active"], true);
  EXPECT_EQ(state["prompt"], "DRAG.LINE Specify end:");
  EXPECT_EQ(state["running"], "drag.line");
  EXPECT_EQ(state["selection"], (nlohmann::ordered_json{"2A", "7"}));
  // The drawing's snap spacing is used; a grid spacing below 0 is not.
  EXPECT_EQ(state["settings"]["snapunit"], (nlohmann::ordered_json{{"x", 2.0}, {"y", 3.0}}));
  EXPECT_EQ(state["settings"]["gridunit"], (nlohmann::ordered_json{{"x", 0.5}, {"y", 0.5}}));
}

TEST(PreviewGeometry, CornerRequestDrawsItsRectangle) {
  Session session(kRows);
  session.documents.push_back(OpenDocument::create(std::make_shared<doc::Document>(), "Drawing1"));
  EXPECT_TRUE(session.preview_geometry({2, 1}).empty());

  auto routine = std::make_unique<LispRoutine>();
  routine->waiting = LispRoutine::Waiting::Input;
  routine->request.kind = lisp::LispInputRequest::Kind::Corner;
  routine->request.base_point = std::array<double, 3>{0, 0, 0};
  session.pending_lisp_input = std::move(routine);
  auto lines = session.preview_geometry({2, 1});
  ASSERT_EQ(lines.size(), 4u);
  std::vector<std::pair<geom::Point3, geom::Point3>> edges;
  for (const auto& e : lines)
    edges.emplace_back(doc::get<doc::Line>(e.kind).a, doc::get<doc::Line>(e.kind).b);
  const std::vector<std::pair<geom::Point3, geom::Point3>> expected{{{0, 0, 0}, {2, 0, 0}},
                                                                    {{2, 0, 0}, {2, 1, 0}},
                                                                    {{2, 1, 0}, {0, 1, 0}},
                                                                    {{0, 1, 0}, {0, 0, 0}}};
  EXPECT_EQ(edges, expected);
  EXPECT_EQ(lines[0].props, doc::EntityProps{});

  // A point request rubber-bands from its base point; a real request has no band.
  session.pending_lisp_input->request.kind = lisp::LispInputRequest::Kind::Point;
  EXPECT_EQ(session.preview_geometry({2, 1}).size(), 1u);
  session.pending_lisp_input->request.kind = lisp::LispInputRequest::Kind::Real;
  EXPECT_TRUE(session.preview_geometry({2, 1}).empty());
  session.pending_lisp_input->request.kind = lisp::LispInputRequest::Kind::Point;
  session.pending_lisp_input->request.base_point.reset();
  EXPECT_TRUE(session.preview_geometry({2, 1}).empty());
}

TEST(PreviewGeometry, RunningCommandDrawsItsPreview) {
  Session session(kRows);
  session.documents.push_back(OpenDocument::create(std::make_shared<doc::Document>(), "Drawing1"));
  ASSERT_TRUE(session.start_command("drag.line"));
  auto lines = session.preview_geometry({4, 5});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(doc::get<doc::Line>(lines[0].kind).b, (geom::Point3{4, 5, 0}));
}

}  // namespace
}  // namespace tessary::engine
