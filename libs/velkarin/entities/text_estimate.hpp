#pragma once
// Font-free width estimates of single-line text: wide East Asian forms count
// one height, every other character 0.6 of it.

#include <string_view>

namespace velkarin {

// The sum of the character weights of a UTF-8 text (1.0 for the wide ranges,
// 0.6 otherwise); formatting codes count as characters. Invalid bytes count
// as one character each.
double text_width_weights(std::string_view utf8);

inline double estimate_text_width(std::string_view value, double height, double width_factor) {
  return text_width_weights(value) * height * width_factor;
}

}  // namespace velkarin
