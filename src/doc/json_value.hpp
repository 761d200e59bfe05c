#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

namespace tessary::doc {

// An immutable JSON value that a record can hold without every includer of
// the record paying for the JSON library's header. Copies share the value.
class JsonValue {
 public:
  JsonValue();  // null
  explicit JsonValue(nlohmann::ordered_json value);

  const nlohmann::ordered_json& get() const;

  bool operator==(const JsonValue& other) const;

 private:
  std::shared_ptr<const nlohmann::ordered_json> value_;
};

}  // namespace tessary::doc
