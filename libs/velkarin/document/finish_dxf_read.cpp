#include <unordered_map>
#include <unordered_set>

#include "velkarin/document/document.hpp"
#include "velkarin/entities/entity_type.hpp"
#include "velkarin/entities/reader_routines.hpp"
#include "velkarin/tables/unicode_upper.hpp"

namespace velkarin {

namespace {

// "ACAD" first among the registered applications; the others keep their order.
void put_acad_first(Table<AppId>& apps) {
  if (!apps.empty() && equals_ascii_case_insensitive(apps.at(0).name, "ACAD")) return;
  std::optional<AppId> acad = apps.remove("ACAD");
  if (!acad) return;
  std::vector<AppId> others(apps.records().begin(), apps.records().end());
  apps.clear();
  apps.insert(std::move(*acad));
  for (AppId& app : others) apps.insert(std::move(app));
}

}  // namespace

void Document::finish_dxf_read() {
  // 1. Handle repair, first half.
  repair_handles_first_half();
  // 2. Registered applications.
  put_acad_first(app_ids);
  // 3. Handle repair, second half.
  repair_handles_second_half();

  // 4. Owners from the block records' entity lists.
  if (!entity_index.empty()) {
    for (const BlockRecord& record : block_records.records()) {
      for (uint64_t handle : record.entities) {
        auto it = entity_index.find(handle);
        if (it == entity_index.end()) continue;
        EntityCommon& common =
            entity_make_mut(entities[checked_position(handle, it->second)]).common();
        if (common.owner == 0) common.owner = record.handle;
      }
    }
  }

  // 5. Default owners and space markers.
  std::unordered_set<uint64_t> paper_blocks;
  {
    const std::vector<BlockRecord> records(block_records.records().begin(),
                                           block_records.records().end());
    collect_paper_space_blocks(records, paper_blocks);
  }
  for (EntityCell& cell : entities) {
    EntityCommon& common = entity_make_mut(cell).common();
    if (common.owner == 0) {
      const bool paper = common.space_marker.has_value() && *common.space_marker == 1;
      common.owner = paper ? header.paper_space_block_record : header.model_space_block_record;
    }
    if (common.owner == header.model_space_block_record) {
      common.space_marker = 2;
    } else if (paper_blocks.contains(common.owner)) {
      common.space_marker = 1;
    } else {
      common.space_marker = 0;
    }
  }

  // 6. Image file names from their definitions.
  std::unordered_map<uint64_t, std::string> image_files;
  for (const auto& [key, object] : objects) {
    if (const auto* definition = std::get_if<ImageDefinition>(&object);
        definition != nullptr && !definition->file_path.empty()) {
      image_files.emplace(definition->handle, definition->file_path);
    }
  }
  if (!image_files.empty()) {
    for (EntityCell& cell : entities) {
      const auto* image = cell->get_if<RasterImage>();
      if (image == nullptr || !image->file_name.empty() || !image->frame.image_definition) continue;
      auto it = image_files.find(*image->frame.image_definition);
      if (it == image_files.end()) continue;
      entity_make_mut(cell).get_if<RasterImage>()->file_name = it->second;
    }
  }

  // 7 to 9.
  link_book_colors();
  name_xrecords_from_dictionaries();
  apply_material_roundtrip_records();

  // 10.
  header.handseed = std::max(header.handseed, next_handle);
}

}  // namespace velkarin
