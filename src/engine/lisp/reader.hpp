#pragma once
// LISP source text to values, one top-level datum per call. Nesting is kept
// on a heap stack limited to 2000 open lists and quotes, so deep input can
// never exhaust the machine stack. Nothing is evaluated.

#include <cstddef>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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
  // An open list, or a quote whose datum has not been read yet.
  struct Frame {
    bool quote = false;
    bool dot = false;       // a lone "." was read in this list
    bool has_tail = false;  // ... and the datum after it, the last element below
    size_t first = 0;       // where this list's elements begin in `elements_`
  };

  // The byte length of the white-space character at a byte index, or 0.
  size_t white_space_at(size_t i) const;
  bool ends_token_at(size_t i) const;
  void skip_separators();
  std::expected<LispValue, LispError> read_string();
  LispValue classify(std::string_view token);

  std::string text_;  // valid UTF-8
  size_t pos_ = 0;    // a byte index, always at the start of a character
  std::vector<Frame> frames_;
  std::vector<LispValue> elements_;  // the elements of all open lists, innermost last
  std::string name_;
  std::unordered_map<std::string, SharedText> names_;
  SharedText quote_;
};

// Every datum of the text in order; the first reader error stops it.
std::expected<std::vector<LispValue>, LispError> read_lisp_program(std::string_view text);

}  // namespace tessary::engine::lisp
