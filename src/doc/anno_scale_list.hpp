#pragma once
// The standard annotation scale lists of a new drawing.

#include <vector>

#include "doc/anno_scale.hpp"

namespace tessary::doc {

// 17 ratio scales ("1:1" … "100:1") then 16 architectural ones, inches to a
// foot ("1/128\" = 1'-0\"" … "1'-0\" = 1'-0\"").
std::vector<AnnoScale> imperial_scale_list();
// The 17 ratio scales alone.
std::vector<AnnoScale> metric_scale_list();

}  // namespace tessary::doc
