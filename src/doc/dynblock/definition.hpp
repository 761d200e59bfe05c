#pragma once
// The in-memory form of a block's dynamic-block evaluation graph: its
// parameters, actions and grips, read afresh from the kept file objects each
// time it is needed and never written back.

#include "doc/handle.hpp"
#include "geom/vec.hpp"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace tessary::doc {

// The value set of a linear parameter. Flag bits: 1 minimum, 2 maximum,
// 4 increment, 8 list.
struct ValueSet {
  int32_t flags = 0;
  double minimum = 0.0;
  double maximum = 0.0;
  double increment = 0.0;
  std::vector<double> list;
  bool operator==(const ValueSet&) const = default;
};

struct VisibilityStateDef {
  std::string name;
  std::vector<Handle> visible;
  std::vector<Handle> active;
  bool operator==(const VisibilityStateDef&) const = default;
};

// The kind of a parameter with its payload. The first six are the two-point
// kinds, the next four the one-point kinds.
struct ParamKind {
  struct Linear {
    geom::Point3 base;
    geom::Point3 end;
    std::string label;
    std::string description;
    ValueSet values;
    bool fromMidpoint = false;
    bool operator==(const Linear&) const = default;
  };
  struct TwoPoint {
    geom::Point3 base;
    geom::Point3 end;
    bool operator==(const TwoPoint&) const = default;
  };
  struct Polar : TwoPoint {};
  struct Xy : TwoPoint {};
  struct Rotation : TwoPoint {};
  struct Alignment : TwoPoint {};
  struct Flip : TwoPoint {};
  struct Point {
    geom::Point3 at;
    std::string label;
    std::string description;
    bool operator==(const Point&) const = default;
  };
  struct Visibility {
    geom::Point3 at;
    std::string label;
    std::string description;
    std::vector<Handle> controlled;
    std::vector<VisibilityStateDef> states;
    bool operator==(const Visibility&) const = default;
  };
  struct Lookup {
    geom::Point3 at;
    std::string label;
    std::string description;
    bool operator==(const Lookup&) const = default;
  };
  struct BasePoint {
    geom::Point3 at;
    bool operator==(const BasePoint&) const = default;
  };
  struct Other {
    std::string dxfType;  // upper case
    bool operator==(const Other&) const = default;
  };

  std::variant<Linear, Polar, Xy, Rotation, Alignment, Flip, Point, Visibility, Lookup, BasePoint,
               Other>
      value{Other{}};
  bool operator==(const ParamKind&) const = default;
};

struct BlockParameter {
  int32_t node = 0;
  Handle handle;
  std::string element;
  bool showProperties = false;
  ParamKind kind;
  std::vector<int32_t> grips;
  bool operator==(const BlockParameter&) const = default;
};

struct BlockGrip {
  int32_t node = 0;
  Handle handle;
  bool operator==(const BlockGrip&) const = default;
};

// The parameter that drives an action and the name of the value it takes.
struct ActionConnection {
  int32_t node = 0;
  std::string name;
  bool operator==(const ActionConnection&) const = default;
};

struct StretchedEntity {
  Handle handle;
  std::vector<int32_t> indices;
  bool operator==(const StretchedEntity&) const = default;
};

struct LookupColumn {
  int32_t node = 0;
  std::string property;
  bool lookup = false;  // the column of the lookup parameter itself
  std::string unmatched;
  bool operator==(const LookupColumn&) const = default;
};

struct ActionKind {
  struct Stretch {
    std::vector<geom::Vec2> frame;
    std::vector<StretchedEntity> vertices;
    double multiplier = 0.0;
    double angleOffset = 0.0;
    bool operator==(const Stretch&) const = default;
  };
  struct Lookup {
    std::vector<LookupColumn> columns;
    std::vector<std::vector<std::string>> rows;
    bool operator==(const Lookup&) const = default;
  };
  struct Move {
    double multiplier = 0.0;
    double angleOffset = 0.0;
    bool operator==(const Move&) const = default;
  };
  struct Scale {
    bool operator==(const Scale&) const = default;
  };
  struct Rotate {
    bool operator==(const Rotate&) const = default;
  };
  struct Flip {
    bool operator==(const Flip&) const = default;
  };
  struct Array {
    bool operator==(const Array&) const = default;
  };
  struct PolarStretch {
    bool operator==(const PolarStretch&) const = default;
  };
  struct Other {
    std::string dxfType;  // upper case
    bool operator==(const Other&) const = default;
  };

  std::variant<Stretch, Lookup, Move, Scale, Rotate, Flip, Array, PolarStretch, Other> value{
      Other{}};
  bool operator==(const ActionKind&) const = default;
};

struct BlockAction {
  int32_t node = 0;
  Handle handle;
  std::string name;
  geom::Point3 at;
  std::vector<Handle> selection;
  std::vector<ActionConnection> connections;  // two for move and stretch
  ActionKind kind;
  bool operator==(const BlockAction&) const = default;
};

struct DynBlockDefinition {
  std::vector<BlockParameter> parameters;
  std::vector<BlockAction> actions;
  std::vector<std::string> other;  // type names of the other nodes, grips included
  std::vector<BlockGrip> grips;
  bool operator==(const DynBlockDefinition&) const = default;
};

}  // namespace tessary::doc
