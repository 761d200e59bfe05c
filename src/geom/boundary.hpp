#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "geom/vec.hpp"

namespace tessary::geom {

// Boundary detection over sampled curves: the curves are overlaid, split
// where they cross, their end points merged on a tolerance lattice (and small
// gaps optionally bridged), and the planar graph walked. A polyline's position
// in the input is its source index.

struct VertexPairHash {
  std::size_t operator()(const std::pair<std::size_t, std::size_t>& p) const noexcept {
    return std::hash<std::uint64_t>{}((static_cast<std::uint64_t>(p.first) << 32) ^ p.second);
  }
};

struct BoundaryGraph {
  std::vector<Vec2> points;
  std::vector<std::vector<std::size_t>> adjacency;
  // (smaller vertex, larger vertex) -> source of the first piece that made the edge.
  std::unordered_map<std::pair<std::size_t, std::size_t>, std::size_t, VertexPairHash> edge_sources;
  // For every kept segment: the vertex of its start point and its source.
  std::vector<std::pair<std::size_t, std::size_t>> segment_starts;
};

struct BoundaryIsland {
  std::vector<Vec2> outline;  // counterclockwise
  std::vector<std::size_t> source_ids;
};

struct HatchBoundary {
  std::vector<Vec2> outer_loop;  // counterclockwise, no repeated closing point
  std::vector<BoundaryIsland> islands;
  std::vector<std::size_t> source_ids;
};

using Polylines = std::vector<std::vector<Vec2>>;

// None when there is no segment or the input exceeds the work limits.
std::optional<BoundaryGraph> build_boundary_graph(const Polylines& polylines, double tolerance,
                                                  double gap_tolerance);

std::optional<HatchBoundary> find_hatch_boundary(const Polylines& polylines, Vec2 pick,
                                                 double tolerance, double gap_tolerance);

std::optional<std::vector<Vec2>> loop_around_point(const Polylines& polylines, Vec2 point,
                                                   double tolerance, double gap_tolerance);

// The outer outline of the one connected figure the polylines form.
std::optional<std::vector<Vec2>> figure_outline(const Polylines& polylines, double tolerance,
                                                double gap_tolerance);

// A point well inside a closed polygon (no repeated closing point).
std::optional<Vec2> polygon_interior_point(const std::vector<Vec2>& points);

// --- steps of the search, pure functions --------------------------------

using Adjacency = std::vector<std::vector<std::size_t>>;

// Follows the face to the left of a -> b, taking the leftmost branch at each
// vertex; none when it does not close within `step_limit` steps.
std::optional<std::vector<std::size_t>> trace_face(const std::vector<Vec2>& points,
                                                   const Adjacency& adjacency, std::size_t a,
                                                   std::size_t b, std::size_t step_limit);
std::optional<std::vector<std::size_t>> find_enclosing_loop(const BoundaryGraph& graph, Vec2 point);
std::vector<std::size_t> label_components(const Adjacency& adjacency);
// Points and adjacency without vertices of degree one, repeatedly.
BoundaryGraph prune_dangling_edges(const BoundaryGraph& graph);
std::optional<std::vector<Vec2>> trace_outline(const BoundaryGraph& graph, std::size_t start,
                                               std::size_t step_limit);

}  // namespace tessary::geom
