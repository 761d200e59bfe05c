#pragma once
// The JSON reader's standard error texts. Record readers report what did not
// fit with these, naming the value found and what was expected.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace tessary::json {

struct Error {
  std::string message;
  bool operator==(const Error&) const = default;
};

// "null", "boolean `true`", "integer `5`", "floating point `1.5`", "string \"a\"", "sequence",
// "map".
std::string describe(const nlohmann::json& found);

Error invalid_type(const nlohmann::json& found, std::string_view expected);
Error invalid_type_text(std::string_view found, std::string_view expected);
Error invalid_value(const nlohmann::json& found, std::string_view expected);
Error invalid_length(size_t length, std::string_view expected);
Error missing_field(std::string_view name);
Error duplicate_field(std::string_view name);
// The allowed names each in backquotes: one alone, two joined by " or ",
// three or more after "one of " separated by ", ".
Error unknown_variant(std::string_view name, std::span<const std::string_view> expected);
Error unknown_variant(std::string_view name, std::initializer_list<std::string_view> expected);

}  // namespace tessary::json
