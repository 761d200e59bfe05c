#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "dxf/dxf_group.hpp"

using namespace tessary::dxf;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(DxfValue, TextReadsAsIntegerOrTruncatedReal) {
  const struct {
    const char* text;
    int64_t want;
  } cases[] = {
      {" 42 ", 42},
      {"+7", 7},
      {"-7", -7},
      {"3.99", 3},
      {"-3.99", -3},
      {"1e3", 1000},
      {"abc", 0},
      {"", 0},
      {"+", 0},
      {"-", 0},
      {"99999999999999999999", std::numeric_limits<int64_t>::max()},
      {"-inf", std::numeric_limits<int64_t>::min()},
      {"nan", 0},
      {"\xC2\xA0"
       "12\xE3\x80\x80",
       12},  // no-break and ideographic spaces
  };
  for (const auto& c : cases) EXPECT_EQ(DxfValue::text(c.text).as_int(), c.want) << c.text;
}

TEST(DxfValue, NumericConversionsNeverFail) {
  EXPECT_EQ(DxfValue::real(kInf).as_int(), 0);  // unlike the text "inf"
  EXPECT_EQ(DxfValue::real(1e300).as_int(), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(DxfValue::real(-2.7).as_int(), -2);
  EXPECT_EQ(DxfValue::boolean(true).as_int(), 1);
  EXPECT_EQ(DxfValue::binary("0AFF").as_int(), 0);
  EXPECT_EQ(DxfValue::text("inf").as_real(), 0.0);
  EXPECT_EQ(DxfValue::real(kNaN).as_real(), 0.0);
  EXPECT_EQ(DxfValue::boolean(true).as_real(), 1.0);
  EXPECT_EQ(DxfValue::integer(-5).as_real(), -5.0);
  EXPECT_EQ(DxfValue::text(" 2.5 ").as_real(), 2.5);
  EXPECT_EQ(DxfValue::text("1e999").as_real(), 0.0);
}

TEST(DxfValue, ToTextGivesTheDxfForms) {
  EXPECT_EQ(DxfValue::real(2.0).to_text(), "2.0");
  EXPECT_EQ(DxfValue::real(0.1).to_text(), "0.1");
  EXPECT_EQ(DxfValue::real(1e-7).to_text(), "0.0000001");
  EXPECT_EQ(DxfValue::real(kNaN).to_text(), "0.0");
  EXPECT_EQ(DxfValue::integer(-12).to_text(), "-12");
  EXPECT_EQ(DxfValue::boolean(false).to_text(), "0");
  EXPECT_EQ(DxfValue::binary("00FF").to_text(), "00FF");
}

TEST(DxfValue, FormatRealIsShortestWithoutExponent) {
  EXPECT_EQ(format_dxf_real(1), "1.0");
  EXPECT_EQ(format_dxf_real(100), "100.0");
  EXPECT_EQ(format_dxf_real(-0.0), "-0.0");
  EXPECT_EQ(format_dxf_real(0.5), "0.5");
  EXPECT_EQ(format_dxf_real(1e21), "1000000000000000000000.0");
  EXPECT_EQ(format_dxf_real(-kInf), "0.0");
  for (const double x : {0.1, 1.0 / 3.0, 123456.789, 1e-300, 6.02214076e23}) {
    const std::string t = format_dxf_real(x);
    EXPECT_EQ(t.find('e'), std::string::npos) << t;
    EXPECT_EQ(std::stod(t), x) << t;
  }
}

TEST(DxfValue, LongTextsCopyAndMoveWhole) {
  const std::string long_text(300, 'x');
  DxfValue a = DxfValue::text(long_text);
  DxfValue b = a;
  EXPECT_EQ(b.text_view(), long_text);
  DxfValue c = std::move(a);
  EXPECT_EQ(c.text_view(), long_text);
  EXPECT_EQ(a.text_view(), "");
  b = DxfValue::real(1.5);
  EXPECT_EQ(b.as_real(), 1.5);
  EXPECT_EQ(DxfValue::text(std::string(22, 'y')).text_view().size(), 22u);
  EXPECT_EQ(DxfValue::text(std::string(23, 'y')).text_view().size(), 23u);
}

TEST(DxfValueKind, FollowsTheCodeTable) {
  EXPECT_EQ(value_kind_for_code(280), DxfValueKind::Int16);
  EXPECT_EQ(value_kind_for_code(290), DxfValueKind::Bool);
  EXPECT_EQ(value_kind_for_code(1071), DxfValueKind::Int32);
  EXPECT_EQ(value_kind_for_code(1004), DxfValueKind::Binary);
  EXPECT_EQ(value_kind_for_code(-1), DxfValueKind::Text);
  EXPECT_EQ(value_kind_for_code(85), DxfValueKind::Text);
  EXPECT_EQ(value_kind_for_code(10), DxfValueKind::Real);
  EXPECT_EQ(value_kind_for_code(160), DxfValueKind::Int64);
  EXPECT_EQ(value_kind_for_code(310), DxfValueKind::Binary);
  EXPECT_EQ(value_kind_for_code(1040), DxfValueKind::Real);
}

}  // namespace
