#include "doc/leader_lines.hpp"

#include "geom/spline_fit.hpp"

namespace tessary::doc {

std::vector<std::vector<geom::Vec2>> leader_lines(const MLeader& mleader, double tolerance) {
  std::vector<std::vector<geom::Vec2>> lines;
  lines.reserve(mleader.leaders.size());
  for (const auto& leader : mleader.leaders) {
    std::vector<geom::Vec2> points;
    points.reserve(leader.size());
    for (const auto& p : leader) points.push_back({p.x, p.y});
    if (mleader.spline && points.size() >= 3) {
      points =
          geom::fit_spline_through_points(points, false, geom::FitOptions{}).tessellate(tolerance);
    }
    lines.push_back(std::move(points));
  }
  return lines;
}

}  // namespace tessary::doc
