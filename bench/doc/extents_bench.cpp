// Extents of a whole drawing: the measure zoom, plotting and the spatial
// index ask for every entity, so it must stay cheap for large drawings.

#include "doc/document.hpp"
#include "doc/entity_extents.hpp"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace tessary::doc;
namespace geom = tessary::geom;

Document mixed_drawing(int count) {
  Document d;
  Block unit = Block::make("UNIT");
  for (int i = 0; i < 100; ++i) {
    const double a = i * 0.0628;
    unit.entities.insert(Entity{Line{{0, 0, 0}, {std::cos(a), std::sin(a), 0}}, EntityProps{},
                                Handle{static_cast<uint64_t>(0x10000 + i)}});
  }
  d.blocks.emplace("UNIT", std::move(unit));
  for (int i = 0; i < count; ++i) {
    const double x = i % 1000;
    const double y = i / 1000;
    switch (i % 4) {
      case 0: {
        Insert ins;
        ins.block = "UNIT";
        ins.insert = {x, y, 0};
        ins.rotation = 0.1 * i;
        (void)d.add_entity(SpaceRef::model(), EntityProps{}, EntityKind{ins});
        break;
      }
      case 1:
        (void)d.add_entity(SpaceRef::model(), EntityProps{},
                           EntityKind{Line{{x, y, 0}, {x + 1, y + 2, 0}}});
        break;
      case 2: {
        Text t;
        t.insert = {x, y, 0};
        t.height = 0.2;
        t.value = "Label";
        (void)d.add_entity(SpaceRef::model(), EntityProps{}, EntityKind{t});
        break;
      }
      default: {
        LwPolyline pl;
        pl.vertices = {geom::LwVertex{{x, y}, 0.5}, geom::LwVertex{{x + 1, y}, 0.0, 0.1, 0.1},
                       geom::LwVertex{{x + 1, y + 1}}};
        pl.const_width = 0.05;
        (void)d.add_entity(SpaceRef::model(), EntityProps{}, EntityKind{pl});
        break;
      }
    }
  }
  return d;
}

void BM_ModelSpaceExtents(benchmark::State& state) {
  const Document d = mixed_drawing(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    geom::Extents box;
    for (const SharedEntity& e : d.model_space) box.merge(entity_extents(d, *e));
    benchmark::DoNotOptimize(box);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ModelSpaceExtents)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A dimension whose block holds dimensions naming the same block, each
// level as wide as the argument: each (block, depth) is measured once.
void BM_DimensionBlockNamingItself(benchmark::State& state) {
  Document d;
  Block block = Block::make("*D");
  Dimension dim;
  dim.p13 = {1, 0, 0};
  dim.p14 = {1, 1, 0};
  dim.block = "*D";
  for (int64_t i = 0; i < state.range(0); ++i)
    block.entities.insert(Entity{dim, EntityProps{}, Handle{static_cast<uint64_t>(0x100 + i)}});
  d.blocks.emplace("*D", std::move(block));
  const Entity top{dim, EntityProps{}, Handle{0x10}};
  for (auto _ : state) benchmark::DoNotOptimize(entity_extents(d, top));
}
BENCHMARK(BM_DimensionBlockNamingItself)->Arg(6)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
