#include "doc/text_extents.hpp"

#include "color/white_space.hpp"
#include "doc/grip_points.hpp"
#include "doc/unicode_text.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace tessary::doc {

using geom::Vec2;

namespace {

constexpr double kCharAdvance = 0.9;
constexpr double kMinWidthFactor = 0.01;
constexpr double kMTextCharWidth = 0.8;
constexpr double kMTextLinePitch = 1.66;

// The box of the finite corners, each rotated about the origin and moved.
geom::Extents placed_box(const std::array<Vec2, 4>& local, double rotation, Vec2 at) {
  const double c = std::cos(rotation);
  const double s = std::sin(rotation);
  std::array<Vec2, 4> corners;
  for (std::size_t i = 0; i < 4; ++i) {
    corners[i] = at + Vec2{c * local[i].x - s * local[i].y, s * local[i].x + c * local[i].y};
  }
  return geom::Extents::from_box(corners);
}

}  // namespace

bool text_is_blank(std::string_view text) {
  std::string replaced;
  replaced.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '~') {
      replaced.push_back(' ');
      ++i;
    } else {
      replaced.push_back(text[i]);
    }
  }
  return color::trim_white_space(replaced).empty();
}

geom::Extents extents(const Text& text, std::size_t char_count) {
  const double h = text.height;
  const double count = static_cast<double>(char_count == 0 ? 1 : char_count);
  const double factor = std::isnan(text.widthFactor)
                            ? kMinWidthFactor
                            : std::max(std::fabs(text.widthFactor), kMinWidthFactor);
  const double w = count * kCharAdvance * h * factor;

  const HAlign halign = text.halign;
  const Vec2 anchor = text_reference_point(text);

  double ox = -w;  // right, and any value beyond the known ones
  if (halign == HAlign::Left || halign == HAlign::Aligned || halign == HAlign::Fit) {
    ox = 0.0;
  } else if (halign == HAlign::Center || halign == HAlign::Middle) {
    ox = -w / 2.0;
  }
  double oy = 0.0;
  if (halign == HAlign::Middle) {
    oy = -h / 2.0;
  } else if (text.valign == VAlign::Bottom) {
    oy = h / 3.0;
  } else if (text.valign == VAlign::Middle) {
    oy = -h / 2.0;
  } else if (text.valign == VAlign::Top) {
    oy = -h;
  }
  return placed_box({Vec2{ox, oy}, Vec2{ox + w, oy}, Vec2{ox + w, oy + h}, Vec2{ox, oy + h}},
                    text.rotation, anchor);
}

geom::Extents extents(const MText& mtext) {
  std::size_t lines = 1;
  std::size_t widest = 0;
  std::size_t current = 0;
  const std::string_view contents = mtext.contents;
  for (std::size_t i = 0; i < contents.size();) {
    if (contents[i] == '\\' && i + 1 < contents.size() && contents[i + 1] == 'P') {
      widest = std::max(widest, current);
      current = 0;
      ++lines;
      i += 2;
      continue;
    }
    // Count scalar values: every byte but a continuation byte starts one.
    const std::size_t next = std::min(contents.size(), contents.find('\\', i + 1));
    current += count_scalar_values(contents.substr(i, next - i));
    i = next;
  }
  widest = std::max(widest, current);

  const double h = mtext.height;
  double width =
      mtext.width > 0.0 ? mtext.width : kMTextCharWidth * h * static_cast<double>(widest);
  double total = static_cast<double>(lines) * (h * kMTextLinePitch);
  if (mtext.width > 0.0 && mtext.columns) {
    const auto& cols = *mtext.columns;
    const double k = cols.count == 0 ? 1.0 : static_cast<double>(cols.count);
    width = mtext.width * k + (k - 1.0) * std::max(cols.gutter, 0.0);
    if (cols.heights.empty()) {
      if (cols.height > 0.0) total = cols.height;
    } else {
      double m = cols.height;
      for (double v : cols.heights) m = std::fmax(m, v);
      if (m > 0.0) total = m;
    }
  }

  const auto a = mtext.attach;
  double ox = 0.0;
  if (a == 2 || a == 5 || a == 8) {
    ox = -width / 2.0;
  } else if (a == 3 || a == 6 || a == 9) {
    ox = -width;
  }
  double ot = 0.0;
  if (a == 4 || a == 5 || a == 6) {
    ot = total / 2.0;
  } else if (a == 7 || a == 8 || a == 9) {
    ot = total;
  }
  return placed_box(
      {Vec2{ox, ot}, Vec2{ox + width, ot}, Vec2{ox + width, ot - total}, Vec2{ox, ot - total}},
      mtext.rotation, Vec2{mtext.insert.x, mtext.insert.y});
}

double approximate_text_width(std::string_view text, double height) {
  return static_cast<double>(count_scalar_values(text)) * kCharAdvance * height;
}

}  // namespace tessary::doc
