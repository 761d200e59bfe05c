#include "doc/json/geometry.hpp"

#include <nlohmann/json.hpp>

#include "doc/json/scalar_json.hpp"
#include "doc/json/tree.hpp"

namespace tessary::json {

nlohmann::json to_json(const geom::Vec2& p) {
  nlohmann::json o = nlohmann::json::object();
  o["x"] = real(p.x);
  o["y"] = real(p.y);
  return o;
}

nlohmann::json to_json(const geom::Point3& p) {
  nlohmann::json o = nlohmann::json::object();
  o["x"] = real(p.x);
  o["y"] = real(p.y);
  o["z"] = real(p.z);
  return o;
}

void write_json(TextWriter& w, const geom::Vec2& p) {
  w.begin_object().key("x").real(p.x).key("y").real(p.y).end_object();
}

void write_json(TextWriter& w, const geom::Point3& p) {
  w.begin_object().key("x").real(p.x).key("y").real(p.y).key("z").real(p.z).end_object();
}

std::expected<double, Error> real_from_json(const nlohmann::json& v) {
  if (!v.is_number()) return std::unexpected(invalid_type(v, "f64"));
  return v.get<double>();
}

namespace {

std::expected<double, Error> coordinate(const nlohmann::json& obj, const char* key) {
  auto it = obj.find(key);
  if (it == obj.end()) return std::unexpected(missing_field(key));
  return real_from_json(*it);
}

}  // namespace

std::expected<geom::Vec2, Error> vec2_from_json(const nlohmann::json& v) {
  if (!v.is_object()) return std::unexpected(invalid_type(v, "struct Vec2"));
  auto x = coordinate(v, "x");
  if (!x) return std::unexpected(x.error());
  auto y = coordinate(v, "y");
  if (!y) return std::unexpected(y.error());
  return geom::Vec2{*x, *y};
}

std::expected<geom::Point3, Error> point3_from_json(const nlohmann::json& v) {
  if (!v.is_object()) return std::unexpected(invalid_type(v, "struct Vec3"));
  auto x = coordinate(v, "x");
  if (!x) return std::unexpected(x.error());
  auto y = coordinate(v, "y");
  if (!y) return std::unexpected(y.error());
  auto z = coordinate(v, "z");
  if (!z) return std::unexpected(z.error());
  return geom::Point3{*x, *y, *z};
}

nlohmann::json handle_to_json(doc::Handle h) { return nlohmann::json(h.value); }

std::expected<doc::Handle, Error> handle_from_json(const nlohmann::json& v) {
  auto n = integer_from_json<uint64_t>(v);
  if (!n) return std::unexpected(n.error());
  return doc::Handle{*n};
}

std::string handle_result_text(doc::Handle h) { return h.to_hex(); }

}  // namespace tessary::json
