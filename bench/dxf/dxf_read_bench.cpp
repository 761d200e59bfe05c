// The library's DXF reader over the reference 200,000-entity drawing (a fifth
// each of LINE, CIRCLE, ARC, LWPOLYLINE and TEXT), made once with the shared
// generator: the group stream alone in bytes per second, the whole read of
// the ASCII and the binary file, and the memory the read document holds
// beyond its input.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "velkarin/io/dxf/reader/read_driver.hpp"

namespace {

using namespace velkarin;
namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// The generated files, made on first use (python3-ezdxf writes them).
const fs::path& data_dir() {
  static const fs::path dir = [] {
    const fs::path d = TESSARY_BENCH_DATA_DIR;
    if (!fs::exists(d / "big_binary.dxf")) {
      fs::create_directories(d);
      const fs::path generator = fs::path(TESSARY_CORPUS_DIR) / ".." / "bench" / "gen_dxf.py";
      const std::string command =
          "/usr/bin/python3 '" + generator.string() + "' 200000 '" + d.string() + "' >/dev/null";
      if (std::system(command.c_str()) != 0) return fs::path();
    }
    return d;
  }();
  return dir;
}

Bytes slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

const Bytes& file(const char* name) {
  static std::map<std::string, Bytes> files;
  auto it = files.find(name);
  if (it == files.end()) it = files.emplace(name, slurp(data_dir() / name)).first;
  return it->second;
}

void BM_AsciiGroupStream(benchmark::State& state) {
  const Bytes& bytes = file("big_ascii.dxf");
  if (bytes.empty()) return state.SkipWithError("no generated drawing (python3-ezdxf missing?)");
  for (auto _ : state) {
    state.PauseTiming();
    AsciiPairReader reader(bytes);
    state.ResumeTiming();
    uint64_t groups = 0;
    while (true) {
      auto next = reader.read_pair();
      if (!next || !*next) break;
      ++groups;
    }
    benchmark::DoNotOptimize(groups);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_AsciiGroupStream)->Unit(benchmark::kMillisecond);

void BM_BinaryGroupStream(benchmark::State& state) {
  const Bytes& bytes = file("big_binary.dxf");
  if (bytes.empty()) return state.SkipWithError("no generated drawing (python3-ezdxf missing?)");
  for (auto _ : state) {
    state.PauseTiming();
    auto reader = BinaryPairReader::make(bytes);
    state.ResumeTiming();
    uint64_t groups = 0;
    while (true) {
      auto next = (*reader)->read_pair();
      if (!next || !*next) break;
      ++groups;
    }
    benchmark::DoNotOptimize(groups);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_BinaryGroupStream)->Unit(benchmark::kMillisecond);

// Bytes the program holds from the allocator, large mapped blocks included.
size_t heap_in_use() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

void read_whole(benchmark::State& state, const char* name) {
  const Bytes& bytes = file(name);
  if (bytes.empty()) return state.SkipWithError("no generated drawing (python3-ezdxf missing?)");
  double held = 0.0;
  size_t entities = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Bytes copy = bytes;
    const size_t before = heap_in_use();
    state.ResumeTiming();
    auto input = DxfReader::from_bytes(std::move(copy));
    if (!input) return state.SkipWithError(input.error().message().c_str());
    auto result = Document::read_dxf(std::move(*input));
    state.PauseTiming();
    if (!result) return state.SkipWithError(result.error().message().c_str());
    // The document alone: the input went with the reader.
    held = static_cast<double>(heap_in_use() - before) / (1024.0 * 1024.0);
    entities = result->document.entities.size();
    { auto dropped = std::move(result); }
    state.ResumeTiming();
  }
  state.counters["entities"] = static_cast<double>(entities);
  state.counters["held_MiB"] = held;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_ReadAsciiDrawing(benchmark::State& state) { read_whole(state, "big_ascii.dxf"); }
BENCHMARK(BM_ReadAsciiDrawing)->Unit(benchmark::kMillisecond);

void BM_ReadBinaryDrawing(benchmark::State& state) { read_whole(state, "big_binary.dxf"); }
BENCHMARK(BM_ReadBinaryDrawing)->Unit(benchmark::kMillisecond);

}  // namespace
