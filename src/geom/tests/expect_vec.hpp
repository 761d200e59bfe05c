#pragma once
// Point comparisons shared by the kernel's tests.

#include <gtest/gtest.h>

#include "geom/vec.hpp"

namespace tessary::geom {

inline void expect_near(Vec2 a, Vec2 b, double eps = 1e-12) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

}  // namespace tessary::geom
