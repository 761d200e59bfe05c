#include <gtest/gtest.h>

#include "harness.hpp"

namespace tessary::engine::lisp {
namespace {

using testing::Harness;
using testing::Reader;

TEST(LispMachine, ZeroBudgetChangesNothing) {
  Harness h;
  LispMachine m = h.machine("(setq a 1)");
  EXPECT_TRUE(std::holds_alternative<run::BudgetSpent>(Lisp::eval(m, h.ctx, 0)));
  EXPECT_EQ(m.frames.size(), 1u);
  EXPECT_TRUE(std::holds_alternative<RegReturn>(m.reg));
  EXPECT_EQ(h.global("A"), "nil");
}

TEST(LispMachine, BudgetOfOneTakesTheFirstForm) {
  Harness h;
  LispMachine m = h.machine("(setq a 1) 2");
  EXPECT_TRUE(std::holds_alternative<run::BudgetSpent>(Lisp::eval(m, h.ctx, 1)));
  ASSERT_TRUE(std::holds_alternative<RegEval>(m.reg));
  EXPECT_EQ(prin1_text(std::get<RegEval>(m.reg).expr), "(SETQ A 1)");
}

TEST(LispMachine, SmallSlicesReachTheSameValueAsOneRun) {
  const char* code =
      "(defun twice (x) (+ x x))"
      "(setq r (mapcar '+ '(1 2 3) '(10 20 30)))"
      "(setq n 0) (foreach x r (setq n (+ n (twice x)))) (repeat 3 (setq n (+ n 1))) n";
  Harness whole;
  EXPECT_EQ(whole.eval_text(code), "135");
  for (uint64_t slice : {1u, 2u, 3u, 7u}) {
    Harness h;
    LispMachine m = h.machine(code);
    LispRunOutcome out;
    int slices = 0;
    while (std::holds_alternative<run::BudgetSpent>(out = Lisp::eval(m, h.ctx, slice))) ++slices;
    ASSERT_TRUE(std::holds_alternative<run::Done>(out)) << slice;
    EXPECT_EQ(prin1_text(std::get<run::Done>(out).value), "135");
    EXPECT_GT(slices, 10);
  }
}

TEST(LispMachine, EmptyFormListEndsWithNil) {
  Harness h;
  LispMachine m = LispMachine::for_forms({});
  auto out = Lisp::eval(m, h.ctx, 100);
  ASSERT_TRUE(std::holds_alternative<run::Done>(out));
  EXPECT_TRUE(std::get<run::Done>(out).value.is_nil());
}

TEST(LispMachine, CallErrorsNameTheFunction) {
  const std::pair<const char*, const char*> cases[] = {
      {"(foo)", "error: no function definition: FOO"},
      {"(5 1)", "error: bad function: 5"},
      {"(\"a\\\"b\" 1)", "error: bad function: \"a\\\"b\""},
      {"(apply 'quote '(1))", "error: bad function: QUOTE"},
      {"(apply quote '(1))", "error: bad function: QUOTE"},
      {"(mapcar 'setq '(a))", "error: bad function: SETQ"},
      {"unbound-symbol", "nil"},
      {"(eval '(+ 1 2))", "3"},
      {"(apply '+ '(1 2 3))", "6"},
      {"(mapcar '+ '(1 2 3) '(10 20))", "(11 22)"},
      {"(mapcar '+ nil)", "nil"},
      {"(mapcar '(lambda (x) (foo)) nil)", "nil"},
      {"(mapcar '+)", "nil"},
      {"(mapcar (lambda (x) (+ x 1)) '(1 2))", "(2 3)"},
      {"(load-forms '((setq q 4) (+ q 1)))", "5"},
      {"(load-forms nil)", "nil"},
  };
  for (const auto& [code, expected] : cases) {
    Harness h;
    EXPECT_EQ(h.eval_text(code), expected) << code;
  }
}

TEST(LispMachine, InputSuspendsAndTheAnswerBecomesTheCallsValue) {
  Harness h;
  LispMachine m = h.machine("(setq r (list (getpoint \"First\") 'after))");
  auto out = Lisp::eval(m, h.ctx, 1000);
  ASSERT_TRUE(std::holds_alternative<run::Interaction>(out));
  const auto& ia = std::get<run::Interaction>(out).interaction;
  EXPECT_EQ(ia.builtin, "GETPOINT");
  EXPECT_EQ(prin1_text(ia.request), "(\"First\")");
  EXPECT_FALSE(m.pending.has_value());
  m.reg = RegReturn{Reader("(1.0 2.0 0.0)").read_all()[0]};
  out = Lisp::eval(m, h.ctx, 1000);
  ASSERT_TRUE(std::holds_alternative<run::Done>(out));
  EXPECT_EQ(h.global("R"), "((1.0 2.0 0.0) AFTER)");
}

TEST(LispMachine, SuspensionInsideAUserFunctionKeepsItsBindings) {
  Harness h;
  LispMachine m = h.machine("(setq x 'outer) (defun f (x) (list x (getpoint))) (f 'inner)");
  auto out = Lisp::eval(m, h.ctx, 1000);
  ASSERT_TRUE(std::holds_alternative<run::Interaction>(out));
  EXPECT_EQ(h.global("X"), "INNER");
  m.reg = RegReturn{LispValue::integer(9)};
  out = Lisp::eval(m, h.ctx, 1000);
  ASSERT_TRUE(std::holds_alternative<run::Done>(out));
  EXPECT_EQ(prin1_text(std::get<run::Done>(out).value), "(INNER 9)");
  EXPECT_EQ(h.global("X"), "OUTER");
}

TEST(LispMachine, InteractContinuesWithTheContinuation) {
  Harness h;
  LispMachine m = h.machine("(list (command \"LINE\") 2)");
  auto out = Lisp::eval(m, h.ctx, 1000);
  ASSERT_TRUE(std::holds_alternative<run::Interaction>(out));
  EXPECT_EQ(std::get<run::Interaction>(out).interaction.kind, LispInteraction::Kind::Command);
  m.reg = RegReturn{LispValue::symbol("IGNORED")};
  out = Lisp::eval(m, h.ctx, 1000);
  ASSERT_TRUE(std::holds_alternative<run::Done>(out));
  EXPECT_EQ(prin1_text(std::get<run::Done>(out).value), "(COMMANDED 2)");
}

TEST(LispMachine, CatchAllTurnsCatchableErrorsIntoValues) {
  Harness h;
  EXPECT_EQ(
      h.eval_text("(defun bad () (foo)) (setq r (vl-catch-all-apply 'bad nil)) (list r 'went-on)"),
      "((*VL-CATCH-ALL-APPLY-ERROR* . \"no function definition: FOO\") WENT-ON)");
  EXPECT_EQ(h.eval_text("(vl-catch-all-apply '+ '(1 2))"), "3");
}

TEST(LispMachine, CatchAllLetsOutOfMemoryThrough) {
  Harness h;
  thread_lisp_limits().cell_limit = live_cell_count() + 1000;
  EXPECT_EQ(h.eval_text("(vl-catch-all-apply 'make-cells '(5000)) 'survived"),
            "error: out of memory: too many list cells");
}

TEST(LispMachine, EndlessRecursionHitsTheFrameLimitAndRestoresBindings) {
  Harness h;
  h.lisp.set_global("N", LispValue::symbol("BEFORE"));
  LispMachine m = h.machine("(defun f (n) (list (f n))) (f 1)");
  auto out = Lisp::eval(m, h.ctx, UINT64_MAX);
  ASSERT_TRUE(std::holds_alternative<run::Error>(out));
  EXPECT_EQ(std::get<run::Error>(out).error, LispError::catchable("internal stack limit reached"));
  EXPECT_TRUE(m.frames.empty());
  EXPECT_EQ(h.global("N"), "BEFORE");
}

TEST(LispMachine, FrameLimitIsCatchable) {
  Harness h;
  EXPECT_EQ(h.eval_text("(defun f () (list (f))) (car (vl-catch-all-apply 'f nil))"),
            "*VL-CATCH-ALL-APPLY-ERROR*");
}

TEST(LispMachine, DeeplyNestedExpressionStaysOffTheProcessorStack) {
  // (+ 1 (+ 1 (+ 1 ... 0))) two hundred thousand levels deep.
  Harness h;
  const int depth = 200000;
  LispValue expr = LispValue::integer(0);
  for (int i = 0; i < depth; ++i)
    expr = list_from_values(
        std::vector<LispValue>{LispValue::symbol("+"), LispValue::integer(1), expr});
  LispMachine m = LispMachine::for_forms({expr});
  auto out = Lisp::eval(m, h.ctx, UINT64_MAX);
  ASSERT_TRUE(std::holds_alternative<run::Error>(out));
  EXPECT_EQ(std::get<run::Error>(out).error.message, "internal stack limit reached");
}

TEST(LispMachine, EndlessLoopReturnsEverySlice) {
  Harness h;
  LispMachine m = h.machine("(while t (setq x 1))");
  for (int i = 0; i < 5; ++i)
    EXPECT_TRUE(std::holds_alternative<run::BudgetSpent>(Lisp::eval(m, h.ctx, 400000)));
}

TEST(LispMachine, FreshTextIsCountedAndSharedTextIsNot) {
  Harness h;
  thread_lisp_limits().text_limit = 10;
  EXPECT_EQ(h.eval_text("(setq s (strcat \"abcd\" \"efgh\")) (car (list s)) (car (list s)) s"),
            "\"abcdefgh\"");
  EXPECT_EQ(thread_lisp_limits().text_made, 8u);
  EXPECT_EQ(h.eval_text("(vl-catch-all-apply 'strcat '(\"abc\"))"),
            "error: out of memory: the routine made too much text");
}

TEST(LispMachine, OverlongFreshStringIsRefused) {
  Harness h;
  EXPECT_EQ(h.eval_text("(make-string 8388609)"),
            "error: out of memory: string longer than 8388608 bytes");
  EXPECT_EQ(h.eval_text("(strlen-ok (make-string 8388608))"),
            "error: no function definition: STRLEN-OK");
}

TEST(LispValues, MillionElementAndMillionDeepListsAreFreedWithoutRecursion) {
  const uint64_t before = live_cell_count();
  {
    LispValue wide;
    for (int i = 0; i < 1'000'000; ++i)
      wide = LispValue::cons(LispValue::integer(i), std::move(wide));
    LispValue deep;
    for (int i = 0; i < 1'000'000; ++i) deep = LispValue::cons(std::move(deep), {});
    EXPECT_EQ(live_cell_count(), before + 2'000'000);
    // A user function whose body holds a deep list, itself held only by a cell.
    auto f = std::make_shared<UserFunction>();
    f->body = std::move(deep);
    LispValue holder = LispValue::cons(LispValue::usubr(std::move(f)), {});
  }
  EXPECT_EQ(live_cell_count(), before);
}

TEST(LispValues, DiscardingASuspendedMachineFreesItsFrames) {
  const uint64_t before = live_cell_count();
  {
    Harness h;
    LispMachine m = h.machine("(defun f (n) (list (f n))) (f 1)");
    Lisp::eval(m, h.ctx, 50000);
    EXPECT_GT(m.frames.size(), 1000u);
  }
  EXPECT_EQ(live_cell_count(), before);
}

TEST(LispPrinter, RealsAndValuesPrintInTheirStandardForm) {
  const std::pair<double, const char*> reals[] = {
      {1.0, "1.0"},
      {0.5, "0.5"},
      {3.14159265358979, "3.14159"},
      {100000.0, "100000.0"},
      {123456.7, "123457.0"},
      {1234567.0, "1.23457e+006"},
      {0.00001, "0.00001"},
      {0.000001, "1.0e-006"},
      {-2.5e-10, "-2.5e-010"},
      {1e300, "1.0e+300"},
      {0.0, "0.0"},
      {-0.0, "0.0"},
      {5e-324, "4.94066e-324"},
  };
  for (const auto& [x, text] : reals) EXPECT_EQ(format_lisp_real(x), text) << x;
  EXPECT_EQ(format_lisp_real(std::numeric_limits<double>::infinity()), "1.#INF");
  EXPECT_EQ(format_lisp_real(-std::numeric_limits<double>::infinity()), "-1.#INF");
  EXPECT_EQ(format_lisp_real(std::numeric_limits<double>::quiet_NaN()), "-1.#IND");
  EXPECT_EQ(format_lisp_integer(INT32_MIN), "-2147483648");

  Reader r("(quote x) (quote x y) (quote) (1 2 . 3) (1 . (2 . nil)) \"a\\\"b\\t\\\\\"");
  const char* printed[] = {"'X",        "(QUOTE X Y)", "(QUOTE)",
                           "(1 2 . 3)", "(1 2)",       "\"a\\\"b\\t\\\\\""};
  auto forms = r.read_all();
  for (size_t i = 0; i < forms.size(); ++i) EXPECT_EQ(prin1_text(forms[i]), printed[i]);
  EXPECT_EQ(prin1_text(LispValue::ename(0x2A)), "<Entity name: 2a>");
  EXPECT_EQ(prin1_text(Lisp().global_value("IF")), "#<SUBR @0 IF>");
}

TEST(LispPrinter, DeepAndLongListsAreCut) {
  LispValue deep = LispValue::integer(1);
  for (int i = 0; i < 2001; ++i) deep = LispValue::cons(deep, {});
  std::string text = prin1_text(deep);
  EXPECT_EQ(text, std::string(2001, '(') + "..." + std::string(2001, ')'));
  LispValue long_list;
  for (int i = 0; i < 1'000'002; ++i)
    long_list = LispValue::cons(LispValue::integer(0), std::move(long_list));
  text = prin1_text(long_list);
  EXPECT_EQ(text.size(), 1 + 1'000'001 * 2 - 1 + 5);
  EXPECT_TRUE(text.ends_with("0 ...)"));
}

TEST(LispInterp, RegisteredGlobals) {
  Lisp lisp;
  EXPECT_EQ(prin1_text(lisp.global_value("T")), "T");
  EXPECT_EQ(lisp.global_value("PI").as_real(), 3.141592653589793);
  EXPECT_EQ(lisp.global_value("PAUSE").text(), "\\");
  EXPECT_EQ(lisp.global_value("DEFUN-Q").builtin().form(), SpecialForm::Defun);
  EXPECT_NE(lisp.global_value("DEFUN-Q").builtin_row(), lisp.global_value("DEFUN").builtin_row());
  lisp.set_global("X", LispValue::integer(1));
  lisp.set_global("X", {});
  EXPECT_TRUE(lisp.global_value("X").is_nil());
}

}  // namespace
}  // namespace tessary::engine::lisp
