#pragma once
// An immutable text shared by every copy: one pointer wide. Entities carry
// their layer, linetype and plot style names this way, so that a drawing of
// a million entities on a dozen layers holds a dozen names, and copying an
// entity copies no text. Reads as a `const std::string&`; change it by
// assigning a new text.

#include <atomic>
#include <compare>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace tessary::doc {

class SharedString {
 public:
  SharedString() : rep_(empty_rep()) {}
  SharedString(std::string_view text) : rep_(make(text)) {}
  SharedString(const std::string& text) : rep_(make(text)) {}
  SharedString(const char* text) : rep_(make(text)) {}
  SharedString(const SharedString& o) : rep_(o.rep_) { retain(); }
  SharedString(SharedString&& o) noexcept : rep_(o.rep_) { o.rep_ = empty_rep(); }
  SharedString& operator=(const SharedString& o) {
    if (rep_ != o.rep_) {
      o.retain();
      release();
      rep_ = o.rep_;
    }
    return *this;
  }
  SharedString& operator=(SharedString&& o) noexcept {
    if (this != &o) {
      release();
      rep_ = o.rep_;
      o.rep_ = empty_rep();
    }
    return *this;
  }
  SharedString& operator=(std::string_view text) { return *this = SharedString(text); }
  SharedString& operator=(const std::string& text) { return *this = SharedString(text); }
  SharedString& operator=(const char* text) { return *this = SharedString(text); }
  ~SharedString() { release(); }

  const std::string& str() const { return rep_->text; }
  operator const std::string&() const { return rep_->text; }
  operator std::string_view() const { return rep_->text; }

  const char* c_str() const { return rep_->text.c_str(); }
  const char* data() const { return rep_->text.data(); }
  size_t size() const { return rep_->text.size(); }
  size_t length() const { return rep_->text.size(); }
  bool empty() const { return rep_->text.empty(); }
  auto begin() const { return rep_->text.begin(); }
  auto end() const { return rep_->text.end(); }
  char operator[](size_t i) const { return rep_->text[i]; }

  // True when both hold the same allocation (equal texts need not).
  bool shares_with(const SharedString& o) const { return rep_ == o.rep_; }

  friend bool operator==(const SharedString& a, const SharedString& b) {
    return a.rep_ == b.rep_ || a.rep_->text == b.rep_->text;
  }
  friend bool operator==(const SharedString& a, std::string_view b) { return a.rep_->text == b; }
  friend bool operator==(const SharedString& a, const std::string& b) { return a.rep_->text == b; }
  friend bool operator==(const SharedString& a, const char* b) { return a.rep_->text == b; }
  friend std::strong_ordering operator<=>(const SharedString& a, const SharedString& b) {
    return a.rep_->text <=> b.rep_->text;
  }
  friend std::strong_ordering operator<=>(const SharedString& a, std::string_view b) {
    return std::string_view(a.rep_->text) <=> b;
  }

 private:
  struct Rep {
    std::atomic<uint32_t> refs;
    bool immortal;
    std::string text;
  };

  // The texts most entities carry ("", "0", "ByLayer"...) are built once and
  // never counted, so that default properties cost no allocation.
  static Rep* empty_rep();
  static Rep* make(std::string_view text);
  void retain() const {
    if (!rep_->immortal) rep_->refs.fetch_add(1, std::memory_order_relaxed);
  }
  void release() {
    if (!rep_->immortal && rep_->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) delete rep_;
  }

  Rep* rep_;
};

std::ostream& operator<<(std::ostream& out, const SharedString& s);

}  // namespace tessary::doc

template <>
struct std::hash<tessary::doc::SharedString> {
  size_t operator()(const tessary::doc::SharedString& s) const noexcept {
    return std::hash<std::string_view>{}(s);
  }
};
