#pragma once
// Lists that the DXF readers build from a run of group values in one step:
// numbers from texts, bytes from the hexadecimal text of extended-data binary
// groups, and the vertex records of each POLYLINE kind from its VERTEX
// records. Each walks its input once and never fails; any result may be empty.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "velkarin/entities/polyline.hpp"

namespace velkarin {

// The 32-bit integers among the texts, in order; a text that is no integer is
// left out (not read as 0). `trim` first removes white space from each text.
std::vector<int32_t> parse_i32_values(std::span<const std::string> texts, bool trim = false);

// The two lists read in step, as they are (untrimmed); the shorter ends the
// result, and a text that is no real gives 0.0 in its place.
std::vector<std::pair<double, double>> parse_real_pairs(std::span<const std::string> first,
                                                        std::span<const std::string> second);

// The bytes of a group 1004 text: pieces of two characters from the start
// (the last may be one), each an unsigned hexadecimal byte with an optional
// leading "+"; a piece that does not read is left out. Not trimmed.
std::vector<uint8_t> hex_text_to_bytes(std::string_view text);

// One VERTEX record as the POLYLINE reader collects it.
struct ParsedVertex {
  std::string layer = "0";
  Vec3 location;             // 10, 20, 30
  double start_width = 0.0;  // 40
  bool has_start_width = false;
  double end_width = 0.0;  // 41
  bool has_end_width = false;
  double bulge = 0.0;              // 42
  double tangent_direction = 0.0;  // 50, radians
  uint64_t handle = 0;             // 5
  int16_t flags = 0;               // 70
};

// 2D vertices: the vertex's own widths where it gave them, else the
// polyline's defaults; the low 8 bits of the flags. Layer and handle are not
// carried.
std::vector<Vertex2d> polyline_2d_vertices(std::span<const ParsedVertex> vertices,
                                           double default_start_width, double default_end_width);

// 3D vertices: layer, handle, location and flags; widths, bulge and tangent
// dropped.
std::vector<Vertex3d> polyline_3d_vertices(std::span<const ParsedVertex> vertices);

// Polygon-mesh vertices: default records with the location and flags.
std::vector<PolygonMeshVertex> polygon_mesh_vertices(std::span<const ParsedVertex> vertices);

}  // namespace velkarin
