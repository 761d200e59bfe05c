#include "doc/document.hpp"
#include "doc/dynblock/dyn_block.hpp"
#include "doc/dynblock/group_cursor.hpp"
#include "doc/dynblock/object_index.hpp"
#include "doc/unicode_text.hpp"

#include "color/white_space.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <unordered_set>

namespace tessary::doc {

namespace {

constexpr std::size_t kMaxStoredValues = 10000;

double distance3(const geom::Point3& a, const geom::Point3& b) {
  return geom::Point3{b.x - a.x, b.y - a.y, b.z - a.z}.length();
}

const Insert* insert_of(const Document& drawing, Handle handle) {
  const SharedEntity* slot = drawing.find_entity(handle);
  if (slot == nullptr || !*slot) return nullptr;
  return get_if<Insert>(&(*slot)->kind);
}

const StoredParamValue* stored_of(const std::map<int32_t, StoredParamValue>& stored, int32_t node) {
  const auto it = stored.find(node);
  return it == stored.end() ? nullptr : &it->second;
}

// The index of the first group of `code` at or after `from`.
std::optional<std::size_t> group_index(const std::vector<RawTag>& groups, int32_t code,
                                       std::size_t from) {
  for (std::size_t i = from; i < groups.size(); ++i) {
    if (groups[i].code == code) return i;
  }
  return std::nullopt;
}

std::string fixed(double value, int decimals) { return fmt::format("{:.{}f}", value, decimals); }

// The shortest decimal text that reads back to the same number, never with
// an exponent.
std::string shortest_plain(double value) {
  std::array<char, 400> buf{};
  const auto result =
      std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed);
  if (result.ec != std::errc()) return fmt::format("{}", value);
  return std::string(buf.data(), result.ptr);
}

// Lookup cells match numerically within a relative 1e-6, else as texts of
// the same length equal in any ASCII case.
bool lookup_texts_equal(std::string_view a, std::string_view b) {
  const auto x = parse_decimal_real(a);
  const auto y = parse_decimal_real(b);
  if (x && y && std::fabs(*x - *y) <= 1e-6 * std::max({1.0, std::fabs(*x), std::fabs(*y)}))
    return true;
  return ascii_iequals(color::trim_white_space(a), color::trim_white_space(b));
}

bool is_known_connection(std::string_view property) {
  const std::string p = ascii_lower(property);
  return p == "distance" || p == "visibilitystate" || p == "updateddistance" || p == "lookupstring";
}

struct LookupTable {
  const ActionKind::Lookup* table;
  std::size_t column;  // the lookup column of the parameter
};

DynProperty lookup_property(const BlockParameter& param, const std::string& label,
                            const DynBlockDefinition& def,
                            const std::map<int32_t, StoredParamValue>& stored) {
  std::vector<LookupTable> tables;
  for (const BlockAction& action : def.actions) {
    const auto* table = std::get_if<ActionKind::Lookup>(&action.kind.value);
    if (table == nullptr) continue;
    for (std::size_t c = 0; c < table->columns.size(); ++c) {
      if (table->columns[c].lookup && table->columns[c].node == param.node) {
        tables.push_back({table, c});
        break;
      }
    }
  }

  DynProperty prop;
  prop.name = label;
  std::unordered_set<std::string> seen;
  for (const LookupTable& t : tables) {
    for (const auto& row : t.table->rows) {
      if (t.column < row.size() && seen.insert(row[t.column]).second)
        prop.choices.push_back(row[t.column]);
    }
  }

  std::optional<std::string> agreed;
  bool all_match = !tables.empty();
  for (const LookupTable& t : tables) {
    std::optional<std::string> found;
    // The current value of each input column, read once per table.
    std::vector<std::optional<std::string>> current(t.table->columns.size());
    for (std::size_t c = 0; c < current.size(); ++c) {
      if (c == t.column) continue;
      const LookupColumn& col = t.table->columns[c];
      current[c] = DynBlock::property_value(def.parameters, stored, col.node, col.property);
    }
    for (const auto& row : t.table->rows) {
      bool matches = true;
      for (std::size_t c = 0; c < current.size() && matches; ++c) {
        if (c == t.column) continue;
        matches = current[c] && c < row.size() && lookup_texts_equal(*current[c], row[c]);
      }
      if (matches) {
        if (t.column < row.size()) found = row[t.column];
        break;
      }
    }
    if (!found || (agreed && *agreed != *found)) {
      all_match = false;
      break;
    }
    agreed = found;
  }
  prop.value = (all_match && agreed) ? *agreed : "Custom";

  bool any_rows = false;
  bool all_known = true;
  for (const LookupTable& t : tables) {
    if (t.table->rows.empty()) continue;
    any_rows = true;
    for (const LookupColumn& col : t.table->columns)
      all_known = all_known && is_known_connection(col.property);
  }
  prop.editable = any_rows && all_known;
  return prop;
}

}  // namespace

