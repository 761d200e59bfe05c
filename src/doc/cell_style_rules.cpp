#include "doc/cell_style_rules.hpp"

#include "color/white_space.hpp"
#include "doc/unicode_text.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace tessary::doc {

namespace {

constexpr double kMaxSize = 1e9;
constexpr double kDefaultTextHeight = 0.18;
constexpr std::uint8_t kMaxPrecision = 8;
constexpr std::size_t kMaxNameChars = 255;

std::string cut_to_chars(std::string_view text, std::size_t max_chars) {
  std::vector<char32_t> chars = decode_utf8(text);
  if (chars.size() <= max_chars) return std::string(text);
  chars.resize(max_chars);
  return encode_utf8(chars);
}

}  // namespace

bool cell_style_is_standard_name(std::string_view name) {
  return ascii_iequals(name, "data") || ascii_iequals(name, "title") ||
         ascii_iequals(name, "header");
}

CellStyle cell_style_data_default() {
  CellStyle style;
  style.name = "Data";
  style.textStyle = "Standard";
  style.textHeight = kDefaultTextHeight;
  style.marginH = 0.06;
  style.marginV = 0.06;
  style.textColor = color::Color::by_block();
  style.fill.reset();
  style.align = 4;
  style.format = CellFormat::General;
  style.precision = 2;
  style.merge = false;
  for (CellBorder& border : style.borders) {
    border = CellBorder{true, color::Color::by_block(), Lineweight::by_block()};
  }
  return style;
}

CellStyle normalize(CellStyle style) {
  style.textHeight = (std::isfinite(style.textHeight) && style.textHeight > 0.0)
                         ? std::min(style.textHeight, kMaxSize)
                         : kDefaultTextHeight;
  const auto margin = [](double v) {
    return (std::isfinite(v) && v >= 0.0) ? std::min(v, kMaxSize) : 0.0;
  };
  style.marginH = margin(style.marginH);
  style.marginV = margin(style.marginV);
  if (style.align == 0 || style.align > 9) style.align = 4;
  style.precision = std::min(style.precision, kMaxPrecision);
  style.name = cut_to_chars(color::trim_white_space(style.name), kMaxNameChars);
  if (color::trim_white_space(style.textStyle).empty()) style.textStyle = "Standard";
  return style;
}

std::string format_number(const CellStyle& style, double value) {
  if (!std::isfinite(value)) return "#NUM";
  const int p = std::min(style.precision, kMaxPrecision);
  switch (style.format) {
    case CellFormat::Decimal:
      return fmt::format("{:.{}f}", value, p);
    case CellFormat::Percent:
      return fmt::format("{:.{}f}%", value * 100.0, p);
    case CellFormat::General:
    case CellFormat::Text:
    default: {
      std::string text = fmt::format("{:.{}f}", value, p);
      if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
      }
      if (text == "-0") text = "0";
      return text;
    }
  }
}

}  // namespace tessary::doc
