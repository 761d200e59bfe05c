#pragma once
// One drawing entity: its kind with the kind's record, the common
// properties and its handle.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <variant>
#include <vector>

#include "doc/entity_attrib.hpp"
#include "doc/entity_curves.hpp"
#include "doc/entity_dimension.hpp"
#include "doc/entity_hatch.hpp"
#include "doc/entity_helix.hpp"
#include "doc/entity_image.hpp"
#include "doc/entity_insert.hpp"
#include "doc/entity_leader.hpp"
#include "doc/entity_mline.hpp"
#include "doc/entity_polyline.hpp"
#include "doc/entity_props.hpp"
#include "doc/entity_solid.hpp"
#include "doc/entity_table.hpp"
#include "doc/entity_text.hpp"
#include "doc/entity_tolerance.hpp"
#include "doc/entity_unknown.hpp"
#include "doc/entity_viewport.hpp"
#include "doc/handle.hpp"
#include "doc/kind_variant.hpp"
#include "geom/nurbs.hpp"

namespace tessary::doc {

// The thirty kinds with their records; the position is the kind's number.
// Ray and XLine carry a RayLine, Solid and Trace a Solid, AttDef an Attrib,
// Spline a kernel Nurbs curve. Records above KIND_INLINE_LIMIT bytes live
// behind their own allocation, so a line costs what a line needs; read them
// with get_if<T>(&kind), holds_alternative<T>(kind) and visit(f, kind).
using EntityKind = KindVariant<Line,         // 0
                               Point,        // 1
                               Circle,       // 2
                               Arc,          // 3
                               Ellipse,      // 4
                               LwPolyline,   // 5
                               Polyline3d,   // 6
                               geom::Nurbs,  // 7 Spline
                               Helix,        // 8
                               Ray,          // 9
                               XLine,        // 10
                               Text,         // 11
                               MText,        // 12
                               Attrib,       // 13 AttDef
                               Insert,       // 14
                               Dimension,    // 15
                               MLine,        // 16
                               Leader,       // 17
                               MLeader,      // 18
                               Hatch,        // 19
                               Solid,        // 20
                               Trace,        // 21
                               Face3d,       // 22
                               Region,       // 23
                               Viewport,     // 24
                               Image,        // 25
                               Wipeout,      // 26
                               Table,        // 27
                               Tolerance,    // 28
                               Unknown>;     // 29

// The kind numbers, for switches and tables.
enum class EntityKindId : uint8_t {
  Line = 0,
  Point,
  Circle,
  Arc,
  Ellipse,
  LwPolyline,
  Polyline3d,
  Spline,
  Helix,
  Ray,
  XLine,
  Text,
  MText,
  AttDef,
  Insert,
  Dimension,
  MLine,
  Leader,
  MLeader,
  Hatch,
  Solid,
  Trace,
  Face3d,
  Region,
  Viewport,
  Image,
  Wipeout,
  Table,
  Tolerance,
  Unknown,
};

inline constexpr size_t ENTITY_KIND_COUNT = 30;
static_assert(EntityKind::size == ENTITY_KIND_COUNT);

// The record type of kind number I.
template <size_t I>
using EntityKindType = EntityKind::type_at<I>;

// The kind's name as users see it ("Polyline", "Block Reference", "Proxy").
std::string_view kind_display_name(EntityKindId kind);
// The kind's tag in the JSON object model ("lwPolyline", "mText", "unknown").
std::string_view kind_json_type(EntityKindId kind);

struct Entity {
  EntityKind kind;
  EntityProps props;
  Handle handle;

  EntityKindId kind_id() const { return static_cast<EntityKindId>(kind.index()); }
  std::string_view display_name() const { return kind_display_name(kind_id()); }
  std::string_view json_type() const { return kind_json_type(kind_id()); }

  // Copies entities record by record; every copy owns its own storage and
  // keeps its source's handle.
  static std::vector<Entity> deep_clone(const std::vector<Entity>& entities);

  bool operator==(const Entity&) const = default;
};

// An entity as the store shares it: read-only, reference-counted, copied
// before its first change.
using SharedEntity = std::shared_ptr<const Entity>;

}  // namespace tessary::doc
