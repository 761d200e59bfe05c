#include "doc/table_fragments.hpp"

#include <algorithm>
#include <cmath>

namespace tessary::doc {

using geom::Vec2;

namespace {

constexpr std::size_t kMaxRows = 10000;
constexpr std::size_t kMaxFragments = 1000;

double sanitize(double v) { return (std::isfinite(v) && v > 0.0) ? v : 0.0; }

double row_height(const Table& t, std::size_t row) {
  return row < t.rowHeights.size() ? sanitize(t.rowHeights[row]) : 0.0;
}

double rows_height(const Table& t, const std::vector<std::size_t>& rows) {
  double sum = 0.0;
  for (std::size_t r : rows) sum += row_height(t, r);
  return sum;
}

double total_width(const Table& t) {
  double w = 0.0;
  for (double c : t.colWidths) w += sanitize(c);
  return w;
}

bool breaks_active(const Table& t) {
  if (!t.breaks || !t.breaks->enabled) return false;
  if (sanitize(t.breaks->height) > 0.0) return true;
  return std::any_of(t.breaks->heights.begin(), t.breaks->heights.end(),
                     [](double h) { return sanitize(h) > 0.0; });
}

Vec2 plane(const geom::Point3& p) { return {p.x, p.y}; }

std::vector<TableFragment> single(const Table& t, std::size_t row_count) {
  TableFragment f;
  f.origin = plane(t.insert);
  for (std::size_t r = 0; r < row_count; ++r) f.rows.push_back(r);
  return {f};
}

}  // namespace

std::vector<TableFragment> fragments(const Table& t) {
  std::size_t end = std::min(t.rowHeights.size(), kMaxRows);
  if (!breaks_active(t)) return single(t, end);
  const TableBreak& br = *t.breaks;

  const std::size_t heading = std::min(
      t.rowHeights.size(), static_cast<std::size_t>(t.title) + static_cast<std::size_t>(t.header));
  std::optional<std::size_t> bottom;
  double bottom_height = 0.0;
  if (br.repeatBottom && heading + 1 < end) {
    --end;
    bottom = end;
    bottom_height = row_height(t, end);
  }

  std::vector<TableFragment> out;
  std::size_t next = heading;
  while (next < end && out.size() < kMaxFragments) {
    const std::size_t m = out.size();
    const double limit = (m < br.heights.size() && sanitize(br.heights[m]) > 0.0)
                             ? br.heights[m]
                             : sanitize(br.height);
    TableFragment f;
    double used = 0.0;
    if (m == 0 || br.repeatTop) {
      for (std::size_t r = 0; r < heading; ++r) {
        f.rows.push_back(r);
        used += row_height(t, r);
      }
    }
    if (limit <= 0.0) {
      for (; next < end; ++next) f.rows.push_back(next);
    } else {
      used += bottom_height;
      bool has_data = false;
      while (next < end) {
        const double h = row_height(t, next);
        if (used + h <= limit + 1e-9 || !has_data) {
          f.rows.push_back(next++);
          used += h;
          has_data = true;
        } else {
          break;
        }
      }
    }
    out.push_back(std::move(f));
  }
  if (!out.empty()) {
    for (; next < end; ++next) out.back().rows.push_back(next);
  }
  if (bottom) {
    for (TableFragment& f : out) f.rows.push_back(*bottom);
  }
  if (out.empty()) return single(t, std::min(t.rowHeights.size(), kMaxRows));

  // Origins: a running point moves by the fragment sizes; offsets shift
  // one fragment only.
  const double width = total_width(t);
  const double spacing = sanitize(br.spacing);
  Vec2 running = plane(t.insert);
  out[0].origin = running;
  for (std::size_t i = 1; i < out.size(); ++i) {
    switch (br.direction) {
      case TableBreakDirection::Right:
        running.x += width + spacing;
        break;
      case TableBreakDirection::Left:
        running.x -= width + spacing;
        break;
      case TableBreakDirection::Down:
        running.y -= rows_height(t, out[i - 1].rows) + spacing;
        break;
    }
    Vec2 origin = running;
    if (i - 1 < br.offsets.size() && geom::is_finite(br.offsets[i - 1]))
      origin += br.offsets[i - 1];
    out[i].origin = origin;
  }
  return out;
}

geom::Extents extents(const Table& t) {
  const double width = total_width(t);
  geom::Extents box;
  for (const TableFragment& f : fragments(t)) {
    box.add(f.origin);
    box.add({f.origin.x + width, f.origin.y - rows_height(t, f.rows)});
  }
  return box;
}

std::optional<std::pair<std::size_t, std::size_t>> cell_at(const Table& t, double x, double y) {
  for (const TableFragment& f : fragments(t)) {
    const double dx = x - f.origin.x;
    const double dy = f.origin.y - y;
    if (!std::isfinite(dx) || !std::isfinite(dy) || dx < 0.0 || dy < 0.0) continue;
    std::optional<std::size_t> row;
    double sum = 0.0;
    for (std::size_t r : f.rows) {
      sum += row_height(t, r);
      if (sum >= dy) {
        row = r;
        break;
      }
    }
    if (!row) continue;
    sum = 0.0;
    for (std::size_t c = 0; c < t.colWidths.size(); ++c) {
      sum += sanitize(t.colWidths[c]);
      if (sum >= dx) return std::pair{*row, c};
    }
  }
  return std::nullopt;
}

std::vector<Vec2> grip_points(const Table& t) {
  std::vector<Vec2> out{plane(t.insert)};
  if (!breaks_active(t)) return out;
  const auto parts = fragments(t);
  for (std::size_t i = 1; i < parts.size(); ++i) out.push_back(parts[i].origin);
  return out;
}

}  // namespace tessary::doc
