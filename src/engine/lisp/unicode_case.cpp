#include "engine/lisp/unicode_case.hpp"

#include <algorithm>

#include "doc/unicode_text.hpp"

namespace tessary::engine::lisp {
namespace {

void append_mapped(std::string& out, char32_t c, const detail::CaseTable& table) {
  const auto& specials = table.specials;
  auto special =
      std::lower_bound(specials.begin(), specials.end(), c,
                       [](const detail::CaseSpecial& s, char32_t v) { return s.from < v; });
  if (special != specials.end() && special->from == c) {
    for (char32_t m : special->to)
      if (m != 0) doc::append_utf8(out, m);
    return;
  }
  const auto& runs = table.runs;
  auto run = std::upper_bound(runs.begin(), runs.end(), c,
                              [](char32_t v, const detail::CaseRun& r) { return v < r.first; });
  if (run != runs.begin()) {
    --run;
    if (c <= run->last && (c - run->first) % run->stride == 0) {
      doc::append_utf8(out, static_cast<char32_t>(static_cast<int64_t>(c) + run->delta));
      return;
    }
  }
  doc::append_utf8(out, c);
}

std::string map_case(std::string_view text, const detail::CaseTable& table) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  // ASCII runs take the quick path; the rest goes through the tables.
  while (i < text.size()) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      out.push_back(&table == &detail::kUpperTable
                        ? (b >= 'a' && b <= 'z' ? char(b - 32) : char(b))
                        : (b >= 'A' && b <= 'Z' ? char(b + 32) : char(b)));
      ++i;
      continue;
    }
    size_t end = i + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    for (char32_t c : doc::decode_utf8(text.substr(i, end - i))) append_mapped(out, c, table);
    i = end;
  }
  return out;
}

}  // namespace

std::string unicode_upper(std::string_view text) { return map_case(text, detail::kUpperTable); }
std::string unicode_lower(std::string_view text) { return map_case(text, detail::kLowerTable); }

}  // namespace tessary::engine::lisp