std::optional<geom::Point3> read_group_point(const std::vector<RawTag>& groups, bool second) {
  const auto nth = [&](int32_t code) -> const RawTag* {
    bool skipped = !second;
    for (const RawTag& g : groups) {
      if (g.code != code) continue;
      if (skipped) return &g;
      skipped = true;
    }
    return nullptr;
  };
  const RawTag* gx = nth(10);
  const RawTag* gy = nth(20);
  const auto x = gx ? group_real(gx->value) : std::nullopt;
  const auto y = gy ? group_real(gy->value) : std::nullopt;
  if (!x || !y) return std::nullopt;
  const RawTag* gz = nth(30);
  const double z = gz ? group_real(gz->value).value_or(0.0) : 0.0;
  return geom::Point3{*x, *y, z};
}

std::optional<StoredParamValue> StoredParamValue::from_object(const KeptObject& object) {
  if (const auto text = group_index(object.groups, 1, 0))
    return StoredParamValue{Text{object.groups[*text].value}};
  const auto first = read_group_point(object.groups, false);
  if (!first) return std::nullopt;
  if (const auto second = read_group_point(object.groups, true))
    return StoredParamValue{Points{*first, *second}};
  return StoredParamValue{Point{*first}};
}

std::optional<DynRepresentation> DynBlock::read_representation(const Document& drawing,
                                                               Handle reference) {
  const Insert* insert = insert_of(drawing, reference);
  if (insert == nullptr) return std::nullopt;
  const FileObjects& objects = *drawing.objects;
  const ObjectIndex index = ObjectIndex::build(objects);

  const auto extension = objects.extension_dictionary_of(reference);
  const auto rep_dict =
      extension ? ObjectIndex::dictionary_entry(index, *extension, "AcDbBlockRepresentation")
                : std::nullopt;
  if (!rep_dict) {
    // Not a copy: the reference may stand for a dynamic block itself.
    if (!read_definition(drawing, insert->block)) return std::nullopt;
    const Block* block = drawing.block_by_name(insert->block);
    return DynRepresentation{block ? block->name : insert->block, {}};
  }

  const auto rep_data_handle = ObjectIndex::dictionary_entry(index, *rep_dict, "AcDbRepData");
  const KeptObject* rep_data = rep_data_handle ? index.find(*rep_data_handle) : nullptr;
  if (rep_data == nullptr || rep_data->groups.empty()) return std::nullopt;
  const auto pointer = group_index(rep_data->groups, 340, 0);
  if (!pointer) return std::nullopt;
  const auto record_handle = Handle::parse_hex(rep_data->groups[*pointer].value);
  const TableRecordRef* record = record_handle ? objects.table_record(*record_handle) : nullptr;
  if (record == nullptr || !ascii_iequals(record->table, "BLOCK_RECORD")) return std::nullopt;
  const Block* block = drawing.block_by_name(record->name);
  if (block == nullptr || !read_definition(drawing, block->name)) return std::nullopt;

  DynRepresentation rep{block->name, {}};
  const auto cache = ObjectIndex::dictionary_entry(index, *rep_dict, "AppDataCache");
  const auto data =
      cache ? ObjectIndex::dictionary_entry(index, *cache, "ACAD_ENHANCEDBLOCKDATA") : std::nullopt;
  if (!data) return rep;
  auto entries = ObjectIndex::dictionary_entries(index, *data);
  if (entries.size() > kMaxStoredValues) entries.resize(kMaxStoredValues);
  for (const auto& [name, handle] : entries) {
    const auto id = group_int(name);
    if (!id) continue;
    const KeptObject* object = index.find(handle);
    if (object == nullptr) continue;
    if (auto value = StoredParamValue::from_object(*object))
      rep.values.insert_or_assign(*id, std::move(*value));
  }
  return rep;
}

