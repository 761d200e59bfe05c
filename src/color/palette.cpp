#include <cmath>

#include "color/color.hpp"

namespace tessary::color {
namespace {

std::array<Rgb, 256> build_palette() {
  std::array<Rgb, 256> p{};
  p[0] = {0, 0, 0};
  p[1] = {255, 0, 0};
  p[2] = {255, 255, 0};
  p[3] = {0, 255, 0};
  p[4] = {0, 255, 255};
  p[5] = {0, 0, 255};
  p[6] = {255, 0, 255};
  p[7] = {255, 255, 255};
  p[8] = {128, 128, 128};
  p[9] = {192, 192, 192};
  constexpr double kBrightness[5] = {255.0, 165.0, 127.0, 76.0, 38.0};
  for (int n = 10; n <= 249; ++n) {
    const int i = n - 10;
    const int band = i / 40;
    const double s = ((i / 10) % 4) * 0.25;
    double f[3] = {0, 0, 0};
    switch (band) {
      case 0:
        f[0] = 1;
        f[1] = s;
        f[2] = 0;
        break;
      case 1:
        f[0] = 1 - s;
        f[1] = 1;
        f[2] = 0;
        break;
      case 2:
        f[0] = 0;
        f[1] = 1;
        f[2] = s;
        break;
      case 3:
        f[0] = 0;
        f[1] = 1 - s;
        f[2] = 1;
        break;
      case 4:
        f[0] = s;
        f[1] = 0;
        f[2] = 1;
        break;
      default:
        f[0] = 1;
        f[1] = 0;
        f[2] = 1 - s;
        break;
    }
    const double brightness = kBrightness[(n % 10) / 2];
    uint8_t c[3];
    for (int k = 0; k < 3; ++k) {
      double factor = f[k];
      if (n % 2 == 1) factor = factor * 0.5 + 0.5;
      const double v = std::floor(factor * brightness);
      c[k] = static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
    }
    p[n] = {c[0], c[1], c[2]};
  }
  const uint8_t greys[6] = {51, 91, 132, 173, 214, 255};
  for (int k = 0; k < 6; ++k) p[250 + k] = {greys[k], greys[k], greys[k]};
  return p;
}

}  // namespace

const std::array<Rgb, 256>& index_palette() {
  static const std::array<Rgb, 256> palette = build_palette();
  return palette;
}

uint8_t Color::nearest_index(color::Rgb c) {
  const auto& p = index_palette();
  uint8_t best = 1;
  int best_d = -1;
  for (int k = 1; k <= 255; ++k) {
    const int dr = int(c.r) - int(p[k].r);
    const int dg = int(c.g) - int(p[k].g);
    const int db = int(c.b) - int(p[k].b);
    const int d = dr * dr + dg * dg + db * db;
    if (best_d < 0 || d < best_d) {
      best_d = d;
      best = static_cast<uint8_t>(k);
    }
  }
  return best;
}

uint16_t Color::index_number() const {
  switch (kind()) {
    case Kind::ByLayer:
      return 256;
    case Kind::ByBlock:
      return 0;
    case Kind::Index:
      return std::get<color::Index>(value).value;
    case Kind::Rgb:
      return nearest_index(std::get<color::Rgb>(value));
  }
  return 256;
}

namespace {

// Index and true colours resolve directly; anything that inherits again
// falls back to white.
Rgb resolve_direct(const Color& c) {
  if (auto n = c.index_value()) return index_palette()[*n];
  if (auto rgb = c.rgb_value()) return *rgb;
  return index_palette()[7];
}

}  // namespace

color::Rgb Color::to_rgb(const Color& layer_color, const Color& block_color) const {
  switch (kind()) {
    case Kind::ByLayer:
      return resolve_direct(layer_color);
    case Kind::ByBlock:
      return resolve_direct(block_color);
    default:
      return resolve_direct(*this);
  }
}

}  // namespace tessary::color
