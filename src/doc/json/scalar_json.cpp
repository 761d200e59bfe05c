#include "doc/json/scalar_json.hpp"

#include <limits>

#include <nlohmann/json.hpp>

namespace tessary::json {

namespace {

template <typename T>
std::expected<T, Error> integer_from_json(const nlohmann::json& v, std::string_view expected) {
  if (v.is_number_unsigned()) {
    const auto n = v.get<uint64_t>();
    if (n > static_cast<uint64_t>(std::numeric_limits<T>::max())) return std::unexpected(invalid_value(v, expected));
    return static_cast<T>(n);
  }
  if (v.is_number_integer()) {
    const auto n = v.get<int64_t>();
    if (n < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
        n > static_cast<int64_t>(std::numeric_limits<T>::max())) {
      return std::unexpected(invalid_value(v, expected));
    }
    return static_cast<T>(n);
  }
  return std::unexpected(invalid_type(v, expected));
}

}  // namespace

std::expected<uint8_t, Error> u8_from_json(const nlohmann::json& v) { return integer_from_json<uint8_t>(v, "u8"); }

std::expected<int16_t, Error> i16_from_json(const nlohmann::json& v) { return integer_from_json<int16_t>(v, "i16"); }

std::expected<uint16_t, Error> u16_from_json(const nlohmann::json& v) {
  return integer_from_json<uint16_t>(v, "u16");
}

std::expected<bool, Error> bool_from_json(const nlohmann::json& v) {
  if (!v.is_boolean()) return std::unexpected(invalid_type(v, "a boolean"));
  return v.get<bool>();
}

std::expected<std::string, Error> string_from_json(const nlohmann::json& v) {
  if (!v.is_string()) return std::unexpected(invalid_type(v, "a string"));
  return v.get<std::string>();
}

}  // namespace tessary::json
