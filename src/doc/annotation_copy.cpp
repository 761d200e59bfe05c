#include "doc/annotation_copy.hpp"

#include <nlohmann/json.hpp>

#include <cmath>

namespace tessary::doc {

namespace {

geom::Point3 scaled_about(const geom::Point3& p, const geom::Point3& about, double f) {
  return {about.x + (p.x - about.x) * f, about.y + (p.y - about.y) * f,
          about.z + (p.z - about.z) * f};
}

void scale_columns(std::optional<MTextColumns>& columns, double f) {
  if (!columns) return;
  columns->gutter *= f;
  columns->height *= f;
  for (double& h : columns->heights) h *= f;
}

void scale_insert(Insert& ins, double f) {
  ins.scale = {ins.scale.x * f, ins.scale.y * f, ins.scale.z * f};
  ins.colSpacing *= f;
  ins.rowSpacing *= f;
  for (Attrib& a : ins.attribs) {
    a.text.insert = scaled_about(a.text.insert, ins.insert, f);
    if (a.text.alignPt) a.text.alignPt = scaled_about(*a.text.alignPt, ins.insert, f);
    a.text.height *= f;
    if (a.multiline) {
      // The attribute's own columns keep their sizes.
      MText& mt = a.multiline->mtext;
      mt.insert = scaled_about(mt.insert, ins.insert, f);
      mt.height *= f;
      mt.width *= f;
    }
  }
}

}  // namespace

Entity at_annotation_scale(const Entity& entity, double factor) {
  const double f = (std::isfinite(factor) && factor > 0.0) ? factor : 1.0;
  Entity copy = entity;
  visit(
      [f](auto& k) {
        using T = std::decay_t<decltype(k)>;
        if constexpr (std::is_same_v<T, Text>) {
          k.height *= f;
        } else if constexpr (std::is_same_v<T, MText>) {
          k.height *= f;
          k.width *= f;
          scale_columns(k.columns, f);
        } else if constexpr (std::is_same_v<T, Insert>) {
          scale_insert(k, f);
        } else if constexpr (std::is_same_v<T, Dimension>) {
          // The override replaces the style's overall scale; the cached
          // graphics no longer fit and are dropped.
          k.overrides.insert_or_assign("scale", JsonValue(nlohmann::ordered_json(f)));
          k.block.reset();
        } else if constexpr (std::is_same_v<T, MLeader>) {
          k.dogleg *= f;
          k.arrowSize *= f;
          if (k.text) {
            k.text->insert = scaled_about(k.text->insert, k.landing, f);
            k.text->height *= f;
            k.text->width *= f;
            scale_columns(k.text->columns, f);
          }
          if (k.block) {
            k.block->insert = scaled_about(k.block->insert, k.landing, f);
            k.block->scale = {k.block->scale.x * f, k.block->scale.y * f, k.block->scale.z * f};
          }
        } else if constexpr (std::is_same_v<T, Hatch>) {
          if (!k.solid) k.scale *= f;
        }
      },
      copy.kind);
  return copy;
}

}  // namespace tessary::doc
