// The command runtime driven as a user drives it: typed words and lines,
// points, Enter and Escape, transparent commands, scripts and JSON calls,
// over a small table of commands made for these tests.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/catalogue.hpp"
#include "engine/internal_failure.hpp"
#include "engine/session.hpp"

namespace tessary::engine {
namespace {

doc::Handle add_line(Session& session, geom::Vec2 a, geom::Vec2 b) {
  auto drawing = session.current_drawing_mut();
  if (!drawing) throw InternalFailure("no drawing");
  auto handle = drawing->get().add_entity(doc::SpaceRef::model(), doc::EntityProps{},
                                          doc::Line{{a.x, a.y, 0}, {b.x, b.y, 0}});
  if (!handle) throw InternalFailure(handle.error().message);
  return *handle;
}

// LINE: points chain segments until Enter; "Undo" steps back.
class LineCommand : public Command {
 public:
  std::string_view name() const override { return "LINE"; }
  Prompt prompt(const Session&) const override {
    Prompt p{.message = last_ ? "Specify next point" : "Specify first point"};
    p.accepts_point = true;
    p.base_point = last_;
    if (last_) p = std::move(p).with_keywords({"Undo"});
    return p;
  }
  StepResult input(Session& session, InputEvent event) override {
    if (auto* point = std::get_if<input::Point>(&event)) {
      if (last_) add_line(session, *last_, point->point);
      last_ = point->point;
      return Outcome::Continue;
    }
    if (std::holds_alternative<input::Keyword>(event)) {
      ++undos;
      return Outcome::Continue;
    }
    if (std::holds_alternative<input::Enter>(event)) return Outcome::Done;
    return std::unexpected(CommandError::message("Invalid point."));
  }
  static inline int undos = 0;

 private:
  std::optional<geom::Vec2> last_;
};

// ZOOM and PAN: wait for one text, then end.
class WaitCommand : public Command {
 public:
  explicit WaitCommand(std::string_view name) : name_(name) {}
  std::string_view name() const override { return name_; }
  Prompt prompt(const Session&) const override {
    return Prompt{.message = "Specify corner", .accepts_point = true};
  }
  StepResult input(Session&, InputEvent) override { return Outcome::Done; }

