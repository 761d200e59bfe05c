// LISP in the session as a user meets it: expressions typed on the command
// line, input requests answered by typing, Escape, *ERROR*, C: commands,
// undo steps of routines and the lisp JSON form. The interpreter's own
// builtins are not part of the session, so the tests bind a few of their own.

#include <array>
#include <memory>
#include <numbers>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/catalogue.hpp"
#include "engine/internal_failure.hpp"
#include "engine/lisp/print.hpp"
#include "engine/lisp/reader.hpp"
#include "engine/lisp_api.hpp"
#include "engine/session.hpp"

namespace tessary::engine {
namespace {

using lisp::LispInputRequest;
using lisp::LispValue;

// ---- builtins bound for the tests ------------------------------------------

std::expected<LispValue, lisp::LispError> plus(std::span<const LispValue> args) {
  int32_t sum = 0;
  for (const auto& a : args) {
    if (a.kind() != lisp::LispKind::Int)
      return std::unexpected(lisp::LispError::bad_argument_type("numberp", a));
    sum += a.as_int();
  }
  return LispValue::integer(sum);
}
std::expected<LispValue, lisp::LispError> car(std::span<const LispValue> args) {
  if (args.size() != 1 || !args[0].is_list())
    return std::unexpected(lisp::LispError::bad_argument_type("consp", args[0]));
  return args[0].car();
}
std::expected<LispValue, lisp::LispError> list(std::span<const LispValue> args) {
  return lisp::list_from_values(args);
}

lisp::BuiltinOutcome ask(LispInputRequest request, std::vector<LispValue>& args) {
  for (const auto& a : args)
    if (a.kind() == lisp::LispKind::Str) request.prompt = a.text();
  return lisp::outcome::AskInput{{lisp::LispInteraction::Kind::Input, "GET", {}, request}};
}
lisp::BuiltinOutcome getpoint(lisp::LispContext&, std::vector<LispValue> args) {
  return ask({}, args);
}
lisp::BuiltinOutcome getint(lisp::LispContext&, std::vector<LispValue> args) {
  return ask({.kind = LispInputRequest::Kind::Integer}, args);
}
lisp::BuiltinOutcome addline(lisp::LispContext& ctx, std::vector<LispValue>) {
  auto drawing = ctx.session->current_drawing_mut();
  (void)drawing->get().add_entity(doc::SpaceRef::model(), doc::EntityProps{},
                                  doc::Line{{0, 0, 0}, {1, 0, 0}});
  return lisp::outcome::Value{LispValue::symbol("T")};
}
// (command): starts PICK and waits for it.
lisp::BuiltinOutcome command(lisp::LispContext& ctx, std::vector<LispValue>) {
  (void)ctx.session->start_command("pick");
  lisp::outcome::Interact out;
  out.interaction = lisp::LispInteraction{lisp::LispInteraction::Kind::Command, "COMMAND", {}};
  out.continuation.emplace<lisp::RegReturn>(LispValue::symbol("COMMANDED"));
  return out;
}
lisp::BuiltinOutcome broken(lisp::LispContext& ctx, std::vector<LispValue> args) {
  addline(ctx, args);
  throw InternalFailure("builtin broke");
}

const lisp::LispBuiltin kBuiltins[] = {
    {lisp::kKindPure, &plus, nullptr, "+"},
    {lisp::kKindPure, &car, nullptr, "CAR"},
    {lisp::kKindPure, &list, nullptr, "LIST"},
    {lisp::kKindSession, nullptr, &getpoint, "GETPOINT"},
    {lisp::kKindSession, nullptr, &getint, "GETINT"},
    {lisp::kKindSession, nullptr, &addline, "ADDLINE"},
    {lisp::kKindSession, nullptr, &command, "COMMAND"},
    {lisp::kKindSession, nullptr, &broken, "BROKEN"},
};

// ---- a command that records what it is given --------------------------------

std::vector<InputEvent> received;

class PickCommand : public Command {
 public:
  std::string_view name() const override { return "PICK"; }
  Prompt prompt(const Session&) const override {
    return Prompt{.message = "Specify point", .accepts_point = true};
  }
  StepResult input(Session&, InputEvent event) override {
    received.push_back(event);
    return std::holds_alternative<input::Enter>(event) ? Outcome::Done : Outcome::Continue;
  }
};

std::expected<nlohmann::json, CommandError> no_api(Session&, const nlohmann::json&) {
  return nullptr;
}

const std::array<CommandSpec, 2> kRows{{
    {.id = "pick",
     .title = "Pick",
     .constructor = [](Session&) -> std::expected<std::unique_ptr<Command>, CommandError> {
       return std::make_unique<PickCommand>();
     },
     .available = requires_document,
     .api = no_api,
     .edits_drawing = true},
    {.id = "lisp",
     .title = "Evaluate LISP",
     .usage = kLispUsage,
     .available = requires_document,
     .api = lisp_api},
}};

class Lisp : public ::testing::Test {
 protected:
  Lisp() : session(kRows) {
    open_drawing();
    received.clear();
  }
  void open_drawing() {
    session.documents.push_back(OpenDocument::create(std::make_shared<doc::Document>(), "Drawing"));
    auto env = std::make_unique<lisp::Lisp>();
    for (const auto& row : kBuiltins) env->set_global(row.name, LispValue::subr(&row));
    session.lisp_environments[session.documents.back().id] = std::move(env);
  }
  std::string global(std::string_view name) {
    return lisp::prin1_text(session.lisp_environments[doc().id]->global_value(name));
  }
  const OpenDocument& doc() const { return session.documents.front(); }
  void type(std::string_view line) { ASSERT_TRUE(session.submit_typed_line(line)) << line; }
  Session session;
};

TEST_F(Lisp, TypedExpressionsEchoTheirValue) {
  struct Case {
    std::string_view line;
    std::optional<std::string_view> echo;
  } cases[] = {
      {"(+ 1 2)", "3"},
      {"(setq x \"a\\\"b\")", "\"a\\\"b\""},
      {"!x", "\"a\\\"b\""},
      {"(setq x nil)", std::nullopt},
      {"(+ 1 \"2\")", "; error: bad argument type: numberp: \"2\""},
      {"(+ 1 \"2)", "; error: malformed string on input"},
  };
  for (const auto& c : cases) {
    const size_t before = session.history.size();
    type(c.line);
    if (c.echo) {
      ASSERT_EQ(session.history.size(), before + 1) << c.line;
      EXPECT_EQ(session.history.back(), *c.echo) << c.line;
    } else {
      EXPECT_EQ(session.history.size(), before) << c.line;
    }
    EXPECT_FALSE(session.lisp_running);
  }
}

TEST_F(Lisp, ExpressionsAreKeptWholeAndValuesBecomeInput) {
  type("(setq s \"(\\\")\")(setq p (list 1 2)) pick !p (list 3 4)");
  EXPECT_EQ(global("S"), "\"(\\\")\"");
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0], InputEvent(input::Point{{1, 2}}));
  EXPECT_EQ(received[1], InputEvent(input::Point{{3, 4}}));
  // 5 is no point and the prompt takes no numbers: it reaches the command as text.
  type("(+ 2 3)");
  EXPECT_EQ(received.back(), InputEvent(input::Text{"5"}));
  // A string value is typed once; LISP text inside it is not run again.
  type("(car (list \"(+ 1 1)\"))");
  EXPECT_EQ(received.back(), InputEvent(input::Text{"(+ 1 1)"}));
  type("(car (list car))");
  EXPECT_TRUE(session.history.back().starts_with("Invalid input: ")) << session.history.back();
}

