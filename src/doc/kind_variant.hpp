#pragma once
// A closed set of record types, one held at a time, where each record is
// stored by its size: small records in place, large ones behind their own
// allocation. A drawing holds hundreds of thousands of lines and circles and
// a few dimensions and tables; sizing every entity for the largest record
// would make a line pay seven times its own size.
//
// Access mirrors std::variant through free functions found by argument-
// dependent lookup: `get_if<Insert>(&e.kind)`, `holds_alternative<Text>(k)`,
// `get<Arc>(k)`, `visit(f, k)`. Visitors and accessors see the record
// itself, never the box. Copies are deep, as for records held in place.

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

namespace tessary::doc {

// Records larger than this live behind their own allocation.
inline constexpr size_t KIND_INLINE_LIMIT = 48;

// A record held behind one allocation with value semantics. A moved-from box
// is empty and reads as a default record, so that no path sees a null.
template <class T>
class Boxed {
 public:
  Boxed() = default;
  Boxed(T value) : p_(std::make_unique<T>(std::move(value))) {}
  Boxed(const Boxed& o) : p_(o.p_ ? std::make_unique<T>(*o.p_) : nullptr) {}
  Boxed(Boxed&&) noexcept = default;
  Boxed& operator=(const Boxed& o) {
    if (this != &o) p_ = o.p_ ? std::make_unique<T>(*o.p_) : nullptr;
    return *this;
  }
  Boxed& operator=(Boxed&&) noexcept = default;

  const T& get() const { return p_ ? *p_ : empty(); }
  T& get() {
    if (!p_) p_ = std::make_unique<T>();
    return *p_;
  }

  bool operator==(const Boxed& o) const { return get() == o.get(); }

 private:
  static const T& empty() {
    static const T value{};
    return value;
  }
  std::unique_ptr<T> p_;
};

namespace detail {

template <class T>
using KindStored = std::conditional_t<(sizeof(T) > KIND_INLINE_LIMIT), Boxed<T>, T>;

template <class T, class... Ts>
constexpr size_t kind_index_of() {
  constexpr bool matches[] = {std::is_same_v<T, Ts>...};
  for (size_t i = 0; i < sizeof...(Ts); ++i)
    if (matches[i]) return i;
  return sizeof...(Ts);
}

template <class T>
const T& unbox(const T& v) {
  return v;
}
template <class T>
T& unbox(T& v) {
  return v;
}
template <class T>
const T& unbox(const Boxed<T>& v) {
  return v.get();
}
template <class T>
T& unbox(Boxed<T>& v) {
  return v.get();
}

}  // namespace detail

template <class... Ts>
class KindVariant {
 public:
  static constexpr size_t size = sizeof...(Ts);

  template <class T>
  static constexpr size_t index_of = detail::kind_index_of<T, Ts...>();
  template <class T>
  static constexpr bool holds_type = index_of<T> < size;

  template <size_t I>
  using type_at = std::variant_alternative_t<I, std::variant<Ts...>>;

  KindVariant() = default;

  // From any of the records, as a variant converts.
  template <class T>
  requires holds_type<std::remove_cvref_t<T>> KindVariant(T&& record)
      : v_(std::in_place_index<index_of<std::remove_cvref_t<T>>>, std::forward<T>(record)) {}

  template <size_t I, class... A>
  explicit KindVariant(std::in_place_index_t<I> at, A&&... args)
      : v_(at, type_at<I>(std::forward<A>(args)...)) {}

  template <class T>
  requires holds_type<std::remove_cvref_t<T>> KindVariant& operator=(T&& record) {
    v_.template emplace<index_of<std::remove_cvref_t<T>>>(std::forward<T>(record));
    return *this;
  }

  template <class T, class... A>
  requires holds_type<T> T& emplace(A&&... args) {
    return detail::unbox(v_.template emplace<index_of<T>>(T(std::forward<A>(args)...)));
  }

  size_t index() const { return v_.index(); }

  template <class T>
  const T* get_if() const {
    if (v_.index() != index_of<T>) return nullptr;
    return &detail::unbox(*std::get_if<index_of<T>>(&v_));
  }
  template <class T>
  T* get_if() {
    if (v_.index() != index_of<T>) return nullptr;
    return &detail::unbox(*std::get_if<index_of<T>>(&v_));
  }

  template <class F>
  decltype(auto) visit(F&& f) const {
    return std::visit(
        [&](const auto& stored) -> decltype(auto) { return f(detail::unbox(stored)); }, v_);
  }
  template <class F>
  decltype(auto) visit(F&& f) {
    return std::visit([&](auto& stored) -> decltype(auto) { return f(detail::unbox(stored)); }, v_);
  }

  bool operator==(const KindVariant&) const = default;

 private:
  std::variant<detail::KindStored<Ts>...> v_;
};

template <class T, class... Ts>
bool holds_alternative(const KindVariant<Ts...>& k) {
  return k.index() == KindVariant<Ts...>::template index_of<T>;
}

template <class T, class... Ts>
const T* get_if(const KindVariant<Ts...>* k) {
  return k ? k->template get_if<T>() : nullptr;
}
template <class T, class... Ts>
T* get_if(KindVariant<Ts...>* k) {
  return k ? k->template get_if<T>() : nullptr;
}

// The record of the given type; std::bad_variant_access when another is held.
template <class T, class... Ts>
const T& get(const KindVariant<Ts...>& k) {
  if (const T* p = k.template get_if<T>()) return *p;
  throw std::bad_variant_access();
}
template <class T, class... Ts>
T& get(KindVariant<Ts...>& k) {
  if (T* p = k.template get_if<T>()) return *p;
  throw std::bad_variant_access();
}
template <class T, class... Ts>
T get(KindVariant<Ts...>&& k) {
  return std::move(get<T>(k));
}

template <class F, class... Ts>
decltype(auto) visit(F&& f, const KindVariant<Ts...>& k) {
  return k.visit(std::forward<F>(f));
}
template <class F, class... Ts>
decltype(auto) visit(F&& f, KindVariant<Ts...>& k) {
  return k.visit(std::forward<F>(f));
}

}  // namespace tessary::doc
