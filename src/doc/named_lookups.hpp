#pragma once
// Look-ups by name that the document record's own ones do not cover, the
// next free anonymous block name, grip keywords and the text of a space
// reference.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "doc/document.hpp"

namespace tessary::doc {

// The first layer of the list whose name equals this one, ASCII case ignored.
const Layer* find_layer_in(const std::vector<Layer>& layers, std::string_view name);
// The name is trimmed of white space first; ASCII case ignored.
const MLineStyle* mline_style_by_name(const Document& drawing, std::string_view name);
const AnnoScale* anno_scale_by_name(const Document& drawing, std::string_view name);

// base + N for the first N from 1 whose block does not exist (any ASCII case);
// the candidate for N = 1000001 is given even when taken.
std::string unique_block_name(const Document& drawing, std::string_view base);

enum class GripPart : uint8_t { Base = 0, End, At };
// "base", "end" or "at", trimmed, ASCII case ignored.
std::optional<GripPart> parse_grip_part(std::string_view text);

// Model, or Paper("name") with \\ \" \t \r \n \0 and \u{hex} escapes.
std::string space_ref_text(const SpaceRef& ref);

}  // namespace tessary::doc
