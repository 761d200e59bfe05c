#include "fonts/mtext_codes.hpp"

#include <cmath>
#include <numbers>

#include <fmt/format.h>

#include "color/number_text.hpp"
#include "color/unicode_text.hpp"
#include "color/white_space.hpp"
#include "fonts/font_registry.hpp"

namespace tessary::fonts {
namespace {

// A code's numeric argument: a finite decimal real, white space around ignored.
std::optional<double> real_argument(std::string_view text) {
  return color::parse_finite_real(color::trim_white_space(text));
}

std::string to_utf8(std::u32string_view chars) {
  std::string out;
  for (char32_t c : chars) color::append_utf8(out, c);
  return out;
}

// "+"? digits, nothing else; none on overflow of `max`.
std::optional<std::uint64_t> parse_code_integer(std::string_view text, std::uint64_t max) {
  text = color::trim_white_space(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(ch - '0');
    if (value > max) return std::nullopt;
  }
  return value;
}

// A stop position: "*" is 0; else a finite real of magnitude at most 10000.
std::optional<double> stop_or_indent_value(std::string_view text) {
  text = color::trim_white_space(text);
  if (text == "*") return 0.0;
  const auto v = real_argument(text);
  if (!v || std::fabs(*v) > 10000.0) return std::nullopt;
  return v;
}

void add_tab_stop(ParagraphFormat& format, std::string_view position, TabStop::Kind kind) {
  const auto at = stop_or_indent_value(position);
  if (!at || *at < 0.0 || format.tab_stops.size() >= TAB_STOP_LIMIT) return;
  auto it = format.tab_stops.begin();
  while (it != format.tab_stops.end() && it->position < *at) ++it;
  format.tab_stops.insert(it, TabStop{*at, kind});
}

std::optional<TabStop::Kind> stop_kind_letter(char c) {
  switch (c) {
    case 'c':
      return TabStop::Kind::Centre;
    case 'r':
      return TabStop::Kind::Right;
    case 'd':
      return TabStop::Kind::Decimal;
    default:
      return std::nullopt;
  }
}

bool is_stop_number_start(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '.'; }

void apply_paragraph_key(ParagraphFormat& format, std::string_view item, bool& tab_list) {
  if (item.empty()) return;
  const char key = item.front();
  const std::string_view value = color::trim_white_space(item.substr(1));
  double* field = nullptr;
  bool clamp = true;
  switch (key) {
    case 'i':
      field = &format.first_indent;
      clamp = false;
      break;
    case 'l':
      field = &format.left_indent;
      break;
    case 'r':
      field = &format.right_indent;
      break;
    case 'b':
      field = &format.space_before;
      break;
    case 'a':
      field = &format.space_after;
      break;
    case 'q': {
      using A = ParagraphFormat::Alignment;
      const char c = item.size() > 1 ? item[1] : '\0';
      switch (c) {
        case '\0':
        case '*':
          format.alignment = A::Unset;
          break;
        case 'l':
          format.alignment = A::Left;
          break;
        case 'c':
          format.alignment = A::Centre;
          break;
        case 'r':
          format.alignment = A::Right;
          break;
        case 'j':
          format.alignment = A::Justified;
          break;
        case 'd':
          format.alignment = A::Distributed;
          break;
        default:
          break;
      }
      return;
    }
    case 't':
      format.tab_stops.clear();
      tab_list = true;
      if (!value.empty() && value != "*" && value != "z") {
        if (auto kind = stop_kind_letter(value.front())) {
          add_tab_stop(format, value.substr(1), *kind);
        } else {
          add_tab_stop(format, value, TabStop::Kind::Left);
        }
      }
      return;
    default:
      return;
  }
  if (const auto v = stop_or_indent_value(value)) *field = clamp ? std::max(*v, 0.0) : *v;
}

}  // namespace

const RunStyle& StyleList::current_style() const {
  static const RunStyle defaults;
  return current < styles.size() ? styles[current] : defaults;
}

std::optional<FontFace> font_code_face(std::string_view argument, bool& changed) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = argument.find('|', start);
    parts.push_back(argument.substr(start, bar == std::string_view::npos ? bar : bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  const std::string family(color::trim_white_space(parts.front()));
  changed = !family.empty();
  if (!changed) return std::nullopt;
  bool bold = false;
  bool italic = false;
  for (std::size_t i = 1; i < parts.size(); ++i) {
    bold = bold || parts[i] == "b1";
    italic = italic || parts[i] == "i1";
  }
  FontRegistry& registry = FontRegistry::system();
  if (bold || italic) {
    const std::string word = bold && italic ? "bold italic" : bold ? "bold" : "italic";
    std::string no_blanks = word;
    std::erase(no_blanks, ' ');
    for (const std::string& name :
         {family + " " + word, family + "-" + no_blanks, family + (bold ? "bd" : "i")}) {
      if (auto face = registry.lookup(name)) return face;
    }
  }
  return registry.find(family);
}

bool apply_style_code(StyleList& list, char32_t code, std::string_view raw) {
  const std::string_view arg = color::trim_white_space(raw);
  switch (code) {
    case U'A':
      if (auto v = parse_code_integer(arg, 255); v && *v <= 2) {
        derive_style(list, [&](RunStyle& s) { s.stack_alignment = static_cast<std::uint8_t>(*v); });
      }
      return true;
    case U'C':
      if (auto v = parse_code_integer(arg, 65535)) {
        derive_style(list, [&](RunStyle& s) {
          s.color = (*v >= 1 && *v <= 255)
                        ? RunColor{RunColor::Index{static_cast<std::uint8_t>(*v)}}
                        : RunColor{};
        });
      }
      return true;
    case U'c':
      if (auto v = parse_code_integer(arg, 4294967295u)) {
        derive_style(list, [&](RunStyle& s) {
          s.color = RunColor{RunColor::Rgb{static_cast<std::uint32_t>(*v) & 0xFFFFFF}};
        });
      }
      return true;
    case U'F':
    case U'f': {
      bool changed = false;
      auto face = font_code_face(arg, changed);
      if (changed) derive_style(list, [&](RunStyle& s) { s.face = face; });
      return true;
    }
    case U'H': {
      std::string_view number = arg;
      const bool relative = !number.empty() && (number.back() == 'x' || number.back() == 'X');
      if (relative) number.remove_suffix(1);
      if (auto v = real_argument(number); v && *v > 0.0 && *v < 1000000.0) {
        derive_style(list, [&](RunStyle& s) { s.height = relative ? s.height * *v : *v; });
      }
      return true;
    }
    case U'W': {
      std::string_view number = raw;
      while (!number.empty() && (number.back() == 'x' || number.back() == 'X')) {
        number.remove_suffix(1);
      }
      if (auto v = real_argument(number); v && *v > 0.01 && *v < 100.0) {
        derive_style(list, [&](RunStyle& s) { s.width_factor = *v; });
      }
      return true;
    }
    case U'Q':
      if (auto v = real_argument(arg); v && std::fabs(*v) < 85.0) {
        derive_style(list, [&](RunStyle& s) { s.oblique = *v * std::numbers::pi / 180.0; });
      }
      return true;
    case U'L':
    case U'l':
      derive_style(list, [&](RunStyle& s) { s.underline = code == U'L'; });
      return true;
    case U'O':
    case U'o':
      derive_style(list, [&](RunStyle& s) { s.overline = code == U'O'; });
      return true;
    default:
      return false;
  }
}

std::pair<std::u32string, std::size_t> read_code_argument(const std::u32string& chars,
                                                          std::size_t pos) {
  const std::size_t end = chars.find(U';', pos);
  if (end == std::u32string::npos) return {chars.substr(std::min(pos, chars.size())), chars.size()};
  return {chars.substr(pos, end - pos), end + 1};
}

void parse_paragraph_code(ParagraphFormat& format, std::string_view argument) {
  std::string_view text = color::trim_white_space(argument);
  if (!text.empty() && text.front() == 'x') text.remove_prefix(1);
  bool tab_list = false;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t comma = text.find(',', start);
    const std::string_view item = color::trim_white_space(
        text.substr(start, comma == std::string_view::npos ? comma : comma - start));
    start = comma == std::string_view::npos ? text.size() + 1 : comma + 1;
    if (tab_list && !item.empty()) {
      if (auto kind = stop_kind_letter(item.front())) {
        add_tab_stop(format, item.substr(1), *kind);
        continue;
      }
      if (is_stop_number_start(item.front())) {
        if (real_argument(item)) {
          add_tab_stop(format, item, TabStop::Kind::Left);
        } else if (item.front() == '-' || item.front() == '.') {
          tab_list = false;  // closes the list; not a key either
        }
        continue;
      }
      tab_list = false;
    } else if (tab_list) {
      continue;
    }
    apply_paragraph_key(format, item, tab_list);
  }
}

ParagraphScan scan_paragraphs(std::string_view text) {
  ParagraphScan scan;
  scan.formats.emplace_back();
  std::size_t current = 0;
  const std::u32string chars = [&] {
    const auto v = color::decode_utf8(text);
    return std::u32string(v.begin(), v.end());
  }();
  auto end_paragraph = [&](std::uint8_t column_break) {
    scan.paragraph_format.push_back(current);
    scan.column_break.push_back(column_break);
  };
  std::size_t i = 0;
  while (i < chars.size()) {
    const char32_t c = chars[i];
    if (c == U'\n') {
      end_paragraph(0);
      ++i;
      continue;
    }
    if (c != U'\\') {
      ++i;
      continue;
    }
    if (i + 1 >= chars.size()) break;
    const char32_t code = chars[i + 1];
    switch (code) {
      case U'P':
        end_paragraph(0);
        i += 2;
        break;
      case U'N':
        end_paragraph(1);
        i += 2;
        break;
      case U'p': {
        auto [arg, next] = read_code_argument(chars, i + 2);
        if (scan.formats.size() < PARAGRAPH_FORMAT_LIMIT) {
          ParagraphFormat format = scan.formats[current];
          parse_paragraph_code(format, to_utf8(arg));
          scan.formats.push_back(std::move(format));
          current = scan.formats.size() - 1;
        }
        i = next;
        break;
      }
      case U'S': {
        std::size_t j = i + 2;
        while (j < chars.size() && chars[j] != U';') j += chars[j] == U'\\' ? 2 : 1;
        i = std::min(j + 1, chars.size());
        break;
      }
      case U'K':
      case U'L':
      case U'O':
      case U'\\':
      case U'k':
      case U'l':
      case U'o':
      case U'{':
      case U'}':
      case U'~':
        i += 2;
        break;
      default:
        i = read_code_argument(chars, i + 2).second;
        break;
    }
  }
  end_paragraph(0);
  return scan;
}

std::string format_code_number(double value) {
  std::string text = fmt::format("{:.4f}", value);
  if (text.find('.') != std::string::npos) {
    while (text.ends_with('0')) text.pop_back();
    if (text.ends_with('.')) text.pop_back();
  }
  if (text == "-0") text = "0";
  return text;
}

std::string format_paragraph_code(const ParagraphFormat& format) {
  std::vector<std::string> items;
  items.push_back("i" + format_code_number(format.first_indent));
  items.push_back("l" + format_code_number(format.left_indent));
  if (format.right_indent > 0) items.push_back("r" + format_code_number(format.right_indent));
  if (format.space_before > 0) items.push_back("b" + format_code_number(format.space_before));
  if (format.space_after > 0) items.push_back("a" + format_code_number(format.space_after));
  static constexpr std::string_view kAlign[] = {"", "ql", "qc", "qr", "qj", "qd"};
  const auto align = static_cast<std::size_t>(format.alignment);
  if (align > 0 && align < std::size(kAlign)) items.emplace_back(kAlign[align]);
  for (std::size_t i = 0; i < format.tab_stops.size(); ++i) {
    static constexpr std::string_view kKind[] = {"", "c", "r", "d"};
    const TabStop& stop = format.tab_stops[i];
    items.push_back((i == 0 ? "t" : "") + std::string(kKind[static_cast<std::size_t>(stop.kind)]) +
                    format_code_number(stop.position));
  }
  std::string out = "\\px";
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += ',';
    out += items[i];
  }
  out += ';';
  return out;
}

