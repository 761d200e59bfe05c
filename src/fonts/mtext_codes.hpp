#pragma once
// The inline format codes of multiline text: a backslash, a code letter and
// for most codes an argument up to ";". How each code changes the style of
// the text after it, the paragraph code "\p" with indents, spacing,
// alignment and tab stops, and the writers of codes and list texts that the
// in-place editor inserts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fonts/font_data.hpp"
#include "fonts/laid_text.hpp"

namespace tessary::fonts {

inline constexpr std::size_t STYLE_LIST_LIMIT = 100000;
inline constexpr std::size_t PARAGRAPH_FORMAT_LIMIT = 10000;
inline constexpr std::size_t TAB_STOP_LIMIT = 64;

struct RunStyle {
  RunColor color;
  std::optional<FontFace> face;  // absent: the stroke font
  double height = 1.0;
  double width_factor = 1.0;
  double oblique = 0.0;  // radians
  bool underline = false;
  bool overline = false;
  std::uint8_t stack_alignment = 1;  // 0 bottom, 1 centre, 2 top
};

// The styles of one text: style 0 is the caller's base style; derived
// styles are appended and never removed while the text is read.
struct StyleList {
  std::vector<RunStyle> styles;
  std::size_t current = 0;
  std::vector<std::size_t> saved;  // the "{" stack

  explicit StyleList(RunStyle base) : styles{std::move(base)} {}
  const RunStyle& current_style() const;
};

// Appends a copy of the current style (the default style when the index
// names none) with the change applied and makes it current; nothing at the
// limit.
template <class Change>
void derive_style(StyleList& list, Change&& change) {
  if (list.styles.size() >= STYLE_LIST_LIMIT) return;
  RunStyle next = list.current < list.styles.size() ? list.styles[list.current] : RunStyle{};
  change(next);
  list.styles.push_back(std::move(next));
  list.current = list.styles.size() - 1;
}

// The style codes A, C, c, F, f, H, L, l, O, o, Q, W: derives a style when
// the argument is accepted; true when the letter is one of them.
bool apply_style_code(StyleList& list, char32_t code, std::string_view argument);

// The face an "\F" argument asks for ("Family|b1|i1|..."); absent when
// nothing is found; `changed` is false for an empty family name.
std::optional<FontFace> font_code_face(std::string_view argument, bool& changed);

struct TabStop {
  enum class Kind : std::uint8_t { Left = 0, Centre = 1, Right = 2, Decimal = 3 };
  double position = 0.0;
  Kind kind = Kind::Left;
  bool operator==(const TabStop&) const = default;
};

struct ParagraphFormat {
  enum class Alignment : std::uint8_t { Unset = 0, Left, Centre, Right, Justified, Distributed };
  std::vector<TabStop> tab_stops;  // sorted, at most 64
  double first_indent = 0.0;       // added to left_indent on the first line
  double left_indent = 0.0;
  double right_indent = 0.0;
  double space_before = 0.0;  // multiples of the base height
  double space_after = 0.0;
  Alignment alignment = Alignment::Unset;
  bool operator==(const ParagraphFormat&) const = default;
};

struct ParagraphScan {
  std::vector<ParagraphFormat> formats;       // entry 0 is the default
  std::vector<std::size_t> paragraph_format;  // per paragraph
  std::vector<std::uint8_t> column_break;     // per paragraph: ended by "\N"
};

enum class ListKind : std::uint8_t { Bullet = 0, Numbered = 1, LowerLetters = 2, UpperLetters = 3 };

// Applies the text between "\p" and ";"; ignores what it does not
// understand.
void parse_paragraph_code(ParagraphFormat& format, std::string_view argument);
ParagraphScan scan_paragraphs(std::string_view text);
// "\pxi..,l..[,r..][,b..][,a..][,q.][,t...];"
std::string format_paragraph_code(const ParagraphFormat& format);
// Four decimals at most, trailing zeros and point dropped, "-0" as "0".
std::string format_code_number(double value);
std::string list_marker(ListKind kind, std::uint64_t index);
std::string build_list_text(const std::vector<std::string>& items, ListKind kind, double indent);

// The characters from `pos` up to the next ";" and the position after it
// (the end when there is none).
std::pair<std::u32string, std::size_t> read_code_argument(const std::u32string& chars,
                                                          std::size_t pos);

}  // namespace tessary::fonts
