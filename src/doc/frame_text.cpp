#include "doc/frame_text.hpp"

#include "color/white_space.hpp"
#include "doc/gdt_frame.hpp"
#include "doc/unicode_text.hpp"

#include <algorithm>

namespace tessary::doc {

using color::trim_white_space;

namespace {

char32_t fold_ascii_upper(char32_t c) { return (c >= U'A' && c <= U'Z') ? c + 0x20 : c; }

class FrameParser {
 public:
  explicit FrameParser(std::string_view text) : chars_(decode_utf8(text)) {
    if (chars_.size() > kFrameMaxChars) {
      chars_.resize(kFrameMaxChars);
    }
    rows_.push_back(FrameRow{{FrameCell{}}});
  }

  std::vector<FrameRow> run() {
    while (i_ < chars_.size()) {
      if (!step()) {
        break;
      }
    }
    return std::move(rows_);
  }

 private:
  // Reads one code or character; false ends the parse.
  bool step() {
    const char32_t c = chars_[i_];
    if (c == U'%' && peek(1) == U'%') {
      if (i_ + 2 >= chars_.size()) {
        return false;
      }
      percent_code(fold_ascii_upper(chars_[i_ + 2]));
      i_ += 3;
      return true;
    }
    if (c == U'\r') {
      ++i_;
      return true;
    }
    if (c == U'\n') {
      ++i_;
      return new_row();
    }
    if (c == U'^' && (peek(1) == U'J' || peek(1) == U'j')) {
      i_ += 2;
      return new_row();
    }
    if (c == U'\\') {
      return backslash_code();
    }
    if (c == U'{') {
      if (font_stack_.size() < kFrameMaxFontStack) {
        font_stack_.push_back(symbol_font_);
      }
      ++i_;
      return true;
    }
    if (c == U'}') {
      if (font_stack_.empty()) {
        symbol_font_ = false;
      } else {
        symbol_font_ = font_stack_.back();
        font_stack_.pop_back();
      }
      ++i_;
      return true;
    }
    ++i_;
    if (symbol_font_) {
      if (auto symbol = ToleranceSymbol::from_gdt_letter(c)) {
        emit_symbol(*symbol);
        return true;
      }
    }
    emit_char(c);
    return true;
  }

  void percent_code(char32_t c) {
    switch (c) {
      case U'%':
        emit_char(U'%');
        break;
      case U'c':
        emit_symbol(ToleranceSymbol{ToleranceSymbol::kDiameter});
        break;
      case U'd':
        emit_char(0xB0);
        break;
      case U'p':
        emit_char(0xB1);
        break;
      case U'v':
        if (rows_.back().cells.size() < kFrameMaxCells) {
          rows_.back().cells.emplace_back();
        }
        break;
      default:
        emit_char(U'%');
        emit_char(U'%');
        emit_char(c);
        break;
    }
  }

  bool backslash_code() {
    if (i_ + 1 >= chars_.size()) {
      return false;
    }
    const char32_t code = chars_[i_ + 1];
    switch (code) {
      case U'A':
      case U'C':
      case U'H':
      case U'Q':
      case U'S':
      case U'T':
      case U'W':
      case U'c': {
        const std::size_t semicolon = find_semicolon(i_ + 2);
        if (semicolon == npos) {
          return false;
        }
        i_ = semicolon + 1;
        return true;
      }
      case U'F':
      case U'f': {
        const std::size_t semicolon = find_semicolon(i_ + 2);
        if (semicolon == npos) {
          return false;
        }
        std::string font;
        for (std::size_t k = i_ + 2; k < semicolon; ++k) {
          append_utf8(font, chars_[k]);
        }
        font = ascii_lower(trim_white_space(font));
        symbol_font_ = font.size() >= 3 && font.starts_with("gdt");
        i_ = semicolon + 1;
        return true;
      }
      case U'K':
      case U'L':
      case U'O':
      case U'k':
      case U'l':
      case U'o':
        i_ += 2;
        return true;
      case U'P':
        i_ += 2;
        return new_row();
      case U'\\':
      case U'{':
      case U'}':
        emit_char(code);
        i_ += 2;
        return true;
      case U'~':
        emit_char(U' ');
        i_ += 2;
        return true;
      default:
        emit_char(U'\\');
        ++i_;
        return true;
    }
  }

  bool new_row() {
    if (rows_.size() >= kFrameMaxRows) {
      return false;
    }
    rows_.push_back(FrameRow{{FrameCell{}}});
    return true;
  }

