#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json_fwd.hpp>

#include "geom/vec.hpp"

namespace tessary::doc {

// The value of one header variable: Int, Real, Text or Point, in tag order.
// Two-dimensional settings are Points with z = 0.
struct HeaderValue {
  enum class Kind : uint8_t { Int = 0, Real = 1, Text = 2, Point = 3 };

  std::variant<int64_t, double, std::string, geom::Point3> value{int64_t{0}};

  static HeaderValue integer(int64_t v) { return HeaderValue{v}; }
  static HeaderValue real(double v) { return HeaderValue{v}; }
  static HeaderValue text(std::string v) { return HeaderValue{std::move(v)}; }
  static HeaderValue point(geom::Point3 p) { return HeaderValue{p}; }
  static HeaderValue point(double x, double y, double z) {
    return HeaderValue{geom::Point3{x, y, z}};
  }

  Kind kind() const { return static_cast<Kind>(value.index()); }

  // Int as is; Real rounded half away from zero and clamped to 64 bits
  // (none when not finite); Text as a strict decimal integer; Point none.
  std::optional<int64_t> as_int() const;
  // Int converted, Real as stored, Text parsed (infinities and NaN kept),
  // Point none.
  std::optional<double> as_real() const;
  // Int as an integer, Real as a number (null when not finite), Text as a
  // string, Point as {"x","y","z"}.
  nlohmann::ordered_json to_json() const;

  bool operator==(const HeaderValue&) const = default;
};

// The header variables of one drawing, keyed by normalised name (no leading
// "$", ASCII letters upper-cased) in bytewise order.
class HeaderVars {
 public:
  using Map = std::map<std::string, HeaderValue>;

  // Strips every leading "$" and upper-cases ASCII letters only.
  static std::string normalize_name(std::string_view name);

  const HeaderValue* get(std::string_view name) const;
  void set(std::string_view name, HeaderValue value);
  void set_text(std::string_view name, std::string_view text);

  int64_t get_int_or(std::string_view name, int64_t fallback) const;
  // The stored value as a finite real, else the fallback.
  double get_real_or(std::string_view name, double fallback) const;
  // The stored text when the variable is Text; no other kind is converted.
  std::string get_text_or(std::string_view name, std::string_view fallback) const;

  // The 33 variables every drawing starts from.
  static HeaderVars standard();
  // The base set plus the imperial additions (42 variables).
  static HeaderVars imperial_defaults();
  // The base set plus the metric additions (40 variables).
  static HeaderVars metric_defaults();

  size_t size() const { return vars_.size(); }
  bool empty() const { return vars_.empty(); }
  Map::const_iterator begin() const { return vars_.begin(); }
  Map::const_iterator end() const { return vars_.end(); }

  bool operator==(const HeaderVars&) const = default;

 private:
  Map vars_;
};

// An optional single sign then one or more ASCII digits, nothing else,
// trimmed of white space; none when it does not parse or fit.
std::optional<int64_t> parse_decimal_int(std::string_view text);

// A decimal real with an optional sign (the words for infinity and NaN in
// any case included), trimmed of white space; none when it does not parse.
std::optional<double> parse_decimal_real(std::string_view text);

}  // namespace tessary::doc
