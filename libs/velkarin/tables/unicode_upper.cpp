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

// Decodes one well-formed UTF-8 sequence at text[i]; 0 bytes consumed when the
// sequence is malformed (the caller then copies one byte as it is).
size_t decode(std::string_view text, size_t i, uint32_t& cp) {
  const auto b = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = b(i);
  size_t length;
  if ((lead & 0xE0) == 0xC0) {
    length = 2;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4;
    cp = lead & 0x07;
  } else {
    return 0;
  }
  if (i + length > text.size()) return 0;
  for (size_t k = 1; k < length; ++k) {
    if ((b(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b(i + k) & 0x3F);
  }
  static constexpr uint32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kMinimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return length;
}

const UpperMapping* find_mapping(uint32_t cp) {
  const auto* it = std::lower_bound(
      std::begin(kUpperTable), std::end(kUpperTable), cp,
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
    uint32_t cp = 0;
    const size_t length = decode(text, i, cp);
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
