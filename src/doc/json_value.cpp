#include "doc/json_value.hpp"

#include <nlohmann/json.hpp>

namespace tessary::doc {

namespace {
const std::shared_ptr<const nlohmann::ordered_json>& null_value() {
  static const auto null = std::make_shared<const nlohmann::ordered_json>();
  return null;
}
}  // namespace

JsonValue::JsonValue() : value_(null_value()) {}

JsonValue::JsonValue(nlohmann::ordered_json value)
    : value_(std::make_shared<const nlohmann::ordered_json>(std::move(value))) {}

const nlohmann::ordered_json& JsonValue::get() const { return *value_; }

bool JsonValue::operator==(const JsonValue& other) const {
  return value_ == other.value_ || *value_ == *other.value_;
}

}  // namespace tessary::doc
