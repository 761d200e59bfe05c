#include "doc/json/scalar_json.hpp"

#include <limits>

#include <nlohmann/json.hpp>

namespace tessary::json {

template <class T>
std::expected<T, Error> integer_from_json(const nlohmann::json& v) {
  if (v.is_number_unsigned()) {
    const uint64_t n = v.get<uint64_t>();
    if (n > static_cast<uint64_t>(std::numeric_limits<T>::max()))
      return std::unexpected(invalid_value(v, integer_name<T>()));
    return static_cast<T>(n);
  }
  if (v.is_number_integer()) {
    const int64_t n = v.get<int64_t>();
    if (n < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
        (n > 0 && static_cast<uint64_t>(n) > static_cast<uint64_t>(std::numeric_limits<T>::max())))
      return std::unexpected(invalid_value(v, integer_name<T>()));
    return static_cast<T>(n);
  }
  return std::unexpected(invalid_type(v, integer_name<T>()));
}

template std::expected<uint8_t, Error> integer_from_json<uint8_t>(const nlohmann::json&);
template std::expected<uint16_t, Error> integer_from_json<uint16_t>(const nlohmann::json&);
template std::expected<uint32_t, Error> integer_from_json<uint32_t>(const nlohmann::json&);
template std::expected<uint64_t, Error> integer_from_json<uint64_t>(const nlohmann::json&);
template std::expected<int8_t, Error> integer_from_json<int8_t>(const nlohmann::json&);
template std::expected<int16_t, Error> integer_from_json<int16_t>(const nlohmann::json&);
template std::expected<int32_t, Error> integer_from_json<int32_t>(const nlohmann::json&);
template std::expected<int64_t, Error> integer_from_json<int64_t>(const nlohmann::json&);

std::expected<bool, Error> bool_from_json(const nlohmann::json& v) {
  if (!v.is_boolean()) return std::unexpected(invalid_type(v, "a boolean"));
  return v.get<bool>();
}

std::expected<std::string, Error> string_from_json(const nlohmann::json& v) {
  if (!v.is_string()) return std::unexpected(invalid_type(v, "a string"));
  return v.get<std::string>();
}

}  // namespace tessary::json
