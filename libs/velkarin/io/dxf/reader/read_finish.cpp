#include "velkarin/io/dxf/reader/read_finish.hpp"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "velkarin/document/document.hpp"
#include "velkarin/document/orderings.hpp"
#include "velkarin/entities/entity_type.hpp"

namespace velkarin {

namespace {

// Calls fn(table index, table) for the ten tables in walk order.
template <typename Fn>
void for_each_table(Document& d, Fn&& fn) {
  fn(0, d.layers);
  fn(1, d.line_types);
  fn(2, d.text_styles);
  fn(3, d.dim_styles);
  fn(4, d.app_ids);
  fn(5, d.views);
  fn(6, d.vports);
  fn(7, d.ucss);
  fn(8, d.vx_table);
  fn(9, d.block_records);
}

void follow(uint64_t& reference, uint64_t old_handle, uint64_t new_handle) {
  if (reference == old_handle) reference = new_handle;
}

// The header's references to a re-handled standard record follow it.
void follow_references(Document& d, uint8_t table, uint64_t old_handle, uint64_t new_handle) {
  HeaderVariables& h = d.header;
  switch (table) {
    case 0:
      follow(h.current_layer, old_handle, new_handle);
      break;
    case 1:
      for (uint64_t* r :
           {&h.current_line_type, &h.dim_line_type, &h.dim_ext_line_type1, &h.dim_ext_line_type2,
            &h.by_layer_line_type, &h.by_block_line_type, &h.continuous_line_type})
        follow(*r, old_handle, new_handle);
      break;
    case 2:
      follow(h.current_text_style, old_handle, new_handle);
      follow(h.dim_text_style, old_handle, new_handle);
      for (DimStyle& style : d.dim_styles.records_mut()) {
        if (style.text_style == old_handle) style.text_style = new_handle;
      }
      break;
    case 3:
      follow(h.current_dim_style, old_handle, new_handle);
      break;
    case 9:
      follow(h.model_space_block_record, old_handle, new_handle);
      follow(h.paper_space_block_record, old_handle, new_handle);
      break;
    default:
      break;
  }
}

// Standard records still as the new document made them whose handle the
// file also used move to fresh handles, so the file's own records keep the
// handles its references name.
void rehandle_reused_defaults(Document& d, const DefaultRecordMap& defaults) {
  if (defaults.empty()) return;
  std::unordered_map<uint64_t, uint32_t> uses;
  const auto use = [&](uint64_t h) { ++uses[h]; };
  for_each_table(d, [&](uint8_t, auto& table) {
    for (const auto& record : table.records()) use(record.handle);
  });
  for (const BlockRecord& record : d.block_records.records()) {
    use(record.block_begin);
    use(record.block_end);
  }
  for (const EntityCell& cell : d.entities) use(cell->common().handle);
  for (const auto& [handle, object] : d.objects) use(object_handle(object));

  for_each_table(d, [&](uint8_t table, auto& records) {
    for (auto& record : records.records_mut()) {
      if (record.handle == 0 || uses[record.handle] < 2) continue;
      const bool standard = std::any_of(defaults.begin(), defaults.end(), [&](const auto& r) {
        return r.table == table && r.handle == record.handle && r.name == record.name;
      });
      if (!standard) continue;
      const uint64_t old_handle = record.handle;
      const uint64_t new_handle = std::max(d.next_handle, d.header.handseed);
      d.next_handle = new_handle + 1;
      d.header.handseed = new_handle + 1;
      record.handle = new_handle;
      follow_references(d, table, old_handle, new_handle);
    }
  });
}

bool names_text_style(const Document& d, uint64_t handle) {
  for (const TextStyle& style : d.text_styles.records())
    if (style.handle == handle) return true;
  return false;
}

// Dimension and multileader styles whose text style is gone take the text
// style of their own name, if there is one.
void repair_style_text_styles(Document& d) {
  for (DimStyle& style : d.dim_styles.records_mut()) {
    if (!style.text_style || *style.text_style == 0 || names_text_style(d, *style.text_style))
      continue;
    if (const TextStyle* same = d.text_styles.get(style.name)) style.text_style = same->handle;
  }
  for (auto& [handle, object] : d.objects) {
    auto* style = std::get_if<MultiLeaderStyle>(&object);
    if (style == nullptr || !style->text_style || *style->text_style == 0 ||
        names_text_style(d, *style->text_style))
      continue;
    if (const TextStyle* same = d.text_styles.get(style->name)) style->text_style = same->handle;
  }
}

// Layouts whose block record is missing take the free paper-space records
// in tab order; "Model" takes the model space.
void link_layouts_to_blocks(Document& d) {
  std::unordered_map<uint64_t, BlockRecord*> records;
  for (BlockRecord& record : d.block_records.records_mut()) records.emplace(record.handle, &record);
  std::unordered_set<uint64_t> taken;
  std::vector<LayoutOrderKey> open;
  for (auto& [handle, object] : d.objects) {
    const auto* layout = std::get_if<Layout>(&object);
    if (layout == nullptr) continue;
    if (records.contains(layout->block_record)) {
      taken.insert(layout->block_record);
    } else {
      open.push_back({handle, static_cast<int16_t>(layout->tab_order),
                      equals_ascii_case_insensitive(layout->name, "Model")});
    }
  }
  if (open.empty()) return;
  sort_layouts_for_linking(open);

  std::vector<PaperSpaceOrderKey> paper;
  for (const auto& [handle, record] : records) {
    if (taken.contains(handle)) continue;
    if (const auto number = paper_space_block_number(record->name))
      paper.push_back({*number, handle});
  }
  sort_paper_space_records(paper);

  size_t next_paper = 0;
  const auto tie = [&](uint64_t layout_handle, BlockRecord& record) {
    std::get<Layout>(d.objects.at(layout_handle)).block_record = record.handle;
    record.layout = layout_handle;
    taken.insert(record.handle);
  };
  for (const LayoutOrderKey& key : open) {
    if (!key.is_model) {
      if (next_paper < paper.size()) tie(key.handle, *records.at(paper[next_paper++].handle));
      continue;
    }
    const auto model = records.find(d.header.model_space_block_record);
    if (model != records.end() && !taken.contains(model->first)) tie(key.handle, *model->second);
  }
}

}  // namespace

DefaultRecordMap default_record_map(const Document& document) {
  DefaultRecordMap map;
  for_each_table(const_cast<Document&>(document), [&](uint8_t table, const auto& records) {
    for (const auto& record : records.records())
      if (record.handle != 0) map.push_back({table, record.name, record.handle});
  });
  return map;
}

void finish_dxf_document(Document& document, const DefaultRecordMap& defaults) {
  document.recompute_next_handle();
  rehandle_reused_defaults(document, defaults);
  document.finish_dxf_read();
  document.normalize_table_keys();
  repair_style_text_styles(document);
  link_layouts_to_blocks(document);
  document.resolve_layouts();
}

}  // namespace velkarin
