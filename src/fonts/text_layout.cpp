#include "fonts/text_layout.hpp"

#include <algorithm>
#include <cmath>

#include "color/unicode_text.hpp"
#include "fonts/shaped_line.hpp"
#include "fonts/stroke_font.hpp"
#include "fonts/text_chars.hpp"
#include "fonts/truetype_line.hpp"

namespace tessary::fonts {
namespace {

// A blank of the stroke font: its advance plus the letter gap that
// measurements leave out, in heights.
constexpr double kStrokeSpace = 4.0 / 15.0 + (2.4 + 1.6) / 6.0;

double finite_or(double v, double fallback) { return std::isfinite(v) ? v : fallback; }
double positive_or_one(double v) { return std::isfinite(v) && v > 0.0 ? v : 1.0; }

std::size_t style_of(const Piece& piece) {
  return std::visit([](const auto& p) { return p.style; }, piece);
}

double measure_plain(const std::string& text, const RunStyle& style, double height) {
  if (style.face) {
    if (auto w = measure_truetype_line(*style.face, text, height, style.width_factor)) return *w;
  }
  return measure_stroke_text(text, height, style.width_factor);
}

GlyphSet render_plain(const std::string& text, const RunStyle& style, double height) {
  if (style.face) {
    if (auto set =
            layout_truetype_line(*style.face, text, height, style.width_factor, style.oblique)) {
      return std::move(*set);
    }
  }
  return layout_stroke_text(text, height, style.width_factor, style.oblique);
}

double space_width(const RunStyle& style) {
  if (style.face) {
    if (auto w = measure_truetype_line(*style.face, " ", style.height, style.width_factor)) {
      return *w;
    }
  }
  return kStrokeSpace * style.height * style.width_factor;
}

// A placed word piece or space within its line.
struct Item {
  const Piece* piece = nullptr;  // null for a space
  std::size_t style = 0;
  double x = 0.0;
  double width = 0.0;
  std::size_t text_offset = 0;  // in characters
};

struct Line {
  std::vector<Item> items;
  std::string text;
  std::size_t text_chars = 0;
  double width = 0.0;
  double height = 0.0;
  bool has_pieces = false;
  std::size_t paragraph = 0;
};

void append_line_text(Line& line, std::string_view text) {
  line.text += text;
  line.text_chars += color::count_scalar_values(text);
}

std::string piece_text(const Piece& piece) {
  if (const auto* plain = std::get_if<PlainPiece>(&piece)) {
    std::string out;
    for (char32_t c : color::decode_utf8(plain->text))
      color::append_utf8(out, c == 0xA0 ? U' ' : c);
    return out;
  }
  const auto& stack = std::get<StackedPiece>(piece);
  return stack.top + "/" + stack.bottom;
}

bool same_color(const RunColor& a, const RunColor& b) { return a == b; }

}  // namespace

bool needs_paragraph_layout(std::string_view text, const TextLayoutRequest& request) {
  return request.columns.has_value() || text.find('\t') != std::string_view::npos ||
         text.find("\\p") != std::string_view::npos;
}

TokenStream parse_inline_format(std::string_view text, const RunStyle& base) {
  TokenStream stream{{}, StyleList(base)};
  StyleList& styles = stream.styles;
  const std::vector<char32_t> decoded = color::decode_utf8(text);
  const std::u32string chars(decoded.begin(), decoded.end());
  std::optional<Token::Word> word;
  auto close_word = [&] {
    if (word && !word->pieces.empty() && stream.tokens.size() < TOKEN_LIMIT) {
      stream.tokens.push_back(Token{std::move(*word)});
    }
    word.reset();
  };
  auto add_letter = [&](char32_t c) {
    if (!word) word.emplace();
    auto* last = word->pieces.empty() ? nullptr : std::get_if<PlainPiece>(&word->pieces.back());
    if (last == nullptr || last->style != styles.current) {
      word->pieces.push_back(PlainPiece{{}, styles.current});
      last = &std::get<PlainPiece>(word->pieces.back());
    }
    color::append_utf8(last->text, c);
  };
  auto add_break = [&] {
    close_word();
    if (stream.tokens.size() < TOKEN_LIMIT)
      stream.tokens.push_back(Token{Token::Break{styles.current}});
  };
  std::size_t i = 0;
  while (i < chars.size() && stream.tokens.size() < TOKEN_LIMIT) {
    const char32_t c = chars[i];
    if (c == U' ') {
      close_word();
      stream.tokens.push_back(Token{Token::Space{styles.current}});
      ++i;
    } else if (c == U'\n') {
      add_break();
      ++i;
    } else if (c == U'\r') {
      ++i;
    } else if (c == U'{') {
      if (styles.saved.size() < STYLE_NESTING_LIMIT) styles.saved.push_back(styles.current);
      ++i;
    } else if (c == U'}') {
      if (!styles.saved.empty()) {
        styles.current = styles.saved.back();
        styles.saved.pop_back();
      }
      ++i;
    } else if (c != U'\\') {
      add_letter(c);
      ++i;
    } else if (i + 1 >= chars.size()) {
      ++i;  // a backslash at the very end
    } else {
      const char32_t code = chars[i + 1];
      i += 2;
      switch (code) {
        case U'P':
        case U'N':
          add_break();
          break;
        case U'~':
          add_letter(0xA0);
          break;
        case U'\\':
        case U'{':
        case U'}':
          add_letter(code);
          break;
        case U'K':
        case U'k':
          break;
        case U'S': {
          StackedPiece stack{{}, {}, '/', styles.current};
          bool split = false;
          while (i < chars.size() && chars[i] != U';') {
            char32_t s = chars[i++];
            if (s == U'\\') {
              if (i >= chars.size()) break;
              s = chars[i++];
            } else if (!split && (s == U'#' || s == U'/' || s == U'^')) {
              split = true;
              stack.kind = static_cast<char>(s);
              continue;
            }
            color::append_utf8(split ? stack.bottom : stack.top, s);
          }
          if (i < chars.size()) ++i;  // the ";"
          if (!word) word.emplace();
          word->pieces.push_back(std::move(stack));
          break;
        }
        default: {
          auto [arg, next] = read_code_argument(chars, i);
          const bool style_code = code == U'A' || code == U'C' || code == U'c' || code == U'F' ||
                                  code == U'f' || code == U'H' || code == U'Q' || code == U'W';
          const bool toggle = code == U'L' || code == U'l' || code == U'O' || code == U'o';
          if (toggle) {
            apply_style_code(styles, code, {});
          } else {
            if (style_code) {
              std::string utf8;
              for (char32_t a : arg) color::append_utf8(utf8, a);
              apply_style_code(styles, code, utf8);
            }
            i = next;
          }
          break;
        }
      }
    }
  }
  close_word();
  return stream;
}

double measure_piece(const Piece& piece, const RunStyle& style) {
  const double h = style.height;
  if (const auto* plain = std::get_if<PlainPiece>(&piece))
    return measure_plain(plain->text, style, h);
  const auto& stack = std::get<StackedPiece>(piece);
  const double top = measure_plain(stack.top, style, 0.7 * h);
  const double bottom = measure_plain(stack.bottom, style, 0.7 * h);
  switch (stack.kind) {
    case '#':
      return top + bottom + 0.5 * h;
    case '^':
      return std::max(top, bottom);
    default:
      return std::max(top, bottom) + 0.2 * h;
  }
}

GlyphSet render_piece(const Piece& piece, const RunStyle& style, double x) {
  const double h = style.height;
  GlyphSet set;
  if (const auto* plain = std::get_if<PlainPiece>(&piece)) {
    set = render_plain(plain->text, style, h);
    set.translate({x, 0.0});
  } else {
    const auto& stack = std::get<StackedPiece>(piece);
    const double width = measure_piece(piece, style);
    const double wt = measure_plain(stack.top, style, 0.7 * h);
    const double wb = measure_plain(stack.bottom, style, 0.7 * h);
    auto part = [&](const std::string& text, geom::Vec2 at) {
      if (text.empty()) return;
      GlyphSet p = render_plain(text, style, 0.7 * h);
      p.translate(at);
      set.append(std::move(p));
    };
    switch (stack.kind) {
      case '#':
        part(stack.top, {x, 0.4 * h});
        set.strokes.push_back({{x + wt + 0.1 * h, -0.1 * h}, {x + wt + 0.4 * h, 1.1 * h}});
        part(stack.bottom, {x + wt + 0.5 * h, -0.05 * h});
        break;
      case '^':
        if (style.stack_alignment == 0) {
          part(stack.top, {x, 0.8 * h});
          part(stack.bottom, {x, 0.0});
        } else if (style.stack_alignment == 2) {
          part(stack.top, {x, 0.0});
          part(stack.bottom, {x, -0.8 * h});
        } else {
          part(stack.top, {x, 0.55 * h});
          part(stack.bottom, {x, -0.25 * h});
        }
        break;
      default:
        part(stack.top, {(width - wt) / 2 + x, 0.57 * h});
        part(stack.bottom, {(width - wb) / 2 + x, -0.37 * h});
        set.strokes.push_back({{x, 0.45 * h}, {x + width, 0.45 * h}});
        break;
    }
    set.width = width;
  }
  if (style.underline || style.overline) {
    const double w = measure_piece(piece, style);
    if (style.underline) set.strokes.push_back({{x, -0.2 * h}, {x + w, -0.2 * h}});
    if (style.overline) set.strokes.push_back({{x, 1.2 * h}, {x + w, 1.2 * h}});
  }
  return set;
}

TextLayout layout_text_runs(std::string_view text, const TextLayoutRequest& request) {
  const double h = positive_or_one(request.height);
  const double wrap =
      std::isfinite(request.wrap_width) && request.wrap_width > 0 ? request.wrap_width : 0.0;
  const double rotation = finite_or(request.rotation, 0.0);
  const double spacing = positive_or_one(request.line_spacing);
  RunStyle base;
  base.face = request.font;
  base.height = h;
  base.width_factor = positive_or_one(request.width_factor);
  base.oblique = request.oblique;

  // Paragraph formatting is laid out by the line filler too until the
  // paragraph layout exists.
  const TokenStream stream = parse_inline_format(text, base);
  const std::vector<RunStyle>& styles = stream.styles.styles;
  auto style_at = [&](std::size_t index) -> const RunStyle& {
    return index < styles.size() ? styles[index] : styles.front();
  };

  // ---- line filling ----
  std::vector<Line> lines(1);
  // The blank waiting to be placed before the next word, by its style.
  bool has_pending_space = false;
  std::size_t pending_space = 0;
  std::size_t paragraph = 0;
  std::optional<std::size_t> last_style;
  for (const Token& token : stream.tokens) {
    Line& line = lines.back();
    if (const auto* space = std::get_if<Token::Space>(&token.value)) {
      last_style = space->style;
      if (!line.items.empty() || has_pending_space) {
        has_pending_space = true;
        pending_space = space->style;
      }
    } else if (const auto* brk = std::get_if<Token::Break>(&token.value)) {
      last_style = brk->style;
      if (!line.has_pieces) line.height = style_at(brk->style).height;
      has_pending_space = false;
      ++paragraph;
      lines.emplace_back();
      lines.back().paragraph = paragraph;
    } else {
      const auto& word = std::get<Token::Word>(token.value);
      last_style = style_of(word.pieces.back());
      double word_width = 0.0;
      std::vector<double> widths;
      for (const Piece& piece : word.pieces) {
        widths.push_back(measure_piece(piece, style_at(style_of(piece))));
        word_width += widths.back();
      }
      const bool has_space = has_pending_space;
      const std::size_t space_style = pending_space;
      const double gap = has_space ? space_width(style_at(space_style)) : 0.0;
      Line* target = &line;
      if (wrap > 0 && !line.items.empty() && line.width + gap + word_width > wrap + 1e-9) {
        has_pending_space = false;
        lines.emplace_back();
        lines.back().paragraph = paragraph;
        target = &lines.back();
      } else if (has_space) {
        Item item{nullptr, space_style, line.width, gap, line.text_chars};
        line.items.push_back(item);
        append_line_text(line, " ");
        line.width += gap;
        has_pending_space = false;
      }
      for (std::size_t p = 0; p < word.pieces.size(); ++p) {
        const Piece& piece = word.pieces[p];
        const std::size_t style = style_of(piece);
        target->items.push_back(Item{&piece, style, target->width, widths[p], target->text_chars});
        target->width += widths[p];
        target->height = target->has_pieces ? std::max(target->height, style_at(style).height)
                                            : style_at(style).height;
        target->has_pieces = true;
        append_line_text(*target, piece_text(piece));
      }
    }
  }
  if (!lines.back().has_pieces) {
    lines.back().height = last_style ? style_at(*last_style).height : h;
  }

  // ---- direction and reordering ----
  std::vector<ParagraphDirection> directions(paragraph + 1, ParagraphDirection::FromText);
  std::vector<bool> decided(paragraph + 1, false);
  for (const Line& line : lines) {
    if (decided[line.paragraph]) continue;
    for (char32_t c : color::decode_utf8(line.text)) {
      if (const char d = strong_direction(c)) {
        directions[line.paragraph] =
            d == 'R' ? ParagraphDirection::RightToLeft : ParagraphDirection::LeftToRight;
        decided[line.paragraph] = true;
        break;
      }
    }
  }
  for (Line& line : lines) {
    if (!any_right_to_left(line.text)) continue;
    const auto levels =
        bidi_paragraph_levels(color::decode_utf8(line.text), directions[line.paragraph]);
    std::vector<std::uint8_t> item_levels;
    for (const Item& item : line.items) {
      std::uint8_t level = item.text_offset < levels.size() ? levels[item.text_offset] : 0;
      item_levels.push_back(level > 126 ? 0 : level);
    }
    std::vector<Item> visual;
    double x = 0.0;
    for (std::size_t index : visual_order(item_levels)) {
      Item item = line.items[index];
      item.x = x;
      x += item.width;
      visual.push_back(item);
    }
    line.items = std::move(visual);
  }

  // ---- vertical placement and attachment ----
  std::vector<double> baselines(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i == 0) {
      baselines[0] = -(lines[0].height > 0 ? lines[0].height : h);
    } else {
      const double k = request.exact_spacing || !(lines[i].height > 0) ? h : lines[i].height;
      baselines[i] = baselines[i - 1] - 5.0 / 3.0 * k * spacing;
    }
  }
  const double y_last = baselines.back();
  const int n = std::clamp<int>(request.attachment == 0 ? 1 : request.attachment, 1, 9) - 1;
  const int row = n / 3;
  const int column = n - 3 * row;
  const double shift = row == 0 ? 0.0 : row == 1 ? -0.5 * y_last : -y_last;
  double box_width = wrap;
  if (!(box_width > 0)) {
    box_width = 0.0;
    for (const Line& line : lines) box_width = std::max(box_width, line.width);
  }
  const double left_edge = column == 0 ? 0.0 : column == 1 ? -box_width / 2 : -box_width;

