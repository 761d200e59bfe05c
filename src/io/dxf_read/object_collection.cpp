#include "io/dxf_read/object_collection.hpp"

#include <cmath>

#include "color/white_space.hpp"
#include "doc/handle.hpp"
#include "doc/unicode_text.hpp"
#include "io/dxf_read/handle_text.hpp"
#include "io/payload/app_xdata.hpp"

namespace tessary::io {

std::vector<std::pair<std::string, std::string>> read_dictionary_entries(Groups groups) {
  std::vector<std::pair<std::string, std::string>> out;
  std::optional<std::string> open;
  for (const auto& g : groups) {
    if (g.code == 3) {
      open = g.value.to_text();
    } else if ((g.code == 350 || g.code == 360) && open) {
      out.emplace_back(std::move(*open), key_text(g.value.to_text()));
      open.reset();
    }
  }
  return out;
}

std::optional<doc::AnnoScale> read_scale_object(Groups groups) {
  const auto* name = first_group(groups, 300);
  const auto* paper = first_group(groups, 140);
  const auto* units = first_group(groups, 141);
  if (!name || !paper || !units) return std::nullopt;
  doc::AnnoScale s;
  s.name = std::string(color::trim_white_space(name->value.to_text()));
  s.paperUnits = paper->value.as_real();
  s.drawingUnits = units->value.as_real();
  const double ratio = s.drawingUnits / s.paperUnits;
  if (!(s.paperUnits > 0.0) || !(s.drawingUnits > 0.0) || !std::isfinite(ratio) || !(ratio > 0.0))
    return std::nullopt;
  if (s.name.empty() || s.name.size() > 255) return std::nullopt;
  return s;
}

namespace {

std::string record_handle(Groups g) {
  const auto* h = first_group(g, 5);
  return h ? ascii_upper(h->value.to_text()) : std::string();
}

void collect_layout(Groups g, ObjectCollection& c) {
  // The saved paper view from the system's extended data.
  size_t from = 0;
  for (size_t i = 0; i < g.size(); ++i) {
    if (g[i].code == 100 && g[i].value.text_view() == "AcDbLayout") {
      from = i;
      break;
    }
  }
  const auto* name = first_group(g.subspan(from), 1);
  const Groups view = xdata_tagged_values(xdata_for_app(g, APP_NAME), "PSVIEW");
  const auto* x = first_group(view, 1010);
  const auto* y = first_group(view, 1020);
  const auto* h = first_group(view, 1040);
  if (name && x && y && h && c.layout_views.size() < MAX_COLLECTED)
    c.layout_views.push_back(
        {name->value.to_text(), x->value.as_real(), y->value.as_real(), h->value.as_real()});
  c.layout_items.push_back(read_layout_item(g));
}

void collect_sort_table(Groups g, ObjectCollection& c) {
  size_t marker = g.size();
  for (size_t i = 0; i < g.size(); ++i) {
    if (g[i].code == 100 && g[i].value.text_view() == "AcDbSortentsTable") {
      marker = i;
      break;
    }
  }
  if (marker == g.size()) return;
  const Groups body = g.subspan(marker + 1);
  const auto* owner = first_group(body, 330);
  if (!owner || c.sort_tables.size() >= MAX_COLLECTED) return;
  SortTable table;
  table.owner = key_text(owner->value.to_text());
  // Pairs of 331 (the entity) and 5 (its sort handle).
  std::optional<uint64_t> entity;
  for (const auto& group : body) {
    if (group.code == 331) {
      const auto h = doc::Handle::parse_hex(group.value.to_text());
      entity = h ? std::optional(h->value) : std::nullopt;
    } else if (group.code == 5) {
      const auto h = doc::Handle::parse_hex(group.value.to_text());
      if (h && entity && table.sort_handles.size() < MAX_COLLECTED)
        table.sort_handles.insert_or_assign(*entity, h->value);
      entity.reset();
    }
  }
  if (!table.sort_handles.empty()) c.sort_tables.push_back(std::move(table));
}

}  // namespace

void collect_objects(Groups section, ObjectCollection& c) {
  for (const DxfRecord& r : split_records(section)) {
    const std::string_view kind = r.kind;
    if (kind == "SCALE") {
      const auto scale = read_scale_object(r.groups);
      if (!scale || c.scales.size() >= MAX_SCALES) continue;
      bool known = false;
      for (const auto& s : c.scales) known = known || doc::ascii_iequals(s.name, scale->name);
      if (!known) c.scales.push_back(*scale);
    } else if (kind == "GROUP") {
      if (c.group_records.size() < MAX_COLLECTED)
        c.group_records.emplace_back(record_handle(r.groups), r.groups);
    } else if (kind == "TABLESTYLE") {
      if (c.table_style_records.size() < MAX_COLLECTED)
        c.table_style_records.emplace_back(record_handle(r.groups), r.groups);
    } else if (kind == "MLEADERSTYLE") {
      if (c.mleader_style_records.size() < MAX_COLLECTED)
        c.mleader_style_records.emplace_back(record_handle(r.groups), r.groups);
    } else if (kind == "DIMASSOC") {
      if (c.dimassoc_records.size() < MAX_COLLECTED) c.dimassoc_records.push_back(r.groups);
    } else if (kind == "XRECORD") {
      std::string h = record_handle(r.groups);
      const auto it = c.xrecords.find(h);
      if (it != c.xrecords.end())
        it->second = r.groups;
      else if (c.xrecords.size() < MAX_COLLECTED)
        c.xrecords.emplace(std::move(h), r.groups);
    } else if (kind == "DICTIONARY") {
      for (auto& [name, handle] : read_dictionary_entries(r.groups)) {
        const auto it = c.entry_names.find(handle);
        if (it != c.entry_names.end())
          it->second = std::move(name);
        else if (c.entry_names.size() < MAX_COLLECTED)
          c.entry_names.emplace(std::move(handle), std::move(name));
      }
    } else if (kind == "LAYOUT") {
      collect_layout(r.groups, c);
    } else if (kind == "SORTENTSTABLE") {
      collect_sort_table(r.groups, c);
    }
  }
}

std::optional<std::string> named_record_text(const ObjectCollection& c, std::string_view name) {
  // The system's writer enters each name once; with several, the first
  // found serves.
  const std::string* handle = nullptr;
  for (const auto& [h, entry] : c.entry_names) {
    if (entry == name) {
      handle = &h;
      break;
    }
  }
  if (!handle) return std::nullopt;
  const auto record = c.xrecords.find(*handle);
  if (record == c.xrecords.end()) return std::nullopt;
  std::string text;
  for (const auto& g : record->second) {
    if (g.code != 1 && g.code != 3) continue;
    if (text.size() > MAX_NAMED_RECORD_TEXT) break;
    if (g.value.is_text())
      text += g.value.text_view();
    else
      text += g.value.to_text();
  }
  return text;
}

}  // namespace tessary::io