TEST_F(Lisp, RoutineWaitsForItsInputAndRefusesWhatDoesNotFit) {
  type("(getpoint \"Where: \")");
  EXPECT_TRUE(session.lisp_running);
  auto prompt = session.current_prompt();
  ASSERT_TRUE(prompt);
  EXPECT_EQ(prompt->message, "Where: ");
  // A typed expression is the request's text, not a second routine.
  type("(+ 1 2)");
  EXPECT_EQ(session.history.back(), "Invalid point.");
  EXPECT_TRUE(session.lisp_waiting_for_input());
  type("3,4");
  EXPECT_FALSE(session.lisp_running);
  EXPECT_EQ(session.history.back(), "(3.0 4.0 0.0)");
  EXPECT_FALSE(session.current_prompt());
}

TEST_F(Lisp, EscapeEndsAWaitingRoutine) {
  type("(progn (getint) (setq after 1))");
  session.cancel();
  ASSERT_GE(session.history.size(), 2u);
  EXPECT_EQ(session.history[session.history.size() - 2], "*Cancel*");
  EXPECT_EQ(session.history.back(), "; error: Function cancelled");
  EXPECT_FALSE(session.lisp_running);
  EXPECT_FALSE(session.pending_lisp_input);
  EXPECT_EQ(global("AFTER"), "nil");
}

