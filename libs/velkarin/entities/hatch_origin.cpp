#include <cmath>

#include "velkarin/entities/hatch.hpp"

namespace velkarin::hatch_origin {

namespace {

// Index of the first point value at brace depth zero, or the list size.
size_t origin_index(const std::vector<XDataValue>& values) {
  int depth = 0;
  for (size_t i = 0; i < values.size(); ++i) {
    if (const auto c = values[i].control_text()) {
      if (*c == "{") {
        ++depth;
      } else if (*c == "}") {
        if (depth > 0) --depth;
      }
      continue;
    }
    if (depth == 0 && std::holds_alternative<XDataValue::Point>(values[i].value)) return i;
  }
  return values.size();
}

}  // namespace

std::optional<Point2> read(const Entity& entity) {
  const XDataRecord* r = entity.entity_common().xdata.find_application("ACAD");
  if (!r) return std::nullopt;
  const size_t i = origin_index(r->values);
  if (i == r->values.size()) return std::nullopt;
  const Vec3& p = std::get<XDataValue::Point>(r->values[i].value).p;
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return std::nullopt;
  return Point2{p.x, p.y};
}

Point2 read_or_zero(const Entity& entity) { return read(entity).value_or(Point2{}); }

bool store(Entity& entity, double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return false;
  ExtendedData& xdata = entity.entity_common().xdata;
  XDataRecord record = XDataRecord::make("ACAD");
  if (const XDataRecord* existing = xdata.find_application("ACAD"))
    record.values = existing->values;
  const size_t i = origin_index(record.values);
  if (i < record.values.size()) {
    record.values[i] = XDataValue::point({x, y, 0});
  } else {
    record.values.push_back(XDataValue::point({x, y, 0}));
  }
  xdata.add_or_replace(std::move(record));
  return true;
}

bool move_to(Hatch& hatch, double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return false;
  const Point2 o = read_or_zero(hatch);
  const double ex = x - o.x;
  const double ey = y - o.y;
  if (!std::isfinite(ex) || !std::isfinite(ey)) return false;
  for (const auto& line : hatch.pattern.lines) {
    if (!std::isfinite(line.base.x + ex) || !std::isfinite(line.base.y + ey)) return false;
  }
  for (auto& line : hatch.pattern.lines) {
    line.base.x += ex;
    line.base.y += ey;
  }
  return store(hatch, x, y);
}

}  // namespace velkarin::hatch_origin
