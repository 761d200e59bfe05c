#pragma once
// Solid histories: the history object of a 3D solid, its evaluation graph and
// the history nodes, one per modelling step.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace velkarin {

struct SolidHistory {
  uint64_t handle = 0;
  uint64_t owner = 0;
  uint64_t graph = 0;        // 360
  int32_t value1 = 0;        // 90
  int32_t value2 = 0;        // 91
  int32_t current_node = 0;  // 92
  uint8_t flag1 = 0;         // 280
  uint8_t flag2 = 0;         // 281
  bool operator==(const SolidHistory&) const = default;
};

struct EvalGraphNode {
  uint64_t node = 0;                             // 360
  std::array<int32_t, 4> edges{-1, -1, -1, -1};  // 92 each; the first ends at this node
  int32_t index = 0;                             // 91
  int32_t flags = 0;                             // 93
  int32_t id = 0;                                // 95
  uint8_t optional_flag = 2;                     // 290; 2 = absent
  bool operator==(const EvalGraphNode&) const = default;
};

struct EvalGraphEdge {
  int32_t id = 0;                                      // 92
  int32_t value1 = 0;                                  // 93
  int32_t value2 = 0;                                  // 94
  int32_t from = 0;                                    // 91
  int32_t to = 0;                                      // 91
  std::array<int32_t, 5> further{-1, -1, -1, -1, -1};  // 92 each
  bool operator==(const EvalGraphEdge&) const = default;
};

struct EvalGraph {
  uint64_t handle = 0;
  uint64_t owner = 0;
  std::vector<EvalGraphNode> nodes;
  std::vector<EvalGraphEdge> edges;
  int32_t counter1 = 0;  // 96
  int32_t counter2 = 0;  // 97
  bool operator==(const EvalGraph&) const = default;
};

// The data every history node of kind 1 to 15 carries.
struct HistoryNodeCommon {
  int32_t parent_id = 0;   // not written to DXF
  int32_t eval_id = 0;     // 90 under AcDbEvalExpr
  int32_t history_id = 0;  // 92 under AcDbShHistoryNode
  bool operator==(const HistoryNodeCommon&) const = default;
};

struct HistoryNode {
  uint64_t handle = 0;
  uint64_t owner = 0;
  // 0 an empty node; 1 box, 2 wedge, 3 sphere, 4 cylinder, 5 cone, 6 pyramid,
  // 7 torus, 8 boolean, 9 brep, 10 fillet, 11 chamfer, 12 sweep, 13 extrusion,
  // 14 loft, 15 revolve.
  uint8_t kind = 0;
  HistoryNodeCommon common;        // unused by kind 0
  std::vector<uint8_t> step_data;  // the modelling step's own fields, carried

  // The eval id when it is 1 or more, else the history id.
  int32_t node_id() const { return common.eval_id >= 1 ? common.eval_id : common.history_id; }
  bool operator==(const HistoryNode&) const = default;
};

}  // namespace velkarin
