#include "fonts/glyph_shape.hpp"

#include <cmath>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

#include "fonts/face_parser.hpp"

#include FT_OUTLINE_H

namespace tessary::fonts {
namespace {

struct ShapeKey {
  const void* data;
  std::size_t length;
  std::uint32_t face_index;
  bool by_glyph_id;
  std::uint32_t code;
  bool operator==(const ShapeKey&) const = default;
};

struct ShapeKeyHash {
  std::size_t operator()(const ShapeKey& k) const noexcept {
    std::size_t h = std::hash<const void*>{}(k.data);
    auto mix = [&h](std::uint64_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
    mix(k.length);
    mix(k.face_index);
    mix(k.by_glyph_id ? 1 : 0);
    mix(k.code);
    return h;
  }
};

struct ShapeCache {
  std::shared_mutex mutex;
  std::unordered_map<ShapeKey, std::shared_ptr<const GlyphShape>, ShapeKeyHash> shapes;
};

ShapeCache& shape_cache() {
  static ShapeCache cache;
  return cache;
}

struct PenContext {
  OutlinePen* pen;
  double scale;
};

int on_move(const FT_Vector* to, void* user) {
  auto* c = static_cast<PenContext*>(user);
  c->pen->move_to(to->x * c->scale, to->y * c->scale);
  return 0;
}
int on_line(const FT_Vector* to, void* user) {
  auto* c = static_cast<PenContext*>(user);
  c->pen->line_to(to->x * c->scale, to->y * c->scale);
  return 0;
}
int on_conic(const FT_Vector* control, const FT_Vector* to, void* user) {
  auto* c = static_cast<PenContext*>(user);
  c->pen->quad_to(control->x * c->scale, control->y * c->scale, to->x * c->scale, to->y * c->scale);
  return 0;
}
int on_cubic(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  auto* c = static_cast<PenContext*>(user);
  c->pen->cubic_to(c1->x * c->scale, c1->y * c->scale, c2->x * c->scale, c2->y * c->scale,
                   to->x * c->scale, to->y * c->scale);
  return 0;
}

std::shared_ptr<const GlyphShape> build_shape(const FontFace& face, bool by_glyph_id,
                                              std::uint32_t code) {
  const auto parsed = detail::parse_face(face);
  if (!parsed) return nullptr;
  FT_Face ft = parsed->ft();
  auto shape = std::make_shared<GlyphShape>();
  shape->face = face;
  if (by_glyph_id) {
    shape->glyph_id = code;
    shape->found = true;
  } else {
    const auto [found, glyph] = face_glyph_index(face, static_cast<char32_t>(code));
    shape->found = found;
    shape->glyph_id = glyph;
  }
  const double scale = 1000.0 / parsed->units_per_em();
  std::vector<Contour> contours;
  shape->advance = 500.0;
  if (FT_Load_Glyph(ft, shape->glyph_id, FT_LOAD_NO_SCALE) == 0) {
    shape->advance = static_cast<double>(ft->glyph->metrics.horiAdvance) * scale;
    if (ft->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
      OutlinePen pen;
      PenContext context{&pen, scale};
      const FT_Outline_Funcs funcs{on_move, on_line, on_conic, on_cubic, 0, 0};
      FT_Outline_Decompose(&ft->glyph->outline, &funcs, &context);
      contours = pen.finish();
    }
  }
  if (!std::isfinite(shape->advance)) shape->advance = 500.0;
  shape->contours = std::make_shared<const std::vector<Contour>>(std::move(contours));
  shape->cap_height = parsed->cap_height();
  return shape;
}

}  // namespace

std::shared_ptr<const GlyphShape> GlyphShape::empty() {
  static const std::shared_ptr<const GlyphShape> shape = [] {
    auto s = std::make_shared<GlyphShape>();
    s->contours = std::make_shared<const std::vector<Contour>>();
    return s;
  }();
  return shape;
}

std::shared_ptr<const GlyphShape> GlyphShape::get(const FontFace& face, bool by_glyph_id,
                                                  std::uint32_t code) {
  if (!face.data) return empty();
  const ShapeKey key{face.data.get(), face.data->size(), face.face_index, by_glyph_id, code};
  ShapeCache& cache = shape_cache();
  {
    std::shared_lock lock(cache.mutex);
    if (auto it = cache.shapes.find(key); it != cache.shapes.end()) return it->second;
  }
  auto shape = build_shape(face, by_glyph_id, code);
  if (!shape) return empty();
  std::unique_lock lock(cache.mutex);
  if (cache.shapes.size() >= GLYPH_SHAPE_CACHE_LIMIT) cache.shapes.clear();
  cache.shapes.insert_or_assign(key, shape);
  return shape;
}

// ---- OutlinePen ----

geom::Vec2 OutlinePen::current_point() const {
  return current_.empty() ? geom::Vec2{} : current_.back();
}

void OutlinePen::move_to(double x, double y) {
  finish_contour();
  current_.push_back({x, y});
}

void OutlinePen::line_to(double x, double y) { current_.push_back({x, y}); }

void OutlinePen::quad_to(double cx, double cy, double x, double y) {
  const geom::Vec2 p0 = current_point();
  const geom::Vec2 c{cx, cy};
  const geom::Vec2 p1{x, y};
  for (int i = 1; i <= 6; ++i) {
    const double t = i / 6.0;
    const double u = 1.0 - t;
    current_.push_back(i == 6 ? p1 : p0 * (u * u) + c * (2 * u * t) + p1 * (t * t));
  }
}

void OutlinePen::cubic_to(double c1x, double c1y, double c2x, double c2y, double x, double y) {
  const geom::Vec2 p0 = current_point();
  const geom::Vec2 c1{c1x, c1y};
  const geom::Vec2 c2{c2x, c2y};
  const geom::Vec2 p1{x, y};
  for (int i = 1; i <= 8; ++i) {
    const double t = i / 8.0;
    const double u = 1.0 - t;
    current_.push_back(i == 8 ? p1
                              : p0 * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) +
                                    p1 * (t * t * t));
  }
}

void OutlinePen::close() { finish_contour(); }

void OutlinePen::finish_contour() {
  if (current_.size() >= 3) {
    if (current_.back() != current_.front()) current_.push_back(current_.front());
    contours_.push_back(std::move(current_));
  }
  current_.clear();
}

std::vector<Contour> OutlinePen::finish() {
  finish_contour();
  return std::move(contours_);
}

}  // namespace tessary::fonts
