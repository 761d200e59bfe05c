#include <algorithm>
#include <array>

#include "fonts/stroke_font.hpp"

namespace tessary::fonts {
namespace {

struct Row {
  char32_t c;
  double advance;
  const char* strokes;
};

// U+0020..U+007E, the degree, plus-minus and slashed-O signs, the bullet and
// the diameter sign; sorted by character.
constexpr Row kGlyphs[] = {
    {0x0020, 2.4, ""},
    {0x0021, 1, "0i0e 0d0c"},
    {0x0022, 2, "0i0g 2i2g"},
    {0x0023, 4, "1c1i 3c3i 0e4e 0g4g"},
    {0x0024, 4, "4h3i1i0h0g1f3f4e4d3c1c0d 2i2c"},
    {0x0025, 4, "0c4i 0i0h1h1i0i 3c3d4d4c3c"},
    {0x0026, 4, "4c1h1i2i3h0e0d1c2c4e"},
    {0x0027, 1, "0i0g"},
    {0x0028, 2, "2i1h0f0e1d2c"},
    {0x0029, 2, "0i1h2f2e1d0c"},
    {0x002A, 4, "2h2d 0g4e 0e4g"},
    {0x002B, 4, "2d2h 0f4f"},
    {0x002C, 1, "1d1c0b"},
    {0x002D, 4, "0f4f"},
    {0x002E, 1, "0c0d"},
    {0x002F, 4, "0c4i"},
    {0x0030, 4, "1c0d0h1i3i4h4d3c1c"},
    {0x0031, 4, "1h2i2c 1c3c"},
    {0x0032, 4, "0h1i3i4h4g0c4c"},
    {0x0033, 4, "0h1i3i4h4g3f2f 3f4e4d3c1c0d"},
    {0x0034, 4, "3c3i0e4e"},
    {0x0035, 4, "4i0i0f3f4e4d3c1c0d"},
    {0x0036, 4, "4h3i1i0h0d1c3c4d4e3f1f0e"},
    {0x0037, 4, "0i4i1c"},
    {0x0038, 4, "1f0g0h1i3i4h4g3f1f0e0d1c3c4d4e3f"},
    {0x0039, 4, "4f1f0g0h1i3i4h4d3c1c0d"},
    {0x003A, 1, "0c0d 0g0h"},
    {0x003B, 1, "1d1c0b 1g1h"},
    {0x003C, 4, "4h0f4d"},
    {0x003D, 4, "0e4e 0g4g"},
    {0x003E, 4, "0h4f0d"},
    {0x003F, 4, "0h1i3i4h4g2f2e 2d2c"},
    {0x0040, 4, "3e3g1g1e3e4f4h3i1i0h0d1c4c"},
    {0x0041, 4, "0c2i4c 1f3f"},
    {0x0042, 4, "0c0i3i4h4g3f0f 3f4e4d3c0c"},
    {0x0043, 4, "4h3i1i0h0d1c3c4d"},
    {0x0044, 4, "0c0i3i4h4d3c0c"},
    {0x0045, 4, "4i0i0c4c 0f3f"},
    {0x0046, 4, "4i0i0c 0f3f"},
    {0x0047, 4, "4h3i1i0h0d1c3c4d4f2f"},
    {0x0048, 4, "0c0i 4c4i 0f4f"},
    {0x0049, 2, "0i2i 1i1c 0c2c"},
    {0x004A, 4, "4i4d3c1c0d0e"},
    {0x004B, 4, "0c0i 4i0e 1f4c"},
    {0x004C, 4, "0i0c4c"},
    {0x004D, 4, "0c0i2f4i4c"},
    {0x004E, 4, "0c0i4c4i"},
    {0x004F, 4, "1c0d0h1i3i4h4d3c1c"},
    {0x0050, 4, "0c0i3i4h4g3f0f"},
    {0x0051, 4, "1c0d0h1i3i4h4d3c1c 2e4b"},
    {0x0052, 4, "0c0i3i4h4g3f0f 2f4c"},
    {0x0053, 4, "4h3i1i0h0g1f3f4e4d3c1c0d"},
    {0x0054, 4, "0i4i 2i2c"},
    {0x0055, 4, "0i0d1c3c4d4i"},
    {0x0056, 4, "0i2c4i"},
    {0x0057, 4, "0i1c2f3c4i"},
    {0x0058, 4, "0i4c 0c4i"},
    {0x0059, 4, "0i2f4i 2f2c"},
    {0x005A, 4, "0i4i0c4c"},
    {0x005B, 2, "2i0i0c2c"},
    {0x005C, 4, "0i4c"},
    {0x005D, 2, "0i2i2c0c"},
    {0x005E, 4, "0g2i4g"},
    {0x005F, 4, "0b4b"},
    {0x0060, 1, "0i1h"},
    {0x0061, 4, "4g4c 4f3g1g0f0d1c3c4d"},
    {0x0062, 4, "0i0c 0d1c3c4d4f3g1g0f"},
    {0x0063, 4, "4f3g1g0f0d1c3c4d"},
    {0x0064, 4, "4i4c 4d3c1c0d0f1g3g4f"},
    {0x0065, 4, "0e4e4f3g1g0f0d1c3c4d"},
    {0x0066, 3, "3i2i1h1c 0g3g"},
    {0x0067, 4, "4g4b3a1a0b 4f3g1g0f0d1c3c4d"},
    {0x0068, 4, "0i0c 0f1g3g4f4c"},
    {0x0069, 1, "0c0g 0h0i"},
    {0x006A, 2, "2g2b1a0a 2h2i"},
    {0x006B, 4, "0i0c 3g0d 1e3c"},
    {0x006C, 2, "1i1d2c"},
    {0x006D, 4, "0c0g 0f1g2f2c 2f3g4f4c"},
    {0x006E, 4, "0c0g 0f1g3g4f4c"},
    {0x006F, 4, "1c0d0f1g3g4f4d3c1c"},
    {0x0070, 4, "0g0a 0f1g3g4f4d3c1c0d"},
    {0x0071, 4, "4g4a 4f3g1g0f0d1c3c4d"},
    {0x0072, 3, "0c0g 0e2g3g"},
    {0x0073, 4, "4f3g1g0f1e3e4d3c1c0d"},
    {0x0074, 3, "1i1d2c3c 0g3g"},
    {0x0075, 4, "0g0d1c3c4d 4g4c"},
    {0x0076, 4, "0g2c4g"},
    {0x0077, 4, "0g1c2f3c4g"},
    {0x0078, 4, "0g4c 0c4g"},
    {0x0079, 4, "0g2c 4g1a0a"},
    {0x007A, 4, "0g4g0c4c"},
    {0x007B, 2, "2i1h1g0f1e1d2c"},
    {0x007C, 1, "0i0a"},
    {0x007D, 2, "0i1h1g2f1e1d0c"},
    {0x007E, 4, "0g1h3f4g"},
    {0x00B0, 2, "1i0h1g2h1i"},
    {0x00B1, 4, "2e2i 0g4g 0d4d"},
    {0x00D8, 4, "1c0d0h1i3i4h4d3c1c 0c4i"},
    {0x00F8, 4, "1c0d0h1i3i4h4d3c1c 0c4i"},
    {0x2022, 2, "1d0e1f2e1d 0e2e 1d1f"},
    {0x2300, 4, "1c0d0h1i3i4h4d3c1c 0c4i"},
};

}  // namespace

std::optional<StrokeGlyph> stroke_glyph(char32_t c) {
  const auto* end = std::end(kGlyphs);
  const auto* it = std::lower_bound(std::begin(kGlyphs), end, c,
                                    [](const Row& r, char32_t v) { return r.c < v; });
  if (it == end || it->c != c) return std::nullopt;
  return StrokeGlyph{it->advance, it->strokes};
}

}  // namespace tessary::fonts
