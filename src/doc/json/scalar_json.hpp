#pragma once
// Readers of plain values inside records read from a value tree. Integers
// accept only JSON integers in range (5.0 and 5e0 are of the wrong kind).

#include <cstdint>
#include <expected>
#include <string>
#include <type_traits>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "doc/json/errors.hpp"

namespace tessary::json {

// Stores what a reader gave in `target`, or passes the reader's error on.
template <class T, class F>
std::expected<void, Error> read_into(T& target, std::expected<F, Error> got) {
  if (!got) return std::unexpected(std::move(got.error()));
  target = std::move(*got);
  return {};
}

// How messages name an integer type ("expected u8").
template <class T>
constexpr const char* integer_name() {
  if constexpr (std::is_same_v<T, uint8_t>) return "u8";
  if constexpr (std::is_same_v<T, uint16_t>) return "u16";
  if constexpr (std::is_same_v<T, uint32_t>) return "u32";
  if constexpr (std::is_same_v<T, uint64_t>) return "u64";
  if constexpr (std::is_same_v<T, int16_t>) return "i16";
  if constexpr (std::is_same_v<T, int32_t>) return "i32";
  return "i64";
}

// A JSON integer that fits T: outside its range is an invalid value, any
// other kind of value an invalid type. Built for the fixed-width integers.
template <class T>
std::expected<T, Error> integer_from_json(const nlohmann::json& v);

inline std::expected<uint8_t, Error> u8_from_json(const nlohmann::json& v) {
  return integer_from_json<uint8_t>(v);
}
inline std::expected<int16_t, Error> i16_from_json(const nlohmann::json& v) {
  return integer_from_json<int16_t>(v);
}
inline std::expected<uint16_t, Error> u16_from_json(const nlohmann::json& v) {
  return integer_from_json<uint16_t>(v);
}
// Only true and false.
std::expected<bool, Error> bool_from_json(const nlohmann::json& v);
// Only a JSON string.
std::expected<std::string, Error> string_from_json(const nlohmann::json& v);

}  // namespace tessary::json
