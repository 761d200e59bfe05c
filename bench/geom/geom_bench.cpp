// The kernel's hot paths: spline evaluation and sampling (every redraw of a
// drawing with splines), and boundary detection (each hatch pick point).
#include <benchmark/benchmark.h>

#include <cmath>

#include "geom/boundary.hpp"
#include "geom/nurbs.hpp"
#include "geom/spline_fit.hpp"

using namespace tessary::geom;

namespace {

std::vector<Vec2> wave(std::size_t n) {
  std::vector<Vec2> pts(n);
  for (std::size_t i = 0; i < n; ++i) pts[i] = {double(i), std::sin(double(i) * 0.7) * 3.0};
  return pts;
}

void NurbsPointAt(benchmark::State& state) {
  const Nurbs c = Nurbs::clamped_from_points(wave(64), static_cast<std::uint64_t>(state.range(0)));
  double u = 0.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(c.point_at(u));
    u += 0.0001;
    if (u > 1.0) u = 0.0;
  }
}
BENCHMARK(NurbsPointAt)->Arg(2)->Arg(3)->Arg(5);

void NurbsTessellate(benchmark::State& state) {
  const Nurbs c = Nurbs::clamped_from_points(wave(static_cast<std::size_t>(state.range(0))), 3);
  for (auto _ : state) benchmark::DoNotOptimize(c.tessellate(0.001));
}
BENCHMARK(NurbsTessellate)->Arg(16)->Arg(256);

void SplineFit(benchmark::State& state) {
  const auto pts = wave(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state)
    benchmark::DoNotOptimize(fit_spline_through_points(pts, false, FitOptions{}));
}
BENCHMARK(SplineFit)->Arg(10)->Arg(200)->Arg(1000);

// A grid of n by n lines; the pick point sits in one of its cells.
void HatchPickPoint(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  Polylines grid;
  for (int i = 0; i <= n; ++i) {
    grid.push_back({{double(i), 0}, {double(i), double(n)}});
    grid.push_back({{0, double(i)}, {double(n), double(i)}});
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(find_hatch_boundary(grid, {n / 2.0 + 0.5, n / 2.0 + 0.5}, 1e-6, 0));
}
BENCHMARK(HatchPickPoint)->Arg(10)->Arg(100);

}  // namespace
