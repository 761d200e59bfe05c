// Arithmetic, mathematical and comparison builtins, as a routine sees them.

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

TEST(LispNumbers, IntegerArithmeticWrapsAndNeverTurnsReal) {
  const LispCase cases[] = {
      {"(+ 2147483647 1)", "-2147483648"},
      {"(* 65536 65536)", "0"},
      {"(/ -2147483648 -1)", "-2147483648"},
      {"(- -2147483648)", "-2147483648"},
      {"(abs -2147483648)", "-2147483648"},
      {"(1+ 2147483647)", "-2147483648"},
      {"(1- -2147483648)", "2147483647"},
      {"(/ 7 2)", "3"},
      {"(/ -7 2)", "-3"},
      {"(/ 7 2.0)", "3.5"},
      {"(rem -7 2)", "-1"},
      {"(rem 7 -1)", "0"},
      {"(rem -2147483648 -1)", "0"},
      {"(rem 7.5 2)", "1.5"},
      {"(rem 5)", "5"},
      {"(rem 2.5)", "2.5"},
      {"(+)", "0"},
      {"(*)", "1"},
      {"(-)", "0"},
      {"(/ 4)", "4"},
      {"(- 5)", "-5"},
      {"(- 5 2 1)", "2"},
      {"(- 2.5)", "-2.5"},
      {"(+ 1 2.5)", "3.5"},
      {"(* 2 0.5 4)", "4.0"},
  };
  expect_cases(cases);
}

TEST(LispNumbers, ArgumentErrorsNameTheLeftmostOffender) {
  const LispCase cases[] = {
      {"(/)", "error: too few arguments"},
      {"(rem)", "error: too few arguments"},
      {"(/ 1 0)", "error: divide by zero"},
      {"(/ 1.0 0.0)", "error: divide by zero"},
      {"(/ 1.0 (- 0.0))", "error: divide by zero"},
      {"(rem 1 0)", "error: divide by zero"},
      {"(rem 1.5 0)", "error: divide by zero"},
      {"(+ 1 \"a\")", "error: bad argument type: numberp: \"a\""},
      {"(+ \"a\" 'b)", "error: bad argument type: numberp: \"a\""},
      {"(- 'x)", "error: bad argument type: numberp: X"},
      {"(1+)", "error: too few arguments"},
      {"(1+ 1 2)", "error: too many arguments"},
      {"(1+ \"a\")", "error: bad argument type: numberp: \"a\""},
      {"(abs nil)", "error: bad argument type: numberp: nil"},
      {"(min)", "error: too few arguments"},
      {"(max 1 'a)", "error: bad argument type: numberp: A"},
  };
  expect_cases(cases);
}

TEST(LispNumbers, MathematicalFunctionsCheckTheirDomain) {
  const LispCase cases[] = {
      {"(max 1 2.0)", "2.0"},
      {"(max 3 2.0)", "3.0"},
      {"(min 4 2)", "2"},
      {"(min 4 2 9 -1)", "-1"},
      {"(sqrt 16)", "4.0"},
      {"(sqrt)", "error: bad argument type: numberp: nil"},
      {"(sqrt -1 2)", "error: function undefined for argument"},
      {"(sqrt 4 2)", "error: too many arguments"},
      {"(log 0)", "error: function undefined for argument"},
      {"(log 1)", "0.0"},
      {"(exp 1000)", "error: function undefined for argument"},
      {"(exp 0)", "1.0"},
      {"(sin 0)", "0.0"},
      {"(cos 0)", "1.0"},
      {"(atan 1)", "0.785398"},
      {"(atan 1 -1)", "2.35619"},
      {"(atan 0 -1)", "3.14159"},
      {"(atan)", "error: too few arguments"},
      {"(atan 1 2 3)", "error: too many arguments"},
      {"(expt 2 10)", "1024"},
      {"(expt 2 31)", "-2147483648"},
      {"(expt 2 -1)", "0.5"},
      {"(expt 2.0 3)", "8.0"},
      {"(expt 3 0)", "1"},
      {"(expt 10.0 400)", "error: function undefined for argument"},
      {"(expt 2)", "error: too few arguments"},
      {"(fix 3.7)", "3"},
      {"(fix -3.7)", "-3"},
      {"(fix 1e10)", "1.0e+010"},
      {"(fix 5)", "5"},
      {"(float 5)", "5.0"},
  };
  expect_cases(cases);
}

