#pragma once
// Small text rules of the command line: blanks are spaces and tabs, and
// command words change case by ASCII rules only.

#include <string>
#include <string_view>

#include "doc/unicode_text.hpp"

namespace tessary::engine {

using doc::ascii_lower;

inline std::string ascii_upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

inline std::string_view trim_blanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace tessary::engine
