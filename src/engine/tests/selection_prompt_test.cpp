// Selection at a selection prompt, driven as a user types at SELECT: picks
// and implied windows, the typed gestures, Previous, Last, All and Single,
// group expansion; and the `select`, `selectall`, `ai_deselect` and
// `erase.selection` JSON forms.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/cmd/edit/select_commands.hpp"
#include "engine/internal_failure.hpp"
#include "engine/session.hpp"
#include "engine/spatial/selection.hpp"
#include "engine/spatial/spatial_index.hpp"

namespace tessary::engine {
namespace {

using doc::Handle;
using nlohmann::json;

class SelectionPromptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SpatialIndex::clear_cache();
    session.new_drawing(false);
    // Lines in a row along y = 1, each one unit long: (0..1), (3..4), (6..7).
    for (double x : {0.0, 3.0, 6.0}) lines.push_back(add(doc::Line{{x, 1, 0}, {x + 1, 1, 0}}));
  }
  Handle add(doc::EntityKind kind) {
    auto h =
        session.active()->drawing_mut().add_entity(doc::SpaceRef::model(), {}, std::move(kind));
    if (!h) throw InternalFailure(h.error().message);
    return *h;
  }
  void type(std::string_view line) {
    if (auto done = session.submit_typed_line(line); !done)
      throw InternalFailure(done.error().text());
  }
  std::vector<Handle> selected() { return session.selection(); }
  const std::string& last_line() { return session.history.back(); }
  json call(std::string_view id, const json& args) {
    auto result = session.run_api_command(id, args);
    if (!result) throw InternalFailure(result.error().text());
    return *result;
  }

  Session session;
  std::vector<Handle> lines;
};

TEST_F(SelectionPromptTest, WindowKeywordTakesTwoCornersAndSelectsWhatLiesInside) {
  type("select");
  session.handle_input(input::Text{" Window "});
  EXPECT_EQ(session.current_prompt()->message, "Specify first corner");
  type("-1,0");
  EXPECT_EQ(session.current_prompt()->message, "Specify opposite corner");
  type("4.5,2");
  EXPECT_EQ(selected(), (std::vector<Handle>{lines[0], lines[1]}));
  EXPECT_EQ(session.current_prompt()->message, "Select objects");
  type("");
  EXPECT_FALSE(session.active_command);
}

TEST_F(SelectionPromptTest, AbbreviationsThatAreNotModeWordsStartNothing) {
  type("select");
  type("wpoly");
  EXPECT_EQ(last_line(), "*Invalid selection*");
  EXPECT_EQ(session.current_prompt()->message, "Select objects");
}

TEST_F(SelectionPromptTest, FenceUndoDropsThePointBeforeEnter) {
  type("select");
  type("f");
  type("0.5,0");
  type("0.5,2");
  type("3.5,2");  // a third point crossing nothing new would reach the second line
  type("3.5,0");
  EXPECT_EQ(session.current_prompt()->keywords, std::vector<std::string>{"Undo"});
  type("undo");
  type("undo");
  type("");
  EXPECT_EQ(selected(), std::vector<Handle>{lines[0]});
}

TEST_F(SelectionPromptTest, ImpliedWindowsCrossFromTheRightAndEncloseFromTheLeft) {
  type("select");
  type("10,0");  // nothing there: the first corner
  type("0,5");
  EXPECT_EQ(selected(), lines);  // crossing picks everything touching (0..10, 0..5)
  type("");

  session.set_selection({});
  add(doc::Line{{9, 1, 0}, {12, 1, 0}});  // sticks out of the window to the right
  type("select");
  type("0,0");
  type("10,5");
  EXPECT_EQ(selected(), lines);
}

TEST_F(SelectionPromptTest, GroupGestureNamesAGroupOrSaysWhatIsWrong) {
  session.active()->drawing_mut().groups.push_back(doc::Group{"Doors", "", {lines[2], lines[1]}});
  type("select");
  type("g");
  EXPECT_EQ(session.current_prompt()->message, "Enter group name");
  type("Windows");
  EXPECT_EQ(last_line(), "No group named \"Windows\".");
  type("g");
  session.handle_input(input::Point{{1, 1}});
  EXPECT_EQ(last_line(), "Invalid group name.");
  type("  doors ");
  EXPECT_EQ(selected(), (std::vector<Handle>{lines[2], lines[1]}));
}

TEST_F(SelectionPromptTest, SingleEndsThePromptAfterOnePick) {
  type("select");
  type("si");
  type("0.5,1");
  EXPECT_FALSE(session.active_command);
  EXPECT_EQ(selected(), std::vector<Handle>{lines[0]});
}

TEST_F(SelectionPromptTest, PreviousLastAndAll) {
  type("select");
  type("l");
  EXPECT_EQ(selected(), std::vector<Handle>{lines[2]});
  type("");
  EXPECT_EQ(session.active()->previous_selection, std::vector<Handle>{lines[2]});
  session.set_selection({});
  type("select");
  type("all");
  type("r");
  type("p");
  type("");
  EXPECT_EQ(selected(), (std::vector<Handle>{lines[0], lines[1]}));
}

TEST_F(SelectionPromptTest, PickedGroupMembersBringTheirGroup) {
  session.active()->drawing_mut().groups.push_back(doc::Group{"Pair", "", {lines[0], lines[2]}});
  type("select");
  type("0.5,1");
  EXPECT_EQ(selected(), (std::vector<Handle>{lines[0], lines[2]}));
  type("");
  session.drafting.pickstyle = 0;
  session.set_selection({});
  type("select");
  type("0.5,1");
  EXPECT_EQ(selected(), std::vector<Handle>{lines[0]});
}