 private:
  std::string_view name_;
};

// MARK: a transparent command that edits the drawing (as 'SETVAR can):
// each point draws a short line, Enter ends it.
class MarkCommand : public Command {
 public:
  std::string_view name() const override { return "MARK"; }
  Prompt prompt(const Session&) const override {
    return Prompt{.message = "Specify mark", .accepts_point = true};
  }
  StepResult input(Session& session, InputEvent event) override {
    if (auto* point = std::get_if<input::Point>(&event)) {
      add_line(session, point->point, point->point + geom::Vec2{1, 1});
      return Outcome::Continue;
    }
    return Outcome::Done;
  }
};

// BOOM: edits the drawing, then fails inside.
class BoomCommand : public Command {
 public:
  std::string_view name() const override { return "BOOM"; }
  Prompt prompt(const Session&) const override {
    return Prompt{.message = "Go", .accepts_point = true};
  }
  StepResult input(Session& session, InputEvent) override {
    add_line(session, {0, 0}, {1, 1});
    throw InternalFailure("kaboom");
  }
};

std::expected<nlohmann::json, CommandError> no_api(Session&, const nlohmann::json&) {
  return nullptr;
}

int ortho_calls = 0;
std::expected<nlohmann::json, CommandError> ortho_api(Session&, const nlohmann::json&) {
  ++ortho_calls;
  return nlohmann::json{{"message", "<Ortho on>"}};
}

// "add": {x1,y1,x2,y2, fail?, panic?}: draws a line, then optionally fails.
std::expected<nlohmann::json, CommandError> add_api(Session& session, const nlohmann::json& args) {
  if (!args.is_object() || !args.contains("x2"))
    return std::unexpected(CommandError::invalid_params("add", "`x2` is required"));
  auto handle = add_line(session, {args.value("x1", 0.0), args.value("y1", 0.0)},
                         {args.value("x2", 0.0), args.value("y2", 0.0)});
  session.set_selection({handle});
  if (args.value("panic", false)) throw InternalFailure("handler broke");
  if (args.value("fail", false))
    return std::unexpected(CommandError::message("gave up after drawing"));
  return nlohmann::json{{"handle", handle.to_hex()}};
}

// "echo": answers with its arguments as they arrived.
std::expected<nlohmann::json, CommandError> echo_api(Session&, const nlohmann::json& args) {
  return args;
}

constexpr std::array<std::string_view, 1> kLineAliases{"l"};
constexpr std::array<std::string_view, 1> kZoomAliases{"z"};

const std::array<CommandSpec, 9> kRows{{
    {.id = "u", .title = "Undo", .available = requires_document, .api = no_api},
    {.id = "line",
     .title = "Line",
     .aliases = kLineAliases,
     .constructor = [](Session&) -> std::expected<std::unique_ptr<Command>, CommandError> {
       return std::make_unique<LineCommand>();
     },
     .available = requires_document,
     .api = no_api,
     .edits_drawing = true},
    {.id = "zoom",
     .title = "Zoom",
     .aliases = kZoomAliases,
     .constructor = [](Session&) -> std::expected<std::unique_ptr<Command>, CommandError> {
       return std::make_unique<WaitCommand>("ZOOM");
     },
     .available = requires_document,
     .api = no_api,
     .transparent = true},
    {.id = "pan",
     .title = "Pan",
     .constructor = [](Session&) -> std::expected<std::unique_ptr<Command>, CommandError> {
       return std::make_unique<WaitCommand>("PAN");
     },
     .available = requires_document,
     .api = no_api,
     .transparent = true},
    {.id = "ortho",
     .title = "Ortho Mode",
     .available = always_available,
     .api = ortho_api,
     .transparent = true},
    {.id = "boom",
     .title = "Boom",
     .constructor = [](Session&) -> std::expected<std::unique_ptr<Command>, CommandError> {
       return std::make_unique<BoomCommand>();
     },
     .available = requires_document,
     .api = no_api,
     .edits_drawing = true},
    {.id = "add",
     .title = "Add Line",
     .available = requires_document,
     .api = add_api,
     .edits_drawing = true},
    {.id = "mark",
     .title = "Mark",
     .constructor = [](Session&) -> std::expected<std::unique_ptr<Command>, CommandError> {
       return std::make_unique<MarkCommand>();
     },
     .available = requires_document,
     .api = no_api,
     .edits_drawing = true,
     .transparent = true},
    {.id = "echo", .title = "Echo", .available = always_available, .api = echo_api},
}};

class Runtime : public ::testing::Test {
 protected:
  Runtime() : session(kRows) {
    session.documents.push_back(
        OpenDocument::create(std::make_shared<doc::Document>(), "Drawing1"));
    ortho_calls = 0;
    LineCommand::undos = 0;
  }
  const OpenDocument& doc() const { return session.documents.front(); }
  uint64_t entity_count() const { return doc().drawing->model_space.count(); }
  bool printed(std::string_view line) const {
    return std::find(session.history.begin(), session.history.end(), line) != session.history.end();
  }
  std::string running() const { return session.active_command ? session.active_command->id : ""; }
  Session session;
};

TEST_F(Runtime, TypedWordStartsItsCommandWhateverTheCase) {
  for (std::string_view typed : {"LINE", "line", "  line  ", "_LINE", ".line", "l"}) {
    ASSERT_TRUE(session.start_command(typed)) << typed;
    EXPECT_EQ(running(), "line") << typed;
    EXPECT_EQ(session.history.back(), "Command: LINE");
  }
}

TEST_F(Runtime, UnknownWordsAreRefusedWithTheWordAsTyped) {
  struct Case {
    std::string_view typed;
    std::string_view text;
  } cases[] = {
      {"frob", "unknown command `frob`"},
      {"-frob", "unknown command `-frob`"},
      {"'frob", "unknown command `frob`"},
      {"_", "unknown command `_`"},
  };
  for (const auto& c : cases) {
    auto result = session.start_command(c.typed);
    ASSERT_FALSE(result) << c.typed;
    EXPECT_EQ(result.error().text(), c.text);
  }
  EXPECT_EQ(running(), "");
}

TEST_F(Runtime, EscapeCancelsTheRunningCommand) {
  ASSERT_TRUE(session.submit_typed_line("line 0,0"));
  session.cancel();
  EXPECT_EQ(session.history.back(), "*Cancel*");
  EXPECT_EQ(running(), "");
  // Escape with nothing running clears the selection instead.
  session.set_selection({doc::Handle{300}});
  session.cancel();
  EXPECT_TRUE(session.selection().empty());
}

TEST_F(Runtime, TypedLineGivesPointsAndTheFinalBlankIsEnter) {
  ASSERT_TRUE(session.submit_typed_line("line 0,0 10,0 @0,5 "));
  EXPECT_EQ(running(), "");
  EXPECT_EQ(entity_count(), 2u);
  ASSERT_EQ(doc().undo.undo_list.size(), 1u);
  EXPECT_EQ(doc().undo.undo_list.back().name, "Line");
  EXPECT_EQ(doc().undo.undo_list.back().drawing->model_space.count(), 0u);
  // Enter at the idle prompt repeats LINE.
  ASSERT_TRUE(session.submit_typed_line(""));
  EXPECT_EQ(running(), "line");
  EXPECT_EQ(session.history.back(), "Command: LINE");
}

TEST_F(Runtime, RefusedInputIsPrintedAndTheCommandStays) {
  ASSERT_TRUE(session.start_command("line"));
  ASSERT_TRUE(session.handle_input(input::Text{"hello"}));
  EXPECT_EQ(session.history.back(), "Invalid point.");
  EXPECT_EQ(running(), "line");
}

TEST_F(Runtime, InternalFailureRestoresTheDrawingAndEndsTheCommand) {
  auto before = doc().drawing;
  ASSERT_TRUE(session.start_command("boom"));
  auto result = session.handle_input(input::Point{{1, 2}});
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().text(),
            "internal error in `boom` (the drawing was kept as it was): kaboom");
  EXPECT_EQ(session.history.back(), "Internal error in boom: kaboom");
  EXPECT_EQ(doc().drawing, before);
  EXPECT_EQ(entity_count(), 0u);
  EXPECT_EQ(running(), "");
  EXPECT_TRUE(doc().undo.undo_list.empty());
}

TEST_F(Runtime, TransparentCommandsRunOnTopAndResume) {
  ASSERT_TRUE(session.start_command("line"));
  ASSERT_TRUE(session.start_command("'zoom"));
  EXPECT_EQ(session.history.back(), ">>ZOOM");
  EXPECT_EQ(running(), "zoom");
  ASSERT_TRUE(session.suspended_command);
  EXPECT_EQ(session.suspended_command->id, "line");

  ASSERT_TRUE(session.start_command("'pan"));
  EXPECT_EQ(session.history.back(), "A transparent command is already in progress.");
  EXPECT_EQ(running(), "zoom");

  ASSERT_TRUE(session.handle_input(input::Point{{0, 0}}));
  EXPECT_EQ(session.history.back(), "Resuming LINE command.");
  EXPECT_EQ(running(), "line");
  EXPECT_FALSE(session.suspended_command);

  ASSERT_TRUE(session.start_command("'ortho"));
  EXPECT_TRUE(printed(">>Ortho Mode"));
  EXPECT_EQ(ortho_calls, 1);
  EXPECT_EQ(running(), "line");
  EXPECT_FALSE(session.suspended_command);
}

TEST_F(Runtime, EscapeDuringTransparentCommandEndsBothWithOneCancel) {
  ASSERT_TRUE(session.start_command("line"));
  ASSERT_TRUE(session.start_command("'zoom"));
  const size_t before = session.history.size();
  session.cancel();
  EXPECT_EQ(running(), "");
  EXPECT_FALSE(session.suspended_command);
  const auto cancels = std::count(session.history.begin() + static_cast<std::ptrdiff_t>(before),
                                  session.history.end(), "*Cancel*");
  EXPECT_EQ(cancels, 1);
}

TEST_F(Runtime, EscapeAfterAnEditingTransparentCommandLeavesOneUndoStep) {
  ASSERT_TRUE(session.submit_typed_line("line 0,0 10,0"));
  ASSERT_TRUE(session.start_command("'mark"));
  ASSERT_TRUE(session.handle_input(input::Point{{5, 5}}));
  EXPECT_EQ(entity_count(), 2u);
  session.cancel();
  EXPECT_EQ(running(), "");
  // The mark joins the step of the command it interrupted: one U takes
  // both away, as Escape ended both.
  ASSERT_EQ(doc().undo.undo_list.size(), 1u);
  EXPECT_EQ(doc().undo.undo_list.back().name, "Line");
  EXPECT_EQ(doc().undo.undo_list.back().drawing->model_space.count(), 0u);
}

TEST_F(Runtime, ApostropheWithoutRunningCommandStartsNormally) {
  ASSERT_TRUE(session.start_command("'zoom"));
  EXPECT_EQ(session.history.back(), "Command: ZOOM");
  EXPECT_FALSE(session.suspended_command);
}

TEST_F(Runtime, UWithUndoKeywordStepsBackInsideTheCommand) {
  ASSERT_TRUE(session.submit_typed_line("line 0,0"));
  ASSERT_TRUE(session.start_command("U"));
  EXPECT_EQ(LineCommand::undos, 1);
  EXPECT_EQ(running(), "line");
  EXPECT_TRUE(printed("Command: U"));
  // Typed while LINE runs, the word is the prompt's keyword.
  ASSERT_TRUE(session.submit_typed_line("u"));
  EXPECT_EQ(LineCommand::undos, 2);
  // Without an Undo keyword in the prompt, U ends LINE and runs itself.
  ASSERT_TRUE(session.submit_typed_line(""));
  ASSERT_TRUE(session.start_command("line"));
  ASSERT_TRUE(session.start_command("u"));
  EXPECT_EQ(running(), "");
  EXPECT_EQ(session.history.back(), "Command: U");
}

TEST_F(Runtime, ScriptPlaysItsLinesAsTypedInput) {
  ASSERT_TRUE(session.run_script("LINE\r\n0,0\n10,0   \n\n  ; done\n"));
  EXPECT_EQ(entity_count(), 1u);
  EXPECT_EQ(running(), "");
  EXPECT_FALSE(session.script_running);
}

TEST_F(Runtime, FailingScriptLineStopsTheScript) {
  auto result = session.run_script("line\n0,0\n\nfrob\nline\n");
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().text(), "unknown command `frob`");
  EXPECT_EQ(running(), "");
  EXPECT_FALSE(session.script_running);
}

