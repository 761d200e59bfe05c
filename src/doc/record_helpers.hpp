#pragma once
// Small steps the drawing database and the dynamic-block code share: the
// texts of database errors, ordering indices by value, searches over the
// entities of a space, handle translation and distance texts.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

#include "doc/entity_space.hpp"
#include "doc/header_vars.hpp"

namespace tessary::doc {

// The error of a drawing-database operation.
struct DocError {
  struct NoSuchLayer {
    std::string name;
    bool operator==(const NoSuchLayer&) const = default;
  };
  struct NoSuchBlock {
    std::string name;
    bool operator==(const NoSuchBlock&) const = default;
  };
  struct NoSuchEntity {
    Handle handle;
    bool operator==(const NoSuchEntity&) const = default;
  };
  struct Message {
    std::string text;
    bool operator==(const Message&) const = default;
  };

  std::variant<NoSuchLayer, NoSuchBlock, NoSuchEntity, Message> value;

  // "no such layer `A`", "no such block `B`", "no such entity Handle(31)"
  // (the handle in decimal), or the message itself.
  std::string to_text() const;

  bool operator==(const DocError&) const = default;
};

// A stable sort of the indices by the values they select, in the IEEE total
// order of reals; an index past the end of the values selects +0.
std::vector<size_t> order_indices_by_value(std::vector<size_t> indices,
                                           const std::vector<double>& values);

// Whether a block reference in the chunks names this block (ASCII case
// ignored); stops at the first.
bool any_reference_to_block(const std::vector<EntitySpace::ChunkPtr>& chunks,
                            std::string_view name);

// Records the vertices of every closed lightweight polyline of the chunks
// under its handle, replacing an earlier entry.
void closed_polyline_vertices(const std::vector<EntitySpace::ChunkPtr>& chunks,
                              std::unordered_map<Handle, std::vector<geom::LwVertex>>& table);

// Each handle replaced by its entry in the table, or kept.
std::vector<Handle> translate_handles(const std::vector<Handle>& handles,
                                      const std::unordered_map<Handle, Handle>& table);

// v × factor with LUPREC decimals (0 to 8; 4 when LUPREC is missing or not
// an integer), rounded half to even on the exact binary value.
std::vector<std::string> format_allowed_distances(const std::vector<double>& values, double factor,
                                                  const HeaderVars& header);

}  // namespace tessary::doc
