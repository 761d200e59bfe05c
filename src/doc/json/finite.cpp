#include "doc/json/finite.hpp"

#include <cmath>
#include <map>
#include <string>
#include <variant>

#include "doc/json/entity_records.hpp"

namespace tessary::json {
namespace {

// Every value type the entity records hold has an overload here, so a new
// record type with reals cannot slip through unchecked: an unlisted type
// does not compile.
bool finite(double x) { return std::isfinite(x); }
bool finite(const geom::Vec2& p) { return std::isfinite(p.x) && std::isfinite(p.y); }
bool finite(const geom::Point3& p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}
bool finite(const PlanePoint3& p) { return finite(p.p); }
bool finite(const PatternDegrees& a) { return std::isfinite(a.radians); }
bool finite(const std::string&) { return true; }
bool finite(bool) { return true; }
bool finite(doc::Handle) { return true; }
bool finite(const color::Color&) { return true; }
bool finite(const doc::Lineweight&) { return true; }
bool finite(const doc::ViewportLayerColor&) { return true; }

template <class T>
requires(std::is_integral_v<T> || std::is_enum_v<T>) bool finite(T) { return true; }

bool finite(const nlohmann::ordered_json& v) {
  if (v.is_number_float()) return std::isfinite(v.get<double>());
  if (v.is_array() || v.is_object()) {
    for (const auto& item : v)
      if (!finite(item)) return false;
  }
  return true;
}

bool finite(const doc::JsonValue& v) { return finite(v.get()); }

template <class K, class V>
bool finite(const std::map<K, V>& m) {
  for (const auto& [key, value] : m)
    if (!finite(value)) return false;
  return true;
}

template <class... Ts>
bool finite(const std::variant<Ts...>& v);

bool finite(const doc::DimKind& k) { return finite(k.value); }
bool finite(const doc::DimSnap& s) { return finite(s.value); }

template <class T>
bool finite(const std::optional<T>& x);
template <class T, class A>
bool finite(const std::vector<T, A>& xs);
template <class T, size_t N>
bool finite(const std::array<T, N>& xs);
template <class A, class B>
bool finite(const std::pair<A, B>& p);
template <Described T>
bool finite(const T& record);
// The data-less and small cases of dimension kinds and snaps.
template <class T>
requires(!Described<T> && std::is_class_v<T> && std::is_empty_v<T>) bool finite(const T&) {
  return true;
}
bool finite(const doc::DimKind::Linear& k) { return std::isfinite(k.rotation); }
bool finite(const doc::DimKind::Ordinate&) { return true; }
bool finite(const doc::DimSnap::OnCircle& s) { return std::isfinite(s.angle); }
bool finite(const doc::DimSnap::Intersection&) { return true; }
bool finite(const doc::DimSnap::Vertex&) { return true; }

struct FiniteVisitor {
  bool ok = true;
  template <class T>
  void operator()(const char*, const T& x) {
    if (ok) ok = finite(x);
  }
  template <class T>
  void when(bool present, const char* key, const T& x) {
    if (present) (*this)(key, x);
  }
};

template <class... Ts>
bool finite(const std::variant<Ts...>& v) {
  return std::visit([](const auto& x) { return finite(x); }, v);
}

template <class T>
bool finite(const std::optional<T>& x) {
  return !x || finite(*x);
}

template <class T, class A>
bool finite(const std::vector<T, A>& xs) {
  for (const auto& x : xs)
    if (!finite(x)) return false;
  return true;
}

template <class T, size_t N>
bool finite(const std::array<T, N>& xs) {
  for (const auto& x : xs)
    if (!finite(x)) return false;
  return true;
}

template <class A, class B>
bool finite(const std::pair<A, B>& p) {
  return finite(p.first) && finite(p.second);
}

template <Described T>
bool finite(const T& record) {
  FiniteVisitor v;
  Fields<T>::visit(v, record);
  return v.ok;
}

}  // namespace

bool all_finite(const doc::EntityKind& kind) {
  return doc::visit(
      [](const auto& record) {
        FiniteVisitor v;
        Fields<std::decay_t<decltype(record)>>::visit(v, record);
        return v.ok;
      },
      kind);
}

}  // namespace tessary::json
