// The spatial index at drawing sizes from 10k to 1M entities: a fresh build,
// the re-sync after one added entity (which should cost a small fraction of
// a fresh build), and one pick through the index.

#include <benchmark/benchmark.h>

#include <cmath>
#include <map>

#include "doc/new_drawing.hpp"
#include "engine/spatial/selection.hpp"
#include "engine/spatial/spatial_index.hpp"

namespace {

using namespace tessary;

// A grid of mixed entities, a thousand to a row.
const doc::Document& drawing(int64_t count) {
  static std::map<int64_t, doc::Document> made;
  auto it = made.find(count);
  if (it != made.end()) return it->second;
  doc::Document d = doc::new_document();
  for (int64_t i = 0; i < count; ++i) {
    const double x = static_cast<double>(i % 1000) * 10;
    const double y = static_cast<double>(i / 1000) * 10;
    doc::EntityKind kind;
    switch (i % 4) {
      case 0:
        kind = doc::Line{{x, y, 0}, {x + 6, y + 4, 0}};
        break;
      case 1:
        kind = doc::Circle{{x + 3, y + 3, 0}, 2.5};
        break;
      case 2: {
        doc::Text t;
        t.insert = {x, y, 0};
        t.height = 1.5;
        t.value = "Room";
        kind = t;
        break;
      }
      default: {
        doc::LwPolyline pl;
        pl.vertices = {geom::LwVertex{{x, y}, 0.3}, geom::LwVertex{{x + 5, y}},
                       geom::LwVertex{{x + 5, y + 5}}};
        kind = pl;
        break;
      }
    }
    (void)d.add_entity(doc::SpaceRef::model(), doc::EntityProps{}, std::move(kind));
  }
  return made.emplace(count, std::move(d)).first->second;
}

void BM_FreshBuild(benchmark::State& state) {
  const doc::Document& d = drawing(state.range(0));
  for (auto _ : state) {
    engine::SpatialIndex::clear_cache();
    benchmark::DoNotOptimize(engine::SpatialIndex::sync(d, d.model_space));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FreshBuild)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void BM_ResyncAfterOneAddedEntity(benchmark::State& state) {
  const doc::Document& d = drawing(state.range(0));
  engine::SpatialIndex::clear_cache();
  (void)engine::SpatialIndex::sync(d, d.model_space);
  for (auto _ : state) {
    state.PauseTiming();
    doc::Document changed = d;
    (void)changed.add_entity(doc::SpaceRef::model(), doc::EntityProps{},
                             doc::Line{{-5, -5, 0}, {-1, -1, 0}});
    state.ResumeTiming();
    benchmark::DoNotOptimize(engine::SpatialIndex::sync(changed, changed.model_space));
    state.PauseTiming();
    changed = doc::Document{};  // released outside the timing
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ResyncAfterOneAddedEntity)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);

void BM_PickOneEntity(benchmark::State& state) {
  const doc::Document& d = drawing(state.range(0));
  engine::SpatialIndex::clear_cache();
  (void)engine::SpatialIndex::sync(d, d.model_space);
  int64_t i = 0;
  for (auto _ : state) {
    const double x = static_cast<double>(i % 1000) * 10 + 3;
    const double y = static_cast<double>((i * 7919) % (state.range(0) / 1000)) * 10 + 2;
    benchmark::DoNotOptimize(engine::pick_entity_at_point(d, doc::SpaceRef::model(), {x, y}, 0.05));
    ++i;
  }
}
BENCHMARK(BM_PickOneEntity)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);

}  // namespace
