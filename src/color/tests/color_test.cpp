#include <gtest/gtest.h>

#include "color/color.hpp"
#include "color/white_space.hpp"

using tessary::color::Color;
using tessary::color::index_palette;
using tessary::color::parse_rgb_triple;
using tessary::color::Rgb;

TEST(Palette, FixedAndComputedEntries) {
  struct Case {
    int entry;
    Rgb rgb;
  };
  const Case cases[] = {
      {0, {0, 0, 0}},         {1, {255, 0, 0}},       {7, {255, 255, 255}},  {8, {128, 128, 128}},
      {9, {192, 192, 192}},   {10, {255, 0, 0}},      {11, {255, 127, 127}}, {12, {165, 0, 0}},
      {13, {165, 82, 82}},    {14, {127, 0, 0}},      {15, {127, 63, 63}},   {16, {76, 0, 0}},
      {17, {76, 38, 38}},     {18, {38, 0, 0}},       {19, {38, 19, 19}},    {20, {255, 63, 0}},
      {21, {255, 159, 127}},  {40, {255, 191, 0}},    {50, {255, 255, 0}},   {60, {191, 255, 0}},
      {130, {0, 255, 255}},   {210, {255, 0, 255}},   {249, {38, 19, 23}},   {250, {51, 51, 51}},
      {254, {214, 214, 214}}, {255, {255, 255, 255}},
  };
  for (const auto& c : cases) EXPECT_EQ(index_palette()[c.entry], c.rgb) << "entry " << c.entry;
}

TEST(Palette, NearestIndexPrefersLowestOfEqualDistances) {
  struct Case {
    Rgb rgb;
    int index;
  };
  const Case cases[] = {
      {{0, 0, 0}, 18},       // first of the entries at distance 1444; never entry 0
      {{255, 255, 255}, 7},  // not 255
      {{255, 0, 0}, 1},      // not 10
      {{51, 51, 51}, 250},  {{38, 0, 0}, 18}, {{165, 82, 82}, 13},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Color::nearest_index(c.rgb), c.index)
        << int(c.rgb.r) << "," << int(c.rgb.g) << "," << int(c.rgb.b);
}

TEST(Color, IndexNumberForDxf) {
  EXPECT_EQ(Color::by_layer().index_number(), 256);
  EXPECT_EQ(Color::by_block().index_number(), 0);
  EXPECT_EQ(Color::index(42).index_number(), 42);
  EXPECT_EQ(Color::rgb(38, 0, 0).index_number(), 18);
}

TEST(Color, ParseAcceptedForms) {
  struct Case {
    const char* text;
    Color expected;
  };
  const Case cases[] = {
      {"  ByLayer ", Color::by_layer()},
      {"BYLAYER", Color::by_layer()},
      {"256", Color::by_layer()},
      {"0", Color::by_block()},
      {"byblock", Color::by_block()},
      {"+7", Color::index(7)},
      {"white", Color::index(7)},
      {"black", Color::index(7)},
      {"007", Color::index(7)},
      {"Color 7", Color::index(7)},
      {"COLOR  +42 ", Color::index(42)},
      {"\xC2\xA0red\xE3\x80\x80", Color::index(1)},  // no-break and ideographic spaces
      {"Magenta", Color::index(6)},
      {"255", Color::index(255)},
      {"255,128,0", Color::rgb(255, 128, 0)},
      {" 255 , 128 , 0 ", Color::rgb(255, 128, 0)},
      {"+1,02,3", Color::rgb(1, 2, 3)},
      {"#FF8000", Color::rgb(255, 128, 0)},
      {"##ff8000", Color::rgb(255, 128, 0)},
  };
  for (const auto& c : cases) {
    const auto parsed = Color::parse(c.text);
    ASSERT_TRUE(parsed.has_value()) << "'" << c.text << "'";
    EXPECT_EQ(*parsed, c.expected) << "'" << c.text << "'";
  }
}

