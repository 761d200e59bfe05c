#include "engine/lisp_api.hpp"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "doc/json/tree.hpp"
#include "engine/session.hpp"

namespace tessary::engine {
namespace {

using lisp::LispValue;

// Nesting beyond this in `inputs` is refused rather than followed.
constexpr size_t kInputDepthLimit = 2000;

std::optional<LispValue> json_to_lisp(const nlohmann::json& v, size_t depth) {
  if (depth > kInputDepthLimit) return std::nullopt;
  switch (v.type()) {
    case nlohmann::json::value_t::null:
      return LispValue();
    case nlohmann::json::value_t::boolean:
      return LispValue::integer(v.get<bool>() ? 1 : 0);
    case nlohmann::json::value_t::number_integer: {
      const int64_t n = v.get<int64_t>();
      if (n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max())
        return LispValue::integer(static_cast<int32_t>(n));
      return LispValue::real(static_cast<double>(n));
    }
    case nlohmann::json::value_t::number_unsigned: {
      const uint64_t n = v.get<uint64_t>();
      if (n <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
        return LispValue::integer(static_cast<int32_t>(n));
      return LispValue::real(static_cast<double>(n));
    }
    case nlohmann::json::value_t::number_float:
      return LispValue::real(v.get<double>());
    case nlohmann::json::value_t::string:
      return LispValue::string(v.get<std::string>());
    case nlohmann::json::value_t::array: {
      std::vector<LispValue> items;
      items.reserve(v.size());
      for (const auto& item : v) {
        auto converted = json_to_lisp(item, depth + 1);
        if (!converted) return std::nullopt;
        items.push_back(std::move(*converted));
      }
      return lisp::list_from_values(items);
    }
    default:
      return LispValue::string(json::to_text(v));
  }
}

// An answer: two or more numbers make a point of reals, the rest converts as
// JSON values do.
std::optional<LispValue> json_to_lisp_input(const nlohmann::json& v) {
  if (v.is_array() && v.size() >= 2 &&
      std::all_of(v.begin(), v.end(), [](const auto& x) { return x.is_number(); })) {
    std::vector<LispValue> reals;
    for (const auto& x : v) reals.push_back(LispValue::real(x.get<double>()));
    return lisp::list_from_values(reals);
  }
  return json_to_lisp(v, 0);
}

}  // namespace

std::expected<nlohmann::json, CommandError> lisp_api(Session& session, const nlohmann::json& args) {
  const nlohmann::json* code = args.is_object() && args.contains("code") ? &args["code"] : nullptr;
  if (!code || !code->is_string())
    return std::unexpected(CommandError::invalid_params("lisp", "`code` is required"));
  std::vector<LispValue> answers;
  if (args.contains("inputs") && args["inputs"].is_array()) {
    for (const auto& item : args["inputs"]) {
      auto answer = json_to_lisp_input(item);
      if (!answer)
        return std::unexpected(
            CommandError::invalid_params("lisp", "`inputs` is nested too deeply"));
      answers.push_back(std::move(*answer));
    }
  }

  const size_t start = session.history.size();
  auto ran =
      session.eval_lisp_text(code->get_ref<const std::string&>(), false, true, std::move(answers));
  if (!ran) {
    if (ran.error().kind() == CommandError::Kind::Message)
      return std::unexpected(CommandError::invalid_params("lisp", ran.error().detail()));
    return std::unexpected(ran.error());
  }
  return lisp_result_json(session, *ran, start);
}

nlohmann::json lisp_result_json(const Session& session, const LispRunResult& result,
                                size_t history_start) {
  nlohmann::json json = nlohmann::json::object();
  if (const auto* value = std::get_if<LispValue>(&result)) json["value"] = lisp_print(*value);
  if (const auto* error = std::get_if<std::string>(&result)) json["error"] = *error;
  nlohmann::json output = nlohmann::json::array();
  if (session.history.size() >= history_start)
    for (size_t i = history_start; i < session.history.size(); ++i)
      output.push_back(session.history[i]);
  json["output"] = std::move(output);
  return json;
}

}  // namespace tessary::engine
