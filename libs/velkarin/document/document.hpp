#pragma once
// The drawing-file library's in-memory drawing: header variables, the ten
// symbol tables, registered classes, entities in shared cells (copied on first
// change), non-graphical objects by handle, and the handle counter.
//
// Sections of this header:
//   - entity cells
//   - the Document record and its invariants
//   - handle allocation
//   - entity store
//   - owners and extension dictionaries
//   - handles and table keys before writing
//   - layout links
//   - reader passes

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "velkarin/classes/dxf_class.hpp"
#include "velkarin/document/header_variables.hpp"
#include "velkarin/document/read_warnings.hpp"
#include "velkarin/document/summary_info.hpp"
#include "velkarin/dwg_version.hpp"
#include "velkarin/error.hpp"
#include "velkarin/objects/object_type.hpp"
#include "velkarin/tables/records.hpp"
#include "velkarin/tables/table.hpp"
#include "velkarin/xdata/extended_data.hpp"

namespace velkarin {

// Defined in the entity and object headers; the document holds them by
// pointer, so its includers need not parse every kind.
class EntityType;
struct HistoryNode;
struct XRecord;
struct DxfReader;
struct DxfReadResult;

// One entity in a cell shared by reference count: the document is one holder,
// a copy of the document or a caller keeping the cell another. A cell gives
// read access only; a change goes through Document::entity_make_mut, which
// copies a shared cell first, so no holder sees another's change.
class EntityCell {
 public:
  EntityCell() = default;
  // A cell of its own for the entity.
  explicit EntityCell(EntityType entity);

  const EntityType& operator*() const { return *entity_; }
  const EntityType* operator->() const { return entity_.get(); }
  const EntityType* get() const { return entity_.get(); }
  long use_count() const { return entity_.use_count(); }
  explicit operator bool() const { return entity_ != nullptr; }
  // A read-only share for a caller that keeps the entity beyond the cell.
  operator std::shared_ptr<const EntityType>() const { return entity_; }  // NOLINT: implicit

 private:
  friend struct Document;
  // Created mutable: the document changes it in place while it is the only holder.
  std::shared_ptr<EntityType> entity_;
};

// Dynamic-block data a reader keeps beside the objects until the next write.
struct DynamicBlockLinkRecord {
  uint64_t first = 0;
  uint64_t second = 0;
  std::vector<uint64_t> handles;
  bool operator==(const DynamicBlockLinkRecord&) const = default;
};

// The references of a block visibility parameter: the entities it controls
// and, per visibility state, the entities shown in that state.
struct VisibilityParameterRecord {
  std::vector<uint64_t> entities;
  std::vector<std::vector<uint64_t>> states;
  bool operator==(const VisibilityParameterRecord&) const = default;
};

// The solid history of one modeler entity, its graph and its nodes.
struct EntityHistory {
  bool graph_present = false;
  uint64_t graph = 0;
  std::vector<uint64_t> nodes;  // sorted by history id, then handle
  uint64_t history = 0;
  bool operator==(const EntityHistory&) const = default;
};

struct Document {
  HeaderVariables header;

  // The table walk order: every operation that visits all tables visits them so.
  Table<Layer> layers;
  Table<LineType> line_types;
  Table<TextStyle> text_styles;
  Table<DimStyle> dim_styles;
  Table<AppId> app_ids;
  Table<View> views;
  Table<VPort> vports;
  Table<Ucs> ucss;
  Table<VxRecord> vx_table;
  Table<BlockRecord> block_records;

  DxfClassCollection classes;

  // Invariant: entity_index maps the handle of the entity at every position i
  // of entities to i, and nothing else.
  std::vector<EntityCell> entities;
  std::unordered_map<uint64_t, size_t> entity_index;

  std::unordered_map<uint64_t, ObjectType> objects;
  // Extension dictionaries of owners that are not entities (records, objects).
  std::unordered_map<uint64_t, uint64_t> extension_dictionaries;
  std::unordered_map<uint64_t, ExtendedData> object_xdata;
  std::unordered_map<uint64_t, ExtendedData> record_xdata;
  std::unordered_map<uint64_t, std::vector<uint64_t>> reactors;

  // Dynamic-block data read from a file: two handle-to-handle maps, records of
  // two handles and a list, and the visibility parameters.
  std::unordered_map<uint64_t, uint64_t> dynamic_block_links;
  std::unordered_map<uint64_t, uint64_t> dynamic_block_owners;
  std::unordered_map<uint64_t, DynamicBlockLinkRecord> dynamic_block_records;
  std::unordered_map<uint64_t, VisibilityParameterRecord> visibility_parameters;

  // The next handle the document gives out.
  uint64_t next_handle = 0;

  DwgVersion version = DwgVersion::AC1032;

  // What a DWG read brings besides the records.
  DwgVersion source_version = DwgVersion::Unknown;
  uint8_t maintenance_release = 0;
  SummaryInfo summary_info;
  std::optional<DwgPreview> preview;
  // The data-storage section's bytes as read, shared by copies of the document.
  std::shared_ptr<const std::vector<uint8_t>> data_storage;

  ReadWarningList warnings;
  std::vector<ReadDiagnostic> diagnostics;

  // An empty document: no records, no objects, counters at zero.
  Document();
  // Out of line, so that includers do not instantiate the copies of every map.
  ~Document();
  Document(const Document&);
  Document(Document&&) noexcept;
  Document& operator=(const Document&);
  Document& operator=(Document&&) noexcept;

