#pragma once
// The drawing database: one record holding everything a drawing consists
// of. Copying a Document copies its tables but shares the entity chunks of
// every space and the kept file objects, so undo snapshots and background
// readers hold whole drawings cheaply.

#include <cstdint>
#include <expected>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "doc/anno_scale.hpp"
#include "doc/block.hpp"
#include "doc/constraint.hpp"
#include "doc/dim_style.hpp"
#include "doc/drawing_records.hpp"
#include "doc/entity.hpp"
#include "doc/entity_space.hpp"
#include "doc/error.hpp"
#include "doc/file_objects.hpp"
#include "doc/handle.hpp"
#include "doc/header_vars.hpp"
#include "doc/layer.hpp"
#include "doc/layout.hpp"
#include "doc/linetype.hpp"
#include "doc/mleader_style.hpp"
#include "doc/mline_style.hpp"
#include "doc/parametric_settings.hpp"
#include "doc/plotstyle/plot_style_table.hpp"
#include "doc/ref_edit.hpp"
#include "doc/space_ref.hpp"
#include "doc/table_style.hpp"
#include "doc/text_style.hpp"

namespace tessary::doc {

class DrawingForSaving;

// An entity taken out of a drawing, with the space that held it.
struct TakenEntity {
  SharedEntity entity;
  SpaceRef space;
};

struct Document {
  // The first handle a new drawing hands out (hexadecimal 100).
  static constexpr uint64_t FIRST_HANDLE = 256;

  HeaderVars header;
  std::shared_ptr<const FileObjects> objects = std::make_shared<const FileObjects>();
  std::vector<Layer> layers;
  std::vector<Linetype> linetypes;
  std::vector<TextStyle> text_styles;
  std::vector<DimStyle> dim_styles;
  std::vector<MLeaderStyle> mleader_styles;
  std::vector<TableStyle> table_styles;
  std::vector<MLineStyle> mline_styles;
  std::map<std::string, Block> blocks;  // exact byte order of names
  EntitySpace model_space;
  std::vector<DrawingLayout> layouts;
  std::vector<NamedView> views;
  std::vector<ViewportConfig> viewport_configs;
  std::vector<Ucs> ucs_list;
  std::vector<LayerState> layer_states;
  std::vector<Group> groups;
  // The drawing's own plot style tables in stored order. A table holds a
  // style per index colour, so copies of the drawing share the list; change
  // it by putting a new list in its place.
  std::shared_ptr<const std::vector<PlotStyleTable>> plot_style_tables =
      std::make_shared<const std::vector<PlotStyleTable>>();
  std::vector<Constraint> constraints;
  std::vector<Parameter> parameters;
  ParametricSettings parametric;
  std::vector<AnnoScale> anno_scales;
  uint64_t handle_seed = FIRST_HANDLE;  // the next handle to hand out
  std::set<Handle> hidden;              // hidden by object isolation
  std::vector<std::string> text_list;
  std::optional<RefEditState> ref_edit;
  std::map<std::string, uint64_t> named_numbers;
  // Records the file reader skipped, by where they stood ("ENTITIES",
  // "BLOCKS", "(no section)").
  std::map<std::string, uint64_t> skipped_records;

  // Adds an entity on top of a space's draw order under a fresh handle.
  // Every call uses up a handle number, a failed one too; a number already
  // held in the model space or a layout is passed over, and the largest
  // 64-bit value is never handed out, so a new entity never replaces one.
  // Fails with "no such space " and the layout name when no layout has
  // exactly that name, and with "no free handle left" when the numbers are
  // used up.
  std::expected<Handle, Error> add_entity(const SpaceRef& space, EntityProps props,
                                          EntityKind kind);

  // Appends a new layer of this name unless one exists (ASCII letters in
  // either case); true when one was appended.
  bool ensure_layer(std::string_view name);

  // Visible flag set, its layer (if it exists) on and thawed, and not hidden.
  bool is_entity_shown(const Entity& entity) const;
  bool is_hidden_object(Handle handle) const { return hidden.contains(handle); }

  // Lookups by name: ASCII case-insensitive, first match in table order;
  // blocks take an exact match first.
  const Block* block_by_name(std::string_view name) const;
  const Layer* layer_by_name(std::string_view name) const;
  const Linetype* linetype_by_name(std::string_view name) const;
  const TextStyle* text_style_by_name(std::string_view name) const;
  const DimStyle* dim_style_by_name(std::string_view name) const;
  const DrawingLayout* layout_by_name(std::string_view name) const;

  // The plot style table this drawing means by a name (trimmed): none for an
  // empty name or "none", else its own table (ASCII case ignored), else a
  // built-in one. A copy the caller owns.
  std::optional<PlotStyleTable> plot_style_table(std::string_view name) const;
  // Its own tables' names in stored order, then the built-in names it does
  // not already hold.
  std::vector<std::string> plot_style_table_names() const;

  // Lookups of entities: the model space first, then the layouts in order.
  static const SharedEntity* find_slot_in_space(const EntitySpace& space, Handle handle) {
    return space.find(handle);
  }
  const SharedEntity* find_entity(Handle handle) const;
  std::optional<SpaceRef> space_of_entity(Handle handle) const;
  std::optional<TakenEntity> take_entity(Handle handle);
  // The model space, or the layout whose name equals the reference's exactly.
  const EntitySpace* space_by_ref(const SpaceRef& ref) const;
  EntitySpace* space_by_ref_mut(const SpaceRef& ref);

  // The drawing a writer must write: this one when no reference edit is
  // open, otherwise a copy with the edit discarded.
  DrawingForSaving for_saving() const;
  // Takes the temporary entities of a reference edit out, gives the edited
  // reference its visible flag back and forgets the edit.
  void discard_reference_edit();

 private:
  bool handle_in_use(Handle handle) const;
};

// Borrowed (the drawing itself) or owned (a copy made for writing).
class DrawingForSaving {
 public:
  static DrawingForSaving borrowed(const Document& drawing) {
    DrawingForSaving d;
    d.borrowed_ = &drawing;
    return d;
  }
  static DrawingForSaving owned(Document&& drawing) {
    DrawingForSaving d;
    d.owned_.emplace(std::move(drawing));
    return d;
  }

  const Document& get() const { return owned_ ? *owned_ : *borrowed_; }
  bool is_owned() const { return owned_.has_value(); }

 private:
  DrawingForSaving() = default;
  const Document* borrowed_ = nullptr;
  std::optional<Document> owned_;
};

}  // namespace tessary::doc
