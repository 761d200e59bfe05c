#include "io/dxf_read/placement.hpp"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "doc/document.hpp"
#include "doc/unicode_text.hpp"
#include "io/dxf_read/entity_records.hpp"
#include "io/dxf_read/handle_text.hpp"

namespace tessary::io {
namespace {

bool is_paper_block(std::string_view upper) {
  return upper.size() >= 12 && upper.starts_with("*PAPER_SPACE");
}

doc::EntitySpace* paper_space_for(doc::Document& drawing, const PaperSpaceMap& paper,
                                  const std::string& upper_block) {
  const auto it = paper.by_block.find(upper_block);
  const std::string& layout = it != paper.by_block.end() ? it->second : paper.first_layout;
  for (auto& l : drawing.layouts)
    if (l.name == layout) return &l.space;
  return nullptr;
}

bool is_builtin_arrowhead(std::string_view name) {
  if (name.size() >= 16) return false;
  for (const auto arrow : BUILTIN_ARROWHEAD_BLOCKS)
    if (doc::ascii_iequals(arrow, name)) return true;
  return false;
}

void add_count(uint64_t& total, uint64_t n) {
  total = n > std::numeric_limits<uint64_t>::max() - total ? std::numeric_limits<uint64_t>::max()
                                                           : total + n;
}

// Layers of placed entities, each ensured once per import.
class LayerEnsurer {
 public:
  explicit LayerEnsurer(doc::Document& drawing) : drawing_(drawing) {}
  void ensure(const doc::SharedString& layer) {
    if (layer.shares_with(last_)) return;  // runs of entities share their layer's name
    last_ = layer;
    if (seen_.contains(layer.str())) return;
    drawing_.ensure_layer(layer);
    seen_.insert(layer.str());
  }

