// The JSON form of 100,000 mixed entities: written as direct text, built as
// value trees and turned into text, and read back; nlohmann's own dump of the
// same trees is the yardstick for the writers.

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "doc/entity.hpp"
#include "doc/json/entity_json.hpp"
#include "doc/json/reader.hpp"
#include "doc/json/text_writer.hpp"
#include "doc/json/tree.hpp"

namespace {

using namespace tessary;

// A drawing-like mix: mostly lines and polylines, then arcs, circles and texts,
// with some block references, multiline texts and hatches.
const std::vector<doc::EntityKind>& mixed_entities() {
  static const std::vector<doc::EntityKind> kinds = [] {
    std::mt19937_64 rng(42);
    std::uniform_real_distribution<double> coord(-1000.0, 1000.0);
    auto pt = [&] { return geom::Point3{coord(rng), coord(rng), 0.0}; };
    auto v2 = [&] { return geom::Vec2{coord(rng), coord(rng)}; };
    std::vector<doc::EntityKind> out;
    out.reserve(100000);
    for (int i = 0; i < 100000; ++i) {
      switch (i % 20) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
        case 6:
        case 7:
          out.emplace_back(doc::Line{pt(), pt()});
          break;
        case 8:
        case 9:
        case 10: {
          doc::LwPolyline pl;
          for (int k = 0; k < 8; ++k)
            pl.vertices.push_back({v2(), k % 3 == 0 ? 0.41421356237309503 : 0.0, 0.0, 0.0});
          pl.closed = i % 2 == 0;
          out.emplace_back(std::move(pl));
          break;
        }
        case 11:
        case 12:
          out.emplace_back(doc::Arc{pt(), coord(rng) * 0.1 + 101.0, 0.25, 2.75});
          break;
        case 13:
          out.emplace_back(doc::Circle{pt(), 12.5});
          break;
        case 14:
        case 15: {
          doc::Text t;
          t.insert = pt();
          t.height = 2.5;
          t.value = "Room " + std::to_string(i);
          out.emplace_back(std::move(t));
          break;
        }
        case 16: {
          doc::Insert ins;
          ins.block = "DOOR";
          ins.insert = pt();
          ins.rotation = 1.5707963267948966;
          out.emplace_back(std::move(ins));
          break;
        }
        case 17: {
          doc::MText m;
          m.insert = pt();
          m.height = 2.5;
          m.width = 60.0;
          m.contents = "First line\\PSecond line with \"quotes\"";
          out.emplace_back(std::move(m));
          break;
        }
        case 18: {
          doc::Hatch h;
          h.pattern = "ANSI31";
          doc::HatchLoop loop;
          loop.outer = true;
          for (int k = 0; k < 4; ++k) loop.vertices.push_back({v2(), 0.0, 0.0, 0.0});
          h.loops.push_back(std::move(loop));
          out.emplace_back(std::move(h));
          break;
        }
        default:
          out.emplace_back(doc::Ellipse{pt(), {20.0, 5.0, 0.0}, 0.5, 0.0, 6.283185307179586});
          break;
      }
    }
    return out;
  }();
  return kinds;
}

std::string write_all_text() {
  std::string out;
  out.reserve(32 << 20);
  out.push_back('[');
  bool first = true;
  for (const auto& k : mixed_entities()) {
    if (!first) out.push_back(',');
    first = false;
    json::write_entity_kind_json(out, k);
  }
  out.push_back(']');
  return out;
}

nlohmann::json build_trees() {
  nlohmann::json arr = nlohmann::json::array();
  for (const auto& k : mixed_entities()) arr.push_back(json::entity_kind_to_json(k));
  return arr;
}

void BM_WriteDirectText(benchmark::State& state) {
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = write_all_text();
    bytes += text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_WriteDirectText)->Unit(benchmark::kMillisecond);

void BM_TreeToText(benchmark::State& state) {
  const nlohmann::json trees = build_trees();
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = json::to_text(trees);
    bytes += text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_TreeToText)->Unit(benchmark::kMillisecond);

// The yardstick: the JSON library's own dump of the same trees.
void BM_NlohmannDumpOfSameTree(benchmark::State& state) {
  const nlohmann::json trees = build_trees();
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text = trees.dump();
    bytes += text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_NlohmannDumpOfSameTree)->Unit(benchmark::kMillisecond);

void BM_BuildTrees(benchmark::State& state) {
  for (auto _ : state) {
    nlohmann::json trees = build_trees();
    benchmark::DoNotOptimize(trees);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 100000);
}
BENCHMARK(BM_BuildTrees)->Unit(benchmark::kMillisecond);

void BM_ReadBack(benchmark::State& state) {
  const std::string text = write_all_text();
  size_t bytes = 0;
  for (auto _ : state) {
    auto tree = json::parse(text);
    std::vector<doc::EntityKind> kinds;
    kinds.reserve(tree->size());
    for (const auto& item : *tree) kinds.push_back(*json::entity_kind_from_json(item));
    bytes += text.size();
    benchmark::DoNotOptimize(kinds.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_ReadBack)->Unit(benchmark::kMillisecond);

void BM_NlohmannParseOfSameText(benchmark::State& state) {
  const std::string text = write_all_text();
  size_t bytes = 0;
  for (auto _ : state) {
    auto tree = nlohmann::json::parse(text);
    bytes += text.size();
    benchmark::DoNotOptimize(tree);
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_NlohmannParseOfSameText)->Unit(benchmark::kMillisecond);

}  // namespace
