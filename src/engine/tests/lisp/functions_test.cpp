// Builtins that take functions or work on symbols' values, nested calls
// from builtins, and the shared step budget.

#include <gtest/gtest.h>

#include "real_harness.hpp"

namespace tessary::engine::lisp {
namespace {

using testing::LispCase;
using testing::RealLisp;

void expect_cases(std::span<const LispCase> cases) {
  RealLisp l;
  for (const LispCase& c : cases) EXPECT_EQ(l.eval(c.code), c.expected) << c.code;
}

TEST(LispFunctions, ApplyMapcarAndEval) {
  const LispCase cases[] = {
      {"(apply '+ '(1 2 3))", "6"},
      {"(apply 'car '(1))", "error: bad argument type: consp: 1"},
      {"(apply '+ 5)", "error: bad argument type: listp: 5"},
      {"(apply 'nosuch '(1))", "error: no function definition: NOSUCH"},
      {"(apply '(lambda (x) (* x 2)) '(4))", "8"},
      {"(apply 5 nil)", "error: bad function: 5"},
      {"(apply 'quote '(1))", "error: bad function: QUOTE"},
      {"(mapcar 'setq '(a))", "error: bad function: SETQ"},
      {"(mapcar '+ '(1 2 3) '(10 20))", "(11 22)"},
      {"(mapcar 'car '((1) (2)))", "(1 2)"},
      {"(mapcar '1+ nil)", "nil"},
      {"(mapcar '1+ '(1 . 2))", "error: bad argument type: listp: (1 . 2)"},
      {"(mapcar '1+)", "error: too few arguments"},
      {"(eval '(+ 1 2))", "3"},
      {"(setq x 9) (eval 'x)", "9"},
      {"(set 'a 5)", "5"},
      {"(set 'a 5) a", "5"},
      {"(set \"a\" 5)", "error: bad argument type: symbolp: \"a\""},
      {"(set 'a 5) (set 'a nil) (boundp 'a)", "nil"},
      {"(boundp 'car)", "T"},
      {"(boundp 'nosuch)", "nil"},
      {"(setq z 1) (boundp 'z)", "T"},
      {"(vl-symbol-value 'pi)", "3.14159"},
      {"(vl-symbol-value 'unbound-thing)", "nil"},
  };
  expect_cases(cases);
}

TEST(LispFunctions, SortIsStableAndCallsInAFixedOrder) {
  const LispCase cases[] = {
      {"(vl-sort '(3 1 2) '<)", "(1 2 3)"},
      {"(vl-sort nil '<)", "nil"},
      {"(vl-sort '(5 3 9 1 7 3 8) '>)", "(9 8 7 5 3 3 1)"},
      {"(vl-sort '((1 . \"b\") (0 . \"x\") (1 . \"a\")) (lambda (p q) (< (car p) (car q))))",
       "((0 . \"x\") (1 . \"b\") (1 . \"a\"))"},
      {"(vl-sort '(3 1) 'nosuch)", "error: no function definition: NOSUCH"},
      {"(vl-sort 5 '<)", "error: bad argument type: listp: 5"},
      {"(vl-sort '(1 \"a\") '<)", "error: bad argument type: numberp: \"a\""},
      // Each call compares the second half's element with the first half's.
      {"(setq log nil) (vl-sort '(2 1) (lambda (a b) (setq log (cons (list a b) log)) (< a b)))"
       " log",
       "((1 2))"},
  };
  expect_cases(cases);
}

TEST(LispFunctions, PredicateWalks) {
  const LispCase cases[] = {
      {"(vl-member-if 'numberp '(\"a\" 2 3))", "(2 3)"},
      {"(vl-member-if 'numberp 5)", "nil"},
      {"(vl-remove-if 'numberp '(1 \"a\" 2))", "(\"a\")"},
      {"(vl-remove-if-not 'numberp '(1 \"a\" 2))", "(1 2)"},
      {"(vl-remove-if 'numberp 5)", "error: bad argument type: listp: 5"},
      {"(vl-some '= '(1 2) '(3 2))", "T"},
      {"(vl-some 'cdr '((1) (2 3)))", "(3)"},
      {"(vl-some 'numberp nil)", "nil"},
      {"(vl-every '= '(1 2) '(1 2 3))", "T"},
      {"(vl-every 'numberp nil)", "T"},
      {"(vl-every 'numberp '(1 a))", "nil"},
      {"(vl-some 'numberp)", "error: too few arguments"},
  };
  expect_cases(cases);
}

TEST(LispFunctions, CatchAllApplyTurnsCatchableErrorsIntoValues) {
  const LispCase cases[] = {
      {"(vl-catch-all-error-message (vl-catch-all-apply '/ '(1 0)))", "\"divide by zero\""},
      {"(vl-catch-all-error-p (vl-catch-all-apply '/ '(1 0)))", "T"},
      {"(vl-catch-all-apply '/ '(1 0))", "(*VL-CATCH-ALL-APPLY-ERROR* . \"divide by zero\")"},
      {"(vl-catch-all-apply '+ '(1 2))", "3"},
      {"(vl-catch-all-error-p 5)", "nil"},
      {"(vl-catch-all-error-message 5)", "error: bad argument type: vl-catch-all-apply-error-p: 5"},
      {"(vl-catch-all-apply 'exit nil)", "error: quit / exit abort"},
      {"(vl-catch-all-apply 'nosuch nil)", "error: no function definition: NOSUCH"},
      {"(quit 1 2)", "error: quit / exit abort"},
      // A catch inside a sort predicate keeps the sort going.
      {"(vl-sort '(2 1) (lambda (a b) (vl-catch-all-apply '/ '(1 0)) (< a b)))", "(1 2)"},
  };
  expect_cases(cases);
}

TEST(LispFunctions, PrintersAndVersion) {
  RealLisp l;
  EXPECT_EQ(l.eval("car"), "#<SUBR @0 CAR>");
  EXPECT_EQ(l.eval("(lambda (x) x)"), "#<USUBR -lambda->");
  EXPECT_EQ(l.eval("(defun f (x) x) f"), "#<USUBR F>");
  EXPECT_EQ(l.eval("(strlen (ver))"), "21");
  EXPECT_EQ(l.eval("pi"), "3.14159");
  EXPECT_EQ(l.eval("(strlen pause)"), "1");
  EXPECT_EQ(l.eval("(setq car 5) (car '(1))"), "error: bad function: 5");
}

TEST(LispFunctions, OutputBuiltinsWriteToTheBuffer) {
  RealLisp l;
  EXPECT_EQ(l.eval("(princ \"a\") (prin1 \"b\") (print 5) (terpri) (prompt \"p\")"), "nil");
  EXPECT_EQ(l.lisp.output, "a\"b\"\n5 \np");
  EXPECT_EQ(l.eval("(princ)"), "");
  EXPECT_EQ(l.eval("(princ 1 2 3)"), "error: too many arguments");
  EXPECT_EQ(l.eval("(princ 1 5)"), "error: bad argument type: streamp: 5");
  EXPECT_EQ(l.eval("(prompt 5)"), "error: bad argument type: stringp: 5");
  EXPECT_EQ(l.eval("(terpri 1 2)"), "error: too many arguments");
}

TEST(LispNestedCalls, DepthAndInputLimits) {
  RealLisp l;
  // A builtin that asks the user cannot be answered from inside a nested call.
  const LispBuiltin asking{kKindSession, nullptr,
                           [](LispContext&, std::vector<LispValue>) -> BuiltinOutcome {
                             return outcome::AskInput{LispInteraction{}};
                           },
                           "ASK"};
  l.lisp.set_global("ASK", LispValue::subr(&asking));
  EXPECT_EQ(l.eval("(vl-sort '(1 2) (lambda (a b) (ask)))"),
            "error: this function can't ask for input here");
  EXPECT_EQ(l.eval("(apply 'ask nil)"), "interaction");

  l.eval("(defun f (a b) (+ a b))");
  auto f = l.lisp.global_value("F");
  LispContext at31{nullptr, &l.lisp, 31};
  auto v = Lisp::call_nested(at31, f, {LispValue::integer(2), LispValue::integer(3)});
  ASSERT_TRUE(v);
  EXPECT_EQ(v->as_int(), 5);
  LispContext at32{nullptr, &l.lisp, 32};
  EXPECT_EQ(Lisp::call_nested(at32, f, {}).error().message, "internal stack limit reached");
  EXPECT_EQ(Lisp::call_nested(at31, l.lisp.global_value("QUOTE"), {}).error().message,
            "bad function: QUOTE");
  EXPECT_EQ(Lisp::call_nested(at31, LispValue::integer(5), {}).error().message, "bad function: 5");
  // Nested sorts inside sort predicates stop at 32 levels.
  l.eval("(defun deep (a b) (vl-sort '(2 1) 'deep) (< a b))");
  EXPECT_EQ(l.eval("(vl-sort '(2 1) 'deep)"), "error: internal stack limit reached");
}

TEST(LispNestedCalls, AnEndlessPredicateStopsAtTheRoutinesSteps) {
  RealLisp l;
  thread_lisp_limits().steps_left = 2'000'000;
  EXPECT_EQ(l.eval("(vl-sort '(1 2 3) (lambda (a b) (while t)))"),
            "error: routine stopped after 500000000 steps");
  // The error cannot be caught.
  thread_lisp_limits().steps_left = 2'000'000;
  EXPECT_EQ(l.eval("(vl-catch-all-apply 'vl-sort (list '(1 2) (lambda (a b) (while t))))"),
            "error: routine stopped after 500000000 steps");
}

TEST(LispNestedCalls, NestedStepsCountAgainstTheSlice) {
  RealLisp l;
  // One slice of 1000 steps: a predicate that loops 10,000 times ends the
  // slice as soon as the sort returns.
  auto forms = read_lisp_program(
      "(setq n 0) (vl-sort '(2 1) (lambda (a b) (repeat 10000 (setq n (1+ n))) t)) 'after");
  LispMachine m = LispMachine::for_forms(std::move(*forms));
  EXPECT_TRUE(std::holds_alternative<run::BudgetSpent>(Lisp::eval(m, l.ctx, 1000)));
  EXPECT_EQ(prin1_text(l.lisp.global_value("N")), "10000");
  auto rest = Lisp::eval(m, l.ctx, 1000);
  ASSERT_TRUE(std::holds_alternative<run::Done>(rest));
  EXPECT_EQ(prin1_text(std::get<run::Done>(rest).value), "AFTER");
}

}  // namespace
}  // namespace tessary::engine::lisp
