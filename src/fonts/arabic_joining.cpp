#include "fonts/arabic_joining.hpp"

#include <algorithm>

#include <fribidi.h>

#include "fonts/text_chars.hpp"

namespace tessary::fonts {
namespace {

struct FormRow {
  char32_t letter;
  char32_t isolated;  // the forms follow it in the order isolated, final, initial, medial
  std::uint8_t count;
};

constexpr FormRow kForms[] = {
    {0x0621, 0xFE80, 1}, {0x0622, 0xFE81, 2}, {0x0623, 0xFE83, 2}, {0x0624, 0xFE85, 2},
    {0x0625, 0xFE87, 2}, {0x0626, 0xFE89, 4}, {0x0627, 0xFE8D, 2}, {0x0628, 0xFE8F, 4},
    {0x0629, 0xFE93, 2}, {0x062A, 0xFE95, 4}, {0x062B, 0xFE99, 4}, {0x062C, 0xFE9D, 4},
    {0x062D, 0xFEA1, 4}, {0x062E, 0xFEA5, 4}, {0x062F, 0xFEA9, 2}, {0x0630, 0xFEAB, 2},
    {0x0631, 0xFEAD, 2}, {0x0632, 0xFEAF, 2}, {0x0633, 0xFEB1, 4}, {0x0634, 0xFEB5, 4},
    {0x0635, 0xFEB9, 4}, {0x0636, 0xFEBD, 4}, {0x0637, 0xFEC1, 4}, {0x0638, 0xFEC5, 4},
    {0x0639, 0xFEC9, 4}, {0x063A, 0xFECD, 4}, {0x0641, 0xFED1, 4}, {0x0642, 0xFED5, 4},
    {0x0643, 0xFED9, 4}, {0x0644, 0xFEDD, 4}, {0x0645, 0xFEE1, 4}, {0x0646, 0xFEE5, 4},
    {0x0647, 0xFEE9, 4}, {0x0648, 0xFEED, 2}, {0x0649, 0xFEEF, 2}, {0x064A, 0xFEF1, 4},
    {0x0671, 0xFB50, 2}, {0x0679, 0xFB66, 4}, {0x067E, 0xFB56, 4}, {0x0686, 0xFB7A, 4},
    {0x0688, 0xFB88, 2}, {0x0691, 0xFB8C, 2}, {0x0698, 0xFB8A, 2}, {0x06A9, 0xFB8E, 4},
    {0x06AF, 0xFB92, 4}, {0x06BA, 0xFB9E, 2}, {0x06BE, 0xFBAA, 4}, {0x06C0, 0xFBA4, 2},
    {0x06C1, 0xFBA6, 4}, {0x06CC, 0xFBFC, 4}, {0x06D2, 0xFBAE, 2},
};

bool in_joining_ranges(char32_t c) {
  return (c >= 0x0620 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F);
}

}  // namespace

JoiningType arabic_joining_type(char32_t c) {
  if (c == 0x0640 || c == 0x200D) return JoiningType::JoinCausing;
  if (in_joining_ranges(c)) {
    const FriBidiJoiningType t = fribidi_get_joining_type(c);
    if (t == FRIBIDI_JOINING_TYPE_R) return JoiningType::Right;
    if (t == FRIBIDI_JOINING_TYPE_D) return JoiningType::Dual;
  }
  if (is_nonspacing_mark(c)) return JoiningType::Transparent;
  return JoiningType::NonJoining;
}

std::vector<std::optional<std::uint8_t>> arabic_joining_forms(const std::vector<char32_t>& chars) {
  std::vector<JoiningType> types(chars.size());
  for (std::size_t i = 0; i < chars.size(); ++i) types[i] = arabic_joining_type(chars[i]);
  std::vector<std::optional<std::uint8_t>> forms(chars.size());
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const JoiningType t = types[i];
    if (t != JoiningType::Right && t != JoiningType::Dual) continue;
    std::uint8_t form = 0;
    for (std::size_t j = i; j-- > 0;) {
      if (types[j] == JoiningType::Transparent) continue;
      if (types[j] == JoiningType::Dual || types[j] == JoiningType::JoinCausing) form |= 1;
      break;
    }
    if (t == JoiningType::Dual) {
      for (std::size_t j = i + 1; j < chars.size(); ++j) {
        if (types[j] == JoiningType::Transparent) continue;
        if (types[j] != JoiningType::NonJoining) form |= 2;
        break;
      }
    }
    forms[i] = form;
  }
  return forms;
}

std::optional<char32_t> arabic_presentation_form(char32_t c, std::uint8_t form) {
  const auto* end = std::end(kForms);
  const auto* row = std::lower_bound(std::begin(kForms), end, c,
                                     [](const FormRow& r, char32_t v) { return r.letter < v; });
  if (row == end || row->letter != c || form > 3) return std::nullopt;
  if (row->count == 1) {
    if (form == 0) return row->isolated;
    if (form == 2) return row->isolated;  // an initial request of a non-joining shape
    return std::nullopt;
  }
  if (row->count == 2) {
    // Only isolated and final: initial shows isolated, medial shows final.
    return row->isolated + ((form == 1 || form == 3) ? 1 : 0);
  }
  return row->isolated + form;
}

std::optional<char32_t> lam_alef_ligature(char32_t alef, std::uint8_t lam_form) {
  char32_t base = 0;
  switch (alef) {
    case 0x0622:
      base = 0xFEF5;
      break;
    case 0x0623:
      base = 0xFEF7;
      break;
    case 0x0625:
      base = 0xFEF9;
      break;
    case 0x0627:
      base = 0xFEFB;
      break;
    default:
      return std::nullopt;
  }
  return base + ((lam_form == 1 || lam_form == 3) ? 1 : 0);
}

}  // namespace tessary::fonts
