#include <gtest/gtest.h>

#include <array>

#include <nlohmann/json.hpp>

#include "engine/select_first.hpp"

namespace tessary::engine {
namespace {

using doc::Handle;

// What the last test handler was called with.
nlohmann::json g_last_args;

std::expected<nlohmann::json, CommandError> handler_with_message(Session&,
                                                                 const nlohmann::json& args) {
  g_last_args = args;
  return nlohmann::json{{"message", "2 object(s) hidden"}, {"count", 2}};
}
std::expected<nlohmann::json, CommandError> handler_without_message(Session&,
                                                                    const nlohmann::json& args) {
  g_last_args = args;
  return nlohmann::json{{"message", 5}};
}
std::expected<nlohmann::json, CommandError> failing_handler(Session&, const nlohmann::json&) {
  return std::unexpected(CommandError::message("nothing to hide"));
}

struct SelectFirstFixture : ::testing::Test {
  Session session;
  SelectFirstFixture() { session.documents.emplace_back(); }
};

TEST_F(SelectFirstFixture, PromptsFollowTheSelectionStep) {
  auto layfrz = SelectFirstCommand::for_id("layfrz");
  ASSERT_TRUE(layfrz);
  EXPECT_EQ(layfrz->name(), "LAYFRZ");
  EXPECT_EQ(layfrz->begin(session).value(), Outcome::Continue);
  Prompt p = layfrz->prompt(session);
  EXPECT_EQ(p.display_text(), "Select an object on the layer to be frozen:");
  EXPECT_TRUE(p.accepts_point && p.accepts_selection);
  layfrz->input(session, input::Text{"r"});
  EXPECT_EQ(layfrz->prompt(session).message, "Remove objects");
  layfrz->input(session, input::Keyword{"a"});
  EXPECT_EQ(layfrz->prompt(session).message, "Select an object on the layer to be frozen");
  EXPECT_EQ(select_first_rows().size(), 25u);
  EXPECT_FALSE(SelectFirstCommand::for_id("line"));
}

TEST_F(SelectFirstFixture, WithPickfirstOffTheCommandAsksEvenWithASelection) {
  session.drafting.pickfirst = false;
  session.set_selection({Handle{1}, Handle{2}});
  auto cmd = SelectFirstCommand::for_id("hideobjects");
  EXPECT_EQ(cmd->begin(session).value(), Outcome::Continue);
  EXPECT_EQ(cmd->prompt(session).message, "Select objects");
  EXPECT_TRUE(cmd->selection().handles.empty());
}

TEST_F(SelectFirstFixture, WithPickfirstOnTheSelectionIsUsedAtOnce) {
  session.set_selection({Handle{1}, Handle{2}});
  auto cmd = SelectFirstCommand::for_id("hideobjects");
  // No family has put the hideobjects row in the catalogue yet.
  EXPECT_EQ(cmd->begin(session).error(), CommandError::unknown("hideobjects"));
  EXPECT_EQ(session.active()->previous_selection, (std::vector<Handle>{Handle{1}, Handle{2}}));
  EXPECT_EQ(session.selection(), (std::vector<Handle>{Handle{1}, Handle{2}}));
  EXPECT_TRUE(cmd->selection().finished);
}

TEST_F(SelectFirstFixture, SingleObjectCommandsActOnTheFirstPick) {
  auto cmd = SelectFirstCommand::for_id("layfrz");
  cmd->begin(session);
  EXPECT_EQ(cmd->input(session, input::Selection{}).value(), Outcome::Continue);
  auto acted = cmd->input(session, input::Selection{{Handle{9}}});
  EXPECT_EQ(acted.error(), CommandError::unknown("layfrz"));
  EXPECT_EQ(session.selection(),
            std::vector<Handle>{Handle{9}});  // a failed act keeps the highlight
}

TEST_F(SelectFirstFixture, EnterWithNothingSelectedEndsWithoutActing) {
  auto cmd = SelectFirstCommand::for_id("copyclip");
  cmd->begin(session);
  EXPECT_EQ(cmd->input(session, input::Enter{}).value(), Outcome::Done);
}

TEST_F(SelectFirstFixture, ActStepPassesHandlesAsUpperCaseHexAndPrintsTheMessage) {
  CommandSpec row;
  row.id = "hideobjects";
  row.api = &handler_with_message;
  EXPECT_EQ(run_on_selection(row, session, {Handle{255}, Handle{0x2A}}).value(), Outcome::Done);
  EXPECT_EQ(g_last_args.dump(), R"({"handles":["FF","2A"]})");
  EXPECT_EQ(session.history.back(), "2 object(s) hidden");
  const size_t lines = session.history.size();
  row.api = &handler_without_message;
  EXPECT_EQ(run_on_selection(row, session, {Handle{1}}).value(), Outcome::Done);
  EXPECT_EQ(session.history.size(), lines);
  row.api = &failing_handler;
  EXPECT_EQ(run_on_selection(row, session, {Handle{1}}).error(),
            CommandError::message("nothing to hide"));
  EXPECT_EQ(run_on_selection("no-such-row", session, {}).error(),
            CommandError::unknown("no-such-row"));
}

TEST(SelectFirstOwnTable, SessionOverItsOwnTableRunsTheRowItHolds) {
  const std::array<CommandSpec, 1> rows{{{.id = "hideobjects", .api = &handler_with_message}}};
  Session session(rows);
  session.documents.emplace_back();
  session.set_selection({Handle{3}});
  auto cmd = SelectFirstCommand::for_id("hideobjects");
  EXPECT_EQ(cmd->begin(session).value(), Outcome::Done);
  EXPECT_EQ(g_last_args.dump(), R"({"handles":["3"]})");
  EXPECT_EQ(session.history.back(), "2 object(s) hidden");
}

// A command that provides only its name, prompt and input.
struct Minimal : Command {
  std::string_view name() const override { return "MINIMAL"; }
  Prompt prompt(const Session&) const override { return Prompt{.message = "Go"}; }
  StepResult input(Session&, InputEvent) override { return Outcome::Done; }
};

TEST(CommandInterface, DefaultsStartWithContinueAndShowNoPreview) {
  Session s;
  Minimal m;
  EXPECT_EQ(m.begin(s).value(), Outcome::Continue);
  EXPECT_TRUE(m.preview(s, {1, 2}).empty());
  EXPECT_FALSE(m.overlay(s, {1, 2}).has_value());
  EXPECT_FALSE(m.edited_text().has_value());
  EXPECT_EQ(find_command_spec("HIDEOBJECTS"), nullptr);
}

}  // namespace
}  // namespace tessary::engine