TEST_F(SelectionPromptTest, PickApertureUsesAPickboxOfAtLeastOnePixel) {
  // 10 units over 800 pixels: one pixel is 0.0125 units, the aperture 0.01875.
  session.drafting.pickbox = 0.5;
  type("select");
  type("0.5,1.018");
  EXPECT_EQ(selected(), std::vector<Handle>{lines[0]});
}

TEST_F(SelectionPromptTest, SelectFormReportsUpperCaseHandles) {
  json window = call("select", {{"window", {{10, 10}, {-1, -1}}}});
  EXPECT_EQ(window, call("select", {{"window", {{-1, -1}, {10, 10}}}}));
  EXPECT_EQ(window["selected"], 3);
  EXPECT_EQ(window["handles"][0], lines[0].to_hex());
  auto one = session.run_api_command("select", {{"window", {{0, 0}}}});
  EXPECT_EQ(one.error().text(), "invalid parameters for `select`: window needs 2 corners");
  EXPECT_EQ(call("select", {{"clear", true}, {"handles", {"1"}}}),
            json::parse(R"({"selected": 0})"));
  EXPECT_EQ(call("select", {{"handles", {lines[1].to_hex()}}})["selected"], 1);
  json added = call("select", {{"add", true}, {"handles", {lines[0].to_hex(), lines[1].to_hex()}}});
  EXPECT_EQ(added["handles"], json::array({lines[1].to_hex(), lines[0].to_hex()}));
  EXPECT_EQ(call("select", json::object()), added);
  EXPECT_EQ(call("select", {{"at", {6.5, 1}}, {"aperture", 0.1}})["handles"],
            json::array({lines[2].to_hex()}));
  EXPECT_EQ(call("select", {{"at", {6.5, 5}}, {"aperture", "big"}})["selected"], 0);
  EXPECT_EQ(call("select", {{"fence", {{0.5, 0}, {0.5, 2}}}})["selected"], 1);
  EXPECT_EQ(call("select", {{"fence", {{0.5, 0}}}})["selected"], 0);
  EXPECT_EQ(call("select", {{"window", "x"}, {"handles", {lines[2].to_hex()}}})["selected"], 1);
  auto bad = session.run_api_command("select", {{"handles", "1"}});
  EXPECT_EQ(bad.error().text(), "`handles` must be an array of object handles, got \"1\"");
}

TEST_F(SelectionPromptTest, BadPointsFindNothingAndInfiniteBoxesScan) {
  const doc::Document& d = *session.active()->drawing;
  EXPECT_EQ(pick_entity_at_point(d, doc::SpaceRef::model(), {std::nan(""), 1}, 1), std::nullopt);
  geom::Extents everything;
  everything.min = {-HUGE_VAL, -HUGE_VAL};
  everything.max = {HUGE_VAL, HUGE_VAL};
  for (int i = 0; i < 300; ++i) add(doc::Point{{100.0 + i, 100, 0}});
  EXPECT_EQ(select_by_window(*session.active()->drawing, doc::SpaceRef::model(), everything, false)
                .size(),
            303u);
}

TEST_F(SelectionPromptTest, SelectAllLeavesOutLockedAndHiddenEntities) {
  doc::Document& d = session.active()->drawing_mut();
  d.layers.push_back(doc::Layer::make("Locked"));
  d.layers.back().locked = true;
  d.hidden.insert(lines[0]);
  d.model_space.find_mut(lines[1], [](doc::Entity& e) { e.props.layer = "locked"; });
  EXPECT_EQ(call("selectall", json::object()), json::parse(R"({"selected": 1})"));
  session.set_selection({});
  type("ai_selall");
  EXPECT_EQ(selected(), std::vector<Handle>{lines[2]});
  EXPECT_EQ(call("ai_deselect", json::object()), json::parse(R"({"selected": 0})"));
}

TEST_F(SelectionPromptTest, ClearErasesTheSelectionExceptLockedObjectsAsOneStep) {
  doc::Document& d = session.active()->drawing_mut();
  d.layers.push_back(doc::Layer::make("Locked"));
  d.layers.back().locked = true;
  d.model_space.find_mut(lines[2], [](doc::Entity& e) { e.props.layer = "Locked"; });
  session.set_selection(lines);
  EXPECT_EQ(call("erase.selection", json::object()), json::parse(R"({"erased": 2})"));
  EXPECT_TRUE(selected().empty());
  EXPECT_EQ(session.active()->drawing->model_space.count(), 1u);
  ASSERT_EQ(session.active()->undo.undo_list.size(), 1u);
  EXPECT_EQ(session.active()->undo.undo_list.back().name, "Clear");
  call("undo", json::object());
  EXPECT_EQ(session.active()->drawing->model_space.count(), 3u);
  // Selecting records nothing to undo.
  call("select", {{"handles", {lines[0].to_hex()}}});
  EXPECT_TRUE(session.active()->undo.undo_list.empty());
}

TEST_F(SelectionPromptTest, UndoControlNoneKeepsNoStepsAfterACommand) {
  call("undo", {{"mode", "control"}, {"control", "none"}});
  session.set_selection({lines[0]});
  call("erase.selection", json::object());
  EXPECT_TRUE(session.active()->undo.undo_list.empty());
  EXPECT_TRUE(session.active()->undo.redo_list.empty());
}

}  // namespace
}  // namespace tessary::engine
