#pragma once
// One description per record feeds all three JSON directions: the value tree,
// direct text and the reader. A record names its keys once, in declared
// order, in a `Fields<T>::visit`; the visitors below turn that into a tree
// (keys sorted by the map), compact text (keys in the order visited) or a
// reader that fills the record back from a tree.
//
// Include this only in the JSON model's own sources: it brings in the JSON
// library.

#include <array>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "color/color.hpp"
#include "doc/handle.hpp"
#include "doc/json/color_json.hpp"
#include "doc/json/color_text.hpp"
#include "doc/json/errors.hpp"
#include "doc/json/geometry.hpp"
#include "doc/json/scalar_json.hpp"
#include "doc/json/text_writer.hpp"
#include "doc/json/tree.hpp"
#include "geom/vec.hpp"

namespace tessary::json {

using Status = std::expected<void, Error>;

// Specialised per value type: to_value, write and read.
template <class T, class = void>
struct Codec;

// Specialised per record: `name` (for type errors) and `visit(v, record)`.
template <class T>
struct Fields;

// Specialised per plain enumeration: the case names by number.
template <class E>
struct EnumNames;

template <class T>
concept Described = requires {
  Fields<T>::name;
};

template <class T>
Value to_value(const T& x) {
  return Codec<T>::to_value(x);
}
template <class T>
void write_value(TextWriter& w, const T& x) {
  Codec<T>::write(w, x);
}
template <class T>
Status read_value(const Value& v, T& x) {
  return Codec<T>::read(v, x);
}

// ---- visitors -------------------------------------------------------------

struct TreeVisitor {
  Value& obj;
  template <class T>
  void operator()(const char* key, const T& x) {
    obj[key] = to_value(x);
  }
  // Written only when `present`.
  template <class T>
  void when(bool present, const char* key, const T& x) {
    if (present) (*this)(key, x);
  }
};

struct TextVisitor {
  TextWriter& w;
  template <class T>
  void operator()(const char* key, const T& x) {
    w.key(key);
    write_value(w, x);
  }
  template <class T>
  void when(bool present, const char* key, const T& x) {
    if (present) (*this)(key, x);
  }
};

struct ReadVisitor {
  const Value& obj;
  std::optional<Error> error;
  template <class T>
  void operator()(const char* key, T& x) {
    if (error) return;
    auto it = obj.find(key);
    if (it == obj.end()) {
      error = missing_field(key);
      return;
    }
    if (auto st = read_value(*it, x); !st) error = st.error();
  }
  // A key the writer leaves out in some case: absent leaves the default.
  template <class T>
  void when(bool, const char* key, T& x) {
    if (error) return;
    auto it = obj.find(key);
    if (it == obj.end()) return;
    if (auto st = read_value(*it, x); !st) error = st.error();
  }
};

template <Described T>
struct Codec<T> {
  static Value to_value(const T& x) {
    Value obj = Value::object();
    TreeVisitor v{obj};
    Fields<T>::visit(v, x);
    return obj;
  }
  static void write(TextWriter& w, const T& x) {
    w.begin_object();
    TextVisitor v{w};
    Fields<T>::visit(v, x);
    w.end_object();
  }
  static Status read(const Value& j, T& x) {
    if (!j.is_object())
      return std::unexpected(invalid_type(j, std::string("struct ") + Fields<T>::name));
    ReadVisitor v{j, std::nullopt};
    Fields<T>::visit(v, x);
    if (v.error) return std::unexpected(*v.error);
    return {};
  }
};

// ---- leaves ---------------------------------------------------------------

template <>
struct Codec<double> {
  static Value to_value(double x) { return real(x); }
  static void write(TextWriter& w, double x) { w.real(x); }
  static Status read(const Value& v, double& x) { return read_into(x, real_from_json(v)); }
};

template <>
struct Codec<bool> {
  static Value to_value(bool x) { return Value(x); }
  static void write(TextWriter& w, bool x) { w.boolean(x); }
  static Status read(const Value& v, bool& x) { return read_into(x, bool_from_json(v)); }
};

template <>
struct Codec<std::string> {
  static Value to_value(const std::string& x) { return Value(x); }
  static void write(TextWriter& w, const std::string& x) { w.string(x); }
  static Status read(const Value& v, std::string& x) { return read_into(x, string_from_json(v)); }
};

template <class T>
struct Codec<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
  static Value to_value(T x) { return Value(x); }
  static void write(TextWriter& w, T x) {
    if constexpr (std::is_signed_v<T>)
      w.integer(x);
    else
      w.unsigned_integer(x);
  }
  static Status read(const Value& v, T& x) { return read_into(x, integer_from_json<T>(v)); }
};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
  // Numbers beyond the table take its last name ("any other value").
  static std::string_view name(E x) {
    const auto& names = EnumNames<E>::names;
    const auto i = static_cast<size_t>(x);
    return names[i < names.size() ? i : names.size() - 1];
  }
  static Value to_value(E x) { return Value(name(x)); }
  static void write(TextWriter& w, E x) { w.string(name(x)); }
  static Status read(const Value& v, E& x) {
    const auto& names = EnumNames<E>::names;
    if (!v.is_string()) return std::unexpected(invalid_type(v, "string or map"));
    const auto& s = v.get_ref<const std::string&>();
    for (size_t i = 0; i < names.size(); ++i) {
      if (names[i] == s) {
        x = static_cast<E>(i);
        return {};
      }
    }
    return std::unexpected(
        unknown_variant(s, std::span<const std::string_view>(names.data(), names.size())));
  }
};

