#pragma once
// The box an entity covers in the plane: the one measure of an entity's
// place in the drawing (zoom and plot framing, space extents, the spatial
// index, window selection). Approximate and cheap: curves are sampled, texts
// counted, dimensions padded, and block references bounded by the
// transformed box of their block.

#include "doc/entity.hpp"
#include "geom/extents.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>

namespace tessary::doc {

struct Document;

// A block reference met at this nesting depth or deeper has empty extents,
// which ends recursion through blocks that contain themselves.
inline constexpr std::uint32_t MAX_BLOCK_DEPTH = 16;

struct BlockExtentsKeyHash {
  std::size_t operator()(const std::pair<std::string, std::uint32_t>& key) const noexcept {
    return std::hash<std::string>{}(key.first) ^
           (std::hash<std::uint32_t>{}(key.second) * 0x9E3779B97F4A7C15ull);
  }
};

// The local box of each block measured during one call, by (block name as
// the definition stores it, depth): the depth limit can cut a block short at
// one depth and not at another.
using BlockExtentsMemo =
    std::unordered_map<std::pair<std::string, std::uint32_t>, geom::Extents, BlockExtentsKeyHash>;

// The entity's box after the drawing's annotation-scale rules have hidden it
// or replaced it by a scaled copy. Possibly the empty box; never fails.
geom::Extents entity_extents(const Document& drawing, const Entity& entity);

// The box at a nesting depth, reading and filling the memo.
geom::Extents extents_core(const Document& drawing, const Entity& entity, std::uint32_t depth,
                           BlockExtentsMemo& memo);

// Whether an entity inside a block definition counts for the block's box:
// not an attribute definition, visible, and on layer "0", on a missing
// layer, or on a layer that is on and thawed.
bool block_child_visible(const Document& drawing, const Entity& entity);

}  // namespace tessary::doc
