#include <gtest/gtest.h>

#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "doc/dim_style.hpp"

using Json = nlohmann::json;
using tessary::doc::DIM_VAR_FIELDS;
using tessary::doc::DimStyle;

TEST(DimStyle, JsonFormRoundTripsWithSortedKeys) {
  const DimStyle standard = DimStyle::standard();
  const Json j = standard.to_json_value();
  ASSERT_EQ(j.size(), 69u);
  std::string previous;
  for (const auto& [key, value] : j.items()) {
    EXPECT_LT(previous, key);
    previous = key;
  }
  EXPECT_EQ(j.begin().key(), "alt");
  EXPECT_EQ(j["dimLineColor"].dump(), R"({"kind":"byBlock"})");
  EXPECT_EQ(j["dimLineweight"], -2);
  EXPECT_EQ(DimStyle::from_json_value(j), standard);

  DimStyle custom = standard;
  custom.name = "Mine";
  custom.textColor = tessary::color::Color::rgb(1, 2, 3);
  custom.decimals = 255;
  custom.extLineweight = -32768;
  custom.jogAngle = 30.5;
  EXPECT_EQ(DimStyle::from_json_value(custom.to_json_value()), custom);
}

TEST(DimStyle, ReadsPartialObjectsAndArrays) {
  auto one = DimStyle::from_json_value(Json::parse(R"({"arrowSize":0.25})"));
  ASSERT_TRUE(one);
  DimStyle expected = DimStyle::standard();
  expected.arrowSize = 0.25;
  EXPECT_EQ(*one, expected);
  EXPECT_EQ(one->name, "Standard");

  auto integer = DimStyle::from_json_value(Json::parse(R"({"arrowSize":1,"foo":[1]})"));
  ASSERT_TRUE(integer);
  EXPECT_EQ(integer->arrowSize, 1.0);

  auto lw = DimStyle::from_json_value(Json::parse(R"({"dimLineweight":-1})"));
  ASSERT_TRUE(lw);
  EXPECT_EQ(lw->dimLineweight, -1);

  auto array = DimStyle::from_json_value(Json::parse(R"(["A",2.0,0.5])"));
  ASSERT_TRUE(array);
  EXPECT_EQ(array->name, "A");
  EXPECT_EQ(array->scale, 2.0);
  EXPECT_EQ(array->arrowSize, 0.5);
  EXPECT_EQ(array->jogAngle, 45.0);
  EXPECT_EQ(DimStyle::from_json_value(Json::array()), DimStyle::standard());
}

TEST(DimStyle, RefusesValuesOfTheWrongKind) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {R"({"decimals":2.5})", "invalid type: floating point `2.5`, expected u8"},
      {R"({"decimals":256})", "invalid value: integer `256`, expected u8"},
      {R"({"decimals":-1})", "invalid value: integer `-1`, expected u8"},
      {R"({"alt":1})", "invalid type: integer `1`, expected a boolean"},
      {R"({"name":5})", "invalid type: integer `5`, expected a string"},
      {R"({"scale":null})", "invalid type: null, expected f64"},
      {R"({"dimLineweight":40000})", "invalid value: integer `40000`, expected i16"},
      {R"({"textColor":{"kind":"index","value":300}})",
       "invalid value: integer `300`, expected u8"},
      {R"("Standard")", "invalid type: string \"Standard\", expected struct DimStyle"},
  };
  for (const Case& c : cases) {
    const auto got = DimStyle::from_json_value(Json::parse(c.text));
    ASSERT_FALSE(got.has_value()) << c.text;
    EXPECT_EQ(got.error().message, c.error) << c.text;
  }
  EXPECT_EQ(DimStyle::from_json_value(Json(std::vector<int>(70, 0))).error().message,
            "invalid length 70, expected fewer elements in array");
}

TEST(DimStyle, NonFiniteRealsWriteNullAndDoNotReadBack) {
  DimStyle s = DimStyle::standard();
  s.textGap = std::numeric_limits<double>::infinity();
  const Json j = s.to_json_value();
  EXPECT_TRUE(j["textGap"].is_null());
  EXPECT_FALSE(DimStyle::from_json_value(j).has_value());
}

TEST(DimStyle, FieldLookupByVariableOrKey) {
  EXPECT_EQ(DimStyle::field_from_name("DIMLTEX1"), "extLinetype1");
  EXPECT_EQ(DimStyle::field_from_name("extlinetype1"), "extLinetype1");
  for (const char* k : {"dimasz", "DIMASZ", "ArrowSize", "arrowsize"}) {
    EXPECT_EQ(DimStyle::field_from_name(k), "arrowSize") << k;
  }
  EXPECT_EQ(DimStyle::field_from_name("NAME"), "name");
  EXPECT_EQ(DimStyle::field_from_name("Annotative"), "annotative");
  EXPECT_EQ(DimStyle::field_from_name("DIMFOO"), std::nullopt);
  EXPECT_EQ(DimStyle::field_from_name(""), std::nullopt);
  // Every row names a key of the JSON form, each key once.
  const Json j = DimStyle::standard().to_json_value();
  std::set<std::string_view> keys;
  for (const auto& row : DIM_VAR_FIELDS) {
    EXPECT_TRUE(j.contains(std::string(row.key))) << row.key;
    EXPECT_TRUE(keys.insert(row.key).second) << row.key;
  }
}
