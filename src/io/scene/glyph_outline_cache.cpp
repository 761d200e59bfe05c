#include "io/scene/glyph_outline_cache.hpp"

#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

#include "io/scene/band_fill.hpp"

namespace tessary::io {
namespace {

struct FillKey {
  const void* data;
  std::size_t length;
  std::uint32_t face_index;
  std::uint16_t glyph_id;
  GlyphDetail detail;
  bool operator==(const FillKey&) const = default;
};

struct FillKeyHash {
  std::size_t operator()(const FillKey& k) const noexcept {
    std::size_t h = std::hash<const void*>{}(k.data);
    auto mix = [&h](std::uint64_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
    mix(k.length);
    mix(k.face_index);
    mix(k.glyph_id);
    mix(static_cast<std::uint64_t>(k.detail.kind));
    if (k.detail.kind == GlyphDetail::Kind::Level) mix(static_cast<std::uint16_t>(k.detail.level));
    return h;
  }
};

struct FillCache {
  std::shared_mutex mutex;
  std::unordered_map<FillKey, std::shared_ptr<const GlyphFill>, FillKeyHash> entries;
  std::uint64_t bytes = 0;
};

FillCache& fill_cache() {
  static FillCache cache;
  return cache;
}

std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b) {
  return b > std::numeric_limits<std::uint64_t>::max() - a
             ? std::numeric_limits<std::uint64_t>::max()
             : a + b;
}

std::uint64_t saturating_mul(std::uint64_t a, std::uint64_t b) {
  if (a != 0 && b > std::numeric_limits<std::uint64_t>::max() / a) {
    return std::numeric_limits<std::uint64_t>::max();
  }
  return a * b;
}

std::uint64_t entry_bytes(const GlyphFill& fill) {
  std::uint64_t points = 0;
  for (const auto& c : *fill.contours) points = saturating_add(points, c.size());
  points = saturating_add(points, fill.triangles.size());
  return saturating_add(
      saturating_add(saturating_mul(16, points), saturating_mul(24, fill.contours->size())), 96);
}

// ---- the tessellator's callbacks ----

struct Tessellation {
  std::deque<std::array<GLdouble, 3>> vertices;  // stable addresses for the tessellator
  std::vector<geom::Vec2>* out = nullptr;
  bool failed = false;
};

void on_begin(GLenum, void*) {}
void on_edge_flag(GLboolean, void*) {}  // its presence asks for separate triangles
void on_vertex(void* vertex, void* data) {
  const auto* v = static_cast<const GLdouble*>(vertex);
  static_cast<Tessellation*>(data)->out->push_back({v[0], v[1]});
}
void on_combine(GLdouble coords[3], void* [4], GLfloat[4], void** out, void* data) {
  auto* t = static_cast<Tessellation*>(data);
  t->vertices.push_back({coords[0], coords[1], 0.0});
  *out = t->vertices.back().data();
}
void on_error(GLenum, void* data) { static_cast<Tessellation*>(data)->failed = true; }

using Callback = void (*)();

}  // namespace

GlyphDetail glyph_detail(const std::array<double, 4>& m, double tolerance) {
  const double f = std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2] + m[3] * m[3]);
  const double a = tolerance;
  if (!(std::isfinite(a) && a > 0.0) || !(std::isfinite(f) && f > 0.0)) return {};
  if (1000.0 * f <= 2.0 * a) return {GlyphDetail::Kind::Box, 0};
  const double t = 0.25 * a / f;
  if (!std::isfinite(t) || t < 0.0625) return {};
  const double n = std::clamp(std::floor(std::log2(t)), -4.0, 16.0);
  return {GlyphDetail::Kind::Level, static_cast<std::int16_t>(n)};
}

std::vector<geom::Vec2> simplify_contour(const std::vector<geom::Vec2>& contour, double e) {
  if (contour.size() <= 4) return contour;
  std::vector<geom::Vec2> closed = contour;
  if (closed.back() != closed.front()) closed.push_back(closed.front());
  std::vector<bool> keep(closed.size(), false);
  keep.front() = keep.back() = true;
  std::vector<std::pair<std::size_t, std::size_t>> ranges{{0, closed.size() - 1}};
  std::size_t evaluations = 0;
  while (!ranges.empty()) {
    const auto [i, j] = ranges.back();
    ranges.pop_back();
    double farthest = -1.0;
    std::size_t at = i;
    for (std::size_t k = i + 1; k < j; ++k) {
      if (++evaluations > 1000000) return contour;
      const double d = geom::point_segment_distance(closed[k], closed[i], closed[j]);
      if (d > farthest) {
        farthest = d;
        at = k;
      }
    }
    if (at != i && farthest > e) {
      keep[at] = true;
      ranges.emplace_back(i, at);
      ranges.emplace_back(at, j);
    }
  }
  std::vector<geom::Vec2> out;
  for (std::size_t k = 0; k < closed.size(); ++k) {
    if (keep[k]) out.push_back(closed[k]);
  }
  return out.size() < 4 ? contour : out;
}

