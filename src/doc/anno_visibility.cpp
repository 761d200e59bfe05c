#include "doc/anno_visibility.hpp"

#include <algorithm>
#include <cmath>

#include "color/white_space.hpp"
#include "doc/first_named.hpp"
#include "doc/unicode_text.hpp"

namespace tessary::doc {

namespace {

const AnnoScale kOneToOne{"1:1", 1.0, 1.0};

bool header_int_nonzero(const HeaderVars& header, std::string_view name, bool& present) {
  const HeaderValue* v = header.get(name);
  const auto i = v ? v->as_int() : std::nullopt;
  present = i.has_value();
  return i.value_or(0) != 0;
}

}  // namespace

std::optional<double> usable_factor(const AnnoScale& scale) {
  const double p = scale.paperUnits;
  const double d = scale.drawingUnits;
  if (!std::isfinite(p) || !std::isfinite(d) || p <= 0.0 || d <= 0.0) return std::nullopt;
  const double f = d / p;
  if (!std::isfinite(f) || f <= 0.0) return std::nullopt;
  return f;
}

AnnoScale current_annotation_scale(const Document& drawing) {
  std::string name = "1:1";
  if (const HeaderValue* v = drawing.header.get("CANNOSCALE");
      v && v->kind() == HeaderValue::Kind::Text) {
    name = std::get<std::string>(v->value);
  }
  const AnnoScale* found = first_named(drawing.anno_scales, color::trim_white_space(name));
  if (found && usable_factor(*found)) return *found;
  return kOneToOne;
}

bool is_annotatable(const EntityKind& kind) {
  return holds_alternative<Text>(kind) || holds_alternative<MText>(kind) ||
         holds_alternative<Insert>(kind) || holds_alternative<Dimension>(kind) ||
         holds_alternative<MLeader>(kind) || holds_alternative<Hatch>(kind);
}

AnnoVisibility visible_at_annotation_scale(const Document& drawing, const Entity& entity) {
  const auto& scales = entity.props.annoScales;
  if (scales.empty() || !is_annotatable(entity.kind)) return {AnnoVisibility::NotAnnotative{}};
  if (!drawing.model_space.contains(entity.handle)) {
    for (const DrawingLayout& layout : drawing.layouts) {
      if (layout.space.contains(entity.handle)) return {AnnoVisibility::Visible{1.0}};
    }
  }
  const double u = usable_factor(current_annotation_scale(drawing)).value_or(1.0);
  bool present = false;
  const bool hide = !header_int_nonzero(drawing.header, "ANNOALLVISIBLE", present) && present;
  for (const AnnoScale& s : scales) {
    const double d = usable_factor(s).value_or(1.0);
    if (std::fabs(d - u) <= 1e-9 * std::max({d, u, 1e-12})) return {AnnoVisibility::Visible{u}};
  }
  if (hide) return {AnnoVisibility::Hidden{}};
  return {AnnoVisibility::Visible{usable_factor(scales.front()).value_or(1.0)}};
}

bool default_annotative_for(const Document& drawing, const EntityKind& kind) {
  return visit(
      [&](const auto& k) -> bool {
        using K = std::decay_t<decltype(k)>;
        if constexpr (std::is_same_v<K, Text> || std::is_same_v<K, MText>) {
          const TextStyle* s = first_named(drawing.text_styles, k.style);
          return s && s->annotative;
        } else if constexpr (std::is_same_v<K, Insert>) {
          const Block* b = drawing.block_by_name(k.block);
          return b && b->annotative;
        } else if constexpr (std::is_same_v<K, Dimension>) {
          const DimStyle* s = first_named(drawing.dim_styles, k.style);
          return s && s->annotative;
        } else if constexpr (std::is_same_v<K, MLeader>) {
          const MLeaderStyle* s = first_named(drawing.mleader_styles, k.style);
          return s && s->annotative;
        } else if constexpr (std::is_same_v<K, Hatch>) {
          bool present = false;
          return header_int_nonzero(drawing.header, "HPANNOTATIVE", present);
        } else {
          return false;
        }
      },
      kind);
}

void set_annotative(Entity& entity, bool on, const AnnoScale& scale) {
  if (!on) {
    entity.props.annoScales.clear();
  } else if (is_annotatable(entity.kind) && entity.props.annoScales.empty()) {
    entity.props.annoScales.push_back(scale);
  }
}

}  // namespace tessary::doc
