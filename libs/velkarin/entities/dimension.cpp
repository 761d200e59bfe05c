#include "velkarin/entities/dimension.hpp"

#include <algorithm>
#include <cmath>

namespace velkarin {

namespace {

template <typename K>
concept HasOwnMoved = requires(K k) {
  K::each_moved(k, [](Vec3&) {});
};

template <typename K, typename F>
void each_moved(K& k, F&& f) {
  if constexpr (HasOwnMoved<K>) {
    K::each_moved(k, f);
  } else {
    K::each_point(k, f);
  }
}

double wrap_angle(double a) {
  double r = std::fmod(a, kTwoPi);
  if (r < 0) r += kTwoPi;
  return r;
}

}  // namespace

std::string_view Dimension::type_name() const {
  static constexpr std::string_view names[] = {
      "DIMENSION_ALIGNED",  "DIMENSION_LINEAR",        "DIMENSION_RADIUS",
      "DIMENSION_DIAMETER", "DIMENSION_ANGULAR_2LINE", "DIMENSION_ANGULAR_3POINT",
      "DIMENSION_ORDINATE", "ARC_DIMENSION",           "LARGE_RADIAL_DIMENSION"};
  return names[kind.index()];
}

BoundingBox Dimension::bounding_box() const {
  BoxFolder fold;
  std::visit(
      [&](const auto& k) {
        std::decay_t<decltype(k)>::each_point(k, [&](const Vec3& p) { fold.add(p); });
      },
      kind);
  return fold.box();
}

void Dimension::translate(const Vec3& v) {
  std::visit(
      [&](auto& k) {
        Vec3& primary = k.primary();
        primary += v;
        k.base.first_point = primary;
        k.base.text_middle += v;
        each_moved(k, [&](Vec3& p) {
          if (&p != &primary) p += v;
        });
      },
      kind);
}

double transform_ocs_angle(const Vec3& old_normal, const Vec3& new_normal, const Matrix4& m,
                           double angle) {
  const OcsFrame from = OcsFrame::of(old_normal);
  const OcsFrame to = OcsFrame::of(new_normal);
  const Vec3 d = m.transform_vector(from.x_axis * std::cos(angle) + from.y_axis * std::sin(angle));
  const double x = dot(d, to.x_axis);
  const double y = dot(d, to.y_axis);
  const double z = dot(d, to.normal);
  if (x * x + y * y + z * z > 1e-24) return std::atan2(y, x);
  return angle;
}

void Dimension::transform(const Matrix4& m) {
  std::visit(
      [&](auto& k) {
        using K = std::decay_t<decltype(k)>;
        DimensionBase& b = k.base;
        const Vec3 n = b.extrusion;
        const Vec3 n2 = m.transform_normal(n);
        if constexpr (std::is_same_v<K, DimensionOrdinate>) {
          const double theta = -b.horizontal_direction;
          const double theta2 = transform_ocs_angle(n, n2, m, theta);
          const double alpha = b.text_rotation + theta;
          const OcsFrame from = OcsFrame::of(n);
          const OcsFrame to = OcsFrame::of(n2);
          const Vec3 d =
              m.transform_vector(from.x_axis * std::cos(alpha) + from.y_axis * std::sin(alpha));
          const double x = dot(d, to.x_axis), y = dot(d, to.y_axis), z = dot(d, to.normal);
          if (x * x + y * y + z * z > 1e-24) {
            const double alpha2 = std::atan2(y, x);
            b.text_rotation = std::atan2(std::sin(alpha2 - theta2), std::cos(alpha2 - theta2));
          }
          b.horizontal_direction = -theta2;
        } else {
          b.text_rotation = transform_ocs_angle(n, n2, m, b.text_rotation);
          b.horizontal_direction = transform_ocs_angle(n, n2, m, b.horizontal_direction);
          b.insertion_rotation = transform_ocs_angle(n, n2, m, b.insertion_rotation);
          if constexpr (std::is_same_v<K, DimensionLinear>) {
            k.rotation = transform_ocs_angle(n, n2, m, k.rotation);
            k.oblique = transform_ocs_angle(n, n2, m, k.oblique);
          }
        }
        each_moved(k, [&](Vec3& p) { p = m.transform_point(p); });
        b.text_middle = m.transform_point(b.text_middle);
        b.clone_insertion = map_ocs_point(m, OcsFrame::of(n), OcsFrame::of(n2), b.clone_insertion);
        b.extrusion = n2;
        b.first_point = k.p10;
      },
      kind);
  base().measurement = measurement();
}

double DimensionOrdinate::measurement() const {
  const OcsFrame f = OcsFrame::of(base.extrusion);
  const Vec3 d = f.to_ocs(p13 - p10);
  const double theta = -base.horizontal_direction;
  const double along = x_type ? d.x * std::cos(theta) + d.y * std::sin(theta)
                              : -d.x * std::sin(theta) + d.y * std::cos(theta);
  return std::fabs(along);
}

double Dimension::measurement() const {
  constexpr double to_degrees = 57.29577951308232;
  return std::visit(
      [](const auto& k) -> double {
        using K = std::decay_t<decltype(k)>;
        if constexpr (std::is_same_v<K, DimensionAligned>) {
          return length(k.p14 - k.p13);
        } else if constexpr (std::is_same_v<K, DimensionRadius>) {
          return length(k.p10 - k.p15);
        } else if constexpr (std::is_same_v<K, DimensionDiameter> ||
                             std::is_same_v<K, DimensionLargeRadial>) {
          return length(k.p15 - k.p10);
        } else if constexpr (std::is_same_v<K, DimensionLinear>) {
          const Vec3 e = OcsFrame::of(k.base.extrusion).to_ocs(k.p14 - k.p13);
          const double v = std::fabs(e.x * std::cos(k.rotation) + e.y * std::sin(k.rotation));
          return std::isfinite(v) ? v : 0.0;
        } else if constexpr (std::is_same_v<K, DimensionAngular2Line>) {
          return k.measurement() * to_degrees;
        } else if constexpr (std::is_same_v<K, DimensionAngular3Point>) {
          const Vec3 a = k.p13 - k.p15;
          const Vec3 c = k.p14 - k.p15;
          const double la = length(a);
          const double lc = length(c);
          if (!(la > 0) || !(lc > 0)) return 0.0;
          return std::acos(std::clamp(dot(a, c) / (la * lc), -1.0, 1.0)) * to_degrees;
        } else if constexpr (std::is_same_v<K, DimensionArc>) {
          const double raw = k.arc_end - k.arc_start;
          double sweep = wrap_angle(raw);
          if (std::fabs(sweep) <= 1e-12 || std::fabs(sweep - kTwoPi) <= 1e-12) {
            if (std::fabs(raw) > 1e-12) {
              sweep = kTwoPi;
            } else {
              const Vec3 a = k.p13 - k.p15;
              const Vec3 c = k.p14 - k.p15;
              sweep = wrap_angle(std::atan2(length(cross(a, c)), dot(a, c)));
            }
          }
          return length(k.p13 - k.p15) * sweep;
        } else {
          return k.measurement();
        }
      },
      kind);
}

std::optional<double> resolve_angle_sector(const Vec3& meeting, const Vec3& d1, const Vec3& d2,
                                           const Vec3& arc_point, const Vec3& extrusion) {
  constexpr double eps = 2.220446049250313e-16;
  const Vec3 off = arc_point - meeting;
  if (!(length_squared(d1) > eps) || !(length_squared(d2) > eps) || !(length_squared(off) > eps)) {
    return std::nullopt;
  }
  Vec3 normal;
  const Vec3 ne = normalize_or_keep(extrusion);
  if (length_squared(ne) > 0 && std::fabs(dot(ne, d1)) <= 1e-9 * length(d1) &&
      std::fabs(dot(ne, d2)) <= 1e-9 * length(d2)) {
    normal = ne;
  } else {
    const Vec3 c = cross(d1, d2);
    if (!(length_squared(c) > eps)) return std::nullopt;
    normal = normalize_or_keep(c);
  }
  const OcsFrame f = OcsFrame::of(normal);
  const auto angle_of = [&](const Vec3& v) {
    return wrap_angle(std::atan2(dot(v, f.y_axis), dot(v, f.x_axis)));
  };
  double rays[4] = {angle_of(d1), angle_of(d2), angle_of(-d1), angle_of(-d2)};
  std::sort(std::begin(rays), std::end(rays));
  const double target = angle_of(off);
  for (int i = 0; i < 4; ++i) {
    const double a = rays[i];
    const double b = i + 1 < 4 ? rays[i + 1] : rays[0] + kTwoPi;
    double t = target;
    if (t < a - 1e-12) t += kTwoPi;
    if (t >= a - 1e-12 && t <= b + 1e-12) return std::clamp(b - a, 0.0, kPi);
  }
  return std::nullopt;
}

double DimensionAngular2Line::measurement() const {
  const Vec3 d1 = p14 - p13;
  const Vec3 d2 = p10 - p15;
  const Vec3 c = cross(d1, d2);
  const double cc = length_squared(c);
  const bool parallel = !std::isfinite(cc) || length_squared(d1) * length_squared(d2) * 1e-24 >= cc;
  if (!parallel) {
    const Vec3 w = p15 - p13;
    const double s = dot(cross(w, d2), c) / cc;
    const double t = dot(cross(w, d1), c) / cc;
    const Vec3 c1 = p13 + s * d1;
    const Vec3 c2 = p15 + t * d2;
    const double scale = std::max(1.0, nan_max(length(c1), length(c2)));
    if (length(c1 - c2) <= 1e-9 * scale) {
      if (auto a = resolve_angle_sector((c1 + c2) * 0.5, d1, d2, p16, base.extrusion)) return *a;
    }
  }
  const double l1 = length(d1);
  const double l2 = length(d2);
  if (!(l1 > 2.220446049250313e-16) || !(l2 > 2.220446049250313e-16)) return 0.0;
  return std::acos(std::clamp(dot(d1, d2) / (l1 * l2), -1.0, 1.0));
}

}  // namespace velkarin
