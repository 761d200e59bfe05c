// Font files are outside input: damaged copies of a real font, made here
// with a fixed seed, must never crash, hang or run away with memory when
// they are indexed, looked up, measured and laid out.

#include <gtest/gtest.h>

#include <random>

#include "fonts/font_lookup.hpp"
#include "fonts/glyph_shape.hpp"
#include "fonts/shaped_line.hpp"
#include "fonts/stroke_font.hpp"
#include "fonts/text_layout.hpp"
#include "fonts/text_placement.hpp"
#include "fonts/truetype_line.hpp"
#include "test_fonts.hpp"

namespace tessary::fonts {
namespace {

namespace fs = std::filesystem;

std::uint32_t be32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
         (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}
std::uint16_t be16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>((b[at] << 8) | b[at + 1]);
}

std::optional<std::size_t> table_offset(const std::vector<std::uint8_t>& font, const char* tag) {
  const std::size_t tables = be16(font, 4);
  for (std::size_t t = 0; t < tables; ++t) {
    const std::size_t rec = 12 + 16 * t;
    if (std::equal(tag, tag + 4, font.begin() + static_cast<std::ptrdiff_t>(rec))) {
      return be32(font, rec + 8);
    }
  }
  return std::nullopt;
}

// A copy in which the first composite glyph names itself as its component:
// drawing it would never end without a depth limit. Gives the glyph id.
std::optional<std::uint32_t> make_self_referencing(std::vector<std::uint8_t>& font) {
  const auto head = table_offset(font, "head");
  const auto loca = table_offset(font, "loca");
  const auto glyf = table_offset(font, "glyf");
  const auto maxp = table_offset(font, "maxp");
  if (!head || !loca || !glyf || !maxp) return std::nullopt;
  const bool long_loca = be16(font, *head + 50) == 1;
  const std::uint32_t glyphs = be16(font, *maxp + 4);
  for (std::uint32_t g = 0; g < glyphs; ++g) {
    const std::size_t offset =
        long_loca ? be32(font, *loca + 4 * g) : 2 * std::size_t{be16(font, *loca + 2 * g)};
    const std::size_t next = long_loca ? be32(font, *loca + 4 * (g + 1))
                                       : 2 * std::size_t{be16(font, *loca + 2 * (g + 1))};
    if (next <= offset) continue;
    const std::size_t at = *glyf + offset;
    if (static_cast<std::int16_t>(be16(font, at)) >= 0) continue;
    font[at + 12] = static_cast<std::uint8_t>(g >> 8);
    font[at + 13] = static_cast<std::uint8_t>(g & 0xFF);
    return g;
  }
  return std::nullopt;
}

void exercise(const FontFace& face) {
  (void)font_faces(face.data);
  for (char32_t c : {U'A', U'g', U'\u00C4', U'\u05D0', U'\u0628'}) {
    (void)GlyphShape::get(face, false, c);
    (void)face_glyph_index(face, c);
  }
  (void)layout_truetype_line(face, "Ag\u00C4 %%d1", 2.5, 1.0, 0.2);
  (void)measure_truetype_line(face, "Ag\u00C4", 2.5, 0.8);
  (void)layout_truetype_run(face, "ab \u05D0\u05D1 \u0628\u064A\u062A \u0644\u0627", 1, 1, 0);
  TextPlacement p;
  p.halign = 5;
  p.second_point = geom::Vec2{10, 0};
  (void)layout_text_entity(face, "fit", p);
  TextLayoutRequest r;
  r.font = face;
  r.wrap_width = 5;
  (void)layout_text_runs("one {\\H2x;two} \\S1/2; \\Pthree", r);
}

TEST(HostileFonts, TruncatedBitFlippedAndZeroFilledCopiesNeverCrash) {
  SKIP_WITHOUT_DEJAVU();
  const auto original = testing::read_bytes(testing::kDejaVuSans);
  std::mt19937 random(20261217);
  for (int i = 0; i < 24; ++i) {
    std::uniform_int_distribution<std::size_t> cut(0, original.size());
    std::vector<std::uint8_t> truncated(
        original.begin(), original.begin() + static_cast<std::ptrdiff_t>(cut(random)));
    exercise(testing::face_of(std::move(truncated)));
  }
  for (int i = 0; i < 48; ++i) {
    auto flipped = original;
    // Half the copies are damaged in the table directory and the first
    // tables, where a flip changes offsets and counts.
    const std::size_t span = i % 2 == 0 ? 4096 : flipped.size();
    std::uniform_int_distribution<std::size_t> where(0, span - 1);
    for (int f = 0; f < 16; ++f) flipped[where(random)] ^= static_cast<std::uint8_t>(1u << (f % 8));
    exercise(testing::face_of(std::move(flipped)));
  }
  for (std::size_t start : {std::size_t{0}, std::size_t{12}, original.size() / 2}) {
    auto zeroed = original;
    std::fill(zeroed.begin() + static_cast<std::ptrdiff_t>(start),
              zeroed.begin() + static_cast<std::ptrdiff_t>(std::min(start + 4096, zeroed.size())),
              0);
    exercise(testing::face_of(std::move(zeroed)));
  }
  exercise(testing::face_of(std::vector<std::uint8_t>(original.size(), 0)));
}

TEST(HostileFonts, AGlyphMadeOfItselfDrawsNothingInsteadOfLooping) {
  SKIP_WITHOUT_DEJAVU();
  auto font = testing::read_bytes(testing::kDejaVuSans);
  const auto glyph = make_self_referencing(font);
  ASSERT_TRUE(glyph.has_value()) << "DejaVu Sans has composite glyphs";
  const FontFace face = testing::face_of(std::move(font));
  const auto shape = GlyphShape::get(face, true, *glyph);
  EXPECT_TRUE(shape->contours->empty());
  exercise(face);
}

TEST(HostileFonts, DamagedFilesInAFontFolderAreSkippedByLookups) {
  SKIP_WITHOUT_DEJAVU();
  testing::ScratchDir dir;
  const auto original = testing::read_bytes(testing::kDejaVuSans);
  std::vector<std::uint8_t> half(
      original.begin(), original.begin() + static_cast<std::ptrdiff_t>(original.size() / 2));
  testing::write_bytes(dir.path() / "DejaVuSans.ttf", half);
  testing::write_bytes(dir.path() / "Broken-Regular.ttf", {0, 1, 0, 0, 0, 9});
  testing::write_bytes(dir.path() / "Empty.otc", {});
  FontSubstitution settings;
  FontRegistry registry({dir.path()}, &settings);
  (void)registry.lookup("DejaVu Sans");
  EXPECT_FALSE(registry.lookup("Broken").has_value());
  EXPECT_FALSE(registry.lookup("Empty").has_value());
  (void)registry.fallback_face_for_char(U'\u05D0');
  (void)registry.fallback_face_for_char(0x4E2D);
}

}  // namespace
}  // namespace tessary::fonts
