#include <gtest/gtest.h>

#include "doc/json/color_text.hpp"

namespace tessary::json {
namespace {

std::string text_of(const color::Color& c) {
  std::string out;
  TextWriter w(out);
  write_color_json(w, c);
  return out;
}

TEST(ColorJsonText, WritesTheTaggedFormAndReadsItBack) {
  const std::pair<color::Color, const char*> cases[] = {
      {color::Color::by_layer(), R"({"kind":"byLayer"})"},
      {color::Color::by_block(), R"({"kind":"byBlock"})"},
      {color::Color::index(7), R"({"kind":"index","value":7})"},
      {color::Color::rgb(255, 128, 0), R"({"kind":"true","value":[255,128,0]})"},
  };
  for (const auto& [c, text] : cases) {
    EXPECT_EQ(text_of(c), text);
    EXPECT_EQ(color_from_json_text(text).value(), c);
  }
  EXPECT_EQ(color_from_json_text(R"( {"value":5,"kind":"index","extra":[1]} )").value(),
            color::Color::index(5));
  EXPECT_EQ(color_from_json_text(R"(["true",[10,20,30]])").value(), color::Color::rgb(10, 20, 30));
}

TEST(ColorJsonText, KeysGivenTwiceAreRefused) {
  EXPECT_EQ(color_from_json_text(R"({"kind":"index","kind":"byLayer"})").error().message,
            "duplicate field `kind` at line 1 column 23");
  EXPECT_EQ(color_from_json_text(R"({"kind":"index","value":1,"value":2})").error().message,
            "duplicate field `value` at line 1 column 34");
  EXPECT_FALSE(color_from_json_text(R"(["byLayer"])").has_value());
  EXPECT_TRUE(color_from_json_text(R"(["byLayer",null])").has_value());
  EXPECT_FALSE(color_from_json_text(R"({"kind":"Index","value":1})").has_value());
}

}  // namespace
}  // namespace tessary::json
