// The argument readers of JSON handlers: points, numbers, booleans, texts
// and handles, with the exact messages of the required readers.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/json_args.hpp"
#include "engine/session.hpp"

namespace tessary::engine {
namespace {

using nlohmann::json;

TEST(JsonArgs, PointsAreTextsPairsOrXYObjectsWithFiniteNumbers) {
  const std::vector<std::pair<json, std::optional<geom::Vec2>>> cases{
      {json::array({1, 2, 3}), geom::Vec2{1, 2}},
      {json::array({1}), std::nullopt},
      {json::array({1, nullptr}), std::nullopt},
      {json{{"x", 1}}, std::nullopt},
      {json{{"x", 1.5}, {"y", -2}, {"z", 9}}, geom::Vec2{1.5, -2}},
      {"5,6", geom::Vec2{5, 6}},
      {" @3,4 ", geom::Vec2{3, 4}},
      {"2<90", geom::Vec2{2 * std::cos(M_PI / 2), 2}},
      {"five", std::nullopt},
      {true, std::nullopt},
      {7, std::nullopt},
      {json::array({1e308, 1e308}), geom::Vec2{1e308, 1e308}},
  };
  for (const auto& [value, expected] : cases) {
    EXPECT_EQ(point_arg(json{{"at", value}}, "at"), expected) << value;
  }
  EXPECT_EQ(point_arg(json(nullptr), "at"), std::nullopt);
}

TEST(JsonArgs, RequiredReadersNameTheArgument) {
  EXPECT_EQ(require_point_arg("circle", json::object(), "at").error().text(),
            "invalid parameters for `circle`: `at` ([x, y]) is required");
  EXPECT_EQ(require_number_arg("circle", json{{"radius", "2"}}, "radius").error().text(),
            "invalid parameters for `circle`: `radius` (number) is required");
  EXPECT_EQ(*require_number_arg("circle", json{{"radius", 2}}, "radius"), 2.0);
}

TEST(JsonArgs, OptionalReadersFallBackOnAnythingElse) {
  for (const json& value : {json(nullptr), json("3"), json::array({3})})
    EXPECT_EQ(number_arg_or(json{{"n", value}}, "n", 7.5), 7.5) << value;
  EXPECT_EQ(number_arg_or(json{{"n", -3}}, "n", 7.5), -3.0);
  EXPECT_TRUE(arg_bool_or(json{{"b", 1}}, "b", true));
  EXPECT_FALSE(arg_bool_or(json{{"b", "true"}}, "b", false));
  EXPECT_FALSE(arg_bool_or(json{{"b", false}}, "b", true));
  EXPECT_EQ(arg_str(json{{"s", "abc"}}, "s"), "abc");
  EXPECT_EQ(arg_str(json{{"s", 1}}, "s"), std::nullopt);
  EXPECT_EQ(points_arg(json{{"p", json::array()}}, "p"), std::vector<geom::Vec2>{});
  EXPECT_EQ(points_arg(json{{"p", json::array({json::array({0, 0}), "x"})}}, "p"), std::nullopt);
}

TEST(JsonArgs, HandlesAreHexTextsOrUnsignedNumbersElseTheSelection) {
  Session session;
  session.new_drawing(false);
  session.set_selection({doc::Handle{0x7}});
  EXPECT_EQ(*parse_handles_arg(session, json{{"handles", json::array({"1A2", 42})}}),
            (std::vector<doc::Handle>{{0x1A2}, {0x2A}}));
  EXPECT_EQ(parse_handles_arg(session, json{{"handles", json::array({"zz"})}}).error().text(),
            "`handles`: \"zz\" is not an object handle (a hex string such as \"1A2\")");
  EXPECT_EQ(parse_handles_arg(session, json{{"handles", "1A2"}}).error().text(),
            "`handles` must be an array of object handles, got \"1A2\"");
  EXPECT_EQ(*parse_handles_arg(session, json{{"handles", nullptr}, {"handle", "1A2"}}),
            std::vector<doc::Handle>{{0x1A2}});
  EXPECT_FALSE(parse_handles_arg(session, json{{"handle", -5}}));
  EXPECT_FALSE(parse_handles_arg(session, json{{"handle", 1.5}}));
  EXPECT_EQ(*parse_handles_arg(session, json::object()), std::vector<doc::Handle>{{0x7}});
  EXPECT_EQ(*parse_handles_arg(session, json(nullptr)), std::vector<doc::Handle>{{0x7}});
  EXPECT_TRUE(parse_handles_arg(session, json{{"handles", json::array()}})->empty());
}

TEST(JsonArgs, DedupDropsOnlyConsecutiveRepeats) {
  EXPECT_EQ(dedup_points({{0, 0}, {0, 0}, {1, 0}, {1, 1e-13}, {0, 0}}),
            (std::vector<geom::Vec2>{{0, 0}, {1, 0}, {0, 0}}));
  EXPECT_TRUE(dedup_points({}).empty());
}

}  // namespace
}  // namespace tessary::engine
