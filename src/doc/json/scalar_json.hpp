#pragma once
// Readers of plain values inside records read from a value tree. Integers
// accept only JSON integers in range (5.0 and 5e0 are of the wrong kind).

#include <cstdint>
#include <expected>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "doc/json/errors.hpp"

namespace tessary::json {

std::expected<uint8_t, Error> u8_from_json(const nlohmann::json& v);
std::expected<int16_t, Error> i16_from_json(const nlohmann::json& v);
std::expected<uint16_t, Error> u16_from_json(const nlohmann::json& v);
// Only true and false.
std::expected<bool, Error> bool_from_json(const nlohmann::json& v);
// Only a JSON string.
std::expected<std::string, Error> string_from_json(const nlohmann::json& v);

}  // namespace tessary::json
