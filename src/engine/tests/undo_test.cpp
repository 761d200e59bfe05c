// Undo and redo through their JSON forms: counts, marks, groups, control
// modes, the undo status reply and the step limits.

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/cmd/edit/undo_commands.hpp"
#include "engine/internal_failure.hpp"
#include "engine/session.hpp"

namespace tessary::engine {
namespace {

using nlohmann::json;

class UndoFixture : public ::testing::Test {
 protected:
  void SetUp() override { session.new_drawing(false); }

  OpenDocument& doc() { return *session.active(); }
  UndoHistory& history() { return doc().undo; }

  // One recorded step named `name` that adds a line to model space.
  void edit(const std::string& name) {
    auto before = doc().drawing;
    auto added = doc().drawing_mut().add_entity(doc::SpaceRef::model(), doc::EntityProps{},
                                                doc::Line{{0, 0, 0}, {1, 1, 0}});
    if (!added) throw InternalFailure(added.error().message);
    session.set_selection({*added});
    doc().push_undo_step(UndoStep{name, {}, before});
  }
  uint64_t lines() { return doc().drawing->model_space.count(); }

  json call(std::string_view id, const json& args) {
    auto result = session.run_api_command(id, args);
    if (!result) throw InternalFailure(result.error().text());
    return *result;
  }
  std::string failure(std::string_view id, const json& args) {
    auto result = session.run_api_command(id, args);
    return result ? std::string("succeeded") : result.error().text();
  }

