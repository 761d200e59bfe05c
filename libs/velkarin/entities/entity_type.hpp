#pragma once
// The document's entity value: one of the 48 entity kinds, in their fixed
// order, seen through the entity interface whichever kind it holds.

#include <variant>

#include "velkarin/entities/attribute.hpp"
#include "velkarin/entities/block.hpp"
#include "velkarin/entities/circle.hpp"
#include "velkarin/entities/dimension.hpp"
#include "velkarin/entities/drawing_view.hpp"
#include "velkarin/entities/ellipse.hpp"
#include "velkarin/entities/extended_entity.hpp"
#include "velkarin/entities/face3d.hpp"
#include "velkarin/entities/hatch.hpp"
#include "velkarin/entities/insert.hpp"
#include "velkarin/entities/leader.hpp"
#include "velkarin/entities/light.hpp"
#include "velkarin/entities/line.hpp"
#include "velkarin/entities/mesh.hpp"
#include "velkarin/entities/mline.hpp"
#include "velkarin/entities/modeler.hpp"
#include "velkarin/entities/mtext.hpp"
#include "velkarin/entities/multileader.hpp"
#include "velkarin/entities/point.hpp"
#include "velkarin/entities/polyline.hpp"
#include "velkarin/entities/raster_image.hpp"
#include "velkarin/entities/ray.hpp"
#include "velkarin/entities/shape.hpp"
#include "velkarin/entities/solid.hpp"
#include "velkarin/entities/spline.hpp"
#include "velkarin/entities/table_entity.hpp"
#include "velkarin/entities/text.hpp"
#include "velkarin/entities/tolerance.hpp"
#include "velkarin/entities/underlay.hpp"
#include "velkarin/entities/viewport.hpp"

namespace velkarin {

class EntityType {
 public:
  // The kinds in their fixed order (the order of the type-name table).
  using Value = std::variant<Point, Line, Circle, Arc, Ellipse,                         // 1-5
                             SimplePolyline3d, Polyline2d, Polyline3d,                  // 6-8
                             LwPolyline, Text, MText, Spline, Helix,                    // 9-13
                             Dimension,                                                 // 14
                             Hatch, Solid, Face3d,                                      // 15-17
                             Insert,                                                    // 18
                             Block, EndBlk, Ray, XLine, Viewport, AttributeDefinition,  // 19-24
                             Attribute, Leader, MultiLeader, MLine, Mesh, RasterImage,  // 25-30
                             Solid3d, Region, Body, Surface, TableEntity, Tolerance,    // 31-36
                             PolyfaceMesh, Wipeout, Shape,                              // 37-39
                             Underlay,                                                  // 40
                             Seqend, Ole2Frame, PolygonMesh, Light, SectionLine,        // 41-45
                             DrawingView, ExtendedEntity, UnknownEntity>;               // 46-48

  template <typename T>
  requires std::is_constructible_v<Value, T&&> EntityType(T&& record)
      : value_(std::forward<T>(record)) {}  // NOLINT: implicit on purpose

  Entity& entity() {
    return std::visit([](auto& r) -> Entity& { return r; }, value_);
  }
  const Entity& entity() const {
    return std::visit([](const auto& r) -> const Entity& { return r; }, value_);
  }
  Entity* operator->() { return &entity(); }
  const Entity* operator->() const { return &entity(); }

  EntityCommon& common() { return entity().entity_common(); }
  const EntityCommon& common() const { return entity().entity_common(); }
  std::string_view type_name() const { return entity().type_name(); }

  // Zero-based position of the held kind in the order above.
  size_t kind_index() const { return value_.index(); }
  template <typename T>
  T* get_if() {
    return std::get_if<T>(&value_);
  }
  template <typename T>
  const T* get_if() const {
    return std::get_if<T>(&value_);
  }
  Value& value() { return value_; }
  const Value& value() const { return value_; }

 private:
  Value value_;
};

}  // namespace velkarin