bool tessellate_even_odd(const std::vector<fonts::Contour>& contours,
                         std::vector<geom::Vec2>& triangles) {
  GLUtesselator* tess = gluNewTess();
  if (tess == nullptr) return false;
  Tessellation data;
  data.out = &triangles;
  gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<Callback>(&on_begin));
  gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<Callback>(&on_edge_flag));
  gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<Callback>(&on_vertex));
  gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<Callback>(&on_combine));
  gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<Callback>(&on_error));
  gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
  gluTessProperty(tess, GLU_TESS_TOLERANCE, 0.1);
  gluTessNormal(tess, 0.0, 0.0, 1.0);
  gluTessBeginPolygon(tess, &data);
  for (const auto& contour : contours) {
    if (contour.size() <= 2) continue;
    // The path keeps 32-bit coordinates; the repeated closing point is left
    // to the tessellator's own closing.
    std::size_t n = contour.size();
    if (n > 1 && contour.back() == contour.front()) --n;
    gluTessBeginContour(tess);
    for (std::size_t i = 0; i < n; ++i) {
      data.vertices.push_back(
          {static_cast<float>(contour[i].x), static_cast<float>(contour[i].y), 0.0});
      gluTessVertex(tess, data.vertices.back().data(), data.vertices.back().data());
    }
    gluTessEndContour(tess);
  }
  gluTessEndPolygon(tess);
  gluDeleteTess(tess);
  triangles.resize(triangles.size() / 3 * 3);
  return !data.failed;
}

std::shared_ptr<const GlyphFill> GlyphOutlineCache::get(const fonts::PlacedGlyph& glyph,
                                                        const std::array<double, 4>& matrix,
                                                        double tolerance) {
  const GlyphDetail detail = glyph_detail(matrix, tolerance);
  const FillKey key{glyph.font.get(), glyph.font ? glyph.font->size() : 0, glyph.face_index,
                    glyph.glyph_id, detail};
  FillCache& cache = fill_cache();
  {
    std::shared_lock lock(cache.mutex);
    if (auto it = cache.entries.find(key); it != cache.entries.end()) return it->second;
  }
  const auto shape =
      fonts::GlyphShape::get(fonts::FontFace{glyph.font, glyph.face_index}, true, glyph.glyph_id);
  const auto& source = *shape->contours;
  std::size_t points = 0;
  bool valid = true;
  for (const auto& c : source) {
    points += c.size();
    for (const auto& p : c) {
      valid = valid && std::isfinite(p.x) && std::isfinite(p.y) && std::fabs(p.x) <= 1e6 &&
              std::fabs(p.y) <= 1e6;
    }
  }
  if (points > GLYPH_FILL_POINT_LIMIT || !valid) {
    auto empty = std::make_shared<GlyphFill>();
    empty->contours = std::make_shared<const std::vector<fonts::Contour>>();
    return empty;
  }

  std::vector<fonts::Contour> outline;
  switch (detail.kind) {
    case GlyphDetail::Kind::Full:
      outline = source;
      break;
    case GlyphDetail::Kind::Level:
      for (const auto& c : source)
        outline.push_back(simplify_contour(c, std::ldexp(1.0, detail.level)));
      break;
    case GlyphDetail::Kind::Box: {
      geom::Vec2 lo{HUGE_VAL, HUGE_VAL};
      geom::Vec2 hi{-HUGE_VAL, -HUGE_VAL};
      for (const auto& c : source) {
        for (const auto& p : c) {
          lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
          hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
      }
      if (lo.x <= hi.x) outline.push_back({lo, {hi.x, lo.y}, hi, {lo.x, hi.y}, lo});
      break;
    }
  }
  auto fill = std::make_shared<GlyphFill>();
  if (!tessellate_even_odd(outline, fill->triangles)) {
    fill->triangles = fill_polygons_by_bands(outline);
  }
  fill->contours = std::make_shared<const std::vector<fonts::Contour>>(std::move(outline));

  const std::uint64_t size = entry_bytes(*fill);
  if (size <= GLYPH_FILL_BYTE_LIMIT) {
    std::unique_lock lock(cache.mutex);
    if (!cache.entries.contains(key)) {
      const bool fits = cache.entries.size() < GLYPH_FILL_ENTRY_LIMIT &&
                        cache.bytes + size <= GLYPH_FILL_BYTE_LIMIT;
      if (!fits) {
        if (!cache.entries.empty()) cache.entries.clear();
        cache.bytes = 0;
      }
      cache.entries.emplace(key, fill);
      cache.bytes += size;
    }
  }
  return fill;
}

std::size_t GlyphOutlineCache::size() {
  std::shared_lock lock(fill_cache().mutex);
  return fill_cache().entries.size();
}

std::uint64_t GlyphOutlineCache::bytes() {
  std::shared_lock lock(fill_cache().mutex);
  return fill_cache().bytes;
}

void GlyphOutlineCache::clear() {
  std::unique_lock lock(fill_cache().mutex);
  fill_cache().entries.clear();
  fill_cache().bytes = 0;
}

}  // namespace tessary::io
