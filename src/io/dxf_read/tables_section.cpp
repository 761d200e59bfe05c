#include "io/dxf_read/tables_section.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "color/white_space.hpp"
#include "doc/document.hpp"
#include "doc/unicode_text.hpp"
#include "io/dxf_read/handle_text.hpp"
#include "io/dxf_read/reading.hpp"
#include "io/payload/app_xdata.hpp"
#include "io/payload/dim_vars.hpp"

namespace tessary::io {
namespace {

constexpr size_t kMaxNamedRecords = 1'000'000;
constexpr size_t kMaxViewportConfigs = 1'000'000;
constexpr size_t kMaxTilesPerConfig = 64;

// The first record of `list` whose name equals `name` in any ASCII case.
template <class T>
T* find_named(std::vector<T>& list, std::string_view name) {
  for (T& item : list)
    if (doc::ascii_iequals(item.name, name)) return &item;
  return nullptr;
}

// Replaces the record of the same name in place, else appends.
template <class T>
void replace_or_append(std::vector<T>& list, T record) {
  if (T* same = find_named(list, record.name))
    *same = std::move(record);
  else
    list.push_back(std::move(record));
}

// Whether the "AcadAnnotative" data says annotative: after the tag
// "AnnotativeData", a 1070 (the version) followed by a 1070 that is not 0.
bool annotative_xdata(Groups groups) {
  const Groups run = xdata_for_app(groups, "AcadAnnotative");
  size_t i = 0;
  while (i < run.size() && !(run[i].code == 1000 && run[i].value.to_text() == "AnnotativeData"))
    ++i;
  for (++i; i + 1 < run.size(); ++i) {
    if (run[i].code == 1070) return run[i + 1].code == 1070 && run[i + 1].value.as_int() != 0;
  }
  return false;
}

color::Color true_color(int64_t v) {
  return color::Color::rgb(static_cast<uint8_t>((v >> 16) & 0xFF),
                           static_cast<uint8_t>((v >> 8) & 0xFF), static_cast<uint8_t>(v & 0xFF));
}

void read_layer(Groups g, doc::Document& drawing, const DxfImportContext& context) {
  const std::string name = group_text(g, 2);
  if (name.empty()) return;
  doc::Layer layer = doc::Layer::make(name);
  const int64_t c = group_int(g, 62, 7);
  layer.on = c >= 0;
  const int64_t index = std::min<int64_t>(c < 0 ? -c : c, 255);
  layer.color = color::Color::index(static_cast<uint8_t>(index == 0 ? 1 : index));
  const int64_t flags = group_int(g, 70);
  layer.frozen = flags & 1;
  layer.vpFreezeNew = flags & 2;
  layer.locked = flags & 4;
  layer.linetype = group_text(g, 6, "Continuous");
  if (const auto* lw = first_group(g, 370)) {
    const auto v = static_cast<int16_t>(lw->value.as_int() & 0xFFFF);
    layer.lineweight = v == -3             ? doc::Lineweight::default_width()
                       : v == -2           ? doc::Lineweight::by_block()
                       : v >= 0 && v < 212 ? doc::Lineweight::mm100(static_cast<uint16_t>(v))
                                           : doc::Lineweight::by_layer();
  }
  if (const auto* plot = first_group(g, 290)) layer.plot = plot->value.as_int() != 0;
  if (const auto* rgb = first_group(g, 420)) layer.color = true_color(rgb->value.as_int());
  if (const auto* ps = first_group(g, 390); ps && !context.plot_style_names.empty()) {
    if (const std::string* style =
            DxfImportContext::find(context.plot_style_names, key_text(ps->value.to_text())))
      layer.plotStyle = *style;
  }
  for (const auto& t : xdata_for_app(g, "AcCmTransparency")) {
    if (t.code != 1071) continue;
    const int64_t v = t.value.as_int();
    if (((v >> 24) & 0xFF) == 2) {
      const int percent = 100 - static_cast<int>(((v & 0xFF) * 100 + 127) / 255);
      layer.transparency = static_cast<uint8_t>(std::min(percent, 90));
    }
    break;
  }
  const Groups standard = xdata_for_app(g, "AcAecLayerStandard");
  for (size_t i = 0; i < standard.size(); ++i) {
    if (standard[i].code != 1000) continue;
    for (size_t k = i + 1; k < standard.size(); ++k) {
      if (standard[k].code == 1000) {
        layer.description = standard[k].value.to_text();
        break;
      }
    }
    break;
  }
  replace_or_append(drawing.layers, std::move(layer));
}

void read_linetype(Groups g, doc::Document& drawing, const DxfImportContext::Map& style_index) {
  const std::string name = group_text(g, 2);
  if (name.empty()) return;
  if (find_named(drawing.linetypes, name)) return;  // the drawing's own wins
  doc::Linetype lt;
  lt.name = name;
  lt.description = group_text(g, 3);
  for (const auto& group : g) {
    if (group.code >= 1000) break;
    if (group.code == 49) {
      lt.elements.push_back(doc::LinetypeElement::dash(group.value.as_real()));
      continue;
    }
    if (lt.elements.empty()) continue;
    doc::LinetypeElement& e = lt.elements.back();
    const bool embedded = e.text.has_value() || e.shape.has_value();
    switch (group.code) {
      case 74: {
        const int64_t f = group.value.as_int();
        e.absolute_rotation = f & 1;
        if (f & 2) {
          e.text = std::string();
          e.shape.reset();
        } else if (f & 4) {
          e.shape = uint16_t{0};
        }
        break;
      }
      case 75:
        if (e.shape) {
          const int64_t n = group.value.as_int();
          e.shape = static_cast<uint16_t>(n >= 0 && n <= 65535 ? n : 0);
        }
        break;
      case 9:
        if (e.text) e.text = group.value.to_text();
        break;
      case 46:
        if (embedded) e.scale = group.value.as_real();
        break;
      case 50:
        if (embedded) e.rotation = group.value.as_real();
        break;
      case 44:
        if (embedded) e.x_offset = group.value.as_real();
        break;
      case 45:
        if (embedded) e.y_offset = group.value.as_real();
        break;
      case 340:
        if (embedded) {
          const std::string* style =
              DxfImportContext::find(style_index, key_text(group.value.to_text()));
          if (style && !is_blank(*style))
            e.style = *style;
          else
            e.style.reset();
        }
        break;
      default:
        break;
    }
  }
  drawing.linetypes.push_back(std::move(lt));
}

void read_text_style(Groups g, doc::Document& drawing) {
  const std::string name = group_text(g, 2);
  if (name.empty()) return;
  doc::TextStyle s;
  s.name = name;
  s.font = group_text(g, 3);
  if (is_blank(s.font)) {
    for (const auto& x : xdata_for_app(g, "ACAD")) {
      if (x.code == 1000) {
        s.font = std::string(color::trim_white_space(x.value.to_text()));
        break;
      }
    }
  }
  const std::string lower = doc::ascii_lower(color::trim_white_space(s.font));
  if (lower == "txt" || lower == "txt.shx") {
    const Groups run = xdata_for_app(g, APP_NAME);
    for (size_t i = 0; run.size() >= 2 && i + 1 < run.size(); ++i) {
      if (run[i].code == 1000 && run[i].value.to_text() == "FONT" && run[i + 1].code == 1000 &&
          !is_blank(run[i + 1].value.to_text())) {
        s.font = run[i + 1].value.to_text();
        break;
      }
    }
  }
  s.bigFont = group_text(g, 4);
  s.height = group_real(g, 40);
  s.widthFactor = group_real(g, 41, 1.0);
  s.oblique = group_real(g, 50) * DEG_TO_RAD;
  s.vertical = (group_int(g, 70) & 4) != 0;
  const int64_t gen = group_int(g, 71);
  s.backwards = gen & 2;
  s.upsideDown = gen & 4;
  s.annotative = annotative_xdata(g);
  replace_or_append(drawing.text_styles, std::move(s));
}

void read_view(Groups g, doc::Document& drawing) {
  doc::NamedView v;
  v.name = group_text(g, 2);
  v.height = group_real(g, 40);
  v.width = group_real(g, 41);
  v.center = {group_real(g, 10), group_real(g, 20)};
  if (v.name.empty() || !(v.height > 0.0) || !(v.width > 0.0)) return;
  if (drawing.views.size() >= kMaxNamedRecords) return;
  const Groups run = xdata_for_app(g, APP_NAME);
  if (group_int(g, 70) & 1) v.layout = xdata_text_after(run, "LAYOUT").value_or("");
  v.layerState = xdata_text_after(run, "LAYERSTATE");
  if (const auto* twist = first_group(g, 50)) {
    double deg = std::fmod(twist->value.as_real(), 360.0);
    if (deg < 0.0) deg += 360.0;
    v.twist = deg * DEG_TO_RAD;
  }
  replace_or_append(drawing.views, std::move(v));
}

void read_ucs(Groups g, doc::Document& drawing) {
  doc::Ucs u;
  u.name = group_text(g, 2);
  if (u.name.empty() || drawing.ucs_list.size() >= kMaxNamedRecords) return;
  u.origin = group_point3(g, 10);
  u.xAxis = group_point3(g, 11);
  u.yAxis = group_point3(g, 12);
  replace_or_append(drawing.ucs_list, std::move(u));
}

void read_active_vport(Groups g, doc::Document& drawing) {
  const auto* sx = first_group(g, 14);
  const auto* sy = first_group(g, 24);
  if (sx && sy && sx->value.as_real() > 0.0 && sy->value.as_real() > 0.0)
    drawing.header.set("SNAPUNIT",
                       doc::HeaderValue::point(sx->value.as_real(), sy->value.as_real(), 0));
  const auto* gx = first_group(g, 15);
  const auto* gy = first_group(g, 25);
  if (gx && gy && gx->value.as_real() >= 0.0 && gy->value.as_real() >= 0.0)
    drawing.header.set("GRIDUNIT",
                       doc::HeaderValue::point(gx->value.as_real(), gy->value.as_real(), 0));
  const auto* bx = first_group(g, 13);
  const auto* by = first_group(g, 23);
  if (bx && by)
    drawing.header.set("SNAPBASE",
                       doc::HeaderValue::point(bx->value.as_real(), by->value.as_real(), 0));
  if (const auto* angle = first_group(g, 50))
    drawing.header.set("SNAPANG", doc::HeaderValue::real(angle->value.as_real()));
}

void read_dim_style(Groups g, doc::Document& drawing, const DxfImportContext& context) {
  const std::string name = group_text(g, 2);
  if (name.empty()) return;
  const DimVarNameMaps maps = DimVarNameMaps::of(context);
  // Variable to value, a later one replacing an earlier one.
  std::map<std::string, doc::JsonValue> values;
  for (const auto& group : g) {
    if (group.code >= 1000) break;
    const DimOverrideCode* row = dim_override_field_for_code(group.code);
    if (!row) continue;
    if (auto v = read_dim_override_value(row->kind, group, maps))
      values.insert_or_assign(std::string(row->field), std::move(*v));
  }
  const Groups dimvars = xdata_tagged_values(xdata_for_app(g, APP_NAME), "DIMVARS");
  for (auto& [field, value] : read_dimstyle_overrides(dimvars, maps))
    values.insert_or_assign(field, value);

  nlohmann::json object = doc::DimStyle::standard().to_json_value();
  for (const auto& [field, value] : values) {
    // A value the style refuses leaves its field at the standard value.
    nlohmann::json trial = object;
    trial[field] = nlohmann::json(value.get());
    if (doc::DimStyle::from_json_value(trial)) object = std::move(trial);
  }
  object["name"] = name;
  auto style = doc::DimStyle::from_json_value(object).value_or(doc::DimStyle::standard());
  style.name = name;
  style.annotative = annotative_xdata(g);
  replace_or_append(drawing.dim_styles, std::move(style));
}

}  // namespace

void store_vport_record(doc::Document& drawing, Groups g) {
  const std::string name = group_text(g, 2);
  if (name.empty()) return;
  const auto* llx = first_group(g, 10);
  const auto* lly = first_group(g, 20);
  const auto* urx = first_group(g, 11);
  const auto* ury = first_group(g, 21);
  const auto* height = first_group(g, 40);
  if (!llx || !lly || !urx || !ury || !height) return;
  const double x0 = llx->value.as_real(), y0 = lly->value.as_real();
  const double x1 = urx->value.as_real(), y1 = ury->value.as_real();
  const auto in_unit = [](double v) { return v >= -1e-9 && v <= 1.000000001; };
  if (!in_unit(x0) || !in_unit(y0) || !in_unit(x1) || !in_unit(y1)) return;
  if (!(x1 - x0 > 1e-6) || !(y1 - y0 > 1e-6)) return;
  const double h = height->value.as_real();
  if (!(h > 0.0) || !std::isfinite(h)) return;
  doc::ViewportTile tile;
  tile.lowerLeft = {std::clamp(x0, 0.0, 1.0), std::clamp(y0, 0.0, 1.0)};
  tile.upperRight = {std::clamp(x1, 0.0, 1.0), std::clamp(y1, 0.0, 1.0)};
  tile.center = {group_real(g, 12), group_real(g, 22)};
  tile.height = h;
  tile.aspect = group_real(g, 41);
  doc::ViewportConfig* config = find_named(drawing.viewport_configs, name);
  if (!config) {
    if (drawing.viewport_configs.size() >= kMaxViewportConfigs) return;
    drawing.viewport_configs.push_back(doc::ViewportConfig{name, {}});
    config = &drawing.viewport_configs.back();
  }
  if (config->tiles.size() < kMaxTilesPerConfig) config->tiles.push_back(tile);
}

void read_tables_section(Groups groups, doc::Document& drawing, DxfImportContext& context) {
  const std::vector<DxfRecord> records = split_records(groups);

  // Text styles by handle, for the text and shape elements of linetypes:
  // the style name, or the font file of a nameless shape-file style.
  DxfImportContext::Map style_index;
  for (const auto& r : records) {
    if (r.kind != "STYLE") continue;
    const auto* h = first_group(r.groups, 5);
    if (!h) continue;
    const std::string name = group_text(r.groups, 2);
    const auto* font = first_group(r.groups, 3);
    if (!is_blank(name))
      style_index[key_text(h->value.to_text())] = name;
    else if (font)
      style_index[key_text(h->value.to_text())] = font->value.to_text();
  }

  // Handles of named records, and what block records say of their blocks.
  for (const auto& r : records) {
    const auto* h = first_group(r.groups, 5);
    const auto* n = first_group(r.groups, 2);
    if (!h || !n) continue;
    const std::string key = key_text(h->value.to_text());
    std::string name = n->value.to_text();
    if (r.kind == "BLOCK_RECORD") {
      BlockRecordProps props;
      if (const auto* units = first_group(r.groups, 70)) {
        const int64_t u = units->value.as_int();
        props.insert_units = static_cast<uint8_t>(u >= 0 && u <= 255 ? u : 0);
      }
      if (const auto* explode = first_group(r.groups, 280))
        props.explodable = explode->value.as_int() != 0;
      context.block_record_props[ascii_upper(name)] = props;
      context.block_record_names[key] = std::move(name);
    } else if (r.kind == "LAYER") {
      context.layer_names[key] = std::move(name);
    } else if (r.kind == "LTYPE") {
      context.linetype_names[key] = std::move(name);
    } else if (r.kind == "STYLE") {
      context.text_style_names[key] = std::move(name);
    }
  }

  bool active_seen = false;
  for (const auto& r : records) {
    if (r.kind == "LAYER") {
      read_layer(r.groups, drawing, context);
    } else if (r.kind == "LTYPE") {
      read_linetype(r.groups, drawing, style_index);
    } else if (r.kind == "STYLE") {
      read_text_style(r.groups, drawing);
    } else if (r.kind == "VIEW") {
      read_view(r.groups, drawing);
    } else if (r.kind == "UCS") {
      read_ucs(r.groups, drawing);
    } else if (r.kind == "VPORT") {
      store_vport_record(drawing, r.groups);
      const auto* n = first_group(r.groups, 2);
      if (!active_seen && n &&
          doc::ascii_iequals(color::trim_white_space(n->value.to_text()), "*Active")) {
        active_seen = true;
        read_active_vport(r.groups, drawing);
      }
    } else if (r.kind == "DIMSTYLE") {
      read_dim_style(r.groups, drawing, context);
    }
  }

  std::erase_if(drawing.viewport_configs, [](const doc::ViewportConfig& c) {
    return doc::ascii_iequals(c.name, "*Active") ? c.tiles.size() < 2 : c.tiles.empty();
  });
}

}  // namespace tessary::io
