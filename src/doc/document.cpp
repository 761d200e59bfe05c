#include "doc/document.hpp"

#include <limits>

#include "doc/first_named.hpp"
#include "doc/unicode_text.hpp"

namespace tessary::doc {

bool Document::handle_in_use(Handle handle) const {
  if (model_space.contains(handle)) return true;
  for (const auto& layout : layouts)
    if (layout.space.contains(handle)) return true;
  return false;
}

std::expected<Handle, Error> Document::add_entity(const SpaceRef& space, EntityProps props,
                                                  EntityKind kind) {
  constexpr uint64_t kLast = std::numeric_limits<uint64_t>::max();
  // The counter stops at the largest value, which is therefore never handed
  // out: giving it twice would let the new entity replace the first one.
  Handle handle;
  while (true) {
    if (handle_seed == kLast) return std::unexpected(Error{"no free handle left"});
    handle = Handle{handle_seed++};
    if (!handle_in_use(handle)) break;
  }
  ensure_layer(props.layer);
  EntitySpace* target = space_by_ref_mut(space);
  if (target == nullptr) return std::unexpected(Error{"no such space " + space.layout()});
  target->insert(Entity{std::move(kind), std::move(props), handle});
  return handle;
}

bool Document::ensure_layer(std::string_view name) {
  if (layer_by_name(name) != nullptr) return false;
  layers.push_back(Layer::make(name));
  return true;
}

bool Document::is_entity_shown(const Entity& entity) const {
  if (!entity.props.visible) return false;
  if (const Layer* layer = layer_by_name(entity.props.layer))
    if (!layer->on || layer->frozen) return false;
  return !is_hidden_object(entity.handle);
}

const Block* Document::block_by_name(std::string_view name) const {
  if (const auto it = blocks.find(std::string(name)); it != blocks.end()) return &it->second;
  for (const auto& [key, block] : blocks)
    if (ascii_iequals(key, name)) return &block;
  return nullptr;
}

const Layer* Document::layer_by_name(std::string_view name) const {
  return first_named(layers, name);
}
const Linetype* Document::linetype_by_name(std::string_view name) const {
  return first_named(linetypes, name);
}
const TextStyle* Document::text_style_by_name(std::string_view name) const {
  return first_named(text_styles, name);
}
const DimStyle* Document::dim_style_by_name(std::string_view name) const {
  return first_named(dim_styles, name);
}
const DrawingLayout* Document::layout_by_name(std::string_view name) const {
  return first_named(layouts, name);
}

std::optional<PlotStyleTable> Document::plot_style_table(std::string_view name) const {
  return find_plot_style_table(*plot_style_tables, name);
}

std::vector<std::string> Document::plot_style_table_names() const {
  return doc::plot_style_table_names(*plot_style_tables);
}

const SharedEntity* Document::find_entity(Handle handle) const {
  if (const auto* e = find_slot_in_space(model_space, handle)) return e;
  for (const auto& layout : layouts)
    if (const auto* e = find_slot_in_space(layout.space, handle)) return e;
  return nullptr;
}

std::optional<SpaceRef> Document::space_of_entity(Handle handle) const {
  if (model_space.contains(handle)) return SpaceRef::model();
  for (const auto& layout : layouts)
    if (layout.space.contains(handle)) return SpaceRef::paper(layout.name);
  return std::nullopt;
}

std::optional<TakenEntity> Document::take_entity(Handle handle) {
  if (model_space.contains(handle))
    return TakenEntity{model_space.remove(handle), SpaceRef::model()};
  for (auto& layout : layouts)
    if (layout.space.contains(handle))
      return TakenEntity{layout.space.remove(handle), SpaceRef::paper(layout.name)};
  return std::nullopt;
}

const EntitySpace* Document::space_by_ref(const SpaceRef& ref) const {
  if (ref.is_model()) return &model_space;
  for (const auto& layout : layouts)
    if (layout.name == ref.layout()) return &layout.space;
  return nullptr;
}

EntitySpace* Document::space_by_ref_mut(const SpaceRef& ref) {
  return const_cast<EntitySpace*>(std::as_const(*this).space_by_ref(ref));
}

DrawingForSaving Document::for_saving() const {
  if (!ref_edit) return DrawingForSaving::borrowed(*this);
  Document copy = *this;
  copy.discard_reference_edit();
  return DrawingForSaving::owned(std::move(copy));
}

void Document::discard_reference_edit() {
  if (ref_edit) {
    const RefEditState& edit = *ref_edit;
    for (const auto& entry : edit.working)
      if (entry.first) take_entity(entry.handle);
    for (const auto& entry : edit.added) take_entity(entry.handle);
    if (const auto where = space_of_entity(edit.reference)) {
      const bool visible = edit.reference_visible;
      space_by_ref_mut(*where)->find_mut(edit.reference,
                                         [&](Entity& e) { e.props.visible = visible; });
    }
  }
  ref_edit.reset();
}

}  // namespace tessary::doc
