#pragma once
// Points and numbers as typed on the command line, shared by typed input and
// by the JSON argument readers (which accept a point text too).

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "geom/vec.hpp"

namespace tessary::engine {

// A whole text read as a finite decimal number, with an optional "+" and
// nothing else around it.
std::optional<double> read_number(std::string_view text);

// A whole decimal number of 64 bits with an optional "+": nothing else, no
// sign, no blank, no overflow.
std::optional<uint64_t> parse_unsigned(std::string_view text);

struct TypedPoint {
  geom::Vec2 point;
  std::optional<std::pair<double, double>> polar;  // distance and angle of "@d<a"
};

// "x,y" or "x,y,z"; "@dx,dy" from the last point; "d<a" and "@d<a" with the
// angle in degrees.
std::optional<TypedPoint> parse_point_input(std::string_view text, geom::Vec2 last);

}  // namespace tessary::engine
