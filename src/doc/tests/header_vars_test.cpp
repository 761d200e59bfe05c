#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "doc/header_vars.hpp"

using tessary::doc::HeaderValue;
using tessary::doc::HeaderVars;

TEST(HeaderVars, NamesAreNormalised) {
  HeaderVars h = HeaderVars::standard();
  ASSERT_NE(h.get("$$clayer"), nullptr);
  EXPECT_EQ(h.get_text_or("$$clayer", "?"), "0");
  h.set_text("$$clayer", "Walls");
  EXPECT_EQ(h.size(), 33u);
  EXPECT_EQ(h.get_text_or("CLAYER", "?"), "Walls");
  EXPECT_EQ(h.get_text_or("cLaYeR", "?"), "Walls");
  // A "$" after the first other character stays part of the name.
  h.set("A$B", HeaderValue::integer(1));
  EXPECT_EQ(h.get("AB"), nullptr);
  EXPECT_NE(h.get("$a$b"), nullptr);
  // Only ASCII letters change case: é and É are two keys.
  h.set("x\xC3\xA9", HeaderValue::integer(1));
  h.set("X\xC3\x89", HeaderValue::integer(2));
  EXPECT_EQ(h.get_int_or("X\xC3\xA9", 0), 1);
  EXPECT_EQ(h.get_int_or("x\xC3\x89", 0), 2);
  EXPECT_EQ(HeaderVars::normalize_name("$$$"), "");
}

TEST(HeaderVars, SetReplacesWhateverKind) {
  HeaderVars h;
  h.set("LUPREC", HeaderValue::integer(4));
  h.set_text("luprec", " 6 ");
  EXPECT_EQ(h.size(), 1u);
  EXPECT_EQ(h.get("LUPREC")->kind(), HeaderValue::Kind::Text);
  EXPECT_EQ(h.get_int_or("LUPREC", -1), 6);
  h.set_text("LUPREC", "six");
  EXPECT_EQ(h.get_int_or("LUPREC", -1), -1);
}

TEST(HeaderVars, IntFallbacks) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  struct Case {
    const char* what;
    HeaderValue value;
    int64_t expected;  // fallback is -77
  };
  const Case cases[] = {
      {"int", HeaderValue::integer(-5), -5},
      {"real 2.5", HeaderValue::real(2.5), 3},
      {"real -2.5", HeaderValue::real(-2.5), -3},
      {"real 2.4999", HeaderValue::real(2.4999), 2},
      {"real 1e300", HeaderValue::real(1e300), kMax},
      {"real -1e300", HeaderValue::real(-1e300), kMin},
      {"real nan", HeaderValue::real(std::nan("")), -77},
      {"real inf", HeaderValue::real(INFINITY), -77},
      {"text ' 42 '", HeaderValue::text(" 42 "), 42},
      {"text '+7'", HeaderValue::text("+7"), 7},
      {"text '-9223372036854775808'", HeaderValue::text("-9223372036854775808"), kMin},
      {"text '9223372036854775807'", HeaderValue::text("9223372036854775807"), kMax},
      {"text '9223372036854775808'", HeaderValue::text("9223372036854775808"), -77},
      {"text 20 digits", HeaderValue::text("12345678901234567890"), -77},
      {"text '4.0'", HeaderValue::text("4.0"), -77},
      {"text '1 000'", HeaderValue::text("1 000"), -77},
      {"text '-'", HeaderValue::text("-"), -77},
      {"text ''", HeaderValue::text(""), -77},
      {"text '+-1'", HeaderValue::text("+-1"), -77},
      {"point", HeaderValue::point(1, 2, 3), -77},
  };
  for (const auto& c : cases) {
    HeaderVars h;
    h.set("V", c.value);
    EXPECT_EQ(h.get_int_or("V", -77), c.expected) << c.what;
  }
  EXPECT_EQ(HeaderVars{}.get_int_or("MISSING", -77), -77);
}