std::string list_marker(ListKind kind, std::uint64_t index) {
  switch (kind) {
    case ListKind::Bullet:
      return "\u2022";
    case ListKind::Numbered:
      return fmt::format("{}.", static_cast<unsigned __int128>(index) + 1);
    case ListKind::LowerLetters:
    case ListKind::UpperLetters: {
      const char first = kind == ListKind::LowerLetters ? 'a' : 'A';
      unsigned __int128 n = static_cast<unsigned __int128>(index) + 1;
      std::string letters;
      while (n > 0 && letters.size() < 16) {
        n -= 1;
        letters.insert(letters.begin(), static_cast<char>(first + static_cast<int>(n % 26)));
        n /= 26;
      }
      return letters + ".";
    }
  }
  return {};
}

std::string build_list_text(const std::vector<std::string>& items, ListKind kind, double indent) {
  const double in = std::isfinite(indent) && indent > 0 ? std::min(indent, 10000.0) : 3.0;
  ParagraphFormat format;
  format.first_indent = -in;
  format.left_indent = in;
  format.tab_stops.push_back(TabStop{in, TabStop::Kind::Left});
  std::string out = format_paragraph_code(format);
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) out += "\\P";
    out += list_marker(kind, i) + "\t" + items[i];
  }
  return out;
}

}  // namespace tessary::fonts
