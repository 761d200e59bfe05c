#include <array>

#include "velkarin/document/document.hpp"
#include "velkarin/io/dxf/reader/entity_frame.hpp"
#include "velkarin/io/dxf/reader/section_reader/object_readers.hpp"
#include "velkarin/text/number_text.hpp"

namespace velkarin {

namespace {

enum class LayoutPart : uint8_t { None, PlotSettings, Layout };

// The AcDbLayout part: one row per group, each real group one coordinate.
double* layout_real(Layout& l, int32_t code) {
  switch (code) {
    case 10:
      return &l.limits_min[0];
    case 20:
      return &l.limits_min[1];
    case 11:
      return &l.limits_max[0];
    case 21:
      return &l.limits_max[1];
    case 12:
      return &l.insertion_base.x;
    case 22:
      return &l.insertion_base.y;
    case 32:
      return &l.insertion_base.z;
    case 14:
      return &l.extents_min.x;
    case 24:
      return &l.extents_min.y;
    case 34:
      return &l.extents_min.z;
    case 15:
      return &l.extents_max.x;
    case 25:
      return &l.extents_max.y;
    case 35:
      return &l.extents_max.z;
    case 146:
      return &l.elevation;
    case 13:
      return &l.ucs_origin.x;
    case 23:
      return &l.ucs_origin.y;
    case 33:
      return &l.ucs_origin.z;
    case 16:
      return &l.ucs_x_axis.x;
    case 26:
      return &l.ucs_x_axis.y;
    case 36:
      return &l.ucs_x_axis.z;
    case 17:
      return &l.ucs_y_axis.x;
    case 27:
      return &l.ucs_y_axis.y;
    case 37:
      return &l.ucs_y_axis.z;
    default:
      return nullptr;
  }
}

uint64_t* layout_handle(Layout& l, int32_t code) {
  switch (code) {
    case 330:
      return &l.block_record;
    case 331:
      return &l.last_active_viewport;
    case 345:
      return &l.named_ucs;
    case 346:
      return &l.base_ucs;
    default:
      return nullptr;
  }
}

void apply_layout_group(Layout& l, const DxfPair& pair) {
  if (pair.code == 1) {
    l.name = std::string(pair.text());
  } else if (double* real = layout_real(l, pair.code)) {
    if (const auto v = pair.value.as_real()) *real = *v;
  } else if (uint64_t* handle = layout_handle(l, pair.code)) {
    if (const auto h = parse_hex_u64_untrimmed(pair.text())) *handle = *h;
  } else if (pair.code == 70 || pair.code == 71 || pair.code == 76) {
    if (const auto v = pair.value.fit_i16()) {
      if (pair.code == 70) l.layout_flags = *v;
      if (pair.code == 71) l.tab_order = *v;
      if (pair.code == 76) l.ucs_ortho_type = *v;
    }
  }
}

double* plot_real(PlotSettings& p, int32_t code) {
  switch (code) {
    case 40:
      return &p.margin_left;
    case 41:
      return &p.margin_bottom;
    case 42:
      return &p.margin_right;
    case 43:
      return &p.margin_top;
    case 44:
      return &p.paper_width;
    case 45:
      return &p.paper_height;
    case 46:
      return &p.plot_origin_x;
    case 47:
      return &p.plot_origin_y;
    case 48:
      return &p.window_min_x;
    case 49:
      return &p.window_min_y;
    case 140:
      return &p.window_max_x;
    case 141:
      return &p.window_max_y;
    case 142:
      return &p.print_scale_numerator;
    case 143:
      return &p.print_scale_denominator;
    case 147:
      return &p.scale_factor;
    case 148:
      return &p.paper_image_origin_x;
    case 149:
      return &p.paper_image_origin_y;
    default:
      return nullptr;
  }
}

std::string* plot_text(PlotSettings& p, int32_t code) {
  switch (code) {
    case 1:
      return &p.page_setup_name;
    case 2:
      return &p.plot_device;
    case 4:
      return &p.paper_size;
    case 6:
      return &p.plot_view_name;
    case 7:
      return &p.plot_style_table;
    default:
      return nullptr;
  }
}

int16_t* plot_short(PlotSettings& p, int32_t code) {
  switch (code) {
    case 72:
      return &p.paper_units;
    case 73:
      return &p.plot_rotation;
    case 74:
      return &p.plot_type;
    case 75:
      return &p.standard_scale_type;
    case 76:
      return &p.shade_plot_mode;
    case 77:
      return &p.shade_plot_resolution;
    case 78:
      return &p.shade_plot_custom_dpi;
    default:
      return nullptr;
  }
}

// The plot-settings groups are collected as text and read once the record
// has ended, each by its code's rule on the trimmed text.
void apply_plot_group(PlotSettings& p, const RawGroup& group) {
  const std::string_view text = trim_unicode_space(group.text);
  if (std::string* field = plot_text(p, group.code)) {
    *field = group.text;
  } else if (double* real = plot_real(p, group.code)) {
    if (const auto v = parse_decimal_real(text)) *real = *v;
  } else if (int16_t* value = plot_short(p, group.code)) {
    if (const auto v = parse_decimal_i64(text); v && *v >= INT16_MIN && *v <= INT16_MAX)
      *value = static_cast<int16_t>(*v);
  } else if (group.code == 70) {
    if (const auto v = parse_decimal_i32(text)) p.flags = *v & 0xFFFF;
  } else if (group.code == 333) {
    if (const auto h = parse_hex_u64_untrimmed(text)) p.shade_plot = *h;
  }
}

}  // namespace

ObjectRecordResult read_dxf_layout(DxfPairReader& reader, Document& document,
                                   const ObjectRecordContext&) {
  Layout layout;
  LayoutPart part = LayoutPart::None;
  bool owner_taken = false;
  std::vector<RawGroup> plot_groups;
  while (true) {
    auto next = read_record_pair(reader);
    if (!next) return std::unexpected(std::move(next.error()));
    if (!*next) break;
    DxfPair& pair = **next;
    if (pair.code == 102) {
      const std::string_view text = pair.text();
      std::expected<void, Error> read;
      if (text == "{ACAD_XDICTIONARY") {
        read = read_bracket(reader, [&](const DxfPair& g) {
          if (g.code == 102) return true;
          if (g.code == 360) {
            if (const auto h = parse_hex_u64_untrimmed(g.text()))
              layout.plot.extension_dictionary = *h;
          }
          return false;
        });
      } else if (text == "{ACAD_REACTORS") {
        read = read_bracket(reader, [&](const DxfPair& g) {
          if (g.code == 102) return true;
          if (g.code == 330) {
            if (const auto h = parse_hex_u64_untrimmed(g.text()))
              layout.plot.reactors.push_back(*h);
          }
          return false;
        });
      }
      if (!read) return std::unexpected(std::move(read.error()));
      continue;
    }
    if (pair.code == 100) {
      if (pair.text() == "AcDbPlotSettings") part = LayoutPart::PlotSettings;
      if (pair.text() == "AcDbLayout") part = LayoutPart::Layout;
      continue;
    }
    switch (part) {
      case LayoutPart::None:
        if (pair.code == 5) {
          if (const auto h = parse_hex_u64_untrimmed(pair.text())) layout.plot.handle = *h;
        } else if (pair.code == 330 && !owner_taken) {
          owner_taken = true;
          if (const auto h = parse_hex_u64_untrimmed(pair.text())) layout.plot.owner = *h;
        }
        break;
      case LayoutPart::PlotSettings:
        plot_groups.push_back(RawGroup{pair.code, std::string(pair.text())});
        break;
      case LayoutPart::Layout:
        apply_layout_group(layout, pair);
        break;
    }
  }
  for (const RawGroup& group : plot_groups) apply_plot_group(layout.plot, group);
  const uint64_t handle = layout.plot.handle;
  document.objects.insert_or_assign(handle, ObjectType(std::move(layout)));
  return {};
}

}  // namespace velkarin
