#pragma once
// What a caller asks of a scene build (`SceneOptions`), the same values as
// every entity builder reads them for the whole build (`SceneContext`), and
// the plot style table prepared for one build.

#include <array>
#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "doc/document.hpp"

namespace tessary::io {

struct SceneOptions {
  // The visible region (min x, min y, max x, max y); hatch patterns are
  // generated only inside it.
  std::optional<std::array<double, 4>> window;
  // A layout viewport whose content the caller draws itself.
  std::optional<doc::Handle> skip_viewport;
  double tolerance = 0.001;  // chord tolerance in drawing units
  double pixel_size = 0.0;   // drawing units per output pixel; 0: no limit
  double view_height = 0.0;  // for relative point sizes; 0 or less: derived
  std::shared_ptr<const doc::PlotStyleTable> plot_styles;
  // Once set, every further entity is skipped.
  std::shared_ptr<const std::atomic<bool>> cancel;
  bool text_elements = true;
  bool draw_fills = true;
  bool lineweights = false;
  bool show_transparency = true;
};

// The options as a build reads them, with the view height derived from the
// drawing where point symbols need one.
struct SceneContext : SceneOptions {
  static SceneContext make(const SceneOptions& options, const doc::Document& drawing,
                           const doc::SpaceRef& space);
  bool cancelled() const { return cancel && cancel->load(std::memory_order_relaxed); }
};

// A style's linetype: the entity's own, a continuous line, or a pattern.
struct StyleLinetypeObject {};
struct StyleLinetypeSolid {};
using StyleLinetype = std::variant<StyleLinetypeObject, StyleLinetypeSolid, doc::Linetype>;

struct ResolvedPlotStyles {
  std::shared_ptr<const doc::PlotStyleTable> table;
  std::vector<StyleLinetype> linetypes;  // one per style
};

// The table a build applies: the options' own; none for builds that keep
// layers and for model space; else the layout's when it shows plot styles.
std::shared_ptr<const doc::PlotStyleTable> scene_plot_style_table(
    const doc::Document& drawing, const std::optional<std::string>& layout,
    const std::shared_ptr<const doc::PlotStyleTable>& given, bool keep_layers);

ResolvedPlotStyles resolve_plot_styles(const doc::Document& drawing,
                                       std::shared_ptr<const doc::PlotStyleTable> table);

// A header variable read as a real: an integer or real as it is, a text
// trimmed and parsed; none for a point, unparsable text or a value that is
// not finite.
std::optional<double> header_real(const doc::Document& drawing, std::string_view name);

}  // namespace tessary::io
