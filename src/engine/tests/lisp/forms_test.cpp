#include <gtest/gtest.h>

#include "harness.hpp"

namespace tessary::engine::lisp {
namespace {

using testing::Harness;

struct Case {
  const char* code;
  const char* expected;  // printed value, or "error: " and the message
};

TEST(LispSpecialForms, EvaluateAsTheLanguageSays) {
  const Case cases[] = {
      {"(setq a 1 b 2)", "2"},
      {"(setq a 1 b)", "error: too few arguments"},
      {"(setq)", "error: too few arguments"},
      {"(setq 1 2)", "error: bad argument type: symbolp: 1"},
      {"(if t 1 2 3)", "error: too many arguments"},
      {"(if t)", "error: too few arguments"},
      {"(if nil 1)", "nil"},
      {"(if 0 'yes 'no)", "YES"},
      {"(cond (nil 1) (5))", "5"},
      {"(cond (nil 1) (t 2 3))", "3"},
      {"(cond)", "nil"},
      {"(and)", "T"},
      {"(and 1 2)", "T"},
      {"(and 1 nil (foo))", "nil"},
      {"(or nil 3)", "T"},
      {"(or)", "nil"},
      {"(repeat 0 (foo))", "nil"},
      {"(repeat -3 (foo))", "nil"},
      {"(repeat 2.0 x)", "error: bad argument type: fixnump: 2.0"},
      {"(repeat 3)", "nil"},
      {"(setq n 0) (repeat 4 (setq n (+ n 1)))", "4"},
      {"(foreach x '(1 2 3) x)", "3"},
      {"(foreach x 5 x)", "error: bad argument type: listp: 5"},
      {"(foreach 5 '(1) x)", "error: bad argument type: symbolp: 5"},
      {"(while nil x)", "nil"},
      {"(setq go t) (while go (setq go nil) 'last)", "LAST"},
      {"(progn)", "nil"},
      {"(progn 1 2 3)", "3"},
      {"(quote (a . b))", "(A . B)"},
      {"(defun f (a / b) b)", "F"},
      {"(defun g (a) (h)) (defun h () a) (g 5)", "5"},
      {"(defun f (a) a) (f)", "error: too few arguments"},
      {"(defun f (a) a) (f 1 2)", "error: too many arguments"},
      {"(defun f () 'x) (f)", "X"},
      {"(defun f ()) (f)", "nil"},
      {"(defun 5 () 1)", "error: bad argument type: symbolp: 5"},
      {"(defun-q f (x) x) (f 7)", "7"},
      {"((lambda (x) x) 1)", "1"},
      {"((function (lambda (x) x)) 1)", "1"},
      {"((quote (lambda (x) x)) 1)", "error: bad function: (LAMBDA (X) X)"},
      {"(function car)", "CAR"},
      {"(lambda (x 1) x)", "error: bad argument type: symbolp: 1"},
      {"(lambda x x)", "error: bad argument type: listp: X"},
      {"(lambda (a . b) a)", "error: bad argument type: listp: (A . B)"},
      {"(defun f (a / b / c) (list a b c)) (f 1)", "(1 nil nil)"},
      {"(lambda (x) x)", "#<USUBR -lambda->"},
      {"(defun f (x) x) f", "#<USUBR F>"},
      {"(setq if 5) (if 1 2)", "error: bad function: 5"},
  };
  for (const Case& c : cases) {
    Harness h;
    EXPECT_EQ(h.eval_text(c.code), c.expected) << c.code;
  }
}

TEST(LispSpecialForms, SetqKeepsBindingsMadeBeforeAFailure) {
  Harness h;
  EXPECT_EQ(h.eval_text("(setq a 1 b)"), "error: too few arguments");
  EXPECT_EQ(h.global("A"), "1");
}

TEST(LispSpecialForms, ForeachRestoresItsVariableAfterReturnAndError) {
  Harness h;
  EXPECT_EQ(h.eval_text("(setq x 'outer) (foreach x '(1 2 3) x)"), "3");
  EXPECT_EQ(h.global("X"), "OUTER");
  EXPECT_EQ(h.eval_text("(foreach x '(1 2) (foo))"), "error: no function definition: FOO");
  EXPECT_EQ(h.global("X"), "OUTER");
}

TEST(LispSpecialForms, UserFunctionLocalsStartNilAndAreRestored) {
  Harness h;
  EXPECT_EQ(h.eval_text("(setq b 'global a 'ga) (defun f (a / b) b) (f 1)"), "nil");
  EXPECT_EQ(h.global("B"), "GLOBAL");
  EXPECT_EQ(h.global("A"), "GA");
  // A parameter named twice is saved twice; restoring last-first still brings back the outer value.
  EXPECT_EQ(h.eval_text("(defun k (a a) a) (k 1 2)"), "2");
  EXPECT_EQ(h.global("A"), "GA");
}

TEST(LispSpecialForms, RebindingAFormNameChangesCalls) {
  Harness h;
  // 'q is (quote q) again, now a call of the user function itself: endless recursion, stopped by
  // the frame limit.
  EXPECT_EQ(h.eval_text("(defun quote (x) 'q) (quote 1)"), "error: internal stack limit reached");
  Harness h2;
  EXPECT_EQ(h2.eval_text("(setq progn car) (progn (list 4 5))"), "4");
}

}  // namespace
}  // namespace tessary::engine::lisp
