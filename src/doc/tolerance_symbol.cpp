#include "doc/tolerance_symbol.hpp"

#include "doc/unicode_text.hpp"

#include <string>

namespace tessary::doc {

namespace {

struct CatalogueRow {
  std::string_view name;
  char letter;
};

constexpr std::array<CatalogueRow, ToleranceSymbol::kCount> kCatalogue{{
    {"position", 'j'},
    {"concentricity", 'r'},
    {"symmetry", 'i'},
    {"parallelism", 'f'},
    {"perpendicularity", 'b'},
    {"angularity", 'a'},
    {"cylindricity", 'g'},
    {"flatness", 'c'},
    {"circularity", 'e'},
    {"straightness", 'u'},
    {"surfaceprofile", 'd'},
    {"lineprofile", 'k'},
    {"circularrunout", 'h'},
    {"totalrunout", 't'},
    {"diameter", 'n'},
    {"mmc", 'm'},
    {"lmc", 'l'},
    {"rfs", 's'},
    {"projected", 'p'},
}};

struct NameRow {
  std::string_view name;
  std::uint8_t code;
};

// UTF-8 spellings: U+2300 is the diameter sign, U+00F8 the letter o with stroke.
constexpr NameRow kNames[] = {
    {"position", 0},
    {"pos", 0},
    {"trueposition", 0},
    {"concentricity", 1},
    {"coaxiality", 1},
    {"symmetry", 2},
    {"parallelism", 3},
    {"perpendicularity", 4},
    {"angularity", 5},
    {"cylindricity", 6},
    {"flatness", 7},
    {"circularity", 8},
    {"roundness", 8},
    {"straightness", 9},
    {"surfaceprofile", 10},
    {"profile", 10},
    {"surface", 10},
    {"profileofasurface", 10},
    {"lineprofile", 11},
    {"line", 11},
    {"profileofaline", 11},
    {"circularrunout", 12},
    {"runout", 12},
    {"totalrunout", 13},
    {"total", 13},
    {"diameter", 14},
    {"dia", 14},
    {"%%c", 14},
    {"\xE2\x8C\x80", 14},
    {"\xC3\xB8", 14},
    {"mmc", 15},
    {"m", 15},
    {"lmc", 16},
    {"l", 16},
    {"rfs", 17},
    {"s", 17},
    {"projected", 18},
};

// Lower-cases the characters whose lower-case form can appear in the name
// table (ASCII letters, and Latin-1 capitals such as U+00D8). Every other
// character either has no lower-case form or one that no table name holds,
// so the lookup answers exactly as a full Unicode mapping would.
char32_t lower_for_lookup(char32_t c) {
  if (c >= U'A' && c <= U'Z') return c + 0x20;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;
  return c;
}

}  // namespace

std::optional<ToleranceSymbol> ToleranceSymbol::from_name(std::string_view name) {
  std::string normalised;
  normalised.reserve(name.size());
  for (char32_t c : decode_utf8(name)) {
    if (c == U' ' || c == U'-' || c == U'_') {
      continue;
    }
    append_utf8(normalised, lower_for_lookup(c));
  }
  for (const NameRow& row : kNames) {
    if (row.name == normalised) {
      return ToleranceSymbol{row.code};
    }
  }
  return std::nullopt;
}

std::optional<ToleranceSymbol> ToleranceSymbol::from_gdt_letter(char32_t letter) {
  if (letter > 0x7F) {
    return std::nullopt;
  }
  for (std::uint8_t code = 0; code < kCount; ++code) {
    if (static_cast<char32_t>(kCatalogue[code].letter) == letter) {
      return ToleranceSymbol{code};
    }
  }
  return std::nullopt;
}

std::string_view ToleranceSymbol::name() const {
  return kCatalogue[code < kCount ? code : kProjected].name;
}

char ToleranceSymbol::letter() const {
  return kCatalogue[code < kCount ? code : kProjected].letter;
}

}  // namespace tessary::doc
