#include "engine/cmd/annotate/selection_input.hpp"

#include <cmath>

#include "color/white_space.hpp"
#include "engine/spatial/selection.hpp"
#include "engine/text_util.hpp"

namespace tessary::engine {

std::optional<SelectionInput> SelectionInput::parse_keyword(std::string_view text) {
  const std::string word = ascii_lower(color::trim_white_space(text));
  SelectionMode mode;
  if (word == "w" || word == "window")
    mode = SelectionMode::Window;
  else if (word == "c" || word == "crossing")
    mode = SelectionMode::Crossing;
  else if (word == "f" || word == "fence")
    mode = SelectionMode::Fence;
  else if (word == "wp" || word == "wpolygon")
    mode = SelectionMode::WindowPolygon;
  else if (word == "cp" || word == "cpolygon")
    mode = SelectionMode::CrossingPolygon;
  else if (word == "box")
    mode = SelectionMode::Box;
  else if (word == "g" || word == "group")
    mode = SelectionMode::Group;
  else
    return std::nullopt;
  return SelectionInput{{}, mode};
}

bool SelectionInput::take_point(geom::Vec2 p) {
  if (std::isfinite(p.x) && std::isfinite(p.y) && points.size() < kMaxPoints) points.push_back(p);
  const bool corners = mode == SelectionMode::Window || mode == SelectionMode::Crossing ||
                       mode == SelectionMode::Box;
  return corners && points.size() >= 2;
}

void SelectionInput::undo_point() {
  if (!points.empty()) points.pop_back();
}

Prompt SelectionInput::prompt() const {
  Prompt p;
  const bool corners = mode == SelectionMode::Window || mode == SelectionMode::Crossing ||
                       mode == SelectionMode::Box;
  if (mode == SelectionMode::Group) {
    p.message = "Enter group name";
    p.accepts_text = true;
    return p;
  }
  p.accepts_point = true;
  if (points.empty()) {
    p.message = corners                        ? "Specify first corner"
                : mode == SelectionMode::Fence ? "Specify first fence point"
                                               : "Specify first polygon point";
    return p;
  }
  p.base_point = points.back();
  if (corners) {
    p.message = "Specify opposite corner";
    return p;
  }
  p.message =
      mode == SelectionMode::Fence ? "Specify next fence point" : "Specify endpoint of line";
  return std::move(p).with_keywords({"Undo"});
}

std::optional<std::vector<doc::Handle>> SelectionInput::resolve(
    const doc::Document& drawing, const std::optional<std::string>& layout) const {
  if (points.size() < 2 || mode == SelectionMode::Group) return std::nullopt;
  const doc::SpaceRef space = layout ? doc::SpaceRef::paper(*layout) : doc::SpaceRef::model();
  geom::Extents rect;
  rect.min = {std::min(points[0].x, points[1].x), std::min(points[0].y, points[1].y)};
  rect.max = {std::max(points[0].x, points[1].x), std::max(points[0].y, points[1].y)};
  switch (mode) {
    case SelectionMode::Window:
      return select_by_window(drawing, space, rect, false);
    case SelectionMode::Crossing:
      return select_by_window(drawing, space, rect, true);
    case SelectionMode::Box:
      return select_by_window(drawing, space, rect, points[0].x > points[1].x);
    case SelectionMode::Fence:
      return select_by_fence(drawing, space, points);
    case SelectionMode::WindowPolygon:
    case SelectionMode::CrossingPolygon:
      if (points.size() < 3) return std::nullopt;
      return select_by_polygon(drawing, space, points, mode == SelectionMode::CrossingPolygon);
    case SelectionMode::Group:
      break;
  }
  return std::nullopt;
}

}  // namespace tessary::engine
