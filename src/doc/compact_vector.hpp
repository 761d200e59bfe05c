#pragma once
// A list that most holders leave empty, one pointer wide: an empty list owns
// nothing and a filled one owns a std::vector. Entities keep their
// annotation scales and extended data this way, so that the many entities
// without either do not pay for two vectors. Reads as a
// `const std::vector<T>&`; copies are deep.

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace tessary::doc {

template <class T>
class CompactVector {
 public:
  using value_type = T;
  using const_iterator = typename std::vector<T>::const_iterator;
  using iterator = typename std::vector<T>::iterator;
  using size_type = size_t;

  CompactVector() = default;
  CompactVector(std::vector<T> items) { assign(std::move(items)); }
  CompactVector(std::initializer_list<T> items) { assign(std::vector<T>(items)); }
  CompactVector(const CompactVector& o)
      : p_(o.p_ ? std::make_unique<std::vector<T>>(*o.p_) : nullptr) {}
  CompactVector(CompactVector&&) noexcept = default;
  CompactVector& operator=(const CompactVector& o) {
    if (this != &o) p_ = o.p_ ? std::make_unique<std::vector<T>>(*o.p_) : nullptr;
    return *this;
  }
  CompactVector& operator=(CompactVector&&) noexcept = default;
  CompactVector& operator=(std::initializer_list<T> items) {
    assign(std::vector<T>(items));
    return *this;
  }
  CompactVector& operator=(std::vector<T> items) {
    assign(std::move(items));
    return *this;
  }

  // The items as a vector; an empty list reads as a shared empty vector.
  const std::vector<T>& vec() const { return p_ ? *p_ : none(); }
  operator const std::vector<T>&() const { return vec(); }
  // The vector to change, made on first use.
  std::vector<T>& mut() {
    if (!p_) p_ = std::make_unique<std::vector<T>>();
    return *p_;
  }

  size_t size() const { return p_ ? p_->size() : 0; }
  bool empty() const { return !p_ || p_->empty(); }
  const_iterator begin() const { return vec().begin(); }
  const_iterator end() const { return vec().end(); }
  iterator begin() { return mut().begin(); }
  iterator end() { return mut().end(); }
  const T& operator[](size_t i) const { return (*p_)[i]; }
  T& operator[](size_t i) { return (*p_)[i]; }
  const T& front() const { return p_->front(); }
  const T& back() const { return p_->back(); }
  T& front() { return p_->front(); }
  T& back() { return p_->back(); }

  void push_back(T item) { mut().push_back(std::move(item)); }
  template <class... A>
  T& emplace_back(A&&... args) {
    return mut().emplace_back(std::forward<A>(args)...);
  }
  void reserve(size_t n) {
    if (n > 0) mut().reserve(n);
  }
  void clear() { p_.reset(); }
  template <class It>
  iterator erase(It first, It last) {
    return mut().erase(first, last);
  }
  template <class It>
  iterator erase(It at) {
    return mut().erase(at);
  }

  friend bool operator==(const CompactVector& a, const CompactVector& b) {
    return a.vec() == b.vec();
  }
  friend bool operator==(const CompactVector& a, const std::vector<T>& b) { return a.vec() == b; }

 private:
  void assign(std::vector<T> items) {
    if (items.empty())
      p_.reset();
    else
      p_ = std::make_unique<std::vector<T>>(std::move(items));
  }
  static const std::vector<T>& none() {
    static const std::vector<T> empty;
    return empty;
  }

  std::unique_ptr<std::vector<T>> p_;
};

}  // namespace tessary::doc
