#pragma once

#include <compare>

namespace tessary::geom {

// Ascending in the IEEE total order of doubles, so that a NaN key cannot break
// a sort; use with std::stable_sort so equal keys keep their input order.
inline bool total_less(double a, double b) { return std::strong_order(a, b) < 0; }

}  // namespace tessary::geom