TEST_F(Runtime, NestedScriptIsRefused) {
  session.script_running = true;
  auto result = session.run_script("line");
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().text(),
            "invalid parameters for `script`: a script is already running; nested scripts are not "
            "supported");
}

TEST_F(Runtime, JsonCallIsOneUndoableStep) {
  auto result = session.run_api_command("ADD", {{"x2", 5}});
  ASSERT_TRUE(result) << result.error().text();
  EXPECT_EQ(entity_count(), 1u);
  ASSERT_EQ(doc().undo.undo_list.size(), 1u);
  EXPECT_EQ(doc().undo.undo_list.back().name, "Add Line");
  EXPECT_TRUE(doc().undo.undo_list.back().selection.empty());
  EXPECT_EQ(doc().change_count, 2u);
  EXPECT_EQ(running(), "");
}

TEST_F(Runtime, JsonCallWithInvalidParametersChangesNothing) {
  auto before = doc().drawing;
  auto result = session.run_api_command("add", {{"x1", 5}});
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().text(), "invalid parameters for `add`: `x2` is required");
  EXPECT_EQ(doc().drawing, before);
  EXPECT_TRUE(doc().undo.undo_list.empty());
  EXPECT_EQ(doc().change_count, 1u);
}

TEST_F(Runtime, FailedJsonCallKeepsItsEditsAsOneUndoStep) {
  auto result = session.run_api_command("add", {{"x2", 5}, {"fail", true}});
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().text(), "gave up after drawing");
  EXPECT_EQ(entity_count(), 1u);
  EXPECT_EQ(doc().undo.undo_list.size(), 1u);
}

