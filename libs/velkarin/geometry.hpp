#pragma once
// The library's own small geometry: points and vectors of three reals, a 4x4
// matrix acting on column vectors, world-space boxes, and the numeric rules
// every entity kind shares (homogeneous points, directions that stay zero
// when they vanish, the arbitrary-axis object coordinate system, boxes whose
// minimum and maximum pass over NaN).

#include <array>
#include <cmath>
#include <cstdint>

namespace velkarin {

// A planar point of two reals (hatch and clip boundaries, view borders).
struct Point2 {
  double x = 0.0;
  double y = 0.0;
  friend constexpr bool operator==(const Point2&, const Point2&) = default;
};

// A point or a vector of three reals.
struct Vec3 {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  friend constexpr bool operator==(const Vec3&, const Vec3&) = default;
};

constexpr Vec3 operator+(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vec3 operator-(const Vec3& a) { return {-a.x, -a.y, -a.z}; }
constexpr Vec3 operator*(const Vec3& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vec3 operator*(double s, const Vec3& a) { return {a.x * s, a.y * s, a.z * s}; }
constexpr Vec3& operator+=(Vec3& a, const Vec3& b) {
  a = a + b;
  return a;
}
constexpr Vec3& operator-=(Vec3& a, const Vec3& b) {
  a = a - b;
  return a;
}

constexpr double dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr double length_squared(const Vec3& a) { return dot(a, a); }
inline double length(const Vec3& a) { return std::sqrt(length_squared(a)); }

// Divided by its length when the squared length is greater than 0; a zero
// (or NaN) vector comes back unchanged.
Vec3 normalize_or_keep(const Vec3& v);

// Minimum and maximum that give the other operand when one is NaN.
inline double nan_min(double a, double b) { return std::fmin(a, b); }
inline double nan_max(double a, double b) { return std::fmax(a, b); }
inline Vec3 nan_min(const Vec3& a, const Vec3& b) {
  return {nan_min(a.x, b.x), nan_min(a.y, b.y), nan_min(a.z, b.z)};
}
inline Vec3 nan_max(const Vec3& a, const Vec3& b) {
  return {nan_max(a.x, b.x), nan_max(a.y, b.y), nan_max(a.z, b.z)};
}

// A box in world coordinates: the minimum corner, then the maximum corner.
// The all-zero box stands for an entity without geometry.
struct BoundingBox {
  Vec3 min;
  Vec3 max;

  static BoundingBox at(const Vec3& p) { return {p, p}; }
  // Grows the box by a point, passing over NaN coordinates.
  void include(const Vec3& p) {
    min = nan_min(min, p);
    max = nan_max(max, p);
  }
  // Merges another box (the union the DWG writer folds entity boxes with).
  void include(const BoundingBox& b) {
    include(b.min);
    include(b.max);
  }

  friend constexpr bool operator==(const BoundingBox&, const BoundingBox&) = default;
};

// The box that starts from the largest finite reals (minimum) and their
// negation (maximum), so that any point grows it.
BoundingBox inverted_box();

// Folds points into a box that starts at the first one; empty input gives the
// all-zero box.
class BoxFolder {
 public:
  void add(const Vec3& p) {
    if (!any_) {
      box_ = BoundingBox::at(p);
      any_ = true;
    } else {
      box_.include(p);
    }
  }
  bool any() const { return any_; }
  const BoundingBox& box() const { return box_; }

 private:
  BoundingBox box_;
  bool any_ = false;
};

// A 4x4 matrix of reals stored row by row (m[0]..m[3] the first row) acting
// on column vectors: x' = m0·x + m1·y + m2·z + m3, and likewise.
struct Matrix4 {
  std::array<double, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Matrix4 identity() { return {}; }
  static Matrix4 translation(const Vec3& v);
  static Matrix4 scaling(const Vec3& f);
  // Columns of the upper-left 3x3 part, the translation in the last column.
  static Matrix4 from_columns(const Vec3& cx, const Vec3& cy, const Vec3& cz, const Vec3& t = {});

  double operator()(int row, int col) const { return m[static_cast<size_t>(row * 4 + col)]; }

  // The product a·b, entry (i, j) summed over k from 0.
  static Matrix4 multiply(const Matrix4& a, const Matrix4& b);

  // The homogeneous point rule: the weight from the last row, taken as 1
  // when its magnitude is below 1e-10.
  Vec3 transform_point(const Vec3& p) const;
  // The upper-left 3x3 part alone: no translation, no division.
  Vec3 transform_vector(const Vec3& v) const;
  // transform_vector, then normalised when the squared length is greater than 0.
  Vec3 transform_direction(const Vec3& v) const;
  // Length of the image of the unit x vector: √(m0² + m4² + m8²).
  double x_axis_scale() const;
  // Determinant of the upper-left 3x3 part.
  double determinant3() const;
  // The inverse-transpose rule for plane normals: (cofactor matrix)·n / det,
  // normalised; n unchanged when |det| < 1e-10 or the result is shorter than
  // 1e-10.
  Vec3 transform_normal(const Vec3& n) const;
  // The scale a matrix gives lengths: the longest image of the unit axes when
  // those images stay perpendicular, else the root of the sum of squares of
  // the nine linear entries.
  double linear_scale_factor() const;

  friend bool operator==(const Matrix4&, const Matrix4&) = default;
};

// The object coordinate system of a normal by the arbitrary-axis rule
// (threshold 1/64). The normal is normalised first; a zero normal gives zero
// axes.
struct OcsFrame {
  Vec3 x_axis;
  Vec3 y_axis;
  Vec3 normal;

  static OcsFrame of(const Vec3& normal);
  Vec3 to_world(const Vec3& p) const { return x_axis * p.x + y_axis * p.y + normal * p.z; }
  Vec3 to_ocs(const Vec3& w) const { return {dot(x_axis, w), dot(y_axis, w), dot(normal, w)}; }
};

// An OCS point carried to world coordinates, through the matrix, and into the
// OCS of the new frame.
inline Vec3 map_ocs_point(const Matrix4& m, const OcsFrame& from, const OcsFrame& to,
                          const Vec3& p) {
  return to.to_ocs(m.transform_point(from.to_world(p)));
}

// The 3x3 matrix whose columns are the OCS axes X, Y and N of a normal,
// stored row by row.
std::array<double, 9> ocs_axes(const Vec3& normal);

// A box given in the object coordinates of a normal, as a world box: the box
// itself when the normal is exactly (0, 0, 1), otherwise the NaN-ignoring
// minimum and maximum of its eight corners carried to world coordinates.
BoundingBox ocs_box_to_wcs(const BoundingBox& box, const Vec3& normal);

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

}  // namespace velkarin
