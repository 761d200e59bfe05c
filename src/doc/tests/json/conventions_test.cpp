#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "doc/json/geometry.hpp"
#include "doc/json/reader.hpp"
#include "doc/json/scalar_json.hpp"
#include "doc/json/text.hpp"
#include "doc/json/tree.hpp"

namespace tessary::json {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(JsonNumbers, RealsUseTheShortestFormThatReadsBack) {
  const std::pair<double, const char*> cases[] = {
      {1e16, "1e+16"},
      {0.00001, "0.00001"},
      {0.000001, "1e-6"},
      {123456.0, "123456.0"},
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {100.0, "100.0"},
      {0.25, "0.25"},
      {1.25e20, "1.25e+20"},
      {9.5e-6, "9.5e-6"},
      {0.1, "0.1"},
      {-2.5, "-2.5"},
      {1.0 / 3.0, "0.3333333333333333"},
      {9999999999999998.0, "9999999999999998.0"},
      {1e300, "1e+300"},
      {5e-324, "5e-324"},
      {-1.5e-7, "-1.5e-7"},
      {123.456e10, "1234560000000.0"},
      {kInf, "null"},
      {-kInf, "null"},
      {kNaN, "null"},
  };
  for (const auto& [x, text] : cases) {
    EXPECT_EQ(format_real(x), text);
    if (std::isfinite(x)) {
      auto back = parse(format_real(x));
      ASSERT_TRUE(back.has_value()) << text;
      EXPECT_EQ(back->get<double>(), x) << text;
    }
  }
}

TEST(JsonText, StringsUseTheStandardEscapes) {
  std::string out;
  append_string(out, "q\"b\\t\t\x01\x1f\b\f\n\r caf\xC3\xA9 /");
  EXPECT_EQ(out, "\"q\\\"b\\\\t\\t\\u0001\\u001f\\b\\f\\n\\r caf\xC3\xA9 /\"");
}

TEST(JsonTree, KeysComeOutInByteOrderAndNonFiniteRealsAsNull) {
  Value v = Value::object();
  v["start"] = 1;
  v["end"] = 2;
  v["center"] = 3;
  v["a"] = 4;
  v["Z"] = 5;
  v["abc"] = 6;
  v["ab"] = 7;
  v["list"] = Value::array({real(1.0), real(kNaN), real(kInf), real(-0.0)});
  EXPECT_EQ(
      to_text(v),
      R"({"Z":5,"a":4,"ab":7,"abc":6,"center":3,"end":2,"list":[1.0,null,null,-0.0],"start":1})");
}

TEST(JsonGeometry, PointsAndHandlesInBothRenderings) {
  const geom::Point3 p{0.0, 2.5, kNaN};
  EXPECT_EQ(to_text(to_json(p)), R"({"x":0.0,"y":2.5,"z":null})");
  std::string out;
  TextWriter w(out);
  w.begin_array();
  write_json(w, p);
  write_json(w, geom::Vec2{1.0, -1e-7});
  w.end_array();
  EXPECT_EQ(out, R"([{"x":0.0,"y":2.5,"z":null},{"x":1.0,"y":-1e-7}])");
  EXPECT_EQ(to_text(handle_to_json(doc::Handle{0x2A})), "42");
  EXPECT_EQ(handle_result_text(doc::Handle{0x2A}), "2A");
  auto back = point3_from_json(*parse(R"({"z":3,"y":2.0,"x":-1})"));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, (geom::Point3{-1.0, 2.0, 3.0}));
  EXPECT_EQ(point3_from_json(*parse(R"({"x":1,"y":2})")).error().message, "missing field `z`");
  EXPECT_EQ(vec2_from_json(*parse(R"({"x":"1","y":2})")).error().message,
            "invalid type: string \"1\", expected f64");
  EXPECT_EQ(handle_from_json(*parse("-1")).error().message,
            "invalid value: integer `-1`, expected u64");
}

// The ends of T's range read back; one step beyond them is an invalid value
// and a number with a fraction an invalid type, each naming the type.
template <class T>
void expect_integer_range(const char* lowest, const char* highest, const char* below,
                          const char* above, const char* name) {
  EXPECT_EQ(*integer_from_json<T>(*parse(lowest)), std::numeric_limits<T>::min()) << name;
  EXPECT_EQ(*integer_from_json<T>(*parse(highest)), std::numeric_limits<T>::max()) << name;
  for (const char* beyond : {below, above}) {
    if (beyond == nullptr) continue;
    EXPECT_EQ(integer_from_json<T>(*parse(beyond)).error().message,
              fmt::format("invalid value: integer `{}`, expected {}", beyond, name));
  }
  EXPECT_EQ(integer_from_json<T>(*parse("2.5")).error().message,
            fmt::format("invalid type: floating point `2.5`, expected {}", name));
  EXPECT_EQ(integer_from_json<T>(*parse("\"1\"")).error().message,
            fmt::format("invalid type: string \"1\", expected {}", name));
}

