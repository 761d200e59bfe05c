#pragma once
// A geometric tolerance frame: its text parsed into rows and cells, and the
// layout of those cells as border lines, symbol strokes and placed texts.

#include "doc/frame_primitive.hpp"
#include "doc/frame_text.hpp"
#include "geom/extents.hpp"
#include "geom/vec.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tessary::doc {

struct Document;

// Gives the advance width of a text run at a text height. The extents pass
// a character-count estimate; the scene builder passes real font layout.
using TextMeasurer = std::function<double(std::string_view text, double height)>;

struct PlacedText {
  std::string text;
  geom::Vec2 position;  // left end of the baseline
  double height = 0.0;
  double rotation = 0.0;
  friend bool operator==(const PlacedText&, const PlacedText&) = default;
};

struct GdtFrameGeometry {
  std::vector<FramePrimitive> lines;  // two-point polylines
  std::vector<FramePrimitive> symbols;
  std::vector<PlacedText> texts;
  geom::Extents extents;
};

// The text height and gap of a frame drawn with a dimension style.
struct GdtFrameMetrics {
  double text_height = 0.18;
  double gap = 0.09;
};

struct GdtFrame {
  // From the named dimension style (the standard one when the drawing has
  // no such style), its text style's fixed height and DIMSCALE.
  static GdtFrameMetrics text_metrics(std::string_view dim_style, const Document& drawing);

  // Parses a frame text into rows of cells. Empty cells and rows are kept;
  // the layout drops them. Never fails: unknown codes become text.
  static std::vector<FrameRow> parse_text(std::string_view text);

  // Lays the frame out with the insertion point at the left end of the
  // first row's centre line and further rows stacked downwards. Unusable
  // heights, gaps, rotations and points are replaced, never refused.
  static GdtFrameGeometry build_geometry(std::string_view text, const TextMeasurer& measure,
                                         geom::Vec2 insert, double rotation, double text_height,
                                         double gap);
};

}  // namespace tessary::doc
