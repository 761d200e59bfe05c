// The finite-geometry check over every entity kind: each real the JSON form
// writes is made not-a-number in turn, and the check must then fail.

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "doc/json/entity_json.hpp"
#include "doc/json/finite.hpp"
#include "sample_entities.hpp"

namespace tessary::json {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Paths of every real leaf of a JSON value.
void real_leaves(const nlohmann::json& v, const nlohmann::json::json_pointer& at,
                 std::vector<nlohmann::json::json_pointer>& out) {
  if (v.is_number_float()) out.push_back(at);
  if (v.is_object())
    for (const auto& [key, item] : v.items()) real_leaves(item, at / key, out);
  if (v.is_array())
    for (size_t i = 0; i < v.size(); ++i) real_leaves(v[i], at / i, out);
}

TEST(FiniteCheck, EverySampleKindPasses) {
  for (const auto& kind : testing::sample_kinds())
    EXPECT_TRUE(all_finite(kind)) << entity_kind_to_json(kind).dump();
}

TEST(FiniteCheck, AnyRealOfTheJsonFormMadeUndefinedFails) {
  size_t checked = 0;
  for (const auto& kind : testing::sample_kinds()) {
    const nlohmann::json form = entity_kind_to_json(kind);
    std::vector<nlohmann::json::json_pointer> leaves;
    real_leaves(form, nlohmann::json::json_pointer(), leaves);
    for (const auto& leaf : leaves) {
      nlohmann::json broken = form;
      broken[leaf] = kNaN;
      auto read = entity_kind_from_json(broken);
      // Style overrides and similar free-form values read back as they are.
      if (!read) continue;
      // A written value the record does not hold (a plane point's z) comes
      // back as a number; a held one that is not finite is written as null.
      const nlohmann::json back = entity_kind_to_json(*read);
      if (back.contains(leaf) && back[leaf].is_number()) continue;
      EXPECT_FALSE(all_finite(*read)) << form["type"] << " " << leaf.to_string();
      ++checked;
    }
  }
  EXPECT_GT(checked, 0u);
}

TEST(FiniteCheck, EdgeCases) {
  EXPECT_FALSE(all_finite(doc::Line{{0, 0, 0}, {1, kInf, 0}}));
  EXPECT_TRUE(all_finite(doc::Line{{0, 0, 0}, {1, 1e308, 0}}));
  EXPECT_TRUE(
      all_finite(doc::Line{{0, 0, 0}, {std::numeric_limits<double>::denorm_min(), -0.0, 0}}));

  doc::Text text;
  EXPECT_TRUE(all_finite(text));  // no alignment point: not looked at
  text.alignPt = geom::Point3{0, kNaN, 0};
  EXPECT_FALSE(all_finite(text));

  doc::Table table;
  table.colWidths = {1.0, kNaN};
  EXPECT_FALSE(all_finite(table));

  doc::Hatch hatch;
  hatch.loops.push_back({{{{0, 0}, 0, 0, 0}, {{1, 0}, kInf, 0, 0}}, true, {}});
  EXPECT_FALSE(all_finite(hatch));

  EXPECT_TRUE(all_finite(doc::Unknown{}));
}

}  // namespace
}  // namespace tessary::json
