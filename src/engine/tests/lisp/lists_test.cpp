// List builtins, type predicates, EQ and EQUAL.

#include <gtest/gtest.h>

#include "engine/lisp/builtins.hpp"
#include "real_harness.hpp"

namespace tessary::engine::lisp {
namespace {

using testing::LispCase;
using testing::RealLisp;

void expect_cases(std::span<const LispCase> cases) {
  RealLisp l;
  for (const LispCase& c : cases) EXPECT_EQ(l.eval(c.code), c.expected) << c.code;
}

TEST(LispLists, CarCdrFamilyWalksFromTheLastLetter) {
  const LispCase cases[] = {
      {"(car nil)", "nil"},
      {"(cdr nil)", "nil"},
      {"(cdr '(1 . 2))", "2"},
      {"(cadr '(1 . 2))", "error: bad argument type: consp: 2"},
      {"(car 5)", "error: bad argument type: consp: 5"},
      {"(caddr '(1 2 3))", "3"},
      {"(cadddr '(1 2 3 4))", "4"},
      {"(cddddr '(1 2 3 4 5))", "(5)"},
      {"(caar '((a) b))", "A"},
      {"(cdar '((a b) c))", "(B)"},
      {"(car)", "error: too few arguments"},
      {"(car '(1) '(2))", "error: too many arguments"},
  };
  expect_cases(cases);
}

TEST(LispLists, BuildersCopyAndSelectorsShare) {
  const LispCase cases[] = {
      {"(cons 1 2)", "(1 . 2)"},
      {"(cons 1 nil)", "(1)"},
      {"(list)", "nil"},
      {"(list 1 \"a\" 'b)", "(1 \"a\" B)"},
      {"(append)", "nil"},
      {"(append '(1) nil '(2 3))", "(1 2 3)"},
      {"(append '(1) 5)", "error: bad argument type: listp: 5"},
      {"(append '(1 . 2))", "error: bad argument type: listp: (1 . 2)"},
      {"(reverse '(1 2 3))", "(3 2 1)"},
      {"(reverse 'a)", "error: bad argument type: listp: A"},
      {"(length '(1 2 3))", "3"},
      {"(length '(1 . 2))", "error: bad argument type: listp: (1 . 2)"},
      {"(vl-list-length '(1 . 2))", "nil"},
      {"(vl-list-length nil)", "0"},
      {"(vl-list-length 5)", "nil"},
      {"(nth 1 '(a . b))", "nil"},
      {"(nth 1 '(a b))", "B"},
      {"(nth -1 '(a b))", "nil"},
      {"(nth 0 \"abc\")", "nil"},
      {"(nth 1.0 '(a))", "error: bad argument type: fixnump: 1.0"},
      {"(last '(1 2 3))", "3"},
      {"(last nil)", "nil"},
      {"(member 2 '(1 2 3))", "(2 3)"},
      {"(member 2 '(1 . 2))", "nil"},
      {"(member 2 5)", "nil"},
      {"(member '(1) '(0 (1) 2))", "((1) 2)"},
      {"(assoc 'b '((a . 1) x (b . 2)))", "(B . 2)"},
      {"(assoc 'z '((a . 1)))", "nil"},
      {"(subst 'x 'a '(a (a) a))", "(X (A) X)"},
      {"(subst 'x 'a 'a)", "X"},
      {"(subst 'x 'a '(a . a))", "(A . A)"},
      {"(vl-position 'c '(a b c))", "2"},
      {"(vl-position 'z '(a b c))", "nil"},
      {"(vl-remove 1 '(1 2 1 3))", "(2 3)"},
      {"(vl-remove 1 '(1 1))", "nil"},
      {"(vl-remove 1 '(1 . 2))", "error: bad argument type: listp: (1 . 2)"},
  };
  expect_cases(cases);
}

TEST(LispLists, MemberReturnsTheArgumentsOwnTail) {
  RealLisp l;
  l.eval("(setq l '(1 2 3))");
  EXPECT_EQ(l.eval("(eq (member 2 l) (cdr l))"), "T");
  EXPECT_EQ(l.eval("(eq (append l) l)"), "nil");
}

TEST(LispLists, PredicatesAndTypes) {
  const LispCase cases[] = {
      {"(atom nil)", "T"},
      {"(atom '(1))", "nil"},
      {"(listp nil)", "T"},
      {"(listp 1)", "nil"},
      {"(vl-consp nil)", "nil"},
      {"(vl-consp '(1))", "T"},
      {"(null nil)", "T"},
      {"(not nil)", "T"},
      {"(not 0)", "nil"},
      {"(type nil)", "nil"},
      {"(type 1)", "INT"},
      {"(type 1.0)", "REAL"},
      {"(type \"a\")", "STR"},
      {"(type 'a)", "SYM"},
      {"(type '(1))", "LIST"},
      {"(type car)", "SUBR"},
      {"(type if)", "SUBR"},
      {"(type (lambda (x) x))", "USUBR"},
      {"(defun f () 1) (type f)", "USUBR"},
  };
  expect_cases(cases);
}

TEST(LispLists, EqIsIdentityAndEqualIsStructure) {
  const LispCase cases[] = {
      {"(eq '(1 2) '(1 2))", "nil"},
      {"(equal '(1 2) '(1 2))", "T"},
      {"(eq \"ab\" \"ab\")", "T"},
      {"(eq 1 1.0)", "T"},
      {"(eq 'a 'a)", "T"},
      {"(eq null not)", "nil"},
      {"(equal null null)", "T"},
      {"(equal 1 1.0)", "T"},
      {"(equal 1 2 5)", "nil"},
      {"(equal 1 2.0 5)", "T"},
      {"(equal 1.0 1.05 0.1)", "T"},
      {"(equal \"a\" \"a\")", "T"},
      {"(equal '(1 (2 3)) '(1 (2 3)))", "T"},
      {"(equal '(1 2) '(1 2 3))", "nil"},
      {"(equal '(1 . 2) '(1 . 2.0))", "T"},
      {"(equal 1 2 \"x\")", "error: bad argument type: numberp: \"x\""},
      {"(equal 1 2 3 4)", "error: too many arguments"},
      {"(equal 1)", "error: too few arguments"},
  };
  expect_cases(cases);
}

// A list holding `x` inside `depth` nested lists.
LispValue nested(int depth, LispValue x) {
  for (int i = 0; i < depth; ++i) x = LispValue::cons(std::move(x), {});
  return x;
}

TEST(LispLists, EqualGivesUpBelowTwoThousandLevels) {
  EXPECT_TRUE(LispValue::equal_fuzz(nested(2000, LispValue::integer(1)),
                                    nested(2000, LispValue::integer(1)), 0, 0));
  EXPECT_FALSE(LispValue::equal_fuzz(nested(2001, LispValue::integer(1)),
                                     nested(2001, LispValue::integer(1)), 0, 0));
}

TEST(LispLists, CatchAllErrorObjectsAreRecognisedByTheirExactSymbol) {
  const LispValue tag = LispValue::symbol("*VL-CATCH-ALL-APPLY-ERROR*");
  auto message = catch_all_error_message(LispValue::cons(tag, LispValue::string("m")));
  ASSERT_TRUE(message);
  EXPECT_EQ(message->text(), "m");
  message = catch_all_error_message(LispValue::cons(tag, {}));
  ASSERT_TRUE(message);
  EXPECT_TRUE(message->is_nil());
  EXPECT_FALSE(catch_all_error_message(
      LispValue::cons(LispValue::symbol("*VL-CATCH-ALL-APPLY-ERROR*-X"), {})));
}

}  // namespace
}  // namespace tessary::engine::lisp
