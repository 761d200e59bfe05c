#include "doc/json/errors.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "doc/json/text.hpp"

namespace tessary::json {

std::string describe(const nlohmann::json& v) {
  switch (v.type()) {
    case nlohmann::json::value_t::boolean:
      return fmt::format("boolean `{}`", v.get<bool>());
    case nlohmann::json::value_t::number_integer:
      return fmt::format("integer `{}`", v.get<int64_t>());
    case nlohmann::json::value_t::number_unsigned:
      return fmt::format("integer `{}`", v.get<uint64_t>());
    case nlohmann::json::value_t::number_float:
      return fmt::format("floating point `{}`", format_real(v.get<double>()));
    case nlohmann::json::value_t::string:
      return fmt::format("string \"{}\"", v.get_ref<const std::string&>());
    case nlohmann::json::value_t::array:
      return "sequence";
    case nlohmann::json::value_t::object:
      return "map";
    default:
      return "null";
  }
}

Error invalid_type(const nlohmann::json& found, std::string_view expected) {
  return invalid_type_text(describe(found), expected);
}
Error invalid_type_text(std::string_view found, std::string_view expected) {
  return {fmt::format("invalid type: {}, expected {}", found, expected)};
}
Error invalid_value(const nlohmann::json& found, std::string_view expected) {
  return {fmt::format("invalid value: {}, expected {}", describe(found), expected)};
}
Error invalid_length(size_t length, std::string_view expected) {
  return {fmt::format("invalid length {}, expected {}", length, expected)};
}
Error missing_field(std::string_view name) { return {fmt::format("missing field `{}`", name)}; }
Error duplicate_field(std::string_view name) { return {fmt::format("duplicate field `{}`", name)}; }

Error unknown_variant(std::string_view name, std::span<const std::string_view> expected) {
  std::string list;
  if (expected.empty()) {
    list = "no variants";
  } else if (expected.size() == 1) {
    list = fmt::format("`{}`", expected[0]);
  } else if (expected.size() == 2) {
    list = fmt::format("`{}` or `{}`", expected[0], expected[1]);
  } else {
    list = "one of ";
    for (size_t i = 0; i < expected.size(); ++i)
      list += fmt::format("{}`{}`", i ? ", " : "", expected[i]);
  }
  return {fmt::format("unknown variant `{}`, expected {}", name, list)};
}

Error unknown_variant(std::string_view name, std::initializer_list<std::string_view> expected) {
  return unknown_variant(name,
                         std::span<const std::string_view>(expected.begin(), expected.size()));
}

}  // namespace tessary::json