TEST_F(Runtime, PanickingJsonCallRestoresDrawingAndSelection) {
  session.set_selection({doc::Handle{7}});
  auto before = doc().drawing;
  auto result = session.run_api_command("Add", {{"x2", 5}, {"panic", true}});
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().text(),
            "internal error in `Add` (the drawing was kept as it was): handler broke");
  EXPECT_EQ(doc().drawing, before);
  EXPECT_EQ(session.selection(), std::vector<doc::Handle>{doc::Handle{7}});
  EXPECT_TRUE(doc().undo.undo_list.empty());
}

TEST_F(Runtime, JsonCallLineRunsFromTheCommandLine) {
  ASSERT_TRUE(session.submit_typed_line("add {\"x2\": 3}"));
  EXPECT_EQ(entity_count(), 1u);
  auto bad = session.submit_typed_line("add {\"x2\": }");
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().kind(), CommandError::Kind::InvalidParams);
  EXPECT_EQ(bad.error().subject(), "add");
}

TEST_F(Runtime, JsonCallLineReadsAndAnswersInTheSystemsOwnJsonForms) {
  ASSERT_TRUE(session.submit_typed_line(R"(echo {"small": 0.000001, "big": 1e17, "n": [1, 2.5]})"));
  EXPECT_EQ(session.history.back(), R"({"big":1e+17,"n":[1,2.5],"small":1e-6})");

  struct Case {
    std::string line;
    std::string text;
  } cases[] = {
      {R"(echo {"x": )",
       "invalid parameters for `echo`: EOF while parsing a value at line 1 column 6"},
      {R"(echo {"x": 1, "x": 2})",
       "invalid parameters for `echo`: duplicate field `x` at line 1 column 13"},
      {R"(echo {"x": )" + std::string(200, '[') + std::string(200, ']') + "}",
       "invalid parameters for `echo`: recursion limit exceeded at line 1 column 134"},
  };
  for (const auto& c : cases) {
    const size_t lines = session.history.size();
    auto result = session.submit_typed_line(c.line);
    ASSERT_FALSE(result) << c.line;
    EXPECT_EQ(result.error().text(), c.text);
    EXPECT_EQ(session.history.size(), lines);
  }
}

