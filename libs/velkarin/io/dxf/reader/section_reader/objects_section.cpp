#include <unordered_map>

#include "velkarin/document/document.hpp"
#include "velkarin/io/dxf/reader/entity_frame.hpp"
#include "velkarin/io/dxf/reader/section_reader.hpp"
#include "velkarin/io/dxf/reader/section_reader/object_dispatch.hpp"

namespace velkarin {

namespace {

// Layouts take the viewports their block record lists, in block order.
void link_layout_viewports(Document& document) {
  std::unordered_map<uint64_t, std::vector<uint64_t>> viewports_of;
  for (const BlockRecord& record : document.block_records.records()) {
    std::vector<uint64_t> viewports;
    for (const uint64_t handle : record.entities) {
      const EntityType* entity = document.entity_index_lookup(handle);
      if (entity != nullptr && entity->get_if<Viewport>() != nullptr) viewports.push_back(handle);
    }
    viewports_of.insert_or_assign(record.handle, std::move(viewports));
  }
  if (viewports_of.empty()) return;
  for (auto& [handle, object] : document.objects) {
    auto* layout = std::get_if<Layout>(&object);
    if (layout == nullptr) continue;
    if (const auto it = viewports_of.find(layout->block_record); it != viewports_of.end())
      layout->viewports = it->second;
  }
}

// The root dictionary: the header's when it names an owner-less dictionary,
// else the owner-less dictionary with the most entries (then the highest
// handle).
void settle_root_dictionary(Document& document) {
  uint64_t& root = document.header.named_objects_dictionary;
  if (const auto it = document.objects.find(root); it != document.objects.end()) {
    const auto* d = std::get_if<Dictionary>(&it->second);
    if (d != nullptr && d->owner == 0) return;
  }
  const Dictionary* best = nullptr;
  for (const auto& [handle, object] : document.objects) {
    const auto* d = std::get_if<Dictionary>(&object);
    if (d == nullptr || d->owner != 0) continue;
    if (best == nullptr || d->entries.size() > best->entries.size() ||
        (d->entries.size() == best->entries.size() && d->handle > best->handle))
      best = d;
  }
  if (best != nullptr) root = best->handle;
}

}  // namespace

std::expected<void, Error> SectionReader::read_objects_section(Document& document) {
  document.objects.clear();
  while (true) {
    auto next = reader.read_pair();
    if (!next) return std::unexpected(std::move(next.error()));
    if (!*next) break;
    DxfPair& pair = **next;
    if (pair.code != 0) continue;  // stray groups between records
    if (is_section_end(pair)) break;
    if (is_section_boundary(pair)) {
      reader.push_back(std::move(pair));
      break;
    }
    const std::string name(pair.text());
    const size_t before = document.objects.size();
    reader.set_capture(true);
    if (auto read = read_object_record(reader, document, name); !read)
      return std::unexpected(std::move(read.error()));
    count(document.objects.size() > before ? document.objects.size() - before : 0);
    if (auto stored = store_captured_xdata(reader, document); !stored)
      return std::unexpected(std::move(stored.error()));
  }
  if (document.objects.empty()) return {};
  link_layout_viewports(document);
  settle_root_dictionary(document);
  return {};
}

}  // namespace velkarin
