#include "doc/json/tree.hpp"

#include <cmath>

#include <nlohmann/json.hpp>

#include "doc/json/text.hpp"

namespace tessary::json {

Value real(double x) { return std::isfinite(x) ? Value(x) : Value(nullptr); }

void append_text(std::string& out, const Value& v) {
  switch (v.type()) {
    case Value::value_t::null:
    case Value::value_t::discarded:
      out += "null";
      break;
    case Value::value_t::boolean:
      out += v.get<bool>() ? "true" : "false";
      break;
    case Value::value_t::number_integer:
      append_int(out, v.get<int64_t>());
      break;
    case Value::value_t::number_unsigned:
      append_uint(out, v.get<uint64_t>());
      break;
    case Value::value_t::number_float:
      append_real(out, v.get<double>());
      break;
    case Value::value_t::string:
      append_string(out, v.get_ref<const std::string&>());
      break;
    case Value::value_t::binary:
      out += "null";
      break;
    case Value::value_t::array: {
      out.push_back('[');
      bool first = true;
      for (const auto& item : v) {
        if (!first) out.push_back(',');
        first = false;
        append_text(out, item);
      }
      out.push_back(']');
      break;
    }
    case Value::value_t::object: {
      out.push_back('{');
      bool first = true;
      for (const auto& [k, item] : v.items()) {
        if (!first) out.push_back(',');
        first = false;
        append_string(out, k);
        out.push_back(':');
        append_text(out, item);
      }
      out.push_back('}');
      break;
    }
  }
}

std::string to_text(const Value& v) {
  std::string out;
  append_text(out, v);
  return out;
}

}  // namespace tessary::json