  // A new drawing with the standard records, dictionaries, layouts and classes.
  static Document make();

  // A new document read from DXF (io/dxf/reader/read_driver.hpp).
  static std::expected<DxfReadResult, Error> read_dxf(DxfReader input);

  // The cheap copy: tables, objects and maps copied, every entity cell shared.
  Document clone() const { return *this; }

  // ---- handle allocation ----

  // The larger of next_handle and $HANDSEED; both then move one past it.
  uint64_t allocate_handle();
  // Accounts for a handle that arrived with a record: the counters move past
  // it when it is at or above next_handle.
  void register_handle(uint64_t handle);

  // ---- entity store ----

  // Drops the stored raw record, takes or registers the handle, gives an owner
  // and lists the entity in its block record. A handle the store already holds
  // is refused (Error::InvalidHandle) and the document stays as it was.
  std::expected<uint64_t, Error> add_entity(EntityType entity);
  const EntityType* entity_index_lookup(uint64_t handle) const;
  // The entity for change: copied first when shared; its raw record dropped.
  EntityType* entity_mut(uint64_t handle);
  // Copy on first change for one cell; the raw record stays.
  static EntityType& entity_make_mut(EntityCell& cell);
  std::vector<EntityCell>& entity_cells() { return entities; }
  // Removes by moving the last cell into the hole; gives one share of the cell.
  std::optional<EntityCell> remove_entity_cell(uint64_t handle);
  // Removes and hands the entity over by value (a copy when still shared).
  std::optional<EntityType> take_entity(uint64_t handle);

  // ---- owners and extension dictionaries ----

  std::optional<uint64_t> object_owner_step(uint64_t handle) const;
  bool is_owned_by(uint64_t handle, uint64_t ancestor) const;
  std::optional<uint64_t> extension_dictionary_of(uint64_t handle) const;
  uint64_t ensure_extension_dictionary(uint64_t owner);
  const XRecord* extension_xrecord(uint64_t owner, std::string_view name) const;
  uint64_t ensure_extension_xrecord(uint64_t owner, std::string_view name);

  // ---- handles and table keys before writing ----

  // Raises the counter past every handle in use; gives the new $HANDSEED.
  uint64_t recompute_next_handle();
  bool has_records_without_handles() const;
  bool table_keys_stale() const;
  // Re-keys renamed records and carries renamed layers, line types and text
  // styles into the header, entities and layers; gives the number re-keyed.
  uint64_t normalize_table_keys();

  // ---- completion after a DXF read ----

  // Every table record, object, control object and block marker gets a handle
  // of its own; objects clashing with records or entities move and every
  // reference to them follows. The two halves run around the reordering of
  // the registered applications.
  void repair_handles();
  void repair_handles_first_half();
  void repair_handles_second_half();
  // The whole completion of a DXF read, run once after the last section.
  void finish_dxf_read();
  // Copies material values and checker textures kept in xrecords of a
  // material's extension dictionary into the material.
  void apply_material_roundtrip_records();

  // ---- solid histories ----

  // The history node stored under the handle (any kind), or null.
  const HistoryNode* history_node(uint64_t handle) const;
  // From the cursor on, the first handle naming a node of kind 1 to 15 with
  // the id; the cursor is left just after it, or at the end.
  std::optional<uint64_t> find_history_node_handle(const std::vector<uint64_t>& handles,
                                                   size_t& cursor, int32_t id) const;
  // Whether the handle names a solid history whose graph is an evaluation
  // graph; the graph handle when the handle names a solid history.
  std::pair<bool, std::optional<uint64_t>> history_has_graph(uint64_t handle) const;
  bool history_lacks_graph(uint64_t entity) const;
  std::optional<EntityHistory> entity_history(uint64_t entity) const;
  // The entity's history nodes in modelling order, root first.
  std::optional<std::vector<HistoryNode>> history_chain(uint64_t entity) const;
  // Links a history without a graph into a new linear evaluation graph.
  std::optional<EntityHistory> rebuild_evaluation_graph(uint64_t entity);

  // ---- layout links ----

  void resolve_layouts();

  // ---- reader passes ----

  // Appends a decoded entity as it is (owner, block list and raw record kept).
  // A handle the store already holds is refused.
  std::expected<uint64_t, Error> push_entity(EntityType entity);
  // Appends a batch; cells without handles get fresh ones that collide with
  // nothing in the store or the batch. Cells whose handle the store (or an
  // earlier cell of the batch) already holds are refused and returned.
  std::vector<EntityCell> append_entity_cells(std::vector<EntityCell>& cells);
  void link_book_colors();
  void name_xrecords_from_dictionaries();

 private:
  // The entity's own handle when the store holds none like it, else a fresh
  // one given to the entity; the counters account for either.
  std::expected<uint64_t, Error> claim_entity_handle(EntityType& entity);
  size_t checked_position(uint64_t handle, size_t position) const;
  void index_cell(EntityCell cell);
};

// The DWG builder's append of a finished entity to its own list of cells.
void push_entity_cell(std::vector<EntityCell>& cells, EntityType entity);

// Gives handles to table records that have none, in table walk order.
void prepare_table_records_for_dwg(Document& document);

// From the cursor on, the first node of kind 1 to 15 with the id; the cursor
// is left just after it, or at the end.
const HistoryNode* find_history_node(const std::vector<const HistoryNode*>& nodes, size_t& cursor,
                                     int32_t id);

// "*Model_Space" compared with ASCII letters folded.
bool is_model_space_block_name(std::string_view name);

}  // namespace velkarin