  void emit_char(char32_t c) {
    auto& runs = rows_.back().cells.back().runs;
    if (runs.empty() || !std::holds_alternative<std::string>(runs.back())) {
      runs.emplace_back(std::string{});
    }
    append_utf8(std::get<std::string>(runs.back()), c);
  }

  void emit_symbol(ToleranceSymbol symbol) { rows_.back().cells.back().runs.emplace_back(symbol); }

  char32_t peek(std::size_t ahead) const {
    return i_ + ahead < chars_.size() ? chars_[i_ + ahead] : U'\0';
  }

  std::size_t find_semicolon(std::size_t from) const {
    for (std::size_t k = from; k < chars_.size(); ++k) {
      if (chars_[k] == U';') return k;
    }
    return npos;
  }

  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  std::vector<char32_t> chars_;
  std::size_t i_ = 0;
  std::vector<FrameRow> rows_;
  bool symbol_font_ = false;
  std::vector<bool> font_stack_;
};

std::string symbol_group(char letter) {
  std::string out = "{\\Fgdt;";
  out.push_back(letter);
  out.push_back('}');
  return out;
}

// The modifier group of a material text such as "M" or "lmc"; empty when the
// text names no material condition.
std::string material_group(const std::optional<std::string>& material) {
  if (!material) return {};
  const auto symbol = ToleranceSymbol::from_name(*material);
  if (!symbol || !symbol->is_material_modifier()) return {};
  return symbol_group(symbol->letter());
}

}  // namespace

std::vector<FrameRow> GdtFrame::parse_text(std::string_view text) {
  return FrameParser(text).run();
}

std::string escape_frame_text(std::string_view text) {
  std::vector<char32_t> chars = decode_utf8(text);
  if (chars.size() > kFrameMaxEscapedChars) {
    chars.resize(kFrameMaxEscapedChars);
  }
  std::string out;
  out.reserve(chars.size());
  for (char32_t c : chars) {
    switch (c) {
      case U'\\':
        out += "\\\\";
        break;
      case U'{':
        out += "\\{";
        break;
      case U'}':
        out += "\\}";
        break;
      case U'^':
      case U'\r':
      case U'\n':
        out += ' ';
        break;
      case U'%':
        out += "%%%";
        break;
      default:
        append_utf8(out, c);
        break;
    }
  }
  return out;
}

std::string ToleranceValue::to_text(const std::optional<ToleranceValue>& value) {
  if (!value) return {};
  std::string out;
  if (value->diameter) {
    out += symbol_group(ToleranceSymbol{ToleranceSymbol::kDiameter}.letter());
  }
  out += escape_frame_text(trim_white_space(value->value));
  out += material_group(value->material);
  return out;
}

std::string ToleranceSpec::to_text(const ToleranceSpec& frame) {
  std::vector<std::string> lines;
  const std::size_t line_count = std::min(frame.lines.size(), kFrameMaxRows);
  for (std::size_t l = 0; l < line_count; ++l) {
    const ToleranceLine& line = frame.lines[l];
    std::vector<std::string> cells;
    if (line.symbol) {
      // Codes past the catalogue write the last letter, the projected zone.
      cells.push_back(symbol_group(line.symbol->letter()));
    } else {
      cells.emplace_back();
    }
    cells.push_back(ToleranceValue::to_text(line.tol1));
    cells.push_back(ToleranceValue::to_text(line.tol2));
    const std::size_t datum_count = std::min<std::size_t>(line.datums.size(), 3);
    for (std::size_t d = 0; d < datum_count; ++d) {
      const DatumRef& datum = line.datums[d];
      cells.push_back(escape_frame_text(trim_white_space(datum.letter)) +
                      material_group(datum.material));
    }
    while (!cells.empty() && cells.back().empty()) {
      cells.pop_back();
    }
    if (cells.empty()) {
      continue;
    }
    std::string joined;
    for (std::size_t c = 0; c < cells.size(); ++c) {
      if (c > 0) joined += "%%v";
      joined += cells[c];
    }
    lines.push_back(std::move(joined));
  }
  const std::string_view height = trim_white_space(frame.height);
  if (!height.empty() || frame.projected) {
    std::string line = escape_frame_text(height);
    if (frame.projected) {
      line += symbol_group(ToleranceSymbol{ToleranceSymbol::kProjected}.letter());
    }
    lines.push_back(std::move(line));
  }
  const std::string_view datum_id = trim_white_space(frame.datumId);
  if (!datum_id.empty()) {
    lines.push_back(escape_frame_text(datum_id));
  }
  std::string out;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    if (l > 0) out += "^J";
    out += lines[l];
  }
  return out;
}

}  // namespace tessary::doc
