#include "doc/named_lookups.hpp"

#include <fmt/format.h>

#include "color/white_space.hpp"
#include "doc/first_named.hpp"
#include "doc/unicode_text.hpp"

namespace tessary::doc {

namespace {

constexpr uint64_t kLastCandidate = 1000001;

// Characters that print: not a control character and not an unassigned or
// formatting code point of the ranges users meet in layout names.
bool printable(char32_t c) {
  if (c < 0x20 || (c >= 0x7F && c < 0xA0)) return false;
  if (c == 0xAD || (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) || c == 0xFEFF)
    return false;
  return true;
}

}  // namespace

const Layer* find_layer_in(const std::vector<Layer>& layers, std::string_view name) {
  return first_named(layers, name);
}

const MLineStyle* mline_style_by_name(const Document& drawing, std::string_view name) {
  return first_named(drawing.mline_styles, color::trim_white_space(name));
}

const AnnoScale* anno_scale_by_name(const Document& drawing, std::string_view name) {
  return first_named(drawing.anno_scales, color::trim_white_space(name));
}

std::string unique_block_name(const Document& drawing, std::string_view base) {
  std::string candidate;
  for (uint64_t n = 1; n <= kLastCandidate; ++n) {
    candidate = fmt::format("{}{}", base, n);
    if (drawing.block_by_name(candidate) == nullptr) break;
  }
  return candidate;
}

std::optional<GripPart> parse_grip_part(std::string_view text) {
  const std::string word = ascii_lower(color::trim_white_space(text));
  if (word == "base") return GripPart::Base;
  if (word == "end") return GripPart::End;
  if (word == "at") return GripPart::At;
  return std::nullopt;
}

std::string space_ref_text(const SpaceRef& ref) {
  if (ref.is_model()) return "Model";
  std::string out = "Paper(\"";
  for (char32_t c : decode_utf8(ref.layout())) {
    switch (c) {
      case U'\\':
        out += "\\\\";
        break;
      case U'"':
        out += "\\\"";
        break;
      case U'\t':
        out += "\\t";
        break;
      case U'\r':
        out += "\\r";
        break;
      case U'\n':
        out += "\\n";
        break;
      case U'\0':
        out += "\\0";
        break;
      default:
        if (printable(c)) {
          append_utf8(out, c);
        } else {
          out += fmt::format("\\u{{{:x}}}", static_cast<uint32_t>(c));
        }
    }
  }
  out += "\")";
  return out;
}

}  // namespace tessary::doc
