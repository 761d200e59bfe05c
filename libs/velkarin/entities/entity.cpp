#include "velkarin/entities/entity.hpp"

#include <cmath>

namespace velkarin {

Matrix4 Entity::rotation_matrix(const Vec3& axis, double angle) {
  // A zero axis names no rotation at all; the cosine-only matrix it would
  // otherwise give shrinks the entity, so it is taken as the identity.
  if (!(length_squared(axis) > 0.0)) return Matrix4::identity();
  const Vec3 a = normalize_or_keep(axis);
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const double g = 1.0 - c;
  Matrix4 r;
  r.m = {g * a.x * a.x + c,
         g * a.x * a.y - s * a.z,
         g * a.x * a.z + s * a.y,
         0,
         g * a.x * a.y + s * a.z,
         g * a.y * a.y + c,
         g * a.y * a.z - s * a.x,
         0,
         g * a.x * a.z - s * a.y,
         g * a.y * a.z + s * a.x,
         g * a.z * a.z + c,
         0,
         0,
         0,
         0,
         1};
  return r;
}

Matrix4 Entity::scale_about_point_matrix(const Vec3& factors, const Vec3& centre) {
  const Matrix4 p = Matrix4::multiply(Matrix4::translation(centre), Matrix4::scaling(factors));
  return Matrix4::multiply(p, Matrix4::translation(-centre));
}

namespace {

Matrix4 reflection(const Vec3& n, double k) {
  Matrix4 r;
  r.m = {1 - 2 * n.x * n.x,
         -2 * n.x * n.y,
         -2 * n.x * n.z,
         2 * k * n.x,
         -2 * n.x * n.y,
         1 - 2 * n.y * n.y,
         -2 * n.y * n.z,
         2 * k * n.y,
         -2 * n.x * n.z,
         -2 * n.y * n.z,
         1 - 2 * n.z * n.z,
         2 * k * n.z,
         0,
         0,
         0,
         1};
  return r;
}

}  // namespace

std::optional<Matrix4> Entity::line_mirror_matrix(const Vec3& p1, const Vec3& p2) {
  const Vec3 d = normalize_or_keep(p2 - p1);
  const double g = d.x * d.x + d.y * d.y;
  if (!(g > 0.0)) return std::nullopt;
  const double root = std::sqrt(g);
  const Vec3 n{-d.y / root, d.x / root, 0.0};
  return reflection(n, dot(n, p1));
}

std::optional<Matrix4> Entity::plane_mirror_matrix(const Vec3& point, const Vec3& normal) {
  if (!(length_squared(normal) > 0.0)) return std::nullopt;
  const Vec3 n = normalize_or_keep(normal);
  return reflection(n, dot(n, point));
}

void Entity::rotate_about_axis(const Vec3& axis, double angle) {
  transform(rotation_matrix(axis, angle));
}

void Entity::scale_uniform(double s) { transform(Matrix4::scaling({s, s, s})); }

void Entity::scale_non_uniform(const Vec3& f) { transform(Matrix4::scaling(f)); }

void Entity::scale_about_point(const Vec3& factors, const Vec3& centre) {
  transform(scale_about_point_matrix(factors, centre));
}

void Entity::mirror_x() { mirror_by_matrix(Matrix4::scaling({-1, 1, 1})); }
void Entity::mirror_y() { mirror_by_matrix(Matrix4::scaling({1, -1, 1})); }
void Entity::mirror_z() { mirror_by_matrix(Matrix4::scaling({1, 1, -1})); }

void Entity::mirror_about_line(const Vec3& p1, const Vec3& p2) {
  if (const auto m = line_mirror_matrix(p1, p2)) mirror_by_matrix(*m);
}

void Entity::mirror_about_plane(const Vec3& point, const Vec3& normal) {
  if (const auto m = plane_mirror_matrix(point, normal)) mirror_by_matrix(*m);
}

}  // namespace velkarin
