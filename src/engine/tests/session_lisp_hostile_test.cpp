// LISP from hostile sources: random bytes, deep nesting and endless or
// greedy programs end with the interpreter's own errors, never a crash, a
// C++ stack overflow or a frozen session.

#include <memory>
#include <random>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/lisp/reader.hpp"
#include "engine/session.hpp"

namespace tessary::engine {
namespace {

class HostileLisp : public ::testing::Test {
 protected:
  HostileLisp() : session(std::span<const CommandSpec>{}) {
    session.documents.push_back(OpenDocument::create(std::make_shared<doc::Document>(), "D"));
    // Small enough that endless programs end quickly in a test.
    session.lisp_limits.steps = 3'000'000;
  }
  // The error message of a routine run to completion, or its printed value.
  std::string run(std::string_view code) {
    auto ran = session.eval_lisp_text(code, false, true);
    if (!ran) return ran.error().text();
    if (auto* message = std::get_if<std::string>(&*ran)) return "error: " + *message;
    if (auto* value = std::get_if<lisp::LispValue>(&*ran)) return lisp_print(*value);
    return "suspended";
  }
  Session session;
};

TEST_F(HostileLisp, RandomBytesReadAndRunWithinTheLimits) {
  std::mt19937 rng(1234);
  const std::string alphabet = "()'\";|.\\ \n\t0123456789abcdefghijklmnopqrstuvwxyz+-*/=<>#";
  for (int round = 0; round < 400; ++round) {
    std::string code;
    const size_t n = rng() % 200;
    for (size_t i = 0; i < n; ++i)
      code.push_back(rng() % 4 == 0 ? static_cast<char>(rng() % 256)
                                    : alphabet[rng() % alphabet.size()]);
    (void)run(code);
    EXPECT_FALSE(session.lisp_running) << code;
    EXPECT_FALSE(session.pending_lisp_input) << code;
  }
  // The session still works afterwards.
  EXPECT_EQ(run("(+ 1 2)"), "3");
}

TEST_F(HostileLisp, DeepNestingIsRefusedOrCutButNeverOverflows) {
  EXPECT_EQ(run(std::string(100000, '(')), "; error: too deeply nested input");
  std::string quotes(100000, '\'');
  quotes += 'x';
  EXPECT_EQ(run(quotes), "; error: too deeply nested input");
  // Built at run time: printing, comparing and freeing a list nested 200,000
  // deep all stay off the C++ stack.
  EXPECT_EQ(run("(setq x 1) (repeat 200000 (setq x (list x))) (equal x x)"), "nil");
  EXPECT_EQ(run("(strlen (vl-prin1-to-string x))"), "4005");
  EXPECT_EQ(run("(setq x nil) 'freed"), "FREED");
  EXPECT_EQ(run("(defun down (n) (down (1+ n))) (down 0)"), "error: internal stack limit reached");
  EXPECT_EQ(run("(vl-catch-all-error-message (vl-catch-all-apply 'down '(0)))"),
            "\"internal stack limit reached\"");
}

TEST_F(HostileLisp, EndlessProgramsStopAtTheStepLimit) {
  for (std::string_view code : {
           "(while t)",
           "(vl-sort '(3 1 2) (lambda (a b) (while t)))",
           "(vl-some (lambda (x) (while t)) '(1))",
           "(vl-catch-all-apply 'vl-sort (list '(2 1) (lambda (a b) (while t))))",
       })
    EXPECT_EQ(run(code), "error: routine stopped after 3000000 steps") << code;
  // Nested calls that nest without end stop at 32 levels.
  EXPECT_EQ(run("(defun again () (vl-member-if (lambda (x) (again)) '(1))) (again)"),
            "error: internal stack limit reached");
}

TEST_F(HostileLisp, EndlessPredicatesTypedInteractivelyYieldBetweenFrames) {
  // A nested call cannot yield, so one that outlives the slice of an
  // interactive routine stops it there: the interface is never held longer.
  ASSERT_TRUE(session.submit_typed_line("(vl-sort '(3 1 2) (lambda (a b) (while t)))"));
  EXPECT_FALSE(session.lisp_running);
  EXPECT_EQ(session.history.back(), "; error: routine stopped after 400000 steps");
  // The message counts the slices the routine had already used.
  ASSERT_TRUE(session.submit_typed_line(
      "(progn (repeat 300000 (setq a 1)) (vl-some '(lambda (x) (while t)) '(1)))"));
  uint64_t slices = 1;
  for (; session.lisp_running && slices < 100; ++slices) LispSession::load_startup_files(session);
  EXPECT_GT(slices, 1u);
  EXPECT_EQ(session.history.back(),
            fmt::format("; error: routine stopped after {} steps", slices * 400000));
  ASSERT_TRUE(session.submit_typed_line("(vl-sort '(3 1 2) '<)"));
  EXPECT_EQ(session.history.back(), "(1 2 3)");
  // Endless loops of the routine itself are continued frame by frame and
  // never hit the limit; Escape ends them.
  ASSERT_TRUE(session.submit_typed_line("(while t)"));
  for (int frame = 0; frame < 10; ++frame) {
    EXPECT_TRUE(session.lisp_running);
    LispSession::load_startup_files(session);
  }
  session.cancel();
  EXPECT_FALSE(session.lisp_running);
  EXPECT_EQ(session.history.back(), "; error: Function cancelled");
}

TEST_F(HostileLisp, GreedyProgramsHitTheMemoryLimits) {
  session.lisp_limits.cells = 100'000;
  EXPECT_EQ(run("(setq l nil) (while t (setq l (cons 1 l)))"),
            "error: out of memory: too many list cells");
  EXPECT_EQ(run("(setq l nil) 'freed"), "FREED");
  session.lisp_limits.text = 1'000'000;
  EXPECT_EQ(run("(setq s \"x\") (while t (setq s (strcat s s)))"),
            "error: out of memory: the routine made too much text");
  EXPECT_EQ(run("(while t (princ \"0123456789\"))"),
            "error: out of memory: the routine made too much text");
}

}  // namespace
}  // namespace tessary::engine
