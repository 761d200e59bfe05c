#include <unordered_map>

#include "velkarin/document/document.hpp"

namespace velkarin {

void Document::resolve_layouts() {
  // Step 1: block record -> layout, from the layouts' own links.
  std::unordered_map<uint64_t, uint64_t> layout_of_block;
  for (const auto& [handle, object] : objects) {
    if (const auto* layout = std::get_if<Layout>(&object)) {
      layout_of_block[layout->block_record] = handle;
    }
  }

  // Step 2: repair the records' links that name no layout.
  for (BlockRecord& record : block_records.records_mut()) {
    if (auto it = objects.find(record.layout);
        it != objects.end() && std::holds_alternative<Layout>(it->second)) {
      continue;
    }
    auto found = layout_of_block.find(record.handle);
    record.layout = found == layout_of_block.end() ? 0 : found->second;
  }

  // Step 3: the model-space record.
  const BlockRecord* model = nullptr;
  for (const BlockRecord& record : block_records.records()) {
    if (is_model_space_block_name(record.name)) {
      model = &record;
      break;
    }
  }
  if (model == nullptr) return;
  const uint64_t model_handle = model->handle;

  // Step 4: nothing to do when a layout names it.
  for (const auto& [handle, object] : objects) {
    if (const auto* layout = std::get_if<Layout>(&object);
        layout != nullptr && layout->block_record == model_handle) {
      return;
    }
  }

  // Step 5: the layout dictionary, made when missing.
  uint64_t dictionary = header.layout_dictionary;
  auto existing = objects.find(dictionary);
  if (existing == objects.end() || !std::holds_alternative<Dictionary>(existing->second)) {
    dictionary = allocate_handle();
    if (auto named = objects.find(header.named_objects_dictionary);
        named != objects.end() && std::holds_alternative<Dictionary>(named->second)) {
      std::get<Dictionary>(named->second).entries.push_back({"ACAD_LAYOUT", dictionary});
    }
    Dictionary d;
    d.handle = dictionary;
    d.owner = header.named_objects_dictionary;
    d.cloning = 1;
    d.hard_owner = 0;
    objects.insert_or_assign(dictionary, ObjectType(std::move(d)));
    header.layout_dictionary = dictionary;
  }

  // Step 6: the model layout.
  const uint64_t layout_handle = allocate_handle();
  if (auto it = objects.find(dictionary);
      it != objects.end() && std::holds_alternative<Dictionary>(it->second)) {
    std::get<Dictionary>(it->second).entries.push_back({"Model", layout_handle});
  }
  for (BlockRecord& record : block_records.records_mut()) {
    if (record.handle == model_handle) {
      record.layout = layout_handle;
      break;
    }
  }
  objects.insert_or_assign(layout_handle,
                           ObjectType(Layout::model(layout_handle, dictionary, model_handle)));
}

}  // namespace velkarin
