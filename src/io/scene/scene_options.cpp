#include "io/scene/scene_options.hpp"

#include <cmath>

#include "color/unicode_text.hpp"
#include "doc/builtin_linetypes.hpp"
#include "doc/space_extents.hpp"

namespace tessary::io {
namespace {

const doc::Linetype* find_linetype(const std::vector<doc::Linetype>& list, std::string_view name) {
  for (const auto& t : list) {
    if (color::ascii_iequals(t.name, name)) return &t;
  }
  return nullptr;
}

}  // namespace

std::optional<double> header_real(const doc::Document& drawing, std::string_view name) {
  const doc::HeaderValue* value = drawing.header.get(name);
  if (value == nullptr) return std::nullopt;
  const auto v = value->as_real();
  if (!v || !std::isfinite(*v)) return std::nullopt;
  return v;
}

SceneContext SceneContext::make(const SceneOptions& options, const doc::Document& drawing,
                                const doc::SpaceRef& space) {
  SceneContext context;
  static_cast<SceneOptions&>(context) = options;
  const double pdsize = header_real(drawing, "PDSIZE").value_or(0.0);
  if (pdsize > 0.0) return context;
  const std::int64_t pdmode = drawing.header.get_int_or("PDMODE", 0);
  const std::int64_t figure = ((pdmode % 32) + 32) % 32;
  const bool needs_view =
      figure == 2 || figure == 3 || figure == 4 || (pdmode & 32) != 0 || (pdmode & 64) != 0;
  if (!needs_view || (std::isfinite(options.view_height) && options.view_height > 0.0)) {
    return context;
  }
  const geom::Extents extents = doc::entity_extents_in_space(drawing, space);
  if (!extents.is_valid()) {
    context.view_height = 0.0;
  } else {
    const double w = extents.max.x - extents.min.x;
    const double h = extents.max.y - extents.min.y;
    context.view_height = std::max(h, 0.001 * w);
  }
  return context;
}

std::shared_ptr<const doc::PlotStyleTable> scene_plot_style_table(
    const doc::Document& drawing, const std::optional<std::string>& layout,
    const std::shared_ptr<const doc::PlotStyleTable>& given, bool keep_layers) {
  if (given) return given;
  if (keep_layers || !layout) return nullptr;
  for (const doc::DrawingLayout& l : drawing.layouts) {
    if (!color::ascii_iequals(l.name, *layout)) continue;
    if (!l.page_setup.showPlotStyles) return nullptr;
    auto table = drawing.plot_style_table(l.page_setup.plotStyleTable);
    if (!table) return nullptr;
    return std::make_shared<const doc::PlotStyleTable>(std::move(*table));
  }
  return nullptr;
}

ResolvedPlotStyles resolve_plot_styles(const doc::Document& drawing,
                                       std::shared_ptr<const doc::PlotStyleTable> table) {
  ResolvedPlotStyles resolved;
  resolved.table = std::move(table);
  if (!resolved.table) return resolved;
  std::optional<std::vector<doc::Linetype>> library;
  for (const doc::PlotStyle& style : resolved.table->styles) {
    if (!style.linetype) {
      resolved.linetypes.emplace_back(StyleLinetypeObject{});
      continue;
    }
    const std::string& name = *style.linetype;
    if (color::ascii_iequals(name, "solid") || color::ascii_iequals(name, "continuous")) {
      resolved.linetypes.emplace_back(StyleLinetypeSolid{});
      continue;
    }
    const doc::Linetype* found = find_linetype(drawing.linetypes, name);
    if (found == nullptr) {
      if (!library) library = doc::builtin_linetypes_for(drawing);
      found = find_linetype(*library, name);
    }
    if (found == nullptr) {
      resolved.linetypes.emplace_back(StyleLinetypeObject{});
    } else if (found->elements.empty()) {
      resolved.linetypes.emplace_back(StyleLinetypeSolid{});
    } else {
      resolved.linetypes.emplace_back(*found);
    }
  }
  return resolved;
}

}  // namespace tessary::io