TEST_F(Lisp, UserErrorFunctionSeesTheMessageInstead) {
  type("(defun *error* (msg) (setq got msg))");
  const size_t before = session.history.size();
  type("(car 1)");
  EXPECT_EQ(session.history.size(), before);
  EXPECT_EQ(global("GOT"), "\"bad argument type: consp: 1\"");
  // An error inside the handler is printed the plain way, once.
  type("(defun *error* (msg) (car 2))");
  type("(car 1)");
  EXPECT_EQ(session.history.back(), "; error: bad argument type: consp: 2");
  EXPECT_FALSE(session.lisp_running);
}

TEST_F(Lisp, RoutineThatChangesTheDrawingLeavesOneStep) {
  type("(+ 1 1)");
  EXPECT_TRUE(doc().undo.undo_list.empty());
  type("(progn (addline) (addline) (car 1))");
  ASSERT_EQ(doc().undo.undo_list.size(), 1u);
  EXPECT_EQ(doc().undo.undo_list.back().name, "LISP");
  EXPECT_EQ(doc().drawing->model_space.count(), 2u);
}

TEST_F(Lisp, InternalFailurePutsTheDrawingBack) {
  const auto before = doc().drawing;
  type("(broken)");
  EXPECT_EQ(session.history.back(), "; error: internal error: builtin broke");
  EXPECT_EQ(doc().drawing, before);
  EXPECT_TRUE(doc().undo.undo_list.empty());
  EXPECT_FALSE(session.lisp_running);
}

TEST_F(Lisp, CommandFunctionsRunByName) {
  type("(defun c:hello () (setq ran (+ ran 1)))");
  type("(setq ran 0)");
  type("HELLO");
  EXPECT_EQ(session.history.back(), "Command: HELLO");
  EXPECT_EQ(global("RAN"), "1");
  type("");
  EXPECT_EQ(global("RAN"), "2");
  auto unknown = session.start_command("-goodbye");
  ASSERT_FALSE(unknown);
  EXPECT_EQ(unknown.error().text(), "unknown command `-goodbye`");
}

TEST_F(Lisp, RoutineWaitingForACommandGoesOnAfterItsInput) {
  type("(progn (command) (setq done 1))");
  EXPECT_EQ(global("DONE"), "nil");
  EXPECT_TRUE(session.lisp_running);
  type("5,5");
  EXPECT_EQ(received.back(), InputEvent(input::Point{{5, 5}}));
  EXPECT_EQ(global("DONE"), "1");
  EXPECT_FALSE(session.lisp_running);
  // Typed while a command runs, the same call cannot wait: the command is
  // cancelled and the routine goes on at once.
  type("(progn (command) (setq done 2))");
  EXPECT_EQ(global("DONE"), "2");
}

TEST_F(Lisp, SwitchingDrawingsCancelsAWaitingRoutine) {
  type("(getpoint)");
  open_drawing();
  session.active_document = 1;
  type("1,1");
  EXPECT_EQ(session.history.back(), "; error: Function cancelled");
  EXPECT_FALSE(session.lisp_running);
}

TEST_F(Lisp, EndlessLoopYieldsBetweenFramesUntilEscape) {
  type("(while t)");
  ASSERT_TRUE(session.pending_lisp_input);
  EXPECT_EQ(session.pending_lisp_input->waiting, LispRoutine::Waiting::Yielded);
  session.continue_yielded_lisp();
  EXPECT_EQ(session.pending_lisp_input->steps_used, 2 * LispSession::kSliceSteps);
  session.cancel();
  EXPECT_EQ(session.history[session.history.size() - 2], "*Cancel*");
  EXPECT_EQ(session.history.back(), "; error: Function cancelled");
  EXPECT_FALSE(session.lisp_running);
}

TEST_F(Lisp, EvaluationNeedsADrawingAndOneRoutineAtATime) {
  Session empty(kRows);
  auto none = empty.eval_lisp_text("(+ 1 2)", true, false);
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error().text(), "no active document");
  type("(getpoint)");
  auto busy = session.eval_lisp_text("(+ 1 2)", true, false);
  ASSERT_FALSE(busy);
  EXPECT_EQ(busy.error().text(), "a LISP routine is already running");
}

