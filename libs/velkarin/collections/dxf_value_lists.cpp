#include "velkarin/collections/dxf_value_lists.hpp"

#include <algorithm>

#include "velkarin/text/number_text.hpp"

namespace velkarin {

std::vector<int32_t> parse_i32_values(std::span<const std::string> texts, bool trim) {
  std::vector<int32_t> out;
  out.reserve(texts.size());
  for (const std::string& text : texts) {
    const std::string_view s = trim ? trim_unicode_space(text) : std::string_view(text);
    if (const auto v = parse_decimal_i32(s)) out.push_back(*v);
  }
  return out;
}

std::vector<std::pair<double, double>> parse_real_pairs(std::span<const std::string> first,
                                                        std::span<const std::string> second) {
  const size_t n = std::min(first.size(), second.size());
  std::vector<std::pair<double, double>> out;
  out.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    out.emplace_back(parse_decimal_real(first[i]).value_or(0.0),
                     parse_decimal_real(second[i]).value_or(0.0));
  }
  return out;
}

std::vector<uint8_t> hex_text_to_bytes(std::string_view text) {
  std::vector<uint8_t> bytes;
  bytes.reserve(text.size() / 2 + 1);
  for (size_t i = 0; i < text.size(); i += 2) {
    std::string_view piece = text.substr(i, 2);
    if (piece.front() == '+') piece.remove_prefix(1);
    if (piece.empty()) continue;
    int value = 0;
    bool ok = true;
    for (const char c : piece) {
      int d = -1;
      if (c >= '0' && c <= '9') d = c - '0';
      if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
      if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
      if (d < 0) ok = false;
      value = value * 16 + std::max(d, 0);
    }
    if (ok) bytes.push_back(static_cast<uint8_t>(value));
  }
  return bytes;
}

std::vector<Vertex2d> polyline_2d_vertices(std::span<const ParsedVertex> vertices,
                                           double default_start_width, double default_end_width) {
  std::vector<Vertex2d> out;
  out.reserve(vertices.size());
  for (const ParsedVertex& v : vertices) {
    Vertex2d r;
    r.location = v.location;
    r.bulge = v.bulge;
    r.tangent_direction = v.tangent_direction;
    r.flags = static_cast<uint8_t>(v.flags & 0xFF);
    r.start_width = v.has_start_width ? v.start_width : default_start_width;
    r.end_width = v.has_end_width ? v.end_width : default_end_width;
    out.push_back(r);
  }
  return out;
}

std::vector<Vertex3d> polyline_3d_vertices(std::span<const ParsedVertex> vertices) {
  std::vector<Vertex3d> out;
  out.reserve(vertices.size());
  for (const ParsedVertex& v : vertices) {
    Vertex3d r;
    r.layer = v.layer;
    r.handle = v.handle;
    r.location = v.location;
    r.flags = v.flags;
    out.push_back(std::move(r));
  }
  return out;
}

std::vector<PolygonMeshVertex> polygon_mesh_vertices(std::span<const ParsedVertex> vertices) {
  std::vector<PolygonMeshVertex> out;
  out.reserve(vertices.size());
  for (const ParsedVertex& v : vertices) {
    PolygonMeshVertex r;
    r.location = v.location;
    r.flags = v.flags;
    out.push_back(std::move(r));
  }
  return out;
}

}  // namespace velkarin
