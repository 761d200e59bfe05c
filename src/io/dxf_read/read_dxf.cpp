#include "io/dxf_read/read_dxf.hpp"

#include <limits>
#include <new>

#include "color/white_space.hpp"
#include "doc/new_drawing.hpp"
#include "doc/unicode_text.hpp"
#include "io/dxf_read/entity_records.hpp"
#include "io/dxf_read/handle_text.hpp"
#include "io/dxf_read/object_collection.hpp"
#include "io/dxf_read/placement.hpp"
#include "io/dxf_read/tables_section.hpp"
#include "io/payload/payload_records.hpp"

namespace tessary::io {
namespace {

constexpr size_t kMaxPlotStyleNames = 100'000;

void add_tally(std::map<std::string, uint64_t>& tally, const char* label, uint64_t n) {
  if (n == 0) return;
  uint64_t& total = tally[label];
  total = n > std::numeric_limits<uint64_t>::max() - total ? std::numeric_limits<uint64_t>::max()
                                                           : total + n;
}

void raise_counter(doc::Document& drawing, uint64_t h) {
  const uint64_t next = h == std::numeric_limits<uint64_t>::max() ? h : h + 1;
  if (next > drawing.handle_seed) drawing.handle_seed = next;
}

// The plot style name dictionary that the root dictionary of the first
// OBJECTS section names: entry handle -> plot style name.
void read_plot_style_names(const std::vector<DxfSection>& sections, DxfImportContext& context) {
  const DxfSection* objects = nullptr;
  for (const auto& s : sections) {
    if (s.name == "OBJECTS") {
      objects = &s;
      break;
    }
  }
  if (!objects) return;
  const std::vector<DxfRecord> records = split_records(objects->groups);
  const DxfRecord* root = nullptr;
  for (const auto& r : records) {
    if (r.kind == "DICTIONARY") {
      root = &r;
      break;
    }
  }
  if (!root) return;
  std::optional<std::string> handle;
  for (const auto& [name, h] : read_dictionary_entries(root->groups)) {
    if (doc::ascii_iequals(name, "ACAD_PLOTSTYLENAME")) {
      handle = h;
      break;
    }
  }
  if (!handle) return;
  for (const auto& r : records) {
    if (r.kind != "DICTIONARY" && r.kind != "ACDBDICTIONARYWDFLT") continue;
    const auto* own = first_group(r.groups, 5);
    if (!own || !doc::ascii_iequals(color::trim_white_space(own->value.to_text()), *handle))
      continue;
    size_t read = 0;
    for (auto& [name, h] : read_dictionary_entries(r.groups)) {
      if (read++ >= kMaxPlotStyleNames) break;
      const std::string_view trimmed = color::trim_white_space(name);
      if (trimmed.empty()) continue;
      auto chars = doc::decode_utf8(trimmed);
      if (chars.size() > 255) chars.resize(255);
      context.plot_style_names[h] = chars.size() == doc::count_scalar_values(trimmed)
                                        ? std::string(trimmed)
                                        : doc::encode_utf8(chars);
    }
    return;
  }
}

uint64_t stray_records(dxf::DxfGroups::const_iterator begin, dxf::DxfGroups::const_iterator end) {
  uint64_t count = 0;
  bool inside = false;
  for (auto it = begin; it != end; ++it) {
    if (it->code != 0) continue;
    const std::string_view v = it->value.text_view();
    if (v == "SECTION") {
      inside = true;
    } else if (v == "ENDSEC") {
      inside = false;
    } else if (!inside && v != "EOF") {
      ++count;
    }
  }
  return count;
}

std::expected<ImportedDrawing, std::string> import(std::string_view bytes, uint64_t group_limit) {
  auto decoded = dxf::decode_dxf_input(bytes, group_limit);
  if (!decoded) return std::unexpected(decoded.error().message());
  const dxf::DxfGroups& groups = *decoded;
  const std::vector<DxfSection> sections = split_sections(groups);
  if (sections.empty()) return std::unexpected(std::string("no sections found"));

  doc::Document drawing = doc::new_document();
  drawing.header = doc::HeaderVars::imperial_defaults();
  drawing.layouts.clear();

  DxfImportContext context;
  read_plot_style_names(sections, context);
  ObjectCollection objects;
  std::vector<ConvertedEntity> entities;
  std::vector<BlockItem> blocks;
  std::map<std::string, uint64_t> tally;

  // Handles the file gives: new ones start above all of them, also when the
  // file carries a handle seed of its own, which may be stale.
  for (const auto& section : sections) {
    for (const auto& g : section.groups) {
      if (g.code != 5 && g.code != 105) continue;
      const auto h = g.value.is_text() ? doc::Handle::parse_hex(g.value.text_view())
                                       : doc::Handle::parse_hex(g.value.to_text());
      if (h) raise_counter(drawing, h->value);
    }
  }
  add_tally(tally, "(no section)", stray_records(groups.begin(), groups.end()));

  for (const auto& section : sections) {
    if (section.name == "TABLES") {
      read_tables_section(section.groups, drawing, context);
    } else if (section.name == "BLOCKS") {
      add_tally(tally, "BLOCKS", collect_blocks(section.groups, drawing, context, blocks));
    } else if (section.name == "ENTITIES") {
      uint64_t skipped = 0;
      auto converted =
          convert_entity_records(split_records(section.groups), drawing, context, skipped);
      if (entities.empty())
        entities = std::move(converted);
      else
        for (auto& c : converted) entities.push_back(std::move(c));
      add_tally(tally, "ENTITIES", skipped);
    } else if (section.name == "OBJECTS") {
      collect_objects(section.groups, objects);
    }
  }

  std::optional<uint64_t> seed;
  if (const auto text = named_record_text(objects, "TESSARY_HANDSEED"))
    if (const auto h = doc::Handle::parse_hex(*text)) seed = h->value;

  const PaperSpaceMap paper = create_layouts(drawing, std::move(objects.layout_items), context);
  place_blocks(std::move(blocks), drawing, context, paper);
  place_entities(std::move(entities), drawing, context, paper);
  apply_draw_orders(objects.sort_tables, drawing, context, paper);

  if (const auto style = named_record_text(objects, "TESSARY_MLEADERSTYLE");
      style && !is_blank(*style))
    drawing.header.set("CMLEADERSTYLE", doc::HeaderValue::text(*style));
  if (const auto text = named_record_text(objects, "TESSARY_CONSTRAINTS")) {
    if (auto payload = parse_constraints_payload(*text)) {
      drawing.constraints = std::move(payload->constraints);
      drawing.parameters = std::move(payload->parameters);
      drawing.parametric = std::move(payload->settings);
    }
  }
  if (!objects.scales.empty()) {
    drawing.anno_scales = objects.scales;
  } else if (const auto* m = drawing.header.get("MEASUREMENT"); m && m->as_int() == 1) {
    drawing.anno_scales = doc::new_metric_document().anno_scales;
  }

  if (const auto text = named_record_text(objects, "TESSARY_ANNOTATION"))
    if (const auto payload = parse_annotation_payload(*text))
      apply_annotation_payload(drawing, *payload);
  if (const auto text = named_record_text(objects, "TESSARY_LAYERSTATES"))
    if (auto states = parse_layer_states_payload(*text)) drawing.layer_states = std::move(*states);
  if (const auto text = named_record_text(objects, "TESSARY_PLOTSTYLES"))
    if (auto tables = parse_plot_styles_payload(*text))
      drawing.plot_style_tables =
          std::make_shared<const std::vector<doc::PlotStyleTable>>(std::move(*tables));

  for (const auto& view : objects.layout_views) {
    for (auto& layout : drawing.layouts) {
      if (layout.name == view.layout) {
        layout.view = doc::LayoutView{{view.x, view.y}, view.height};
        break;
      }
    }
  }

  if (!seed) {
    if (const auto* h = drawing.header.get("HANDSEED");
        h && h->kind() == doc::HeaderValue::Kind::Text)
      if (const auto parsed = doc::Handle::parse_hex(std::get<std::string>(h->value)))
        seed = parsed->value;
  }
  if (seed) {
    if (*seed > drawing.handle_seed) drawing.handle_seed = *seed;
    if (drawing.handle_seed == 0) drawing.handle_seed = 1;
  }

  bool has_zero = false;
  for (const auto& l : drawing.layers) has_zero = has_zero || l.name == "0";
  if (!has_zero) drawing.layers.insert(drawing.layers.begin(), doc::Layer::standard());

  drawing.skipped_records = std::move(tally);
  return ImportedDrawing{std::move(drawing), std::move(context.warnings)};
}

}  // namespace

std::expected<ImportedDrawing, std::string> read_dxf(std::string_view bytes, uint64_t group_limit) {
  try {
    return import(bytes, group_limit);
  } catch (const std::bad_alloc&) {
    // Every size the reader takes from a file is bounded by the file's own
    // length; running out of memory still leaves what is already open alone.
    return std::unexpected(std::string("not enough memory to read this drawing"));
  }
}

}  // namespace tessary::io
