// Handle repair after a DXF read: records, objects, control objects and block
// markers each get a handle of their own, and objects that clash with a record
// or an entity move to a new handle with every reference following.
//
// Sections: the two halves of the repair; reference rewriting of objects;
// of the handle-keyed maps, header, records and entities.

#include <algorithm>
#include <charconv>
#include <unordered_set>

#include <fmt/format.h>

#include "velkarin/document/document.hpp"
#include "velkarin/document/handle_remap.hpp"
#include "velkarin/document/table_walk.hpp"
#include "velkarin/entities/entity_type.hpp"

namespace velkarin {

namespace {

// The counter-only way of taking a handle: $HANDSEED is raised at the end of
// the completion, not here.
uint64_t take_counter_handle(Document& doc) {
  const uint64_t h = doc.next_handle;
  if (doc.next_handle != UINT64_MAX) ++doc.next_handle;
  return h;
}

// A group 333 text read as a handle: optional "+", then hexadecimal digits.
std::optional<uint64_t> parse_handle_text(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void remap_dictionary(Dictionary& d, const HandleMap& map) {
  remap_handle(d.owner, map);
  for (DictionaryEntry& e : d.entries) remap_handle(e.handle, map);
}

void remap_plot_settings(PlotSettings& p, const HandleMap& map) {
  remap_handle(p.owner, map);
  remap_handles(p.reactors, map);
  remap_handle(p.extension_dictionary, map);
  remap_handle(p.plot_settings_reference, map);
  remap_handle(p.shade_plot, map);
}

void remap_object(ObjectType& object, const HandleMap& map) {
  std::visit(
      [&](auto& o) {
        using T = std::decay_t<decltype(o)>;
        if constexpr (std::is_same_v<T, Dictionary>) {
          remap_dictionary(o, map);
        } else if constexpr (std::is_same_v<T, DictionaryWithDefault>) {
          remap_dictionary(o.dictionary, map);
          remap_handle(o.default_entry, map);
        } else if constexpr (std::is_same_v<T, Layout>) {
          remap_plot_settings(o.plot, map);
          remap_handle(o.block_record, map);
          remap_handle(o.last_active_viewport, map);
          remap_handle(o.base_ucs, map);
          remap_handle(o.named_ucs, map);
          remap_handles(o.viewports, map);
          for (RawGroup& g : o.raw_groups) {
            if (g.code != 333) continue;
            const std::optional<uint64_t> h = parse_handle_text(g.text);
            if (!h) continue;
            if (auto it = map.find(*h); it != map.end()) g.text = fmt::format("{:X}", it->second);
          }
        } else if constexpr (std::is_same_v<T, PlotSettings>) {
          remap_plot_settings(o, map);
        } else if constexpr (std::is_same_v<T, XRecord>) {
          remap_handle(o.owner, map);
          remap_handles(o.reactors, map);
          remap_handle(o.extension_dictionary, map);
          for (XRecordValue& v : o.values) {
            if (auto* ref = std::get_if<XRecordValue::HandleRef>(&v.value))
              remap_handle(ref->handle, map);
          }
          remap_handles(o.referenced_objects, map);
        } else if constexpr (std::is_same_v<T, MLineStyle> || std::is_same_v<T, DictionaryVar> ||
                             std::is_same_v<T, PlaceHolder> || std::is_same_v<T, UnknownObject>) {
          remap_handle(o.owner, map);
        } else if constexpr (std::is_same_v<T, GenericObject>) {
          // Kinds kept by class name: every reference they carry.
          remap_handle(o.owner, map);
          remap_handles(o.reactors, map);
          remap_handle(o.extension_dictionary, map);
          remap_handles(o.references, map);
        } else if constexpr (std::is_same_v<T, FieldObject>) {
          remap_field_object_handles(o, map);
          remap_handles(o.reactors, map);
          remap_handle(o.extension_dictionary, map);
        } else if constexpr (std::is_same_v<T, FieldList>) {
          remap_handle(o.owner, map);
          remap_handles(o.reactors, map);
          remap_handle(o.extension_dictionary, map);
          remap_handles(o.fields, map);
        } else if constexpr (std::is_same_v<T, DynamicBlockObject>) {
          remap_dynamic_block_object_handles(o, map);
        }
        // Every other kind keeps its references (groups, styles, draw-order
        // tables, materials, colours, definitions, solid histories).
      },
      object);
}

template <typename Value>
void rekey_map(std::unordered_map<uint64_t, Value>& map,
               const std::vector<std::pair<uint64_t, uint64_t>>& moves) {
  for (const auto& [old_handle, new_handle] : moves) {
    auto node = map.extract(old_handle);
    if (node.empty()) continue;
    node.key() = new_handle;
    map.insert_or_assign(new_handle, std::move(node.mapped()));
  }
}

}  // namespace

void Document::repair_handles_first_half() {
  // Step 1.
  recompute_next_handle();

  // Step 4 is decided on the objects as they are before steps 2 and 3.
  std::vector<uint64_t> keys_without_own_handle;
  for (const auto& [key, object] : objects) {
    if (key != 0 && object_handle(object) == 0) keys_without_own_handle.push_back(key);
  }

  // Step 2: table records without handles.
  prepare_table_records_for_dwg(*this);

  // Step 3: the object stored under key 0.
  if (auto node = objects.extract(0); !node.empty()) {
    const uint64_t h = allocate_handle();
    set_object_handle(node.mapped(), h);
    objects.insert_or_assign(h, std::move(node.mapped()));
  }

  // Step 4.
  for (uint64_t key : keys_without_own_handle) {
    if (auto it = objects.find(key); it != objects.end()) set_object_handle(it->second, key);
  }
}

void Document::repair_handles_second_half() {
  // Step 5: the handle set, and the record-and-entity set before object keys.
  std::unordered_set<uint64_t> in_use;
  for_each_table(*this, [&](std::string_view, const auto& table) {
    for (const auto& record : table.records()) {
      if (record.handle != 0) in_use.insert(record.handle);
    }
  });
  for (const EntityCell& cell : entities) {
    if (cell->common().handle != 0) in_use.insert(cell->common().handle);
  }
  const std::unordered_set<uint64_t> records_and_entities = in_use;
  for (const auto& [key, object] : objects) {
    if (key != 0) in_use.insert(key);
  }

  // Step 6: table control objects, in their own order.
  if (!in_use.empty()) {
    auto check = [&](uint64_t& control, uint64_t& header_reference) {
      if (control != 0 && in_use.contains(control)) {
        control = take_counter_handle(*this);
        header_reference = control;
      }
    };
    check(vports.control_handle, header.vport_control);
    check(line_types.control_handle, header.line_type_control);
    check(layers.control_handle, header.layer_control);
    check(text_styles.control_handle, header.text_style_control);
    check(views.control_handle, header.view_control);
    check(ucss.control_handle, header.ucs_control);
    check(app_ids.control_handle, header.app_id_control);
    check(dim_styles.control_handle, header.dim_style_control);
    check(block_records.control_handle, header.block_record_control);
    check(vx_table.control_handle, header.vx_control);
  }
  for_each_table(*this, [&](std::string_view, const auto& table) {
    if (table.control_handle != 0) in_use.insert(table.control_handle);
  });

  // Step 7: block markers.
  for (BlockRecord& record : block_records.records_mut()) {
    for (uint64_t* marker : {&record.block_begin, &record.block_end}) {
      if (*marker == 0 || in_use.contains(*marker)) *marker = take_counter_handle(*this);
      in_use.insert(*marker);
    }
  }

  // Step 8: objects that clash with a record or an entity move.
  std::vector<uint64_t> keys;
  keys.reserve(objects.size());
  for (const auto& [key, object] : objects) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  std::vector<std::pair<uint64_t, uint64_t>> moves;
  for (uint64_t key : keys) {
    if (records_and_entities.contains(key)) moves.emplace_back(key, take_counter_handle(*this));
  }
  for (const auto& [old_handle, new_handle] : moves) {
    auto node = objects.extract(old_handle);
    set_object_handle(node.mapped(), new_handle);
    objects.insert_or_assign(new_handle, std::move(node.mapped()));
  }
  if (moves.empty()) return;

  // Step 9: every reference follows.
  HandleMap remap;
  for (const auto& [old_handle, new_handle] : moves) remap.emplace(old_handle, new_handle);

  for (auto& [key, object] : objects) remap_object(object, remap);

  rekey_map(extension_dictionaries, moves);
  rekey_map(reactors, moves);
  rekey_map(object_xdata, moves);
  rekey_map(record_xdata, moves);
  rekey_map(dynamic_block_links, moves);
  rekey_map(dynamic_block_owners, moves);
  rekey_map(dynamic_block_records, moves);
  rekey_map(visibility_parameters, moves);
  for (auto& [key, value] : extension_dictionaries) remap_handle(value, remap);
  for (auto& [key, value] : dynamic_block_links) remap_handle(value, remap);
  for (auto& [key, value] : dynamic_block_owners) remap_handle(value, remap);
  for (auto& [key, list] : reactors) remap_handles(list, remap);
  for (auto& [key, record] : dynamic_block_records) {
    remap_handle(record.first, remap);
    remap_handle(record.second, remap);
    remap_handles(record.handles, remap);
  }
  for (auto& [key, record] : visibility_parameters) {
    remap_handles(record.entities, remap);
    for (auto& state : record.states) remap_handles(state, remap);
  }

  for (uint64_t* reference :
       {&header.named_objects_dictionary, &header.group_dictionary, &header.mline_style_dictionary,
        &header.layout_dictionary, &header.plot_settings_dictionary, &header.plot_style_dictionary,
        &header.material_dictionary, &header.color_dictionary, &header.visual_style_dictionary,
        &header.current_mline_style}) {
    remap_handle(*reference, remap);
  }

  for (BlockRecord& record : block_records.records_mut()) remap_handle(record.layout, remap);
  for (View& view : views.records_mut()) {
    remap_handle(view.background, remap);
    remap_handle(view.live_section, remap);
    remap_handle(view.visual_style, remap);
    remap_handle(view.sun, remap);
  }
  for (VPort& vport : vports.records_mut()) {
    remap_handle(vport.background, remap);
    remap_handle(vport.visual_style, remap);
    remap_handle(vport.sun, remap);
  }

  for (EntityCell& cell : entities) {
    EntityType& entity = entity_make_mut(cell);
    EntityCommon& common = entity.common();
    remap_handle(common.extension_dictionary, remap);
    remap_handle(common.book_color, remap);
    if (auto* image = entity.get_if<RasterImage>())
      remap_handle(image->frame.image_definition, remap);
    if (auto* underlay = entity.get_if<Underlay>()) remap_handle(underlay->definition, remap);
    if (auto* section = entity.get_if<SectionLine>()) {
      remap_handle(section->first_reference, remap);
      remap_handle(section->second_reference, remap);
    }
    if (auto* view = entity.get_if<DrawingView>()) {
      remap_handle(view->first_reference, remap);
      remap_handle(view->second_reference, remap);
    }
  }
}

void Document::repair_handles() {
  repair_handles_first_half();
  repair_handles_second_half();
}

}  // namespace velkarin
