#include "doc/gdt_frame.hpp"

#include "color/white_space.hpp"

#include <algorithm>
#include <cmath>

namespace tessary::doc {

using geom::Vec2;

namespace {

bool is_positive_finite(double v) { return std::isfinite(v) && v > 0.0; }

// Whether a cell shows anything: a symbol, or text that is not blank.
bool cell_has_content(const FrameCell& cell) {
  return std::any_of(cell.runs.begin(), cell.runs.end(), [](const FrameRun& run) {
    const auto* text = std::get_if<std::string>(&run);
    return text == nullptr || !color::trim_white_space(*text).empty();
  });
}

class FrameLayout {
 public:
  FrameLayout(const TextMeasurer& measure, Vec2 origin, double rotation, double h, double margin)
      : measure_(measure),
        origin_(origin),
        rotation_(rotation),
        cos_(std::cos(rotation)),
        sin_(std::sin(rotation)),
        h_(h),
        margin_(margin) {}

  GdtFrameGeometry take() { return std::move(out_); }

  void row(const FrameRow& row, std::size_t index) {
    const double top = h_ - 2.0 * h_ * static_cast<double>(index);
    const double bottom = top - 2.0 * h_;
    const double centre = top - h_;
    double x = 0.0;
    for (const FrameCell& cell : row.cells) {
      x = this->cell(cell, x, top, bottom, centre);
    }
    line({x, top}, {x, bottom});
    if (index == 0) {
      line({0.0, top}, {x, top});
    } else if (x > prev_end_) {
      line({prev_end_, top}, {x, top});
    }
    line({0.0, bottom}, {x, bottom});
    for (Vec2 corner : {Vec2{0.0, top}, Vec2{x, top}, Vec2{x, bottom}, Vec2{0.0, bottom}}) {
      out_.extents.add(map(corner));
    }
    prev_end_ = x;
  }

 private:
  double cell(const FrameCell& cell, double x, double top, double bottom, double centre) {
    double content = 0.0;
    for (const FrameRun& run : cell.runs) content += run_width(run);
    content += static_cast<double>(cell.runs.size() - 1) * h_ / 4.0;
    const double width = std::max(content + 2.0 * margin_, 2.0 * h_);
    line({x, top}, {x, bottom});

    double run_x = x + (width - content) / 2.0;
    const double run_bottom = centre - h_ / 2.0;
    for (const FrameRun& run : cell.runs) {
      if (const auto* text = std::get_if<std::string>(&run)) {
        out_.texts.push_back(PlacedText{*text, map({run_x, run_bottom}), h_, rotation_});
      } else {
        const auto code = std::get<ToleranceSymbol>(run).code;
        for (const FramePrimitive& stroke : ToleranceSymbol::strokes(code)) {
          out_.symbols.push_back(
              FramePrimitive::place(stroke, origin_, {run_x, run_bottom}, h_, rotation_));
        }
      }
      run_x += run_width(run) + h_ / 4.0;
    }
    return x + width;
  }

  double run_width(const FrameRun& run) const {
    const auto* text = std::get_if<std::string>(&run);
    if (text == nullptr) return h_;
    const double w = measure_ ? measure_(*text, h_) : 0.0;
    return std::isfinite(w) ? std::clamp(w, 0.0, 4096.0 * h_) : 0.0;
  }

  Vec2 map(Vec2 p) const {
    return origin_ + Vec2{cos_ * p.x - sin_ * p.y, sin_ * p.x + cos_ * p.y};
  }

  void line(Vec2 a, Vec2 b) { out_.lines.push_back({FramePrimitive::Polyline{{map(a), map(b)}}}); }

  const TextMeasurer& measure_;
  Vec2 origin_;
  double rotation_;
  double cos_;
  double sin_;
  double h_;
  double margin_;
  double prev_end_ = 0.0;
  GdtFrameGeometry out_;
};

}  // namespace

GdtFrameGeometry GdtFrame::build_geometry(std::string_view text, const TextMeasurer& measure,
                                          Vec2 insert, double rotation, double text_height,
                                          double gap) {
  const double h = is_positive_finite(text_height) ? std::min(text_height, 1e12) : 0.18;
  const double margin = std::isfinite(gap) ? std::clamp(std::fabs(gap), h / 4.0, 2.0 * h) : h / 2.0;
  const double theta = std::isfinite(rotation) ? rotation : 0.0;
  const Vec2 origin = geom::is_finite(insert) ? insert : Vec2{};

  std::vector<FrameRow> rows = parse_text(text);
  for (FrameRow& row : rows) {
    std::erase_if(row.cells, [](const FrameCell& cell) { return !cell_has_content(cell); });
  }
  std::erase_if(rows, [](const FrameRow& row) { return row.cells.empty(); });

  FrameLayout layout(measure, origin, theta, h, margin);
  for (std::size_t u = 0; u < rows.size(); ++u) {
    layout.row(rows[u], u);
  }
  GdtFrameGeometry geometry = layout.take();
  if (rows.empty()) {
    geometry.extents = geom::Extents{origin, origin};
  }
  return geometry;
}

}  // namespace tessary::doc
