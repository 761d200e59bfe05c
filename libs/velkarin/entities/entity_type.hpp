#pragma once
// The document's entity value: one of the 48 entity kinds, in their fixed
// order, seen through the entity interface whichever kind it holds. A value
// is as large as a LINE: larger kinds live behind an allocation of their own,
// so that a drawing of lines does not pay for the largest record.

#include <cstddef>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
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

// A record kept behind its own allocation; copies are deep, so the value
// behaves as if the record were held in place. A moved-from box may only be
// assigned to or destroyed.
template <typename T>
class Boxed {
 public:
  explicit Boxed(T record) : record_(std::make_unique<T>(std::move(record))) {}
  Boxed(const Boxed& other) : record_(std::make_unique<T>(*other.record_)) {}
  Boxed(Boxed&&) noexcept = default;
  Boxed& operator=(const Boxed& other) {
    if (this != &other) record_ = std::make_unique<T>(*other.record_);
    return *this;
  }
  Boxed& operator=(Boxed&&) noexcept = default;
  ~Boxed() = default;

  T& get() { return *record_; }
  const T& get() const { return *record_; }

 private:
  std::unique_ptr<T> record_;
};

class EntityType {
  template <typename... Kinds>
  struct KindList {};
  // The kinds in their fixed order (the order of the type-name table).
  using Kinds = KindList<Point, Line, Circle, Arc, Ellipse,                         // 1-5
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

 public:
  // Kinds no larger than a LINE are held in place, the others boxed.
  static constexpr size_t kInlineBytes = sizeof(Line);
  template <typename T>
  static constexpr bool kBoxed = (sizeof(T) > kInlineBytes);
  template <typename T>
  using Slot = std::conditional_t<kBoxed<T>, Boxed<T>, T>;

 private:
  template <typename List>
  struct Variant;
  template <typename... Ts>
  struct Variant<KindList<Ts...>> {
    using type = std::variant<Slot<Ts>...>;
    template <size_t I>
    using kind = std::tuple_element_t<I, std::tuple<Ts...>>;
    template <typename T>
    static constexpr bool contains = (std::is_same_v<T, Ts> || ...);
  };

 public:
  using Value = Variant<Kinds>::type;
  static constexpr size_t kind_count = std::variant_size_v<Value>;
  // The record type of the kind at a zero-based position.
  template <size_t I>
  using Kind = typename Variant<Kinds>::template kind<I>;
  template <typename T>
  static constexpr bool is_kind = Variant<Kinds>::template contains<T>;

  template <typename T>
  requires is_kind<std::remove_cvref_t<T>> EntityType(T&& record)
      : value_(std::in_place_type<Slot<std::remove_cvref_t<T>>>, std::forward<T>(record)) {
  }  // NOLINT: implicit on purpose

  // Calls f with the held record (never with its box).
  template <typename F>
  decltype(auto) visit(F&& f) {
    return std::visit([&](auto& slot) -> decltype(auto) { return f(record_of(slot)); }, value_);
  }
  template <typename F>
  decltype(auto) visit(F&& f) const {
    return std::visit([&](const auto& slot) -> decltype(auto) { return f(record_of(slot)); },
                      value_);
  }

  Entity& entity() {
    return visit([](auto& r) -> Entity& { return r; });
  }
  const Entity& entity() const {
    return visit([](const auto& r) -> const Entity& { return r; });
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
    Slot<T>* slot = std::get_if<Slot<T>>(&value_);
    return slot == nullptr ? nullptr : &record_of(*slot);
  }
  template <typename T>
  const T* get_if() const {
    const Slot<T>* slot = std::get_if<Slot<T>>(&value_);
    return slot == nullptr ? nullptr : &record_of(*slot);
  }
  // The variant itself, large kinds boxed; visit() reaches the records.
  Value& value() { return value_; }
  const Value& value() const { return value_; }

 private:
  template <typename T>
  static T& record_of(T& record) {
    return record;
  }
  template <typename T>
  static const T& record_of(const T& record) {
    return record;
  }
  template <typename T>
  static T& record_of(Boxed<T>& box) {
    return box.get();
  }
  template <typename T>
  static const T& record_of(const Boxed<T>& box) {
    return box.get();
  }

  Value value_;
};

}  // namespace velkarin
