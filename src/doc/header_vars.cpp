#include "doc/header_vars.hpp"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "color/number_text.hpp"
#include "color/white_space.hpp"

namespace tessary::doc {

std::optional<int64_t> parse_decimal_int(std::string_view text) {
  std::string_view s = color::trim_white_space(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  // Accumulate as a negative number so that the smallest value fits.
  int64_t v = 0;
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  for (char ch : s) {
    if (ch < '0' || ch > '9') return std::nullopt;
    const int d = ch - '0';
    if (v < (kMin + d) / 10) return std::nullopt;
    v = v * 10 - d;
  }
  if (!negative) {
    if (v == kMin) return std::nullopt;
    return -v;
  }
  return v;
}

std::optional<double> parse_decimal_real(std::string_view text) {
  return color::parse_any_real(color::trim_white_space(text));
}

std::optional<int64_t> HeaderValue::as_int() const {
  switch (kind()) {
    case Kind::Int:
      return std::get<int64_t>(value);
    case Kind::Real: {
      const double r = std::get<double>(value);
      if (!std::isfinite(r)) return std::nullopt;
      const double rounded = std::round(r);  // halves away from zero
      if (rounded >= 9223372036854775808.0) return std::numeric_limits<int64_t>::max();
      if (rounded <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
      return static_cast<int64_t>(rounded);
    }
    case Kind::Text:
      return parse_decimal_int(std::get<std::string>(value));
    case Kind::Point:
      return std::nullopt;
  }
  return std::nullopt;
}

std::optional<double> HeaderValue::as_real() const {
  switch (kind()) {
    case Kind::Int:
      return static_cast<double>(std::get<int64_t>(value));
    case Kind::Real:
      return std::get<double>(value);
    case Kind::Text:
      return parse_decimal_real(std::get<std::string>(value));
    case Kind::Point:
      return std::nullopt;
  }
  return std::nullopt;
}

nlohmann::ordered_json HeaderValue::to_json() const {
  switch (kind()) {
    case Kind::Int:
      return std::get<int64_t>(value);
    case Kind::Real: {
      const double r = std::get<double>(value);
      if (!std::isfinite(r)) return nullptr;
      return r;
    }
    case Kind::Text:
      return std::get<std::string>(value);
    case Kind::Point: {
      const auto& p = std::get<geom::Point3>(value);
      nlohmann::ordered_json j = nlohmann::ordered_json::object();
      j["x"] = p.x;
      j["y"] = p.y;
      j["z"] = p.z;
      return j;
    }
  }
  return nullptr;
}

std::string HeaderVars::normalize_name(std::string_view name) {
  while (!name.empty() && name.front() == '$') name.remove_prefix(1);
  std::string key(name);
  for (char& c : key)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return key;
}

const HeaderValue* HeaderVars::get(std::string_view name) const {
  const auto it = vars_.find(normalize_name(name));
  return it == vars_.end() ? nullptr : &it->second;
}

void HeaderVars::set(std::string_view name, HeaderValue value) {
  vars_.insert_or_assign(normalize_name(name), std::move(value));
}

void HeaderVars::set_text(std::string_view name, std::string_view text) {
  set(name, HeaderValue::text(std::string(text)));
}

int64_t HeaderVars::get_int_or(std::string_view name, int64_t fallback) const {
  const HeaderValue* v = get(name);
  if (!v) return fallback;
  return v->as_int().value_or(fallback);
}

double HeaderVars::get_real_or(std::string_view name, double fallback) const {
  const HeaderValue* v = get(name);
  if (!v) return fallback;
  const auto r = v->as_real();
  if (!r || !std::isfinite(*r)) return fallback;
  return *r;
}

std::string HeaderVars::get_text_or(std::string_view name, std::string_view fallback) const {
  const HeaderValue* v = get(name);
  if (v && v->kind() == HeaderValue::Kind::Text) return std::get<std::string>(v->value);
  return std::string(fallback);
}

HeaderVars HeaderVars::standard() {
  HeaderVars h;
  using V = HeaderValue;
  h.set("ACADVER", V::text("AC1032"));
  h.set("CLAYER", V::text("0"));
  h.set("CECOLOR", V::integer(256));
  h.set("CELTYPE", V::text("ByLayer"));
  h.set("CELWEIGHT", V::integer(-1));
  h.set("CELTSCALE", V::real(1.0));
  h.set("LTSCALE", V::real(1.0));
  h.set("PSLTSCALE", V::integer(1));
  h.set("TEXTSTYLE", V::text("Standard"));
  h.set("DIMSTYLE", V::text("Standard"));
  h.set("CMLEADERSTYLE", V::text("Standard"));
  h.set("CTABLESTYLE", V::text("Standard"));
  h.set("LUNITS", V::integer(2));
  h.set("LUPREC", V::integer(4));
  h.set("AUNITS", V::integer(0));
  h.set("AUPREC", V::integer(0));
  h.set("ANGBASE", V::real(0.0));
  h.set("ANGDIR", V::integer(0));
  h.set("PDMODE", V::integer(0));
  h.set("PDSIZE", V::real(0.0));
  h.set("FILLMODE", V::integer(1));
  h.set("MIRRTEXT", V::integer(0));
  h.set("ATTMODE", V::integer(1));
  h.set("THICKNESS", V::real(0.0));
  h.set("ELEVATION", V::real(0.0));
  h.set("LWDISPLAY", V::integer(0));
  h.set("INSBASE", V::point(0, 0, 0));
  h.set("SNAPBASE", V::point(0, 0, 0));
  h.set("SNAPANG", V::real(0.0));
  h.set("SNAPUNIT", V::point(0.5, 0.5, 0));
  h.set("GRIDUNIT", V::point(0.5, 0.5, 0));
  h.set("CANNOSCALE", V::text("1:1"));
  h.set("ANNOALLVISIBLE", V::integer(1));
  return h;
}

HeaderVars HeaderVars::imperial_defaults() {
  HeaderVars h = standard();
  using V = HeaderValue;
  h.set("MEASUREMENT", V::integer(0));
  h.set("INSUNITS", V::integer(1));
  h.set("TEXTSIZE", V::real(0.2));
  h.set("DIMSCALE", V::real(1.0));
  h.set("FILLETRAD", V::real(0.0));
  h.set("CHAMFERA", V::real(0.0));
  h.set("CHAMFERB", V::real(0.0));
  h.set("LIMMIN", V::point(0, 0, 0));
  h.set("LIMMAX", V::point(12, 9, 0));
  return h;
}

HeaderVars HeaderVars::metric_defaults() {
  HeaderVars h = standard();
  using V = HeaderValue;
  h.set("MEASUREMENT", V::integer(1));
  h.set("INSUNITS", V::integer(4));
  h.set("TEXTSIZE", V::real(2.5));
  h.set("DIMSCALE", V::real(1.0));
  h.set("FILLETRAD", V::real(0.0));
  h.set("LIMMIN", V::point(0, 0, 0));
  h.set("LIMMAX", V::point(420, 297, 0));
  return h;
}

}  // namespace tessary::doc