TEST(LispNumbers, IntegerBitsAndDivisors) {
  const LispCase cases[] = {
      {"(gcd -12 18)", "6"},
      {"(gcd 0 5)", "5"},
      {"(gcd 0 0)", "error: bad argument value: 0"},
      {"(gcd -2147483648 0)", "2147483647"},
      {"(gcd 1)", "error: too few arguments"},
      {"(gcd 1 2 3)", "error: too many arguments"},
      {"(gcd 1.0 2)", "error: bad argument type: fixnump: 1.0"},
      {"(lsh 1 31)", "-2147483648"},
      {"(lsh 1 32)", "0"},
      {"(lsh -1 -28)", "15"},
      {"(lsh -1 -32)", "0"},
      {"(lsh)", "0"},
      {"(lsh 7)", "7"},
      {"(lsh 1 2 3)", "error: too many arguments"},
      {"(logand)", "0"},
      {"(logand 12 10)", "8"},
      {"(logior)", "0"},
      {"(logior 12 10)", "14"},
      {"(logand 1 2.0)", "error: bad argument type: fixnump: 2.0"},
      {"(~ 5)", "-6"},
  };
  expect_cases(cases);
}

TEST(LispNumbers, ComparisonsChainAdjacentPairs) {
  const LispCase cases[] = {
      {"(= 1 1.0)", "T"},
      {"(< 1 2 2)", "nil"},
      {"(<= 1 2 2)", "T"},
      {"(/= 1 2 1)", "T"},
      {"(> 3 2 1)", "T"},
      {"(>= 3 3 4)", "nil"},
      {"(<)", "error: too few arguments"},
      {"(< \"a\")", "T"},
      {"(< 'x)", "T"},
      {"(< \"B\" \"a\")", "T"},
      {"(< \"ab\" \"a\")", "nil"},
      {"(= \"a\" \"a\")", "T"},
      {"(< 1 \"a\")", "error: bad argument type: numberp: \"a\""},
      {"(< \"a\" 1)", "error: bad argument type: numberp: \"a\""},
      {"(< 2 1 \"never reached\")", "nil"},
      {"(zerop (- 0.0))", "T"},
      {"(minusp (- 0.0))", "nil"},
      {"(minusp -1)", "T"},
      {"(numberp \"1\")", "nil"},
      {"(numberp 1.5)", "T"},
  };
  expect_cases(cases);
}

TEST(LispNumbers, NanComparesAsABadValueAndPrintsAsIndefinite) {
  RealLisp l;
  // 1e308 * 10 is infinity; infinity minus infinity is NaN.
  l.eval("(setq inf (* 1e308 10.0) nan (- inf inf))");
  EXPECT_EQ(l.eval("inf"), "1.#INF");
  EXPECT_EQ(l.eval("nan"), "-1.#IND");
  EXPECT_EQ(l.eval("(= nan nan)"), "error: bad argument value");
  EXPECT_EQ(l.eval("(< 1 nan)"), "error: bad argument value");
  EXPECT_EQ(l.eval("(minusp nan)"), "nil");
  EXPECT_EQ(l.eval("(max 1.0 nan)"), "1.0");
  EXPECT_EQ(l.eval("(fix inf)"), "1.#INF");
  EXPECT_EQ(l.eval("(sin inf)"), "error: function undefined for argument");
}

}  // namespace
}  // namespace tessary::engine::lisp
