#pragma once
// The geometric tolerance symbols: the fixed catalogue of 19 symbols with
// their canonical names and the letters of the "gdt" symbol font.

#include "doc/frame_primitive.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tessary::doc {

struct ToleranceSymbol {
  // 0..13 characteristics, 14 diameter, 15..17 material modifiers,
  // 18 projected tolerance zone.
  std::uint8_t code = 0;

  static constexpr std::uint8_t kCount = 19;
  // The byte that stands for "no symbol" where a code is stored as a byte.
  static constexpr std::uint8_t kNone = 255;

  static constexpr std::uint8_t kDiameter = 14;
  static constexpr std::uint8_t kMmc = 15;
  static constexpr std::uint8_t kLmc = 16;
  static constexpr std::uint8_t kRfs = 17;
  static constexpr std::uint8_t kProjected = 18;

  // Spaces, hyphens and underscores are ignored and case does not matter,
  // so "Total Runout", "total-runout" and "TOTAL_RUNOUT" name one symbol.
  static std::optional<ToleranceSymbol> from_name(std::string_view name);
  // The lower-case symbol-font letters a..u except o and q.
  static std::optional<ToleranceSymbol> from_gdt_letter(char32_t letter);

  // Canonical name and font letter; a code beyond the catalogue answers
  // for the projected-zone sign, the last entry.
  std::string_view name() const;
  char letter() const;

  // The symbol's strokes in a unit cell (0..1 on both axes, y up); a code
  // beyond the catalogue has none.
  static std::vector<FramePrimitive> strokes(std::uint8_t code);

  bool is_material_modifier() const { return code >= kMmc && code <= kRfs; }

  friend bool operator==(ToleranceSymbol, ToleranceSymbol) = default;
};

}  // namespace tessary::doc
