#pragma once
// LISP source text to values, one top-level datum per call. Nesting is kept
// on a heap stack limited to 2000 open lists and quotes, so deep input can
// never exhaust the machine stack. Nothing is evaluated.

#include <cstddef>
#include <expected>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/lisp/error.hpp"
#include "engine/lisp/value.hpp"

namespace tessary::engine::lisp {

class LispReader {
 public:
  static constexpr size_t kFrameLimit = 2000;

  explicit LispReader(std::string_view text);

  // The next datum; none when only separators and comments remain.
  std::expected<std::optional<LispValue>, LispError> read();

 private:
  void skip_separators();
  std::expected<LispValue, LispError> read_string();

  std::vector<char32_t> chars_;
  size_t pos_ = 0;
};

// Every datum of the text in order; the first reader error stops it.
std::expected<std::vector<LispValue>, LispError> read_lisp_program(std::string_view text);

}  // namespace tessary::engine::lisp
