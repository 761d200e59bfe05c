#pragma once
// One entity of the drawing turned into scene primitives, by kind; block
// members and dimension blocks come back through build_entity_graphics.

#include <optional>
#include <vector>

#include "doc/document.hpp"
#include "geom/vec.hpp"

namespace tessary::io {

struct DrawState;
struct SceneBuilder;

inline constexpr std::uint64_t BLOCK_DEPTH_LIMIT = 16;

void build_entity_primitives(SceneBuilder& builder, const DrawState& state,
                             const doc::Entity& entity);

// The dimension style's scale when positive and finite, else DIMSCALE when
// positive and finite, else 1; "Standard" stands in for a missing style.
double effective_dimscale(const doc::Document& drawing, const doc::DimStyle* style);

// n + 1 points of a whole circle, n from the chord tolerance (at most 4096,
// 1 for a radius not above 1e-9); the last repeats the first.
std::vector<geom::Vec2> circle_points(geom::Vec2 centre, double radius, double tolerance);

// Draws a block's members with the members' draw state, counting each
// against the build's expansion budget.
void draw_block_members(SceneBuilder& builder, const DrawState& members, const doc::Block& block);

}  // namespace tessary::io
