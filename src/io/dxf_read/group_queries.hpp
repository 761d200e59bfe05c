#pragma once
// Small queries that pull runs of repeated groups out of a record (vertices,
// members, frozen layers, extended-data strings) or entities of one kind out
// of a space. Each walks its input once, never fails, and returns its
// results in input order; the limits bound what a hostile file can make.

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "color/color.hpp"
#include "doc/entity_unknown.hpp"
#include "doc/handle.hpp"
#include "geom/polyline.hpp"
#include "io/dxf_read/import_context.hpp"
#include "io/dxf_read/sections.hpp"

namespace tessary::doc {
struct Document;
class EntitySpace;
}  // namespace tessary::doc

namespace tessary::io {

std::vector<double> group_reals(Groups groups, int32_t code);
std::vector<int64_t> group_integers_1070(Groups groups);
// The first n groups 50 as reals, each 0.0 unless positive.
std::vector<double> column_heights(Groups groups, uint64_t n);
// Pairs of the i-th 14 with the i-th 24, at most n.
std::vector<geom::Vec2> clip_boundary_points(Groups groups, uint64_t n);
// Texts of the first n groups 1000.
std::vector<std::string> xdata_texts(Groups groups, uint64_t n);
// Texts of the groups 1000 among the first n groups.
std::vector<std::string> xdata_texts_within(Groups groups, uint64_t n);
// Handles of the groups 1005 that read as handles.
std::vector<doc::Handle> xdata_handles(Groups groups);
// Handles of groups 340 that name an entity of model space or a layout, at most n.
std::vector<doc::Handle> group_member_handles(Groups groups, const doc::Document& drawing,
                                              uint64_t n);
// Names of the layers the groups 341 before the extended data name.
std::vector<std::string> viewport_frozen_layers(Groups groups,
                                                const DxfImportContext::Map& layer_names);
std::vector<std::pair<std::string, int32_t>> texts_of_284_and_347(Groups groups);
// Positions (offset by `start`) of the first n groups 1.
std::vector<size_t> positions_of_code_1(Groups groups, size_t start, uint64_t n);
std::vector<std::string> names_by_mask(const std::vector<std::string>& names, uint64_t mask);
// Appends the handle-valued groups of a Proxy in normal form, up to the
// first one that is no handle.
void handle_references(const std::vector<doc::RawTag>& raw, std::vector<std::string>& out);
void points_to_vertices(const std::vector<geom::Vec2>& points, size_t skip,
                        std::vector<geom::LwVertex>& out);
// Handles of the texts found in `known`, from 1 to 2^48.
std::vector<uint64_t> known_handle_values(const std::vector<std::string>& texts,
                                          const std::unordered_set<std::string>& known);
std::vector<std::pair<std::string, color::Color>> name_colour_pairs(
    const std::vector<std::string>& texts);
template <class V>
std::vector<doc::Handle> bound_image_handles(const doc::EntitySpace& space,
                                             const std::unordered_map<doc::Handle, V>& map);
std::vector<doc::Handle> multiline_handles(const doc::EntitySpace& space);
std::vector<std::reference_wrapper<const PendingLeaderRecord>> leader_records_with_content(
    const std::vector<PendingLeaderRecord>& records);

}  // namespace tessary::io

#include "doc/entity_space.hpp"

namespace tessary::io {

template <class V>
std::vector<doc::Handle> bound_image_handles(const doc::EntitySpace& space,
                                             const std::unordered_map<doc::Handle, V>& map) {
  std::vector<doc::Handle> out;
  for (const auto& e : space)
    if (e->kind_id() == doc::EntityKindId::Image && map.contains(e->handle))
      out.push_back(e->handle);
  return out;
}

}  // namespace tessary::io