TEST(JsonIntegers, EachWidthReadsItsWholeRangeAndRefusesBeyondIt) {
  expect_integer_range<uint8_t>("0", "255", "-1", "256", "u8");
  expect_integer_range<uint16_t>("0", "65535", "-1", "65536", "u16");
  expect_integer_range<uint32_t>("0", "4294967295", "-1", "4294967296", "u32");
  expect_integer_range<uint64_t>("0", "18446744073709551615", "-1", nullptr, "u64");
  expect_integer_range<int16_t>("-32768", "32767", "-32769", "32768", "i16");
  expect_integer_range<int32_t>("-2147483648", "2147483647", "-2147483649", "2147483648", "i32");
  expect_integer_range<int64_t>("-9223372036854775808", "9223372036854775807", nullptr,
                                "9223372036854775808", "i64");
  // Handles read as the unsigned 64-bit integers they are.
  EXPECT_EQ(handle_from_json(*parse("18446744073709551615"))->value, UINT64_MAX);
}

TEST(JsonWriter, DirectTextKeepsDeclaredOrder) {
  std::string out;
  TextWriter w(out);
  w.begin_object().key("type").string("line").key("n").integer(-3).key("u").unsigned_integer(7);
  w.key("list")
      .begin_array()
      .real(1.0)
      .boolean(true)
      .null()
      .begin_object()
      .end_object()
      .end_array();
  w.end_object();
  EXPECT_EQ(out, R"({"type":"line","n":-3,"u":7,"list":[1.0,true,null,{}]})");
}

TEST(JsonReader, RefusesMalformedTextWithThePlaceFound) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "EOF while parsing a value at line 1 column 0"},
      {"[1,2", "EOF while parsing a list at line 1 column 4"},
      {"{\"a\":1", "EOF while parsing an object at line 1 column 6"},
      {"{\"a\" 1}", "expected `:` at line 1 column 6"},
      {"{1:2}", "key must be a string at line 1 column 2"},
      {"[1 2]", "expected `,` or `]` at line 1 column 4"},
      {"{\"a\":1 \"b\":2}", "expected `,` or `}` at line 1 column 8"},
      {"[1,]", "trailing comma at line 1 column 4"},
      {"[1]x", "trailing characters at line 1 column 4"},
      {"\n\n  tru", "EOF while parsing a value at line 3 column 5"},
      {"trux", "expected ident at line 1 column 4"},
      {"-", "EOF while parsing a value at line 1 column 1"},
      {"01", "invalid number at line 1 column 2"},
      {"1e400", "number out of range at line 1 column 1"},
      {"\"a\\qb\"", "invalid escape at line 1 column 4"},
      {"\"a\x01\"",
       "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 3"},
      {"\"\xff\"", "invalid unicode code point at line 1 column 2"},
      {"\"\\udc00\"", "lone leading surrogate in hex escape at line 1 column 8"},
      {"@", "expected value at line 1 column 1"},
  };
  for (const auto& [text, message] : cases) {
    auto r = parse(text);
    ASSERT_FALSE(r.has_value()) << text;
    EXPECT_EQ(r.error().message, message) << text;
  }
}

TEST(JsonReader, ReadsValuesAndDuplicatesByTheCallersRule) {
  auto v = parse(
      R"( {"s":"\u00e9\ud83d\ude00\n","i":-5,"u":18446744073709551615,"f":1.5,"big":1e2,"n":null,"b":[true,false]} )");
  ASSERT_TRUE(v) << v.error().message;
  EXPECT_EQ((*v)["s"], "\xC3\xA9\xF0\x9F\x98\x80\n");
  EXPECT_TRUE((*v)["i"].is_number_integer());
  EXPECT_EQ((*v)["u"].get<uint64_t>(), UINT64_MAX);
  EXPECT_TRUE((*v)["big"].is_number_float());
  EXPECT_EQ(parse(R"({"a":1,"a":2})")->at("a"), 2);
  EXPECT_EQ(parse(R"({"a":1,"b":{"a":1,"a":2}})", {.reject_duplicates = true}).error().message,
            "duplicate field `a` at line 1 column 22");
  std::string deep(200, '[');
  EXPECT_EQ(parse(deep).error().message, "recursion limit exceeded at line 1 column 129");
  std::string ok = std::string(128, '[') + std::string(128, ']');
  EXPECT_TRUE(parse(ok).has_value());
  EXPECT_EQ(parse("1e-400")->get<double>(), 0.0);
}

TEST(JsonErrors, StandardTexts) {
  EXPECT_EQ(unknown_variant("x", {"a"}).message, "unknown variant `x`, expected `a`");
  EXPECT_EQ(unknown_variant("x", {"a", "b"}).message, "unknown variant `x`, expected `a` or `b`");
  EXPECT_EQ(unknown_variant("x", {"a", "b", "c"}).message,
            "unknown variant `x`, expected one of `a`, `b`, `c`");
  EXPECT_EQ(invalid_type(Value(2.0), "u8").message,
            "invalid type: floating point `2.0`, expected u8");
  EXPECT_EQ(invalid_type(Value(nullptr), "u8").message, "invalid type: null, expected u8");
  EXPECT_EQ(invalid_length(2, "a triple").message, "invalid length 2, expected a triple");
}

}  // namespace
}  // namespace tessary::json
