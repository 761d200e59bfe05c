#pragma once
// Direct JSON text writing: compact, keys in the order they are written.
// Commas are placed by the writer, so record writers only name keys and values.

#include <cstdint>
#include <string>
#include <string_view>

#include "doc/json/text.hpp"

namespace tessary::json {

class TextWriter {
 public:
  explicit TextWriter(std::string& out) : out_(out) {}

  TextWriter& begin_object() { return open('{'); }
  TextWriter& end_object() { return close('}'); }
  TextWriter& begin_array() { return open('['); }
  TextWriter& end_array() { return close(']'); }
  TextWriter& key(std::string_view k) {
    separate();
    append_string(out_, k);
    out_.push_back(':');
    need_comma_ = false;
    return *this;
  }
  TextWriter& real(double v) {
    return value_with([&] { append_real(out_, v); });
  }
  TextWriter& integer(int64_t v) {
    return value_with([&] { append_int(out_, v); });
  }
  TextWriter& unsigned_integer(uint64_t v) {
    return value_with([&] { append_uint(out_, v); });
  }
  TextWriter& boolean(bool v) {
    return value_with([&] { out_ += v ? "true" : "false"; });
  }
  TextWriter& string(std::string_view v) {
    return value_with([&] { append_string(out_, v); });
  }
  TextWriter& null() {
    return value_with([&] { out_ += "null"; });
  }
  // Text that is already JSON (a nested record written by another writer).
  TextWriter& raw(std::string_view json_text) {
    return value_with([&] { out_ += json_text; });
  }

  std::string& buffer() { return out_; }

 private:
  void separate() {
    if (need_comma_) out_.push_back(',');
  }
  TextWriter& open(char c) {
    separate();
    out_.push_back(c);
    need_comma_ = false;
    return *this;
  }
  TextWriter& close(char c) {
    out_.push_back(c);
    need_comma_ = true;
    return *this;
  }
  template <class F>
  TextWriter& value_with(F&& f) {
    separate();
    f();
    need_comma_ = true;
    return *this;
  }

  std::string& out_;
  bool need_comma_ = false;
};

}  // namespace tessary::json
