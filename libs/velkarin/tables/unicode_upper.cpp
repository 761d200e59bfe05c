#include "velkarin/tables/unicode_upper.hpp"
#include "velkarin/text/utf8.hpp"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace velkarin {

namespace {

struct UpperMapping {
  uint32_t code_point;
  uint8_t length;
  uint32_t mapped[3];
};

constexpr UpperMapping kUpperTable[] = {
#include "velkarin/tables/unicode_upper_table.inc"
};

static_assert(std::is_sorted(std::begin(kUpperTable), std::end(kUpperTable),
                             [](const UpperMapping& a, const UpperMapping& b) {
                               return a.code_point < b.code_point;
                             }));

const UpperMapping* find_mapping(uint32_t cp) {
  const auto* it =
      std::lower_bound(std::begin(kUpperTable), std::end(kUpperTable), cp,
                       [](const UpperMapping& m, uint32_t value) { return m.code_point < value; });
  if (it == std::end(kUpperTable) || it->code_point != cp) return nullptr;
  return it;
}

}  // namespace

std::string unicode_upper(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      out += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : static_cast<char>(c);
      ++i;
      continue;
    }
    char32_t cp = 0;
    const size_t length = utf8_sequence(text, i, cp);
    if (length == 0) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    if (const UpperMapping* m = find_mapping(cp)) {
      for (uint8_t k = 0; k < m->length; ++k) append_utf8(out, m->mapped[k]);
    } else {
      out.append(text.substr(i, length));
    }
    i += length;
  }
  return out;
}

bool equals_ascii_case_insensitive(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

std::string ascii_upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return out;
}

}  // namespace velkarin
