#pragma once
// The fixed orders of the library's record lists. Every order is ascending
// and, unless said otherwise, stable: equal keys keep their previous order.
// Readers and writers call these instead of writing their own comparisons.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "velkarin/objects/sort_entities_table.hpp"

namespace velkarin {

// A block's entities by their sort handles; an entity without an entry goes
// last; an empty table leaves the order alone.
void sort_block_entities(std::vector<uint64_t>& handles, const SortEntitiesTable& table);

// Handles ascending.
void sort_handles(std::vector<uint64_t>& handles);

// Evaluation-graph nodes: by the node number the node object carries (none
// counts as 2147483647), then by handle.
void sort_eval_graph_nodes(std::vector<uint64_t>& handles,
                           const std::function<std::optional<int32_t>(uint64_t)>& node_number);

// (handle, text) pairs by handle, then text (bytewise, a prefix first).
void sort_handle_text_pairs(std::vector<std::pair<uint64_t, std::string>>& pairs);

// A layout as the DXF reader links it to its block.
struct LayoutOrderKey {
  uint64_t handle = 0;
  int16_t tab_order = 0;
  bool is_model = false;  // name "Model" in any case
};
// By tab order (signed), then handle, then the model flag (model after paper).
void sort_layouts_for_linking(std::vector<LayoutOrderKey>& layouts);

// The number of a paper-space block name: none for a name that takes no part,
// an empty number for "*Paper_Space" itself, the suffix for "*Paper_Space<n>"
// (optional "+", digits, within 64 bits); letter case ignored.
std::optional<std::optional<uint64_t>> paper_space_block_number(std::string_view name);

struct PaperSpaceOrderKey {
  std::optional<uint64_t> number;
  uint64_t handle = 0;
};
// By number (no number first), then handle.
void sort_paper_space_records(std::vector<PaperSpaceOrderKey>& records);

// Registered applications: the one named "ACAD" (any case) first, the others
// in their order.
void sort_app_ids_acad_first(std::vector<std::pair<std::string, uint64_t>>& apps);

// The position of an R2007 section name in the writer's fixed list; names not
// in the list rank after all of them.
size_t r2007_section_rank(std::string_view name);
void sort_r2007_section_names(std::vector<std::string>& names);

// Sort-entities entries by sort handle, as positions into the entry list.
std::vector<size_t> sort_entities_write_order(const SortEntitiesTable& table);

// Compound-file directory order: UTF-16 length, then upper-cased names bytewise.
bool compound_file_name_less(std::u16string_view a, std::u16string_view b);

// Chunks of one byte string by their chunk number.
template <typename Chunk, typename NumberOf>
void sort_chunks(std::vector<Chunk>& chunks, NumberOf number_of);

// ACIS records: those of type "body" first, the others after in their order.
void sort_acis_body_first(std::vector<size_t>& positions,
                          const std::function<std::string_view(size_t)>& type_name);

}  // namespace velkarin

#include <algorithm>

template <typename Chunk, typename NumberOf>
void velkarin::sort_chunks(std::vector<Chunk>& chunks, NumberOf number_of) {
  std::stable_sort(chunks.begin(), chunks.end(), [&](const Chunk& a, const Chunk& b) {
    return static_cast<uint32_t>(number_of(a)) < static_cast<uint32_t>(number_of(b));
  });
}