  // ---- rendering ----
  TextLayout layout;
  for (std::size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    layout.line_texts.push_back(line.text);
    const double x_offset = column == 0 ? 0.0 : column == 1 ? -line.width / 2 : -line.width;
    for (const Item& item : line.items) {
      if (item.piece == nullptr) continue;
      const RunStyle& style = style_at(item.style);
      GlyphSet set = render_piece(*item.piece, style, item.x);
      set.place({x_offset, baselines[li] + shift}, rotation, request.insertion);
      if (!layout.runs.empty() && same_color(layout.runs.back().color, style.color)) {
        layout.runs.back().glyphs.append(std::move(set));
      } else {
        layout.runs.push_back(TextRun{std::move(set), style.color});
      }
    }
  }
  for (const TextRun& run : layout.runs) {
    layout.paths.insert(layout.paths.end(), run.glyphs.strokes.begin(), run.glyphs.strokes.end());
    for (const auto& outline : run.glyphs.outlines) {
      layout.paths.insert(layout.paths.end(), outline.begin(), outline.end());
    }
  }
  const double c = std::cos(rotation);
  const double s = std::sin(rotation);
  for (const geom::Vec2 corner :
       {geom::Vec2{left_edge, shift}, geom::Vec2{left_edge + box_width, shift},
        geom::Vec2{left_edge, y_last + shift}, geom::Vec2{left_edge + box_width, y_last + shift}}) {
    const geom::Vec2 p{corner.x * c - corner.y * s + request.insertion.x,
                       corner.x * s + corner.y * c + request.insertion.y};
    if (!geom::is_finite(p)) continue;
    layout.bounds[0] = std::min(layout.bounds[0], p.x);
    layout.bounds[1] = std::min(layout.bounds[1], p.y);
    layout.bounds[2] = std::max(layout.bounds[2], p.x);
    layout.bounds[3] = std::max(layout.bounds[3], p.y);
  }
  return layout;
}

}  // namespace tessary::fonts