TEST_F(Runtime, InteractiveCommandNeedsADrawing) {
  Session empty(kRows);
  auto result = empty.start_command("line");
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().text(), "command `line` is not available right now: no drawing open");
  auto call = empty.run_api_command("nothing", nullptr);
  ASSERT_FALSE(call);
  EXPECT_EQ(call.error().text(), "unknown command `nothing`");
}

TEST(SessionHistory, KeepsItsBounds) {
  Session session;
  for (int i = 1; i <= 5000; ++i) session.print(std::to_string(i));
  EXPECT_EQ(session.history.size(), 5000u);
  session.print("5001");
  ASSERT_EQ(session.history.size(), 4001u);
  EXPECT_EQ(session.history.front(), "1001");
  EXPECT_EQ(session.history.back(), "5001");
}

TEST(OpenDocuments, EditingAnOpenedDrawingLeavesTheSavedOneAlone) {
  Session session;
  session.documents.push_back(
      OpenDocument::create(std::make_shared<doc::Document>(), "a.dxf", "a.dxf"));
  const auto saved = session.documents.front().saved_drawing;
  EXPECT_FALSE(session.documents.front().is_modified());
  add_line(session, {0, 0}, {1, 0});
  EXPECT_TRUE(session.documents.front().is_modified());
  EXPECT_EQ(saved->model_space.count(), 0u);
  EXPECT_GT(OpenDocument::create(nullptr, "b").id, session.documents.front().id);
}

