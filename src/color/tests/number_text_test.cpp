#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#include "color/number_text.hpp"

namespace tessary::color {
namespace {

TEST(ParseFiniteReal, ReadsWholeDecimalNumbersOnly) {
  struct Case {
    std::string_view text;
    std::optional<double> value;
  } cases[] = {
      {"5", 5.0},
      {"-2.5", -2.5},
      {"+2.5", 2.5},
      {".5", 0.5},
      {"5.", 5.0},
      {"-1e3", -1000.0},
      {"1E-2", 0.01},
      {"1e-400", 0.0},  // too small for a double: zero
      {"0.00000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
       "00000000000000000000000000000000000000000000000000000000000000000000000000000000000001",
       0.0},
      {"0.001e-99999999999999999999", 0.0},
      {"1e400", std::nullopt},
      {"123456e304", std::nullopt},
      {"0.0001e313", std::nullopt},
      {"1e99999999999999999999", std::nullopt},
      {"inf", std::nullopt},
      {"-Infinity", std::nullopt},
      {"nan", std::nullopt},
      {"0x10", std::nullopt},
      {"", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"+-1", std::nullopt},
      {"--1", std::nullopt},
      {"1e", std::nullopt},
      {" 1", std::nullopt},
      {"1 ", std::nullopt},
      {"1,5", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse_finite_real(c.text), c.value) << c.text;
  }
  EXPECT_TRUE(std::signbit(*parse_finite_real("-0")));
  EXPECT_TRUE(std::signbit(*parse_finite_real("-1e-400")));
}

TEST(ParseAnyReal, AlsoTakesInfinityNanAndOverflow) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(parse_any_real("1e400"), kInf);
  EXPECT_EQ(parse_any_real("-1e400"), -kInf);
  EXPECT_EQ(parse_any_real("-Infinity"), -kInf);
  EXPECT_EQ(parse_any_real("INF"), kInf);
  EXPECT_TRUE(std::isnan(*parse_any_real("nan")));
  EXPECT_EQ(parse_any_real("1e-400"), 0.0);
  EXPECT_EQ(parse_any_real("2.5"), 2.5);
  for (std::string_view bad : {"", "+-inf", "infinit", "0x1", " 1"})
    EXPECT_EQ(parse_any_real(bad), std::nullopt) << bad;
}

}  // namespace
}  // namespace tessary::color
