#include "velkarin/document/handle_remap.hpp"

namespace velkarin {

namespace {

void remap_value(FieldValue& value, const HandleMap& map) {
  if (auto* ref = std::get_if<FieldValue::ObjectRef>(&value.value)) remap_handle(ref->handle, map);
}

}  // namespace

void remap_dynamic_block_object_handles(DynamicBlockObject& object, const HandleMap& map) {
  if (map.empty()) return;
  remap_handle(object.owner, map);
  remap_handles(object.reactors, map);
  remap_handle(object.extension_dictionary, map);
  auto* refs = std::get_if<DynamicBlockReferences>(&object.kind);
  if (refs == nullptr) return;
  for (uint64_t& h : refs->handles) remap_handle(h, map);
  for (std::optional<uint64_t>& h : refs->optional_handles) remap_handle(h, map);
  for (DynamicBlockValue& v : refs->values) {
    if (auto* h = std::get_if<uint64_t>(&v.value)) remap_handle(*h, map);
  }
  for (std::vector<uint64_t>& list : refs->handle_lists) remap_handles(list, map);
  for (std::vector<DynamicBlockEntry>& list : refs->entry_lists) {
    for (DynamicBlockEntry& e : list) remap_handle(e.handle, map);
  }
}

void remap_field_object_handles(FieldObject& object, const HandleMap& map) {
  if (map.empty()) return;
  remap_handle(object.owner, map);
  remap_handles(object.child_fields, map);
  remap_handles(object.objects, map);
  remap_value(object.value, map);
  for (FieldDataEntry& entry : object.data) remap_value(entry.value, map);
}

}  // namespace velkarin
