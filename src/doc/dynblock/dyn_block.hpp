#pragma once
// Dynamic blocks as files carry them: the definition graph of a block, the
// representation records of a reference (the definition it stands for and
// its stored parameter values) and the dynamic properties shown for it.

#include "doc/dynblock/definition.hpp"
#include "doc/entity_unknown.hpp"
#include "doc/handle.hpp"
#include "geom/vec.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tessary::doc {

struct Document;
struct KeptObject;

// The value of one parameter as a reference stores it.
struct StoredParamValue {
  struct Text {
    std::string value;
    bool operator==(const Text&) const = default;
  };
  struct Point {
    geom::Point3 at;
    bool operator==(const Point&) const = default;
  };
  struct Points {
    geom::Point3 base;
    geom::Point3 end;
    bool operator==(const Points&) const = default;
  };
  std::variant<Text, Point, Points> value;

  // A group 1 gives a text whatever else the object holds; else one or two
  // points from groups 10/20/30; none when there is neither.
  static std::optional<StoredParamValue> from_object(const KeptObject& object);

  bool operator==(const StoredParamValue&) const = default;
};

struct DynRepresentation {
  std::string definition;
  std::map<int32_t, StoredParamValue> values;  // by parameter node id
  bool operator==(const DynRepresentation&) const = default;
};

struct DynProperty {
  std::string name;
  std::string value;
  std::vector<std::string> choices;  // empty when the value is free
  bool editable = false;
  bool operator==(const DynProperty&) const = default;
};

// Reads a point from groups 10, 20 and 30: the first group of each code, or
// for the second point the second one. x and y must be finite numbers; z
// falls back to 0.
std::optional<geom::Point3> read_group_point(const std::vector<RawTag>& groups, bool second);

// The operations of dynamic blocks, a namespace so that the files of each
// part can add theirs.
namespace DynBlock {

// The definition graph of a block; none when the block carries no readable
// dynamic-block data.
std::optional<DynBlockDefinition> read_definition(const Document& drawing,
                                                  std::string_view block_name);

// The dynamic block a reference stands for, with its stored values; none for
// a reference that is not a dynamic block reference or whose records are
// damaged.
std::optional<DynRepresentation> read_representation(const Document& drawing, Handle reference);

// The definition name and the dynamic properties of a reference.
std::optional<std::pair<std::string, std::vector<DynProperty>>> reference_properties(
    const Document& drawing, Handle reference);

// The current value of a named property ("distance", "updateddistance",
// "visibilitystate", "lookupstring"; any ASCII case) of one parameter, as
// text; the stored value first, else the definition's own.
std::optional<std::string> property_value(const std::vector<BlockParameter>& parameters,
                                          const std::map<int32_t, StoredParamValue>& stored,
                                          int32_t node, std::string_view property);

}  // namespace DynBlock

}  // namespace tessary::doc