TEST_F(Lisp, JsonFormAnswersRequestsFromItsInputs) {
  struct Case {
    nlohmann::json args;
    nlohmann::json expected;
  } cases[] = {
      {{{"code", "(+ 1 2)"}}, {{"value", "3"}, {"output", nlohmann::json::array()}}},
      {{{"code", "(getpoint)"}, {"inputs", {{1, 2}}}},
       {{"value", "(1.0 2.0)"}, {"output", nlohmann::json::array()}}},
      {{{"code", "(list (getint) (getpoint))"}, {"inputs", {5, "abc"}}},
       {{"value", "(5 \"abc\")"}, {"output", nlohmann::json::array()}}},
      {{{"code", "(list (getint) (getint))"}},
       {{"value", "(nil nil)"}, {"output", nlohmann::json::array()}}},
      {{{"code", "(car 1)"}},
       {{"error", "bad argument type: consp: 1"},
        {"output", {"; error: bad argument type: consp: 1"}}}},
  };
  for (const auto& c : cases) {
    auto result = session.run_api_command("lisp", c.args);
    ASSERT_TRUE(result) << c.args.dump() << result.error().text();
    EXPECT_EQ(*result, c.expected) << c.args.dump();
  }
  struct Refusal {
    nlohmann::json args;
    std::string_view text;
  } refusals[] = {
      {nlohmann::json::object(), "invalid parameters for `lisp`: `code` is required"},
      {{{"code", 5}}, "invalid parameters for `lisp`: `code` is required"},
      {{{"code", "(+ 1"}}, "invalid parameters for `lisp`: ; error: malformed list on input"},
  };
  for (const auto& r : refusals) {
    auto result = session.run_api_command("lisp", r.args);
    ASSERT_FALSE(result) << r.args.dump();
    EXPECT_EQ(result.error().text(), r.text);
  }
}

TEST_F(Lisp, JsonFormTypedOnTheCommandLineUsesTheSystemsJsonReaderAndForms) {
  // An object among the answers reaches the routine as its JSON text.
  type(R"j(lisp {"code": "(getint)", "inputs": [{"v": 0.000001}]})j");
  EXPECT_EQ(session.history.back(), R"({"output":[],"value":"\"{\\\"v\\\":1e-6}\""})");
  struct Case {
    std::string_view line;
    std::string_view text;
  } cases[] = {
      {"lisp {x", "invalid parameters for `lisp`: key must be a string at line 1 column 2"},
      {R"j(lisp {"code": "(+ 1 2)", "code": "(+ 2 2)"})j",
       "invalid parameters for `lisp`: duplicate field `code` at line 1 column 27"},
  };
  for (const auto& c : cases) {
    auto result = session.submit_typed_line(c.line);
    ASSERT_FALSE(result) << c.line;
    EXPECT_EQ(result.error().text(), c.text);
  }
}