  Session session;
};

TEST_F(UndoFixture, CountArgumentIsAWholeNumberBetweenOneAndAThousand) {
  const std::vector<std::pair<json, uint64_t>> cases{
      {json::object(), 1},
      {{{"count", 0}}, 1},
      {{{"count", 3}}, 3},
      {{{"count", 5000}}, 1000},
      {{{"count", -2}}, 1},
      {{{"count", "3"}}, 1},
      {json::parse(R"({"count": 3.0})"), 1},
      {json::parse(R"({"count": 3e0})"), 1},
      {json(nullptr), 1},
      {json::array({3}), 1},
  };
  for (const auto& [args, expected] : cases) EXPECT_EQ(undo_count_arg(args), expected) << args;
}

TEST_F(UndoFixture, SwitchesReadBooleansIntegersAndYesNoTexts) {
  const std::vector<std::pair<json, std::optional<bool>>> cases{
      {true, true},
      {false, false},
      {2, true},
      {0, false},
      {-1, true},
      {2.5, std::nullopt},
      {" Yes ", true},
      {"off", false},
      {"N", false},
      {"maybe", std::nullopt},
      {nullptr, std::nullopt},
  };
  for (const auto& [value, expected] : cases)
    EXPECT_EQ(arg_switch(json{{"on", value}}, "on"), expected) << value;
  EXPECT_EQ(arg_switch(json::object(), "on"), std::nullopt);
  EXPECT_EQ(arg_switch(json::array(), "on"), std::nullopt);
}

TEST_F(UndoFixture, CountUndoesNewestFirstAndRedoGivesThemBack) {
  edit("Cut");
  edit("Paste");
  session.set_selection({doc::Handle{0x100}});
  json undone = call("undo", {{"count", 2}});
  EXPECT_EQ(undone["message"], "Paste, Cut");
  EXPECT_EQ(undone["undone"], json::array({"Paste", "Cut"}));
  EXPECT_EQ(lines(), 0u);
  EXPECT_TRUE(session.selection().empty());

  session.set_selection({doc::Handle{0x100}});
  json redone = call("redo", {{"count", 2}});
  EXPECT_EQ(redone["redone"], json::array({"Cut", "Paste"}));
  EXPECT_EQ(redone["message"], "Cut, Paste");
  EXPECT_EQ(lines(), 2u);
  EXPECT_TRUE(session.selection().empty());
  EXPECT_EQ(call("redo", json::object()),
            json::parse(R"({"redone": [], "message": "Nothing to redo"})"));
}

TEST_F(UndoFixture, NothingToUndoIsAnAnswerNotAFailure) {
  EXPECT_EQ(call("undo", json::object()),
            json::parse(R"({"message": "Everything has been undone"})"));
  EXPECT_EQ(call("u", {{"count", 9}}), json::parse(R"({"message": "Everything has been undone"})"));
  edit("Line");
  edit("Line");
  EXPECT_EQ(call("u", {{"count", 9}})["undone"].size(), 1u);
}

TEST_F(UndoFixture, UndoAndRedoRecordNoStepsOfTheirOwn) {
  edit("Line");
  call("undo", json::object());
  EXPECT_TRUE(history().undo_list.empty());
  EXPECT_EQ(history().redo_list.size(), 1u);
  call("redo", json::object());
  EXPECT_EQ(history().undo_list.size(), 1u);
  EXPECT_TRUE(history().redo_list.empty());
}

TEST_F(UndoFixture, ModesAreTrimmedAndCaseBlindAndOthersAreRefused) {
  EXPECT_EQ(call("undo", {{"mode", " GROUP "}})["message"], "Group begun");
  EXPECT_EQ(failure("undo", {{"mode", "x"}}),
            "invalid parameters for `undo`: mode: count, mark, back, begin, end, auto or control");
  EXPECT_EQ(failure("undo", {{"mode", 3}}),
            "invalid parameters for `undo`: mode: count, mark, back, begin, end, auto or control");
  EXPECT_EQ(failure("undo", {{"mode", "control"}, {"control", "some"}}),
            "invalid parameters for `undo`: control: all, none, one, combine or layer");
}

TEST_F(UndoFixture, AGroupIsUndoneAsOneStepNamedGroup) {
  call("undo", {{"mode", "begin"}});
  edit("Line");
  edit("Circle");
  edit("Move");
  EXPECT_EQ(call("undo", {{"mode", "end"}})["message"], "Group ended");
  EXPECT_EQ(call("undo", {{"mode", "end"}})["message"], "No group to end");
  json undone = call("undo", json::object());
  EXPECT_EQ(undone["undone"], json::array({"Group"}));
  EXPECT_EQ(lines(), 0u);
}

TEST_F(UndoFixture, BeginWhileAGroupIsOpenEndsItFirst) {
  call("undo", {{"mode", "begin"}});
  edit("Line");
  edit("Line");
  EXPECT_EQ(call("undo", {{"mode", "begin"}})["message"], "Group ended; new group begun");
  ASSERT_EQ(history().undo_list.size(), 1u);
  EXPECT_EQ(history().undo_list[0].name, "Group");
  // Count ends the open group before it undoes.
  edit("Arc");
  edit("Arc");
  EXPECT_EQ(call("undo", json::object())["undone"], json::array({"Group"}));
  EXPECT_FALSE(history().group_open);
}

TEST_F(UndoFixture, BackUndoesToTheNewestMarkAndConsumesIt) {
  edit("A");
  edit("B");
  edit("C");
  EXPECT_EQ(call("undo", {{"mode", "mark"}})["marks"], 1);
  edit("D");
  edit("E");
  json back = call("undo", {{"mode", "back"}});
  EXPECT_EQ(back["message"], "E, D");
  EXPECT_EQ(back["marks"], 0);
  EXPECT_EQ(lines(), 3u);
  json nothing = call("undo", {{"mode", "back"}, {"confirm", "no"}});
  EXPECT_EQ(nothing["message"], "Nothing undone");
  EXPECT_FALSE(nothing.contains("undone"));
  EXPECT_EQ(lines(), 3u);
  EXPECT_EQ(call("undo", {{"mode", "back"}})["undone"], json::array({"C", "B", "A"}));
}

TEST_F(UndoFixture, BackAtTheMarkUndoesNothingAndKeepsTheOtherMark) {
  edit("A");
  call("undo", {{"mode", "mark"}});
  call("undo", {{"mode", "mark"}});
  json back = call("undo", {{"mode", "back"}});
  EXPECT_EQ(back["message"], "Back at the mark");
  EXPECT_EQ(back["undone"], json::array());
  EXPECT_EQ(history().marks.size(), 1u);
}

TEST_F(UndoFixture, ControlOneKeepsTheNewestStepAndRefusesMarks) {
  edit("A");
  edit("B");
  call("undo", json::object());
  json one = call("undo", {{"mode", "control"}, {"control", "one"}});
  EXPECT_EQ(one["message"], "UNDO Control One: only the last step can be undone");
  EXPECT_EQ(one["undoctl"], 55);
  EXPECT_TRUE(history().redo_list.empty());
  ASSERT_EQ(history().undo_list.size(), 1u);
  EXPECT_EQ(failure("undo", {{"mode", "mark"}}), "UNDO Mark needs UNDO Control All.");
  EXPECT_EQ(call("undo", json::object())["undone"], json::array({"A"}));
}

TEST_F(UndoFixture, ControlNoneTurnsUndoOffUntilControlAll) {
  EXPECT_EQ(call("undo", {{"mode", "control"}, {"control", "all"}})["undoctl"], 53);
  EXPECT_EQ(call("undo", {{"mode", "control"}, {"control", "none"}})["undoctl"], 52);
  edit("A");
  EXPECT_TRUE(history().undo_list.empty());
  EXPECT_TRUE(history().redo_list.empty());
  EXPECT_EQ(failure("u", json::object()),
            "Undo is turned off (UNDO Control None); UNDO Control All turns it on.");
  EXPECT_EQ(call("undo", {{"mode", "control"}})["message"], "UNDO Control All");
  EXPECT_EQ(call("undo", {{"mode", "begin"}})["undoctl"], 61);
}

TEST_F(UndoFixture, AutoNeedsAReadableSwitch) {
  json on = call("undo", {{"mode", "auto"}, {"on", "Yes"}});
  EXPECT_EQ(on["message"], "UNDO Auto on");
  EXPECT_EQ(failure("undo", {{"mode", "auto"}}),
            "invalid parameters for `undo`: `on` (true/false) is required for mode auto");
  EXPECT_EQ(failure("undo", {{"mode", "auto"}, {"on", 2.5}}),
            "invalid parameters for `undo`: `on` (true/false) is required for mode auto");
  EXPECT_EQ(call("undo", {{"mode", "auto"}, {"on", false}})["undoctl"], 49);
}

TEST_F(UndoFixture, CombineAndLayerSwitchesShowInTheControlValue) {
  EXPECT_EQ(call("undo", {{"mode", "control"}, {"control", "combine"}, {"on", false}})["undoctl"],
            37);
  EXPECT_EQ(call("undo", {{"mode", "control"}, {"control", "layer"}, {"on", "off"}})["undoctl"], 5);
  EXPECT_EQ(call("undo", {{"mode", "control"}, {"control", "layer"}})["undoctl"], 37);
}

TEST_F(UndoFixture, TheOldestStepsGoBeyondTwoThousandAndMarksFollow) {
  for (int i = 0; i < 10; ++i) edit("S");
  doc().set_undo_mark();
  doc().undo.begin_group();
  for (int i = 10; i < 2001; ++i) edit("S");
  EXPECT_EQ(history().undo_list.size(), 2000u);
  EXPECT_EQ(history().marks, std::vector<uint64_t>{9});
  EXPECT_EQ(history().group_start, 9u);
  doc().end_undo_group();
  EXPECT_EQ(history().undo_list.size(), 10u);
  EXPECT_EQ(history().undo_list.back().name, "Group");
  for (int i = 10; i < 2001; ++i) edit("S");
  EXPECT_EQ(call("undo", {{"count", 1000}})["undone"].size(), 1000u);
}

TEST_F(UndoFixture, AThousandMarksAtMost) {
  for (int i = 0; i < 1001; ++i) doc().set_undo_mark();
  EXPECT_EQ(history().marks.size(), 1000u);
}

TEST_F(UndoFixture, MredoAllRedoesTheWholeListAndATextAllIsACount) {
  edit("A");
  edit("B");
  edit("C");
  call("undo", {{"count", 3}});
  EXPECT_EQ(call("mredo", {{"all", "true"}})["redone"], json::array({"A"}));
  EXPECT_EQ(call("mredo", {{"all", true}})["redone"], json::array({"B", "C"}));
}

TEST_F(UndoFixture, FormsWithoutADrawingAreRefused) {
  Session empty;
  EXPECT_EQ(empty.run_api_command("undo", json::object()).error().text(),
            "command `undo` is not available right now: no drawing open");
  EXPECT_EQ(undo_tool(empty, json::object()).error().text(), "no active document");
  EXPECT_EQ(mredo_tool(empty, {{"all", true}}).error().text(), "no active document");
  EXPECT_EQ(redo_tool(empty, json::object()).error().text(), "no active document");
  EXPECT_EQ(undo_status_result(empty, "x").error().text(), "no active document");
}

TEST_F(UndoFixture, UndoFollowsARenamedLayoutAndDropsAVanishedOne) {
  auto before = doc().drawing;
  {
    doc::Document& d = doc().drawing_mut();
    d.layouts.push_back(doc::DrawingLayout::make("Sheet", 1));
  }
  doc().push_undo_step(UndoStep{"Layout", {}, before});
  auto named = doc().drawing;
  doc().drawing_mut().layouts.back().name = "Plan";
  doc().push_undo_step(UndoStep{"Rename", {}, named});
  doc().current_layout = "Plan";
  call("undo", json::object());
  EXPECT_EQ(doc().current_layout, "Sheet");
  call("undo", json::object());
  EXPECT_EQ(doc().current_layout, std::nullopt);
}

}  // namespace
}  // namespace tessary::engine
