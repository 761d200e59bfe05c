#pragma once
// Full Unicode case mapping of UTF-8 text, character by character: a
// character may become several (the German sharp s upper-cases to "SS").
// The tables are generated from the Unicode database by
// scripts/gen_unicode_case.py.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tessary::engine::lisp {

std::string unicode_upper(std::string_view text);
std::string unicode_lower(std::string_view text);

namespace detail {

// Characters first, first + stride, ... last map to themselves plus delta.
// Runs are sorted and never overlap.
struct CaseRun {
  char32_t first;
  char32_t last;
  int32_t delta;
  uint8_t stride;
};
// A character whose mapping is several characters (unused slots are 0).
struct CaseSpecial {
  char32_t from;
  char32_t to[3];
};
struct CaseTable {
  std::span<const CaseRun> runs;
  std::span<const CaseSpecial> specials;
};
extern const CaseTable kUpperTable;
extern const CaseTable kLowerTable;

}  // namespace detail
}  // namespace tessary::engine::lisp