TEST(LispInput, TypedAnswersAreCheckedByKind) {
  using Kind = LispInputRequest::Kind;
  Session session;
  struct Case {
    LispInputRequest request;
    InputEvent event;
    std::string expected;  // the answer's PRIN1 text, or the refusal
  } cases[] = {
      {{.kind = Kind::Integer}, input::Text{"1.5"}, "Requires an integer value."},
      {{.kind = Kind::Integer}, input::Text{"40000"}, "Value must be between -32768 and 32767."},
      {{.kind = Kind::Integer}, input::Text{"+"}, "Requires an integer value."},
      {{.kind = Kind::Integer}, input::Text{" 7 "}, "7"},
      {{.kind = Kind::Integer}, input::Text{"+7"}, "7"},
      {{.kind = Kind::Integer}, input::Text{"-32768"}, "-32768"},
      {{.kind = Kind::Integer}, input::Enter{}, "nil"},
      {{.flags = 1, .kind = Kind::Integer}, input::Enter{}, "Requires an integer value."},
      {{.flags = 6, .kind = Kind::Real}, input::Text{"0"}, "Value must be nonzero."},
      {{.flags = 6, .kind = Kind::Real}, input::Text{"-1"}, "Value must be positive."},
      {{.kind = Kind::Real}, input::Text{"1e3"}, "1000.0"},
      {{.kind = Kind::Real}, input::Text{"inf"}, "Requires numeric value."},
      {{.keywords = {"Yes", "No"}, .kind = Kind::Keyword}, input::Text{"y"}, "\"Yes\""},
      {{.keywords = {"Yes", "No"}, .kind = Kind::Keyword}, input::Text{"_yes"}, "\"Yes\""},
      {{.keywords = {"Yes", "No"}, .kind = Kind::Keyword},
       input::Text{"maybe"},
       "Invalid option keyword."},
      {{.kind = Kind::String}, input::Text{"a b"}, "\"a\""},
      {{.kind = Kind::String, .kind_flag = true}, input::Text{"a b"}, "\"a b\""},
      {{.flags = 1, .kind = Kind::String}, input::Enter{}, "\"\""},
      {{.flags = 128}, input::Text{"abc"}, "\"abc\""},
      {{.base_point = std::array<double, 3>{0, 0, 5}, .kind = Kind::Distance},
       input::Point{{3, 4}},
       "7.07107"},
      {{.base_point = std::array<double, 3>{0, 0, 5}, .flags = 64, .kind = Kind::Distance},
       input::Point{{3, 4}},
       "5.0"},
      {{.kind = Kind::Point}, input::Point{{1, 2}}, "(1.0 2.0 0.0)"},
  };
  for (const auto& c : cases) {
    auto fed = LispSession::feed_input(c.request, session, c.event);
    std::string got = std::holds_alternative<LispValue>(fed)
                          ? lisp::prin1_text(std::get<LispValue>(fed))
                      : std::holds_alternative<std::string>(fed) ? std::get<std::string>(fed)
                                                                 : "first point";
    EXPECT_EQ(got, c.expected) << c.expected;
  }
  // GETANGLE measures from the drawing's base angle, GETORIENT does not.
  session.documents.push_back(OpenDocument::create(std::make_shared<doc::Document>(), "Drawing1"));
  session.current_drawing_mut()->get().header.set("ANGBASE",
                                                  doc::HeaderValue::real(std::numbers::pi / 2));
  const LispInputRequest angle{.base_point = std::array<double, 3>{0, 0, 0}, .kind = Kind::Angle};
  auto measured = LispSession::feed_input(angle, session, input::Point{{0, 1}});
  EXPECT_NEAR(std::get<LispValue>(measured).as_real(), 0.0, 1e-12);
  LispInputRequest orient = angle;
  orient.kind_flag = true;
  measured = LispSession::feed_input(orient, session, input::Point{{0, 1}});
  EXPECT_NEAR(std::get<LispValue>(measured).as_real(), std::numbers::pi / 2, 1e-12);

  // A distance without a base point takes two points.
  LispInputRequest two{.kind = Kind::Distance};
  auto first = LispSession::feed_input(two, session, input::Point{{1, 1}});
  ASSERT_TRUE(std::holds_alternative<LispSession::FirstPoint>(first));
  two.first_point = std::get<LispSession::FirstPoint>(first).point;
  EXPECT_EQ(LispSession::pending_input_prompt(two).message, "Specify second point: ");
  EXPECT_EQ(LispSession::pending_input_prompt(two).base_point, (geom::Vec2{1, 1}));
}

TEST(LispReader, ReadsAndRefusesAsTheTextSays) {
  struct Case {
    std::string_view text;
    std::string expected;  // PRIN1 of each datum joined by blanks, or the error
  } cases[] = {
      {"(a . b)", "(A . B)"},
      {"(a . b c)", "misplaced dot on input"},
      {"(a .)", "misplaced dot on input"},
      {"(. a)", "(. A)"},
      {"'x ''x (quote)", "'X ''X (QUOTE)"},
      {"(')", "malformed quote on input"},
      {"'", "malformed quote on input"},
      {") 5", "5"},
      {"2147483647 2147483648 -2147483648 99999999999999999999",
       "2147483647 2.14748e+009 -2147483648 1.0e+020"},
      {"1e3 1.2.3 1e 1-", "1000.0 1.2.3 1E 1-"},
      {"Nil NIL nil t", "nil nil nil T"},
      {"\"\\t\\101\\q\\\"\"", "\"\\tAq\\\"\""},
      {";| several\nlines |; 7 ; rest", "7"},
      {";| never closed 7", ""},
      {"(1 (2", "malformed list on input"},
      {"\"open", "malformed string on input"},
  };
  for (const auto& c : cases) {
    auto forms = lisp::read_lisp_program(c.text);
    std::string got;
    if (!forms) {
      got = forms.error().message;
    } else {
      for (const auto& f : *forms) got += (got.empty() ? "" : " ") + lisp::prin1_text(f);
    }
    EXPECT_EQ(got, c.expected) << c.text;
  }
  std::string deep(2000, '(');
  EXPECT_EQ(lisp::read_lisp_program(deep).error().message, "malformed list on input");
  EXPECT_EQ(lisp::read_lisp_program(deep + "(").error().message, "too deeply nested input");
}

}  // namespace
}  // namespace tessary::engine
