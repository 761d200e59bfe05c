#include "doc/document.hpp"
#include "doc/dynblock/dyn_block.hpp"
#include "doc/dynblock/group_cursor.hpp"
#include "doc/dynblock/object_index.hpp"
#include "doc/unicode_text.hpp"

#include "color/white_space.hpp"

#include <algorithm>

namespace tessary::doc {

namespace {

constexpr std::size_t kMaxGraphNodes = 10000;

std::string ascii_upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

const ObjectSection* find_section(const std::vector<ObjectSection>& sections,
                                  std::string_view name) {
  for (const ObjectSection& s : sections) {
    if (ascii_iequals(s.name, name)) return &s;
  }
  return nullptr;
}

std::span<const RawTag> groups_of(const ObjectSection* section) {
  return section ? std::span<const RawTag>(section->groups) : std::span<const RawTag>{};
}

// x and y must be the next groups of their codes; z only when it follows.
geom::Point3 read_point(GroupCursor& cursor, int32_t x_code, int32_t y_code, int32_t z_code) {
  const double x = cursor.next_real(x_code);
  const double y = cursor.next_real(y_code);
  const double z = cursor.next_real_if_next(z_code);
  return {x, y, z};
}

std::vector<Handle> read_handles(GroupCursor& cursor, int32_t count_code, int32_t item_code) {
  std::vector<Handle> out;
  const std::size_t n = cursor.next_count(count_code);
  for (std::size_t i = 0; i < n; ++i) {
    if (auto h = cursor.next_handle(item_code)) out.push_back(*h);
  }
  return out;
}

std::vector<int32_t> read_ints(GroupCursor& cursor, int32_t count_code, int32_t item_code,
                               std::size_t bound) {
  const std::size_t n = std::min(cursor.next_count(count_code), bound);
  std::vector<int32_t> out;
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) out.push_back(cursor.next_int(item_code));
  return out;
}

ParamKind::TwoPoint two_points(const std::vector<ObjectSection>& sections) {
  GroupCursor c(groups_of(find_section(sections, "AcDbBlock2PtParameter")));
  const geom::Point3 base = read_point(c, 1010, 1020, 1030);
  const geom::Point3 end = read_point(c, 1011, 1021, 1031);
  return {base, end};
}

geom::Point3 one_point(const std::vector<ObjectSection>& sections) {
  GroupCursor c(groups_of(find_section(sections, "AcDbBlock1PtParameter")));
  return read_point(c, 1010, 1020, 1030);
}

std::vector<int32_t> parameter_grips(const std::vector<ObjectSection>& sections) {
  if (const ObjectSection* two = find_section(sections, "AcDbBlock2PtParameter")) {
    GroupCursor c(two->groups);
    read_point(c, 1010, 1020, 1030);
    read_point(c, 1011, 1021, 1031);
    return read_ints(c, 170, 91, 2);
  }
  if (const ObjectSection* one = find_section(sections, "AcDbBlock1PtParameter")) {
    GroupCursor c(one->groups);
    read_point(c, 1010, 1020, 1030);
    if (const auto id = c.next_int_opt(93)) return {*id};
  }
  return {};
}

ParamKind parameter_kind(const std::string& type, const std::vector<ObjectSection>& sections) {
  if (type == "BLOCKLINEARPARAMETER") {
    ParamKind::Linear k;
    const auto pts = two_points(sections);
    k.base = pts.base;
    k.end = pts.end;
    GroupCursor c(section_named(sections, "AcDbBlockLinearParameter"));
    k.label = c.next_text(305);
    k.description = c.next_text(306);
    c.skip_to(307);
    k.values.flags = c.next_int(96);
    k.values.minimum = c.next_real(141);
    k.values.maximum = c.next_real(142);
    k.values.increment = c.next_real(143);
    const std::size_t n = c.next_count(175);
    for (std::size_t i = 0; i < n; ++i) {
      const std::string text = c.next_text(144);
      if (const auto v = group_real(text)) k.values.list.push_back(*v);
    }
    GroupCursor mid(section_named(sections, "AcDbBlock2PtParameter"));
    k.fromMidpoint = mid.next_int(177) == 1;
    return {k};
  }
  if (type == "BLOCKPOLARPARAMETER") return {ParamKind::Polar{two_points(sections)}};
  if (type == "BLOCKXYPARAMETER") return {ParamKind::Xy{two_points(sections)}};
  if (type == "BLOCKROTATIONPARAMETER") return {ParamKind::Rotation{two_points(sections)}};
  if (type == "BLOCKALIGNMENTPARAMETER") return {ParamKind::Alignment{two_points(sections)}};
  if (type == "BLOCKFLIPPARAMETER") return {ParamKind::Flip{two_points(sections)}};
  if (type == "BLOCKPOINTPARAMETER" || type == "BLOCKLOOKUPPARAMETER") {
    const bool point = type == "BLOCKPOINTPARAMETER";
    GroupCursor c(
        section_named(sections, point ? "AcDbBlockPointParameter" : "AcDbBlockLookupParameter"));
    std::string label = c.next_text(303);
    std::string description = c.next_text(304);
    if (point)
      return {ParamKind::Point{one_point(sections), std::move(label), std::move(description)}};
    return {ParamKind::Lookup{one_point(sections), std::move(label), std::move(description)}};
  }
  if (type == "BLOCKVISIBILITYPARAMETER") {
    ParamKind::Visibility k;
    k.at = one_point(sections);
    GroupCursor c(section_named(sections, "AcDbBlockVisibilityParameter"));
    k.label = c.next_text(301);
    k.description = c.next_text(302);
    k.controlled = read_handles(c, 93, 331);
    const std::size_t n = c.next_count(92);
    for (std::size_t i = 0; i < n; ++i) {
      VisibilityStateDef state;
      state.name = c.next_text(303);
      state.visible = read_handles(c, 94, 332);
      state.active = read_handles(c, 95, 333);
      k.states.push_back(std::move(state));
    }
    return {k};
  }
  if (type == "BLOCKBASEPOINTPARAMETER") return {ParamKind::BasePoint{one_point(sections)}};
  return {ParamKind::Other{type}};
}

std::vector<ActionConnection> connections_of(std::span<const RawTag> section) {
  return {ActionConnection{first_int(section, 92), first_text(section, 301)},
          ActionConnection{first_int(section, 93), first_text(section, 302)}};
}

ActionKind::Lookup lookup_table(std::span<const RawTag> section) {
  ActionKind::Lookup table;
  GroupCursor c(section);
  const std::size_t rows = c.next_count(92);
  const std::size_t cols = c.next_count(93);
  c.skip_to(301);
  if (cols == 0) return table;
  const std::size_t cells = std::min(rows * cols, section.size());
  for (std::size_t i = 0; i < cells; ++i) {
    if (i % cols == 0) table.rows.emplace_back();
    table.rows.back().push_back(c.next_text(302));
  }
  for (std::size_t i = 0; i < cols; ++i) {
    LookupColumn col;
    c.skip_to(303);
    col.node = c.next_int(94);
    col.lookup = c.next_int(282) != 0;
    col.unmatched = c.next_text(305);
    col.property = c.next_text(304);
    table.columns.push_back(std::move(col));
  }
  return table;
}

BlockAction read_action(const std::string& type, const std::vector<ObjectSection>& sections) {
  BlockAction action;
  {
    GroupCursor c(section_named(sections, "AcDbBlockAction"));
    c.skip_to(70);
    action.selection = read_handles(c, 71, 330);
    action.at = read_point(c, 1010, 1020, 1030);
  }
  if (type == "BLOCKMOVEACTION") {
    const auto section = section_named(sections, "AcDbBlockMoveAction");
    action.connections = connections_of(section);
    GroupCursor c(section);
    ActionKind::Move k;
    k.multiplier = c.next_real(140);
    k.angleOffset = c.next_real(141);
    action.kind = {k};
  } else if (type == "BLOCKSTRETCHACTION") {
    const auto section = section_named(sections, "AcDbBlockStretchAction");
    action.connections = connections_of(section);
    GroupCursor c(section);
    ActionKind::Stretch k;
    const std::size_t corners = c.next_count(72);
    for (std::size_t i = 0; i < corners; ++i) {
      const double x = c.next_real(1011);
      const double y = c.next_real(1021);
      k.frame.push_back({x, y});
    }
    const std::size_t entities = c.next_count(73);
    for (std::size_t i = 0; i < entities; ++i) {
      const auto h = c.next_handle(331);
      if (!h) continue;
      k.vertices.push_back(StretchedEntity{*h, read_ints(c, 74, 94, SIZE_MAX)});
    }
    c.skip_to(75);
    k.multiplier = c.next_real(140);
    k.angleOffset = c.next_real(141);
    action.kind = {std::move(k)};
  } else if (type == "BLOCKLOOKUPACTION") {
    action.kind = {lookup_table(section_named(sections, "AcDbBlockLookupAction"))};
  } else if (type == "BLOCKSCALEACTION") {
    action.kind = {ActionKind::Scale{}};
  } else if (type == "BLOCKROTATEACTION") {
    action.kind = {ActionKind::Rotate{}};
  } else if (type == "BLOCKFLIPACTION") {
    action.kind = {ActionKind::Flip{}};
  } else if (type == "BLOCKARRAYACTION") {
    action.kind = {ActionKind::Array{}};
  } else if (type == "BLOCKPOLARSTRETCHACTION") {
    action.kind = {ActionKind::PolarStretch{}};
  } else {
    action.kind = {ActionKind::Other{type}};
  }
  return action;
}

// The extension dictionary of the block record of that (upper-case) name;
// the lowest handle wins when a damaged file holds two such records. A table
// record's extension dictionary is kept like an entity's, under the
// record's handle.
std::optional<Handle> block_record_dictionary(const FileObjects& objects,
                                              std::string_view upper_name) {
  std::optional<Handle> record;
  for (const auto& [handle, ref] : objects.table_records) {
    if (!ascii_iequals(ref.table, "BLOCK_RECORD") || !ascii_iequals(ref.name, upper_name)) continue;
    if (!record || handle < *record) record = handle;
  }
  if (!record) return std::nullopt;
  return objects.extension_dictionary_of(*record);
}

}  // namespace

