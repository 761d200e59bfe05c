#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "doc/json/color_json.hpp"

using Json = nlohmann::json;
using tessary::color::Color;
using tessary::color::Rgb;
namespace json = tessary::json;

TEST(ColorJson, WritesTaggedObjects) {
  EXPECT_EQ(json::color_to_json(Color::by_layer()).dump(), R"({"kind":"byLayer"})");
  EXPECT_EQ(json::color_to_json(Color::by_block()).dump(), R"({"kind":"byBlock"})");
  EXPECT_EQ(json::color_to_json(Color::index(7)).dump(), R"({"kind":"index","value":7})");
  EXPECT_EQ(json::color_to_json(Color::rgb(255, 128, 0)).dump(),
            R"({"kind":"true","value":[255,128,0]})");
  for (const Color& c : {Color::by_layer(), Color::by_block(), Color::index(0), Color::index(255),
                         Color::rgb(1, 2, 3)}) {
    EXPECT_EQ(json::color_from_json(json::color_to_json(c)), c);
  }
}

TEST(ColorJson, ReadsBothShapesAndRefusesBadContent) {
  struct Case {
    const char* text;
    std::optional<Color> expected;
    const char* error;
  } cases[] = {
      {R"({"kind":"byBlock"})", Color::by_block(), nullptr},
      {R"({"kind":"byBlock","value":null})", Color::by_block(), nullptr},
      {R"({"kind":"byBlock","value":1})", std::nullopt, "invalid type: integer `1`, expected unit"},
      {R"({"value":[1,2,3],"kind":"true"})", Color::rgb(1, 2, 3), nullptr},
      {R"({"kind":"index"})", std::nullopt, "missing field `value`"},
      {R"({"value":5})", std::nullopt, "missing field `kind`"},
      {R"({"kind":"index","value":256})", std::nullopt,
       "invalid value: integer `256`, expected u8"},
      {R"({"kind":"index","value":-1})", std::nullopt, "invalid value: integer `-1`, expected u8"},
      {R"({"kind":"index","value":0})", Color::index(0), nullptr},
      {R"({"kind":"index","value":5,"note":"x"})", Color::index(5), nullptr},
      {R"({"kind":"index","value":5.0})", std::nullopt,
       "invalid type: floating point `5.0`, expected u8"},
      {R"({"kind":"index","value":3,"value":4})", Color::index(4), nullptr},
      {R"(["index",5])", Color::index(5), nullptr},
      {R"(["true",[10,20,30]])", Color::rgb(10, 20, 30), nullptr},
      {R"(["byLayer",null])", Color::by_layer(), nullptr},
      {R"(["byLayer"])", std::nullopt, "invalid length 1, expected tuple of 2 elements"},
      {R"(["index"])", std::nullopt, "invalid length 1, expected tuple of 2 elements"},
      {R"({"kind":"Index","value":5})", std::nullopt,
       "unknown variant `Index`, expected one of `byLayer`, `byBlock`, `index`, `true`"},
      {R"({"kind":"true","value":[1,2]})", std::nullopt,
       "invalid length 2, expected tuple struct Rgb with 3 elements"},
      {R"("red")", std::nullopt,
       "invalid type: string \"red\", expected adjacently tagged enum Color"},
  };
  for (const Case& c : cases) {
    const auto got = json::color_from_json(Json::parse(c.text));
    if (c.expected) {
      ASSERT_TRUE(got.has_value()) << c.text << ": " << got.error().message;
      EXPECT_EQ(*got, *c.expected) << c.text;
    } else {
      ASSERT_FALSE(got.has_value()) << c.text;
      EXPECT_EQ(got.error().message, c.error) << c.text;
    }
  }
}

TEST(ColorJson, OptionalTrueColour) {
  const Rgb orange{255, 128, 0};
  for (const char* text :
       {R"("#FF8000")", R"("ff8000")", R"("##ff8000")", R"(" #ff8000 ")", "[255,128,0]"}) {
    const auto got = json::read_optional_rgb(Json::parse(text));
    ASSERT_TRUE(got.has_value()) << text;
    EXPECT_EQ(*got, orange) << text;
  }
  for (const char* text : {R"("#ff800")", R"("#ff80001")"}) {
    EXPECT_EQ(json::read_optional_rgb(Json::parse(text)).error().message,
              "colour must be \"#rrggbb\"")
        << text;
  }
  for (const char* text : {"[255,128]", "[255,128,0,1]", "12", "true", "{}"}) {
    EXPECT_EQ(json::read_optional_rgb(Json::parse(text)).error().message,
              "data did not match any variant of untagged enum Any")
        << text;
  }
  EXPECT_EQ(*json::read_optional_rgb(nullptr), std::nullopt);
  EXPECT_TRUE(json::optional_rgb_to_json(std::nullopt).is_null());
  EXPECT_EQ(json::optional_rgb_to_json(orange).dump(), R"("#ff8000")");
}