TEST(Catalogue, HoldsTheRowsOfTheFamiliesBuiltSoFar) {
  struct Row {
    std::string_view id, title;
    std::vector<std::string_view> aliases;
  } expected[] = {
      {"attach", "Attach", {}},
      {"share", "Share", {}},
      {"3dorbit", "Orbit", {"3do", "orbit"}},
  };
  for (const Row& want : expected) {
    const CommandSpec* row = find_command_spec(want.id);
    ASSERT_NE(row, nullptr) << want.id;
    EXPECT_EQ(row->title, want.title);
    EXPECT_EQ(std::vector<std::string_view>(row->aliases.begin(), row->aliases.end()),
              want.aliases);
    EXPECT_EQ(row->usage, "not available yet");
    EXPECT_FALSE(row->constructor);
    EXPECT_FALSE(row->edits_drawing);
    EXPECT_FALSE(row->transparent);
    EXPECT_FALSE(row->shortcut);
    EXPECT_TRUE(row->menu.empty());
  }
  const CommandSpec* lisp = find_command_spec("lisp");
  ASSERT_NE(lisp, nullptr);
  EXPECT_EQ(lisp->title, "Evaluate LISP");
  EXPECT_FALSE(lisp->constructor);
  EXPECT_FALSE(lisp->edits_drawing);
  EXPECT_EQ(find_command_spec("3DORBIT")->id, "3dorbit");
  const CommandSpec* appload = find_command_spec("appload");
  ASSERT_NE(appload, nullptr);
  EXPECT_EQ(appload->title, "Load Application...");
  EXPECT_TRUE(appload->constructor);
  EXPECT_EQ(resolve_command_name("AP"), "appload");
  EXPECT_EQ(find_command_spec("orbit"), nullptr);
  EXPECT_EQ(resolve_command_name("ORBIT"), "3dorbit");
  EXPECT_EQ(resolve_command_name("Frob"), "frob");
  EXPECT_EQ(resolve_command_name(""), "");
}

TEST(Catalogue, NotYetAvailableRowsAnswerWhy) {
  Session session;
  auto refused = session.run_api_command("attach", nlohmann::json::object());
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().text(), "command `attach` is not available right now: no drawing open");
  auto described = describe_command(*find_command_spec("share"), session);
  EXPECT_FALSE(described.enabled);
  EXPECT_EQ(described.disabled_reason, "no drawing open");

  session.documents.push_back(OpenDocument::create(std::make_shared<doc::Document>(), "Drawing1"));
  auto orbit = session.run_api_command("3dorbit", nullptr);
  ASSERT_FALSE(orbit);
  EXPECT_EQ(orbit.error().text(),
            "3DORBIT is not available yet: Tessary draws in 2D (plan view) only");
  ASSERT_TRUE(
      session.start_command("3do").error().text().starts_with("3DORBIT is not available yet"));
  EXPECT_EQ(session.history.back(), "Command: 3DORBIT");
}

TEST(GuardedCommands, FailedPromptTurnsNextInputIntoInternalError) {
  struct BadPrompt : Command {
    std::string_view name() const override { return "BAD"; }
    Prompt prompt(const Session&) const override { throw InternalFailure("prompt broke"); }
    StepResult input(Session&, InputEvent) override { return Outcome::Continue; }
  };
  Session session;
  GuardedCommand guarded(std::make_unique<BadPrompt>());
  EXPECT_EQ(guarded.prompt(session).message, "Internal error; press Enter to end the command");
  EXPECT_EQ(guarded.prompt(session).message, "Internal error; press Enter to end the command");
  auto result = guarded.input(session, input::Enter{});
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().text(),
            "internal error in `bad` (the drawing was kept as it was): panic in prompt");
}

TEST(InternalFailures, PayloadMessage) {
  EXPECT_EQ(failure_payload_message(std::make_exception_ptr(InternalFailure("owned text"))),
            "owned text");
  EXPECT_EQ(failure_payload_message(std::make_exception_ptr(42)), "panic");
}

}  // namespace
}  // namespace tessary::engine
