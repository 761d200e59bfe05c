// Costs of the drawing store: copying a whole drawing and changing one
// entity (flat in the drawing's size, because untouched chunks are shared),
// and the per-entity costs of insert, lookup by handle and draw-order
// iteration.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "doc/document.hpp"

using namespace tessary::doc;

namespace {

Entity make_line(uint64_t handle) {
  const double x = static_cast<double>(handle);
  return Entity{Line{{x, 0, 0}, {x + 1, 1, 0}}, EntityProps{}, Handle{handle}};
}

Document drawing_of(int64_t n) {
  Document d;
  for (int64_t i = 0; i < n; ++i) {
    const auto h = d.add_entity(SpaceRef::model(), EntityProps{},
                                Line{{double(i), 0, 0}, {double(i) + 1, 1, 0}});
    if (!h) std::abort();
  }
  return d;
}

const Document& cached_drawing(int64_t n) {
  // Built once per size; the benchmarks only read it or copy it.
  static std::vector<std::pair<int64_t, Document>> cache;
  for (const auto& [size, doc] : cache)
    if (size == n) return doc;
  cache.emplace_back(n, drawing_of(n));
  return cache.back().second;
}

void BM_CopyDrawingAndChangeOneEntity(benchmark::State& state) {
  const Document& base = cached_drawing(state.range(0));
  std::mt19937_64 rng(7);
  std::uniform_int_distribution<uint64_t> pick(
      Document::FIRST_HANDLE, Document::FIRST_HANDLE + uint64_t(state.range(0)) - 1);
  for (auto _ : state) {
    Document copy = base;
    const bool found = copy.model_space.find_mut(
        Handle{pick(rng)}, [](Entity& e) { e.props.color = tessary::color::Color::index(1); });
    benchmark::DoNotOptimize(found);
    benchmark::DoNotOptimize(copy);
  }
  state.counters["entities"] = double(state.range(0));
}

void BM_InsertPerEntity(benchmark::State& state) {
  const int64_t n = state.range(0);
  for (auto _ : state) {
    EntitySpace space;
    for (int64_t i = 0; i < n; ++i) space.insert(make_line(uint64_t(i) + Document::FIRST_HANDLE));
    benchmark::DoNotOptimize(space);
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_AddEntityPerEntity(benchmark::State& state) {
  const int64_t n = state.range(0);
  for (auto _ : state) {
    Document d = drawing_of(n);
    benchmark::DoNotOptimize(d);
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_LookupByHandle(benchmark::State& state) {
  const Document& d = cached_drawing(state.range(0));
  std::mt19937_64 rng(11);
  std::vector<Handle> handles(4096);
  std::uniform_int_distribution<uint64_t> pick(
      Document::FIRST_HANDLE, Document::FIRST_HANDLE + uint64_t(state.range(0)) - 1);
  for (auto& h : handles) h = Handle{pick(rng)};
  size_t i = 0;
  for (auto _ : state) {
    const SharedEntity* e = Document::find_slot_in_space(d.model_space, handles[i++ & 4095]);
    benchmark::DoNotOptimize(e);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_IterateDrawOrderPerEntity(benchmark::State& state) {
  const Document& d = cached_drawing(state.range(0));
  for (auto _ : state) {
    double sum = 0;
    for (const SharedEntity& e : d.model_space) sum += get<Line>(e->kind).a.x;
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

BENCHMARK(BM_CopyDrawingAndChangeOneEntity)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kNanosecond);
BENCHMARK(BM_InsertPerEntity)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddEntityPerEntity)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LookupByHandle)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kNanosecond);
BENCHMARK(BM_IterateDrawOrderPerEntity)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMicrosecond);