TEST(HeaderVars, RealFallbacks) {
  struct Case {
    const char* what;
    HeaderValue value;
    double expected;  // fallback is -0.5
  };
  const Case cases[] = {
      {"int", HeaderValue::integer(3), 3.0},
      {"real", HeaderValue::real(0.25), 0.25},
      {"real nan", HeaderValue::real(std::nan("")), -0.5},
      {"text '1e3'", HeaderValue::text("1e3"), 1000.0},
      {"text ' -2.5 '", HeaderValue::text(" -2.5 "), -2.5},
      {"text '+.5'", HeaderValue::text("+.5"), 0.5},
      {"text 'inf'", HeaderValue::text("inf"), -0.5},
      {"text 'NaN'", HeaderValue::text("NaN"), -0.5},
      {"text '1e999'", HeaderValue::text("1e999"), -0.5},
      {"text 'abc'", HeaderValue::text("abc"), -0.5},
      {"text '1,5'", HeaderValue::text("1,5"), -0.5},
      {"text '0x10'", HeaderValue::text("0x10"), -0.5},
      {"point", HeaderValue::point(1, 2, 3), -0.5},
  };
  for (const auto& c : cases) {
    HeaderVars h;
    h.set("V", c.value);
    EXPECT_EQ(h.get_real_or("V", -0.5), c.expected) << c.what;
  }
  // as_real keeps what the text says, infinite or not.
  EXPECT_EQ(HeaderValue::text("inf").as_real(), INFINITY);
  EXPECT_EQ(HeaderValue::text("-Infinity").as_real(), -INFINITY);
  EXPECT_EQ(HeaderValue::text("1e-400").as_real(), 0.0);
  EXPECT_FALSE(HeaderValue::point(0, 0, 0).as_real().has_value());
}

TEST(HeaderVars, TextIsNeverConverted) {
  HeaderVars h;
  h.set("N", HeaderValue::integer(5));
  EXPECT_EQ(h.get_text_or("N", "dflt"), "dflt");
  EXPECT_EQ(h.get_text_or("MISSING", "dflt"), "dflt");
}

TEST(HeaderVars, DefaultSets) {
  const HeaderVars base = HeaderVars::standard();
  const HeaderVars metric = HeaderVars::metric_defaults();
  const HeaderVars imperial = HeaderVars::imperial_defaults();
  EXPECT_EQ(base.size(), 33u);
  EXPECT_EQ(metric.size(), 40u);
  EXPECT_EQ(imperial.size(), 42u);
  EXPECT_EQ(imperial.begin()->first, "ACADVER");
  EXPECT_EQ(std::prev(imperial.end())->first, "THICKNESS");
  EXPECT_EQ(metric.get("CHAMFERA"), nullptr);
  EXPECT_EQ(metric.get_real_or("TEXTSIZE", 0), 2.5);
  EXPECT_EQ(imperial.get_real_or("TEXTSIZE", 0), 0.2);
  EXPECT_EQ(metric.get_int_or("INSUNITS", 0), 4);
  EXPECT_EQ(imperial.get_int_or("MEASUREMENT", -1), 0);
  EXPECT_EQ(std::get<tessary::geom::Point3>(metric.get("LIMMAX")->value),
            (tessary::geom::Point3{420, 297, 0}));
  EXPECT_EQ(base.get_int_or("CECOLOR", 0), 256);
  EXPECT_EQ(base.get_int_or("CELWEIGHT", 0), -1);
  EXPECT_EQ(base.get_text_or("CANNOSCALE", ""), "1:1");
  for (const auto& [name, value] : base)
    EXPECT_EQ(imperial.get(name) ? *imperial.get(name) : HeaderValue{}, value);
}

TEST(HeaderValue, JsonForms) {
  EXPECT_EQ(HeaderValue::integer(-3).to_json().dump(), "-3");
  EXPECT_EQ(HeaderValue::real(1.5).to_json().dump(), "1.5");
  EXPECT_EQ(HeaderValue::real(INFINITY).to_json().dump(), "null");
  EXPECT_EQ(HeaderValue::text("a\"b").to_json().dump(), "\"a\\\"b\"");
  EXPECT_EQ(HeaderValue::point(1, 2, 0).to_json().dump(), "{\"x\":1.0,\"y\":2.0,\"z\":0.0}");
}
