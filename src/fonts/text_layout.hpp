#pragma once
// Lays out one text with inline format codes (multiline text, dimension and
// table text) into placed colour runs: words wrapped into lines, stacked
// fractions, mixed directions, attachment and rotation.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "fonts/laid_text.hpp"
#include "fonts/mtext_codes.hpp"

namespace tessary::fonts {

inline constexpr std::size_t TOKEN_LIMIT = 200001;
inline constexpr std::size_t STYLE_NESTING_LIMIT = 256;

struct TextColumns {
  std::vector<double> heights;
  std::uint32_t column_count = 1;
  double column_gutter = 0.0;
  double column_height = 0.0;
  bool dynamic_columns = false;
  bool reversed = false;
};

struct TextLayoutRequest {
  std::optional<TextColumns> columns;
  geom::Vec2 insertion;
  double height = 1.0;
  double wrap_width = 0.0;  // 0: no wrapping
  double rotation = 0.0;
  double line_spacing = 1.0;
  std::optional<FontFace> font;  // absent: the stroke font
  double width_factor = 1.0;
  double oblique = 0.0;
  bool exact_spacing = false;
  std::uint8_t attachment = 1;  // 1..9: top left .. bottom right
};

struct PlainPiece {
  std::string text;
  std::size_t style = 0;
};

struct StackedPiece {
  std::string top;
  std::string bottom;
  char kind = '/';  // '/' fraction, '#' diagonal, '^' tolerance
  std::size_t style = 0;
};

using Piece = std::variant<PlainPiece, StackedPiece>;

struct Token {
  struct Word {
    std::vector<Piece> pieces;
  };
  struct Space {
    std::size_t style = 0;
  };
  struct Break {
    std::size_t style = 0;
  };
  std::variant<Word, Space, Break> value;
};

struct TokenStream {
  std::vector<Token> tokens;
  StyleList styles;
};

TextLayout layout_text_runs(std::string_view text, const TextLayoutRequest& request);
TokenStream parse_inline_format(std::string_view text, const RunStyle& base);
double measure_piece(const Piece& piece, const RunStyle& style);
GlyphSet render_piece(const Piece& piece, const RunStyle& style, double x);
// Columns, tab characters or paragraph codes.
bool needs_paragraph_layout(std::string_view text, const TextLayoutRequest& request);

}  // namespace tessary::fonts
