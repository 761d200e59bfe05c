#pragma once
// Arabic joining for faces without joining features: letters are replaced
// by their presentation forms before shaping, as the Unicode standard
// assigns them.

#include <cstdint>
#include <optional>
#include <vector>

namespace tessary::fonts {

enum class JoiningType : std::uint8_t { NonJoining, Right, Dual, JoinCausing, Transparent };

JoiningType arabic_joining_type(char32_t c);

// Per character: none unless right- or dual-joining, else the form 0
// isolated, 1 final, 2 initial, 3 medial.
std::vector<std::optional<std::uint8_t>> arabic_joining_forms(const std::vector<char32_t>& chars);

// The presentation-form character of a letter in a form, when it has one.
std::optional<char32_t> arabic_presentation_form(char32_t c, std::uint8_t form);

// The lam-alef ligature of U+0644 followed by this alef, final when the
// lam's form is final or medial; none for another character.
std::optional<char32_t> lam_alef_ligature(char32_t alef, std::uint8_t lam_form);

}  // namespace tessary::fonts
