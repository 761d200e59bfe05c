#pragma once
// A built scene painted into an RGBA pixel grid and encoded as PNG: the
// rasteriser of the PNG export, plotting to PNG and the render request.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "io/scene/scene.hpp"

namespace tessary::io {

inline constexpr std::uint32_t RENDER_SIZE_LIMIT = 16384;

// Which part of the drawing lands on the image.
struct RenderView {
  geom::Vec2 center;
  double scale = 1.0;  // pixels per drawing unit
  std::uint32_t width = 0;
  std::uint32_t height = 0;

  // The rectangle (min x, min y, max x, max y) centred, with a margin
  // fraction left around it.
  static RenderView fit(const std::array<double, 4>& rect, std::uint32_t width,
                        std::uint32_t height, double margin);
  // Pixel sizes from the rectangle's aspect ratio (1600 wide when neither is
  // given), each clamped to 16..8192, then fitted without margin.
  static RenderView fit_to_size(const std::array<double, 4>& rect,
                                std::optional<std::uint32_t> width,
                                std::optional<std::uint32_t> height);
};

struct PngRenderOptions {
  float min_stroke_px = 1.0f;  // every line's width; the floor with lineweights
  float px_per_mm = 0.0f;      // lineweight pixels per millimetre; 0 turns them off
  color::Rgb background{255, 255, 255};
  bool anti_alias = true;
};

// 8 bits per channel, straight (not premultiplied) alpha, rows top down.
struct RgbaImage {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> rgba;
};

// None when a side is outside 1..16384 or the pixels cannot be allocated.
std::optional<RgbaImage> rasterize_scene(const Scene& scene, const RenderView& view,
                                         const PngRenderOptions& options);
// The PNG file bytes; none as for rasterize_scene or when encoding fails.
std::optional<std::vector<std::uint8_t>> render_scene_png(const Scene& scene,
                                                          const RenderView& view,
                                                          const PngRenderOptions& options);

}  // namespace tessary::io