 private:
  doc::Document& drawing_;
  doc::SharedString last_{"\x01"};
  std::unordered_set<std::string> seen_;
};

}  // namespace

uint64_t collect_blocks(Groups section, doc::Document& drawing, DxfImportContext& context,
                        std::vector<BlockItem>& blocks) {
  const std::vector<DxfRecord> records = split_records(section);
  for (const auto& r : records) {
    if (r.kind != "BLOCK" || !(group_int(r.groups, 70) & 4)) continue;
    context.xref_paths[ascii_upper(group_text(r.groups, 2))] = group_text(r.groups, 1);
  }
  uint64_t skipped = 0;
  size_t i = 0;
  while (i < records.size()) {
    const DxfRecord& r = records[i];
    if (r.kind == "ENDBLK") {
      ++i;
      continue;
    }
    if (r.kind != "BLOCK") {
      add_count(skipped, 1);
      ++i;
      continue;
    }
    BlockItem item;
    item.name = group_text(r.groups, 2);
    item.description = group_text(r.groups, 4);
    item.base = group_point3(r.groups, 10);
    item.xref_flags = static_cast<uint8_t>(group_int(r.groups, 70) & 12);
    size_t end = i + 1;
    while (end < records.size() && records[end].kind != "ENDBLK") ++end;
    const std::vector<DxfRecord> body(records.begin() + long(i + 1), records.begin() + long(end));
    uint64_t body_skipped = 0;
    item.entities = convert_entity_records(body, drawing, context, body_skipped);
    add_count(skipped, body_skipped);
    blocks.push_back(std::move(item));
    i = end + 1;
  }
  return skipped;
}

void place_blocks(std::vector<BlockItem> blocks, doc::Document& drawing, DxfImportContext& context,
                  const PaperSpaceMap& paper) {
  LayerEnsurer layers(drawing);
  for (auto& item : blocks) {
    const std::string upper = ascii_upper(item.name);
    if (upper == "*MODEL_SPACE") {
      for (auto& c : item.entities) {
        layers.ensure(c.entity->props.layer);
        drawing.model_space.append_unique(std::move(c.entity));
      }
      continue;
    }
    if (is_paper_block(upper)) {
      if (doc::EntitySpace* space = paper_space_for(drawing, paper, upper))
        for (auto& c : item.entities) space->append_unique(std::move(c.entity));
      continue;
    }
    if (context.table_block_names.contains(upper)) continue;
    if (is_builtin_arrowhead(item.name) && !context.referenced_block_names.contains(upper))
      continue;

    doc::Block block = doc::Block::make(item.name);
    block.description = std::move(item.description);
    block.base = item.base;
    if (const auto it = context.block_record_props.find(upper);
        it != context.block_record_props.end()) {
      block.insertUnits = it->second.insert_units;
      block.explodable = it->second.explodable;
    }
    if (item.xref_flags & 4) {
      block.xrefPath = std::string();
      block.overlay = item.xref_flags & 8;
    } else {
      for (auto& c : item.entities) block.entities.append_unique(std::move(c.entity));
    }
    if (const auto it = context.xref_paths.find(upper); it != context.xref_paths.end()) {
      block.xrefPath = std::move(it->second);
      context.xref_paths.erase(it);
    }
    drawing.blocks.insert_or_assign(item.name, std::move(block));
  }
}

void place_entities(std::vector<ConvertedEntity> entities, doc::Document& drawing,
                    const DxfImportContext& context, const PaperSpaceMap& paper) {
  LayerEnsurer layers(drawing);
  // Entities come in long runs with one owner: its block is looked up once
  // a run.
  const std::string* last_owner = nullptr;
  std::string owner_block;
  drawing.model_space.reserve(entities.size());
  for (auto& c : entities) {
    layers.ensure(c.entity->props.layer);
    if (!c.owner) {
      owner_block.clear();
      last_owner = nullptr;
    } else if (!last_owner || *last_owner != *c.owner) {
      const std::string* name =
          DxfImportContext::find(context.block_record_names, key_text(*c.owner));
      owner_block = name ? ascii_upper(*name) : std::string();
      last_owner = &*c.owner;
    }
    // Handles are unique across the import by now, so the spaces need not
    // look each one up before taking it.
    if (!c.paper_space && !is_paper_block(owner_block)) {
      drawing.model_space.append_unique(std::move(c.entity));
      continue;
    }
    if (doc::EntitySpace* space = paper_space_for(drawing, paper, owner_block))
      space->append_unique(std::move(c.entity));
  }
}

void apply_sort_handles(doc::EntitySpace& space,
                        const std::unordered_map<uint64_t, uint64_t>& sort_handles) {
  std::vector<doc::SharedEntity> entities = space.take_all();
  if (entities.size() >= 2) {
    std::vector<std::pair<uint64_t, size_t>> keys;
    keys.reserve(entities.size());
    for (size_t i = 0; i < entities.size(); ++i) {
      const auto it = sort_handles.find(entities[i]->handle.value);
      keys.emplace_back(it != sort_handles.end() ? it->second : entities[i]->handle.value, i);
    }
    std::sort(keys.begin(), keys.end());
    std::vector<doc::SharedEntity> sorted;
    sorted.reserve(entities.size());
    for (const auto& [key, i] : keys) sorted.push_back(std::move(entities[i]));
    entities = std::move(sorted);
  }
  for (auto& e : entities) space.append_unique(std::move(e));
}

void apply_draw_orders(const std::vector<SortTable>& tables, doc::Document& drawing,
                       const DxfImportContext& context, const PaperSpaceMap& paper) {
  if (context.block_record_names.empty()) return;
  for (const auto& table : tables) {
    const std::string* name = DxfImportContext::find(context.block_record_names, table.owner);
    if (!name) continue;
    const std::string upper = ascii_upper(*name);
    doc::EntitySpace* space = nullptr;
    if (upper == "*MODEL_SPACE") {
      space = &drawing.model_space;
    } else if (is_paper_block(upper)) {
      space = paper_space_for(drawing, paper, upper);
    } else if (const auto it = drawing.blocks.find(*name); it != drawing.blocks.end()) {
      space = &it->second.entities;
    }
    if (space) apply_sort_handles(*space, table.sort_handles);
  }
}

}  // namespace tessary::io