TEST(Color, ParseRefusedForms) {
  const char* cases[] = {
      "Color 0", "color 256", "color   ", "color",   "257",        "-1",          "+",    "",
      "   ",     "ff8000",    "#ff800",   "255,128", "255,128,0,", "255,128,256", ",,",   "1,2,3,4",
      "7a",      "1 0",       "65536",    "#gg0000", "color 7x",   "color +",     "redd", "1,-2,3"};
  for (const char* text : cases) EXPECT_FALSE(Color::parse(text).has_value()) << "'" << text << "'";
}

TEST(Color, ParseRgbTripleHexForms) {
  EXPECT_EQ(parse_rgb_triple("ff8000"), (Rgb{255, 128, 0}));
  EXPECT_EQ(parse_rgb_triple("#ff8000"), (Rgb{255, 128, 0}));
  EXPECT_EQ(parse_rgb_triple(" ##FF8000 "), (Rgb{255, 128, 0}));
  EXPECT_EQ(parse_rgb_triple("#0A0b0C"), (Rgb{10, 11, 12}));
  EXPECT_FALSE(parse_rgb_triple("#ff800").has_value());
  EXPECT_FALSE(parse_rgb_triple("#ff80001").has_value());
  EXPECT_FALSE(parse_rgb_triple("# ff8000").has_value());
  EXPECT_FALSE(parse_rgb_triple("+f8000").has_value());
}

TEST(Color, TextFormsAndRoundTrip) {
  struct Case {
    Color color;
    const char* text;
  };
  const Case cases[] = {
      {Color::by_layer(), "ByLayer"},   {Color::by_block(), "ByBlock"},
      {Color::index(1), "Red"},         {Color::index(2), "Yellow"},
      {Color::index(3), "Green"},       {Color::index(4), "Cyan"},
      {Color::index(5), "Blue"},        {Color::index(6), "Magenta"},
      {Color::index(7), "White"},       {Color::index(8), "Color 8"},
      {Color::index(255), "Color 255"}, {Color::rgb(12, 34, 56), "12,34,56"},
      {Color::rgb(0, 0, 0), "0,0,0"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.color.to_text(), c.text);
    EXPECT_EQ(Color::parse(c.color.to_text()), c.color) << c.text;
  }
}

TEST(Color, ToRgbResolvesInheritance) {
  const Rgb white{255, 255, 255};
  EXPECT_EQ(Color::by_layer().to_rgb(Color::by_block(), Color::index(1)), white);
  EXPECT_EQ(Color::by_layer().to_rgb(Color::by_layer(), Color::index(1)), white);
  EXPECT_EQ(Color::by_layer().to_rgb(Color::index(1), Color::index(3)), (Rgb{255, 0, 0}));
  EXPECT_EQ(Color::by_block().to_rgb(Color::index(1), Color::rgb(1, 2, 3)), (Rgb{1, 2, 3}));
  EXPECT_EQ(Color::by_block().to_rgb(Color::index(1), Color::by_layer()), white);
  EXPECT_EQ(Color::index(8).to_rgb(Color::index(1), Color::index(1)), (Rgb{128, 128, 128}));
  EXPECT_EQ(Color::rgb(9, 8, 7).to_rgb(Color::index(1), Color::index(1)), (Rgb{9, 8, 7}));
}

TEST(WhiteSpace, TrimsUnicodeWhiteSpaceOnly) {
  using tessary::color::trim_white_space;
  EXPECT_EQ(trim_white_space(" \t\n x y \r"), "x y");
  EXPECT_EQ(trim_white_space("\xE2\x80\x83x\xE2\x80\xA9"), "x");  // em space, paragraph separator
  EXPECT_EQ(trim_white_space("\xC2\x85"), "");                    // next line
  EXPECT_EQ(trim_white_space("\xE2\x80\x8Bx"), "\xE2\x80\x8Bx");  // zero-width space is not white
  EXPECT_EQ(trim_white_space("x\xC3\xA9"), "x\xC3\xA9");
  EXPECT_EQ(trim_white_space(""), "");
}
