#include "io/scene/png_render.hpp"

#include <cairo.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <memory>
#include <new>

namespace tessary::io {
namespace {

using geom::Vec2;

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

// Pixel positions far outside the image are cut back to a guard box: the
// rasteriser's fixed-point coordinates would wrap around otherwise.
struct GuardBox {
  double x0, y0, x1, y1;
  bool contains(Vec2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

// Liang-Barsky: the part of a segment inside the box.
bool clip_segment(const GuardBox& box, Vec2& a, Vec2& b) {
  double t0 = 0.0;
  double t1 = 1.0;
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  const double p[] = {-dx, dx, -dy, dy};
  const double q[] = {a.x - box.x0, box.x1 - a.x, a.y - box.y0, box.y1 - a.y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0.0) {
      if (q[i] < 0.0) return false;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0.0) {
      if (r > t1) return false;
      t0 = std::max(t0, r);
    } else {
      if (r < t0) return false;
      t1 = std::min(t1, r);
    }
  }
  const Vec2 start = a;
  a = {start.x + t0 * dx, start.y + t0 * dy};
  b = {start.x + t1 * dx, start.y + t1 * dy};
  return true;
}

// Sutherland-Hodgman against the four sides of the box.
std::vector<Vec2> clip_polygon(const GuardBox& box, std::vector<Vec2> poly) {
  auto clip = [&](auto inside, auto cross) {
    std::vector<Vec2> out;
    for (std::size_t i = 0; i < poly.size(); ++i) {
      const Vec2 cur = poly[i];
      const Vec2 prev = poly[(i + poly.size() - 1) % poly.size()];
      if (inside(cur)) {
        if (!inside(prev)) out.push_back(cross(prev, cur));
        out.push_back(cur);
      } else if (inside(prev)) {
        out.push_back(cross(prev, cur));
      }
    }
    poly = std::move(out);
  };
  auto at_x = [](double x) {
    return [x](Vec2 a, Vec2 b) { return Vec2{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
  };
  auto at_y = [](double y) {
    return [y](Vec2 a, Vec2 b) { return Vec2{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
  };
  clip([&](Vec2 p) { return p.x >= box.x0; }, at_x(box.x0));
  clip([&](Vec2 p) { return p.x <= box.x1; }, at_x(box.x1));
  clip([&](Vec2 p) { return p.y >= box.y0; }, at_y(box.y0));
  clip([&](Vec2 p) { return p.y <= box.y1; }, at_y(box.y1));
  return poly;
}

class Painter {
 public:
  Painter(cairo_t* cr, const RenderView& view, const PngRenderOptions& options)
      : cr_(cr), view_(view), options_(options) {
    const double margin = 2.0 * std::max(view.width, view.height) + 64.0;
    guard_ = {-margin, -margin, view.width + margin, view.height + margin};
    half_w_ = view.width / 2.0 / view.scale;
    half_h_ = view.height / 2.0 / view.scale;
    visible_ = {view.center.x - half_w_, view.center.y - half_h_, view.center.x + half_w_,
                view.center.y + half_h_};
    reach_ = 2.0 * (2 * half_w_ + 2 * half_h_);
    contrast_ = contrast_color(options.background);
  }

  Vec2 map(Vec2 p) const {
    const float x = static_cast<float>((p.x - view_.center.x) * view_.scale + view_.width / 2.0);
    const float y = static_cast<float>(view_.height / 2.0 - (p.y - view_.center.y) * view_.scale);
    return {x, y};
  }

  void paint(const Scene& scene) {
    for (const ScenePrimitive& p : scene.primitives) {
      const auto points = scene.points_of(p);
      if (p.kind == PrimitiveKind::BackgroundFill) {
        set_colour(options_.background, 255);
      } else {
        set_colour(p.contrast ? contrast_ : p.color, transparency_alpha(p.transparency));
      }
      switch (p.kind) {
        case PrimitiveKind::Fill:
        case PrimitiveKind::BackgroundFill:
          fill(points);
          break;
        case PrimitiveKind::Dot:
          dot(points);
          break;
        case PrimitiveKind::XLine:
        case PrimitiveKind::Ray:
          infinite(points, p.kind == PrimitiveKind::Ray);
          break;
        case PrimitiveKind::Stroke:
          stroke(points, p.width);
          break;
      }
    }
  }

 private:
  void set_colour(color::Rgb c, std::uint8_t alpha) {
    cairo_set_source_rgba(cr_, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha / 255.0);
  }

  void fill(std::span<const Vec2> points) {
    if (points.size() < 3) return;
    bool any = false;
    for (std::size_t i = 0; i + 2 < points.size(); i += 3) {
      std::vector<Vec2> tri = {map(points[i]), map(points[i + 1]), map(points[i + 2])};
      if (!std::all_of(tri.begin(), tri.end(), [](Vec2 v) { return geom::is_finite(v); })) continue;
      if (!std::all_of(tri.begin(), tri.end(), [&](Vec2 v) { return guard_.contains(v); })) {
        tri = clip_polygon(guard_, std::move(tri));
        if (tri.size() < 3) continue;
      }
      cairo_move_to(cr_, tri[0].x, tri[0].y);
      for (std::size_t k = 1; k < tri.size(); ++k) cairo_line_to(cr_, tri[k].x, tri[k].y);
      cairo_close_path(cr_);
      any = true;
    }
    if (!any) return;
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
    cairo_fill(cr_);
  }

  void dot(std::span<const Vec2> points) {
    if (points.empty()) return;
    const Vec2 c = map(points[0]);
    if (!geom::is_finite(c) || !guard_.contains(c)) return;
    cairo_rectangle(cr_, c.x - 0.5, c.y - 0.5, 1.5, 1.5);
    cairo_fill(cr_);
  }

  void infinite(std::span<const Vec2> points, bool ray) {
    if (points.size() < 2) return;
    const Vec2 b = points[0];
    const Vec2 d = points[1];
    if (!geom::is_finite(b) || !geom::is_finite(d)) return;
    const double l = geom::distance(b, view_.center) + reach_;
    Vec2 from = map(ray ? b : b - d * l);
    Vec2 to = map(b + d * l);
    if (!clip_segment(guard_, from, to)) return;
    cairo_set_line_width(cr_, options_.min_stroke_px);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_MITER);
    cairo_set_miter_limit(cr_, 4.0);
    cairo_move_to(cr_, from.x, from.y);
    cairo_line_to(cr_, to.x, to.y);
    cairo_stroke(cr_);
  }

  void stroke(std::span<const Vec2> points, float width_mm) {
    if (points.size() < 2) return;
    SceneBounds box = EMPTY_BOUNDS;
    for (const Vec2 p : points) {
      if (!geom::is_finite(p)) continue;
      box = {std::min(box[0], p.x), std::min(box[1], p.y), std::max(box[2], p.x),
             std::max(box[3], p.y)};
    }
    if (bounds_empty(box) || box[2] < visible_[0] || box[0] > visible_[2] || box[3] < visible_[1] ||
        box[1] > visible_[3]) {
      return;
    }
    double width = options_.min_stroke_px;
    if (options_.px_per_mm > 0 && width_mm > 0) {
      width = std::max(width, static_cast<double>(width_mm) * options_.px_per_mm);
    }
    cairo_set_line_width(cr_, width);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_miter_limit(cr_, 4.0);
    bool open = false;  // a subpath is running
    std::optional<Vec2> previous;
    for (const Vec2 p : points) {
      if (!geom::is_finite(p)) {
        previous.reset();
        open = false;
        continue;
      }
      const Vec2 q = map(p);
      if (!previous) {
        previous = q;
        continue;
      }
      Vec2 a = *previous;
      Vec2 b = q;
      previous = q;
      if (guard_.contains(a) && guard_.contains(b)) {
        if (!open) cairo_move_to(cr_, a.x, a.y);
        cairo_line_to(cr_, b.x, b.y);
        open = true;
        continue;
      }
      const bool a_inside = guard_.contains(a);
      if (!clip_segment(guard_, a, b)) {
        open = false;
        continue;
      }
      if (!open || !a_inside) cairo_move_to(cr_, a.x, a.y);
      cairo_line_to(cr_, b.x, b.y);
      open = guard_.contains(q);
    }
    cairo_stroke(cr_);
  }

  cairo_t* cr_;
  const RenderView& view_;
  const PngRenderOptions& options_;
  GuardBox guard_{};
  double half_w_ = 0.0;
  double half_h_ = 0.0;
  SceneBounds visible_{};
  double reach_ = 0.0;
  color::Rgb contrast_;
};

bool size_in_range(const RenderView& view) {
  return view.width >= 1 && view.width <= RENDER_SIZE_LIMIT && view.height >= 1 &&
         view.height <= RENDER_SIZE_LIMIT;
}

// The painted surface; none when the size is out of range or its pixels
// cannot be allocated.
Surface paint(const Scene& scene, const RenderView& view, const PngRenderOptions& options) {
  if (!size_in_range(view)) return nullptr;
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(view.width),
                                             static_cast<int>(view.height)));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  Context cr(cairo_create(surface.get()));
  if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  const color::Rgb bg = options.background;
  cairo_set_source_rgb(cr.get(), bg.r / 255.0, bg.g / 255.0, bg.b / 255.0);
  cairo_paint(cr.get());
  cairo_set_antialias(cr.get(),
                      options.anti_alias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  cairo_set_operator(cr.get(), CAIRO_OPERATOR_OVER);
  Painter(cr.get(), view, options).paint(scene);
  cr.reset();
  cairo_surface_flush(surface.get());
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  return surface;
}

// One row of the surface as straight-alpha RGBA.
void unpremultiply_row(const std::uint32_t* in, std::uint32_t width, std::uint8_t* out) {
  for (std::uint32_t x = 0; x < width; ++x) {
    const std::uint32_t px = in[x];
    const std::uint32_t a = px >> 24;
    std::uint32_t r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
    if (a != 0 && a != 255) {
      r = (r * 255 + a / 2) / a;
      g = (g * 255 + a / 2) / a;
      b = (b * 255 + a / 2) / a;
    }
    out[4 * x] = static_cast<std::uint8_t>(std::min<std::uint32_t>(r, 255));
    out[4 * x + 1] = static_cast<std::uint8_t>(std::min<std::uint32_t>(g, 255));
    out[4 * x + 2] = static_cast<std::uint8_t>(std::min<std::uint32_t>(b, 255));
    out[4 * x + 3] = static_cast<std::uint8_t>(a);
  }
}

const std::uint32_t* surface_row(cairo_surface_t* surface, std::uint32_t y) {
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  return reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(y) * stride);
}

struct PngSink {
  std::vector<std::uint8_t> bytes;
  std::vector<std::uint8_t> row;
};

void append_bytes(png_structp png, png_bytep data, png_size_t length) {
  auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
  bool stored = true;
  try {
    sink->bytes.insert(sink->bytes.end(), data, data + length);
  } catch (const std::bad_alloc&) {
    stored = false;
  }
  if (!stored) png_error(png, "out of memory");  // unwinds to the encoder's setjmp
}

// Kept apart so that nothing with a destructor lives in the frame libpng
// may jump back into.
bool encode_png(cairo_surface_t* surface, std::uint32_t width, std::uint32_t height,
                PngSink* sink) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, sink, &append_bytes, nullptr);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (std::uint32_t y = 0; y < height; ++y) {
    unpremultiply_row(surface_row(surface, y), width, sink->row.data());
    png_write_row(png, sink->row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

RenderView RenderView::fit(const std::array<double, 4>& rect, std::uint32_t width,
                           std::uint32_t height, double margin) {
  RenderView view;
  view.width = width;
  view.height = height;
  if (rect[0] > rect[2] || rect[1] > rect[3] || !(rect[0] <= rect[2] && rect[1] <= rect[3])) {
    return view;
  }
  view.center = {geom::midpoint(rect[0], rect[2]), geom::midpoint(rect[1], rect[3])};
  const double scale = (1.0 - margin) * std::min(width / std::max(rect[2] - rect[0], 1e-9),
                                                 height / std::max(rect[3] - rect[1], 1e-9));
  view.scale = std::isfinite(scale) && scale > 0 ? scale : 1.0;
  return view;
}

RenderView RenderView::fit_to_size(const std::array<double, 4>& rect,
                                   std::optional<std::uint32_t> width,
                                   std::optional<std::uint32_t> height) {
  const double w = rect[2] - rect[0];
  const double h = rect[3] - rect[1];
  const double aspect = w > 1e-12 && h > 1e-12 ? w / h : 1.0;
  auto pixels = [](double v) {
    return static_cast<std::uint32_t>(std::round(std::clamp(v, 16.0, 8192.0)));
  };
  std::uint32_t pw = 0;
  std::uint32_t ph = 0;
  if (width && height) {
    pw = pixels(*width);
    ph = pixels(*height);
  } else if (width) {
    pw = pixels(*width);
    ph = pixels(*width / aspect);
  } else if (height) {
    pw = pixels(aspect * *height);
    ph = pixels(*height);
  } else {
    pw = 1600;
    ph = pixels(1600 / aspect);
  }
  return fit(rect, pw, ph, 0.0);
}

std::optional<RgbaImage> rasterize_scene(const Scene& scene, const RenderView& view,
                                         const PngRenderOptions& options) {
  Surface surface = paint(scene, view, options);
  if (!surface) return std::nullopt;
  RgbaImage image;
  image.width = view.width;
  image.height = view.height;
  try {
    image.rgba.resize(std::size_t{view.width} * view.height * 4);
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
  for (std::uint32_t y = 0; y < view.height; ++y) {
    unpremultiply_row(surface_row(surface.get(), y), view.width,
                      image.rgba.data() + std::size_t{y} * view.width * 4);
  }
  return image;
}

std::optional<std::vector<std::uint8_t>> render_scene_png(const Scene& scene,
                                                          const RenderView& view,
                                                          const PngRenderOptions& options) {
  Surface surface = paint(scene, view, options);
  if (!surface) return std::nullopt;
  PngSink sink;
  try {
    sink.row.resize(std::size_t{view.width} * 4);
  } catch (const std::bad_alloc&) {
    return std::nullopt;
  }
  if (!encode_png(surface.get(), view.width, view.height, &sink)) return std::nullopt;
  return std::move(sink.bytes);
}

}  // namespace tessary::io
