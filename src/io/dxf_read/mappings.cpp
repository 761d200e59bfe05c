#include "io/dxf_read/mappings.hpp"

#include <limits>

#include <fmt/format.h>

#include "doc/document.hpp"

namespace tessary::io {

std::vector<doc::RawTag> groups_as_text(Groups groups, std::optional<uint64_t> limit) {
  std::vector<doc::RawTag> out;
  const size_t n =
      limit ? static_cast<size_t>(std::min<uint64_t>(*limit, groups.size())) : groups.size();
  out.reserve(n);
  for (size_t i = 0; i < n; ++i)
    out.push_back(doc::RawTag{groups[i].code, groups[i].value.to_text()});
  return out;
}

std::vector<geom::Point3> leader_vertices(const std::vector<geom::Vec2>& points) {
  std::vector<geom::Point3> out;
  out.reserve(points.size());
  for (const auto& p : points) out.push_back({p.x, p.y, 0.0});
  return out;
}

doc::Handle take_document_handle(doc::Document& drawing) {
  const doc::Handle h{drawing.handle_seed};
  if (drawing.handle_seed != std::numeric_limits<uint64_t>::max()) ++drawing.handle_seed;
  return h;
}

std::vector<ConvertedEntity> entities_from_geometry(std::vector<doc::EntityKind> geometries,
                                                    const doc::EntityProps& props,
                                                    const std::optional<std::string>& owner,
                                                    bool paper_space, doc::Document& drawing) {
  std::vector<ConvertedEntity> out;
  out.reserve(geometries.size());
  for (auto& kind : geometries)
    out.push_back(ConvertedEntity{owner, paper_space,
                                  std::make_shared<doc::Entity>(doc::Entity{
                                      std::move(kind), props, take_document_handle(drawing)})});
  return out;
}

std::vector<geom::Vec2> svg_transform_points(const std::vector<geom::Vec2>& points,
                                             const std::vector<SvgTransform>& stack) {
  const SvgTransform t = stack.empty() ? SvgTransform{1, 0, 0, 1, 0, 0} : stack.back();
  std::vector<geom::Vec2> out;
  out.reserve(points.size());
  for (const auto& p : points)
    out.push_back({t[0] * p.x + t[2] * p.y + t[4], t[1] * p.x + t[3] * p.y + t[5]});
  return out;
}

std::vector<geom::Vec2> page_points(const std::vector<geom::Vec2>& points, geom::Vec2 origin,
                                    geom::Vec2 offset, double scale, double factor) {
  std::vector<geom::Vec2> out;
  out.reserve(points.size());
  for (const auto& p : points)
    out.push_back({((p.x - origin.x) * scale + offset.x) * factor,
                   ((p.y - origin.y) * scale + offset.y) * factor});
  return out;
}

std::string pdf_reference_list(const std::vector<uint64_t>& numbers) {
  std::string out;
  for (const uint64_t n : numbers) {
    if (!out.empty()) out += ' ';
    out += fmt::format("{} 0 R", n);
  }
  return out;
}

}  // namespace tessary::io