template <>
struct Codec<geom::Vec2> {
  static Value to_value(const geom::Vec2& p) { return json::to_json(p); }
  static void write(TextWriter& w, const geom::Vec2& p) { write_json(w, p); }
  static Status read(const Value& v, geom::Vec2& p) { return read_into(p, vec2_from_json(v)); }
};

template <>
struct Codec<geom::Point3> {
  static Value to_value(const geom::Point3& p) { return json::to_json(p); }
  static void write(TextWriter& w, const geom::Point3& p) { write_json(w, p); }
  static Status read(const Value& v, geom::Point3& p) { return read_into(p, point3_from_json(v)); }
};

template <>
struct Codec<doc::Handle> {
  static Value to_value(doc::Handle h) { return handle_to_json(h); }
  static void write(TextWriter& w, doc::Handle h) { w.unsigned_integer(h.value); }
  static Status read(const Value& v, doc::Handle& h) { return read_into(h, handle_from_json(v)); }
};

template <>
struct Codec<color::Color> {
  static Value to_value(const color::Color& c) { return color_to_json(c); }
  static void write(TextWriter& w, const color::Color& c) { write_color_json(w, c); }
  static Status read(const Value& v, color::Color& c) { return read_into(c, color_from_json(v)); }
};

// A list in the order held.
template <class T, class A>
struct Codec<std::vector<T, A>> {
  static Value to_value(const std::vector<T, A>& xs) {
    Value arr = Value::array();
    for (const auto& x : xs) arr.push_back(json::to_value(x));
    return arr;
  }
  static void write(TextWriter& w, const std::vector<T, A>& xs) {
    w.begin_array();
    for (const auto& x : xs) write_value(w, x);
    w.end_array();
  }
  static Status read(const Value& v, std::vector<T, A>& xs) {
    if (!v.is_array()) return std::unexpected(invalid_type(v, "a sequence"));
    xs.clear();
    xs.reserve(v.size());
    for (const auto& item : v) {
      T x{};
      if (auto st = read_value(item, x); !st) return st;
      xs.push_back(std::move(x));
    }
    return {};
  }
};

// A fixed group of values: exactly N elements.
template <class T, size_t N>
struct Codec<std::array<T, N>> {
  static Value to_value(const std::array<T, N>& xs) {
    Value arr = Value::array();
    for (const auto& x : xs) arr.push_back(json::to_value(x));
    return arr;
  }
  static void write(TextWriter& w, const std::array<T, N>& xs) {
    w.begin_array();
    for (const auto& x : xs) write_value(w, x);
    w.end_array();
  }
  static Status read(const Value& v, std::array<T, N>& xs) {
    const std::string expected = "an array of length " + std::to_string(N);
    if (!v.is_array()) return std::unexpected(invalid_type(v, expected));
    if (v.size() != N) return std::unexpected(invalid_length(v.size(), expected));
    for (size_t i = 0; i < N; ++i)
      if (auto st = read_value(v[i], xs[i]); !st) return st;
    return {};
  }
};

template <class A, class B>
struct Codec<std::pair<A, B>> {
  static Value to_value(const std::pair<A, B>& p) {
    return Value::array({json::to_value(p.first), json::to_value(p.second)});
  }
  static void write(TextWriter& w, const std::pair<A, B>& p) {
    w.begin_array();
    write_value(w, p.first);
    write_value(w, p.second);
    w.end_array();
  }
  static Status read(const Value& v, std::pair<A, B>& p) {
    if (!v.is_array()) return std::unexpected(invalid_type(v, "a tuple of size 2"));
    if (v.size() != 2) return std::unexpected(invalid_length(v.size(), "a tuple of size 2"));
    if (auto st = read_value(v[0], p.first); !st) return st;
    return read_value(v[1], p.second);
  }
};

// An optional value "or null": always written, null when absent.
template <class T>
struct Codec<std::optional<T>> {
  static Value to_value(const std::optional<T>& x) {
    return x ? json::to_value(*x) : Value(nullptr);
  }
  static void write(TextWriter& w, const std::optional<T>& x) {
    if (x)
      write_value(w, *x);
    else
      w.null();
  }
  static Status read(const Value& v, std::optional<T>& x) {
    if (v.is_null()) {
      x.reset();
      return {};
    }
    T inner{};
    if (auto st = read_value(v, inner); !st) return st;
    x = std::move(inner);
    return {};
  }
};

}  // namespace tessary::json