std::optional<std::string> DynBlock::property_value(
    const std::vector<BlockParameter>& parameters,
    const std::map<int32_t, StoredParamValue>& stored, int32_t node, std::string_view property) {
  const auto param = std::find_if(parameters.begin(), parameters.end(),
                                  [&](const BlockParameter& p) { return p.node == node; });
  if (param == parameters.end()) return std::nullopt;
  const std::string name = ascii_lower(property);
  const StoredParamValue* value = stored_of(stored, node);
  const auto* text = value ? std::get_if<StoredParamValue::Text>(&value->value) : nullptr;

  if (const auto* linear = std::get_if<ParamKind::Linear>(&param->kind.value)) {
    if (name != "distance" && name != "updateddistance") return std::nullopt;
    const auto* points = value ? std::get_if<StoredParamValue::Points>(&value->value) : nullptr;
    return shortest_plain(points ? distance3(points->base, points->end)
                                 : distance3(linear->base, linear->end));
  }
  if (const auto* vis = std::get_if<ParamKind::Visibility>(&param->kind.value)) {
    if (name != "visibilitystate") return std::nullopt;
    if (text) return text->value;
    if (vis->states.empty()) return std::nullopt;
    return vis->states.front().name;
  }
  if (std::holds_alternative<ParamKind::Lookup>(param->kind.value) && name == "lookupstring" &&
      text) {
    return text->value;
  }
  return std::nullopt;
}

std::optional<std::pair<std::string, std::vector<DynProperty>>> DynBlock::reference_properties(
    const Document& drawing, Handle reference) {
  auto rep = read_representation(drawing, reference);
  if (!rep) return std::nullopt;
  const Insert* insert = insert_of(drawing, reference);
  if (insert == nullptr) return std::nullopt;
  const auto def = read_definition(drawing, rep->definition);
  if (!def) return std::nullopt;

  const Block* block = drawing.block_by_name(rep->definition);
  const geom::Vec2 base = block ? geom::Vec2{block->base.x, block->base.y} : geom::Vec2{};
  const double sx = std::fabs(insert->scale.x);
  const double sy = std::fabs(insert->scale.y);
  int precision = 4;
  if (const HeaderValue* luprec = drawing.header.get("LUPREC")) {
    if (const auto p = luprec->as_int())
      precision = static_cast<int>(std::clamp<int64_t>(*p, 0, 8));
  }

  std::vector<DynProperty> props;
  for (const BlockParameter& param : def->parameters) {
    if (!param.showProperties) continue;
    const StoredParamValue* stored = stored_of(rep->values, param.node);
    std::visit(
        [&](const auto& k) {
          using T = std::decay_t<decltype(k)>;
          if constexpr (std::is_same_v<T, ParamKind::Xy>) {
            const auto* at =
                stored ? std::get_if<StoredParamValue::Point>(&stored->value) : nullptr;
            const geom::Point3 p = at ? at->at : k.end;
            props.push_back(
                {param.element + " X", fixed((p.x - base.x) * sx, precision), {}, true});
            props.push_back(
                {param.element + " Y", fixed((p.y - base.y) * sy, precision), {}, true});
          } else if constexpr (std::is_same_v<T, ParamKind::Linear>) {
            const auto* pts =
                stored ? std::get_if<StoredParamValue::Points>(&stored->value) : nullptr;
            const double d = pts ? distance3(pts->base, pts->end) : distance3(k.base, k.end);
            DynProperty prop{k.label, fixed(d * sx, precision), {}, true};
            if ((k.values.flags & 8) != 0) {
              for (double v : k.values.list) prop.choices.push_back(fixed(v * sx, precision));
            }
            props.push_back(std::move(prop));
          } else if constexpr (std::is_same_v<T, ParamKind::Visibility>) {
            DynProperty prop;
            prop.name = k.label;
            prop.value = DynBlock::property_value(def->parameters, rep->values, param.node,
                                                  "VisibilityState")
                             .value_or("");
            for (const VisibilityStateDef& s : k.states) prop.choices.push_back(s.name);
            prop.editable = true;
            props.push_back(std::move(prop));
          } else if constexpr (std::is_same_v<T, ParamKind::Lookup>) {
            props.push_back(lookup_property(param, k.label, *def, rep->values));
          }
        },
        param.kind.value);
  }
  return std::pair{rep->definition, std::move(props)};
}

}  // namespace tessary::doc
