#pragma once
// Small texts and defaults of entity properties: lineweight and
// transparency texts, attribute overrides, annotation scale membership, the
// placement of a block reference and the starting table record.

#include <string>
#include <string_view>

#include "doc/entity.hpp"
#include "geom/affine.hpp"

namespace tessary::doc {

// "ByLayer", "ByBlock", or the percentage in digits ("40").
std::string to_text(const Transparency& transparency);
// "ByLayer", "ByBlock", "Default", or millimetres with two decimals ("0.25 mm").
std::string to_text(const Lineweight& lineweight);

// The base properties with the overrides that are present put in place.
EntityProps apply(const AttribProps& overrides, EntityProps base);

// Whether the entity lists a scale of this name (ASCII case ignored).
bool has_anno_scale(const EntityProps& props, std::string_view name);

// Block coordinates to world: insert + R(rotation)·S(scale x, y)·(p − base).
geom::Affine2 block_to_world(const Insert& insert, geom::Vec2 base_point);

// The table record a reader starts from: no cells, style "Standard", text
// height 0.18.
Table default_table();

// Plain text as MText contents: line feeds become \P, carriage returns go,
// and \ { } are escaped.
std::string mtext_escape(std::string_view text);

}  // namespace tessary::doc
