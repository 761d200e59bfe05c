#include "doc/dynblock/dyn_block_json.hpp"

#include "doc/json/geometry.hpp"

#include <nlohmann/json.hpp>

namespace tessary::doc {

nlohmann::json to_json(const StoredParamValue& value) {
  return std::visit(
      [](const auto& v) -> nlohmann::json {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, StoredParamValue::Text>) {
          return {{"type", "text"}, {"value", v.value}};
        } else if constexpr (std::is_same_v<T, StoredParamValue::Point>) {
          return {{"type", "point"}, {"at", json::to_json(v.at)}};
        } else {
          return {
              {"type", "points"}, {"base", json::to_json(v.base)}, {"end", json::to_json(v.end)}};
        }
      },
      value.value);
}

nlohmann::json to_json(const DynProperty& property) {
  return {{"name", property.name},
          {"value", property.value},
          {"choices", property.choices},
          {"editable", property.editable}};
}

}  // namespace tessary::doc
