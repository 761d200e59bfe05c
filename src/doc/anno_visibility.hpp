#pragma once
// The drawing's current annotation scale, whether an annotative entity shows
// at it and how much it is enlarged, and whether a new entity starts
// annotative.

#include <variant>

#include "doc/document.hpp"

namespace tessary::doc {

struct AnnoVisibility {
  struct NotAnnotative {
    bool operator==(const NotAnnotative&) const = default;
  };
  struct Visible {
    double factor = 1.0;
    bool operator==(const Visible&) const = default;
  };
  struct Hidden {
    bool operator==(const Hidden&) const = default;
  };

  std::variant<NotAnnotative, Visible, Hidden> value;

  bool operator==(const AnnoVisibility&) const = default;
};

// A scale's enlargement (drawing units / paper units) when both units and
// the quotient are finite and positive; none otherwise.
std::optional<double> usable_factor(const AnnoScale& scale);

// The scale CANNOSCALE names (trimmed, ASCII case ignored, the first of that
// name), or "1:1" when there is none or the first is unusable.
AnnoScale current_annotation_scale(const Document& drawing);

// Text, MText, Insert, Dimension, MLeader and Hatch can be annotative.
bool is_annotatable(const EntityKind& kind);

AnnoVisibility visible_at_annotation_scale(const Document& drawing, const Entity& entity);

// Whether a new entity of this record starts annotative, from its style, its
// block or HPANNOTATIVE.
bool default_annotative_for(const Document& drawing, const EntityKind& kind);

// On: an annotatable entity without scales gets this one. Off: the scales
// are emptied, whatever the kind.
void set_annotative(Entity& entity, bool on, const AnnoScale& scale);

}  // namespace tessary::doc
