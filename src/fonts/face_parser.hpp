#pragma once
// Parsed faces for the font layer's own use. FreeType and HarfBuzz objects
// are made per thread: a FreeType library may not create faces from several
// threads at once, and a face parsed once per worker costs little beside the
// glyphs it serves. Font-file bytes stay shared and read-only.

#include <cstdint>
#include <memory>
#include <optional>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include "fonts/font_registry.hpp"

namespace tessary::fonts::detail {

class ParsedFace {
 public:
  // `library` is what keeps the FreeType library of the face open.
  ParsedFace(std::shared_ptr<void> library, FontData data, FT_Face face);
  ~ParsedFace();
  ParsedFace(const ParsedFace&) = delete;
  ParsedFace& operator=(const ParsedFace&) = delete;

  FT_Face ft() const { return face_; }
  // Units per em, 1 when the face gives none.
  double units_per_em() const { return units_per_em_; }
  // The cap height in thousandths of an em, at least 1.
  double cap_height();
  // The shaper's view of the face; null when the shaper cannot open it.
  hb_font_t* shaper();
  // Whether GSUB lists "init", "medi" or "fina".
  bool has_joining_features();

 private:
  std::shared_ptr<void> library_;  // released after the face is closed
  FontData data_;                  // keeps the bytes FreeType and HarfBuzz read alive
  FT_Face face_;
  double units_per_em_;
  std::optional<double> cap_height_;
  hb_font_t* hb_font_ = nullptr;
  bool hb_tried_ = false;
  std::optional<bool> joining_;
};

// The face parsed on this thread, or null when it does not parse.
std::shared_ptr<ParsedFace> parse_face(const FontFace& face);

// Whether the bytes hold a face at this index that FreeType accepts.
bool face_parses(const FontData& data, std::uint32_t face_index);

}  // namespace tessary::fonts::detail
