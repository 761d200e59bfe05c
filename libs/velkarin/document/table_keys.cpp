#include <algorithm>
#include <limits>
#include <unordered_map>

#include "velkarin/document/document.hpp"
#include "velkarin/document/table_walk.hpp"
#include "velkarin/entities/entity_type.hpp"

namespace velkarin {

namespace {

uint64_t successor(uint64_t h) { return h == std::numeric_limits<uint64_t>::max() ? h : h + 1; }

using NameMap = std::unordered_map<std::string, std::string>;

NameMap to_map(const std::vector<std::pair<std::string, std::string>>& moved) {
  NameMap map;
  for (const auto& [old_key, name] : moved) map.emplace(old_key, name);
  return map;
}

// Rewrites a name when its upper case is the old key of a renamed record.
bool rename(std::string& name, const NameMap& map) {
  auto it = map.find(unicode_upper(name));
  if (it == map.end()) return false;
  name = it->second;
  return true;
}

}  // namespace

uint64_t Document::recompute_next_handle() {
  uint64_t e = next_handle;
  for_each_table(*this, [&](std::string_view, const auto& table) {
    e = std::max(e, successor(table.control_handle));
    for (const auto& record : table.records()) e = std::max(e, successor(record.handle));
  });
  for (const BlockRecord& record : block_records.records()) {
    e = std::max({e, successor(record.block_begin), successor(record.block_end)});
    for (uint64_t h : record.entities) e = std::max(e, successor(h));
  }
  for (const EntityCell& cell : entities) e = std::max(e, successor(cell->common().handle));
  for (const auto& [key, object] : objects) e = std::max(e, successor(object_handle(object)));
  next_handle = e;
  header.handseed = std::max(header.handseed, e);
  return header.handseed;
}

bool Document::has_records_without_handles() const {
  bool found = false;
  for_each_table(*this, [&](std::string_view, const auto& table) {
    if (found) return;
    for (const auto& record : table.records()) {
      if (record.handle == 0) {
        found = true;
        return;
      }
    }
  });
  return found;
}

void prepare_table_records_for_dwg(Document& document) {
  std::vector<std::pair<std::string_view, std::string>> missing;
  for_each_table(document, [&](std::string_view table_name, const auto& table) {
    for (const auto& record : table.records()) {
      if (record.handle == 0) missing.emplace_back(table_name, record.name);
    }
  });
  for (const auto& [table_name, record_name] : missing) {
    const uint64_t h = document.allocate_handle();
    for_each_table(document, [&](std::string_view name, auto& table) {
      if (name != table_name) return;
      if (auto* record = table.get_mut(record_name)) record->handle = h;
    });
  }
}

bool Document::table_keys_stale() const {
  bool stale = false;
  for_each_table(*this, [&](std::string_view, const auto& table) {
    if (!stale && table.has_stale_keys()) stale = true;
  });
  return stale;
}

uint64_t Document::normalize_table_keys() {
  auto moved_layers = layers.rekey();
  auto moved_line_types = line_types.rekey();
  auto moved_text_styles = text_styles.rekey();
  uint64_t n = moved_layers.size() + moved_line_types.size() + moved_text_styles.size();
  n += dim_styles.rekey().size();
  n += app_ids.rekey().size();
  n += views.rekey().size();
  n += vports.rekey().size();
  n += ucss.rekey().size();
  n += vx_table.rekey().size();
  n += block_records.rekey().size();
  if (n == 0) return 0;

  const NameMap layer_map = to_map(moved_layers);
  const NameMap line_type_map = to_map(moved_line_types);
  const NameMap text_style_map = to_map(moved_text_styles);
  if (layer_map.empty() && line_type_map.empty() && text_style_map.empty()) return n;

  rename(header.clayer, layer_map);
  rename(header.celtype, line_type_map);
  rename(header.textstyle, text_style_map);

  for (EntityCell& cell : entities) {
    const EntityCommon& common = cell->common();
    const bool layer_hit = layer_map.contains(unicode_upper(common.layer));
    const bool line_type_hit = line_type_map.contains(unicode_upper(common.linetype));
    if (!layer_hit && !line_type_hit) continue;
    // Only names change: the raw record stays, unlike entity_mut.
    EntityCommon& changed = entity_make_mut(cell).common();
    rename(changed.layer, layer_map);
    rename(changed.linetype, line_type_map);
  }
  for (Layer& layer : layers.records_mut()) rename(layer.line_type, line_type_map);
  return n;
}

}  // namespace velkarin