std::optional<DynBlockDefinition> DynBlock::read_definition(const Document& drawing,
                                                            std::string_view block_name) {
  const FileObjects& objects = *drawing.objects;
  const std::string name = ascii_upper(color::trim_white_space(block_name));
  const auto dictionary = block_record_dictionary(objects, name);
  if (!dictionary) return std::nullopt;

  const ObjectIndex index = ObjectIndex::build(objects);
  const KeptObject* dict = index.find(*dictionary);
  if (dict == nullptr) return std::nullopt;
  std::optional<Handle> graph_handle;
  const auto& groups = dict->groups;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (groups[i].code != 3 || !ascii_iequals(groups[i].value, "ACAD_ENHANCEDBLOCK")) continue;
    if (i + 1 >= groups.size() || (groups[i + 1].code != 360 && groups[i + 1].code != 350))
      return std::nullopt;
    graph_handle = Handle::parse_hex(groups[i + 1].value);
    if (!graph_handle) return std::nullopt;
    break;
  }
  if (!graph_handle) return std::nullopt;
  const KeptObject* graph = index.find(*graph_handle);
  if (graph == nullptr || !ascii_iequals(graph->type, "ACAD_EVALUATION_GRAPH")) return std::nullopt;

  DynBlockDefinition def;
  const auto graph_sections = split_sections(graph->groups);
  std::size_t seen = 0;
  for (const RawTag& g : section_named(graph_sections, "AcDbEvalGraph")) {
    if (g.code != 360) continue;
    const auto h = Handle::parse_hex(g.value);
    if (!h) continue;
    if (++seen > kMaxGraphNodes) break;
    const KeptObject* node = index.find(*h);
    if (node == nullptr) continue;

    const auto sections = split_sections(node->groups);
    GroupCursor expr(section_named(sections, "AcDbEvalExpr"));
    const int32_t id = expr.next_int(90);
    std::string element = first_text(section_named(sections, "AcDbBlockElement"), 300);
    const std::string type = ascii_upper(node->type);

    if (type.ends_with("PARAMETER")) {
      BlockParameter p;
      p.node = id;
      p.handle = node->handle;
      p.element = std::move(element);
      GroupCursor flags(section_named(sections, "AcDbBlockParameter"));
      p.showProperties = flags.next_int(280) != 0;
      p.grips = parameter_grips(sections);
      p.kind = parameter_kind(type, sections);
      def.parameters.push_back(std::move(p));
    } else if (type.ends_with("ACTION")) {
      BlockAction a = read_action(type, sections);
      a.node = id;
      a.handle = node->handle;
      a.name = std::move(element);
      def.actions.push_back(std::move(a));
    } else {
      if (type.ends_with("GRIP")) def.grips.push_back(BlockGrip{id, node->handle});
      def.other.push_back(node->type);
    }
  }
  return def;
}

}  // namespace tessary::doc
