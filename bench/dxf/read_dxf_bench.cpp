// Reading DXF: the group-stream tokeniser alone and the whole import into a
// new drawing, for the reference drawing of 200,000 entities (a fifth each
// of LINE, CIRCLE, ARC, LWPOLYLINE and TEXT on 20 layers) in its ASCII and
// binary forms. The files are made once by the shared generator, which an
// independent DXF library runs. "peak_MB" is the most resident memory the
// import added at once on top of the file's bytes already in memory.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "dxf/group_stream.hpp"
#include "io/dxf_read/read_dxf.hpp"

namespace {

// Resident memory of the process in bytes: now, and the most since the high
// water mark was last reset.
int64_t status_kb(const char* key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(key, 0) == 0) return std::stoll(line.substr(std::strlen(key)));
  return 0;
}
void reset_peak() { std::ofstream("/proc/self/clear_refs") << "5"; }

}  // namespace

namespace {

// The reference files, made on first use.
const std::string& reference_file(const char* name) {
  static std::string ascii, binary;
  static bool made = false;
  if (!made) {
    made = true;
    const std::filesystem::path dir = TESSARY_BENCH_DATA_DIR;
    if (!std::filesystem::exists(dir / "big_binary.dxf")) {
      std::filesystem::create_directories(dir);
      const std::filesystem::path generator =
          std::filesystem::path(TESSARY_CORPUS_DIR) / ".." / "bench" / "gen_dxf.py";
      const std::string command =
          "/usr/bin/python3 '" + generator.string() + "' 200000 '" + dir.string() + "' >/dev/null";
      if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "could not make the reference drawing with %s\n", generator.c_str());
    }
    const auto load = [&](const char* file) {
      std::ifstream in(dir / file, std::ios::binary);
      std::ostringstream s;
      s << in.rdbuf();
      return s.str();
    };
    ascii = load("big_ascii.dxf");
    binary = load("big_binary.dxf");
  }
  return std::string_view(name) == "ascii" ? ascii : binary;
}

void BM_Tokenise(benchmark::State& state, const char* form) {
  const std::string& bytes = reference_file(form);
  if (bytes.empty()) return state.SkipWithError("no reference drawing");
  for (auto _ : state) {
    auto groups = tessary::dxf::decode_dxf_input(bytes, tessary::dxf::MAX_DXF_GROUPS);
    if (!groups) return state.SkipWithError(groups.error().message().c_str());
    benchmark::DoNotOptimize(groups->data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

void BM_ReadDxf(benchmark::State& state, const char* form) {
  const std::string& bytes = reference_file(form);
  if (bytes.empty()) return state.SkipWithError("no reference drawing");
  int64_t peak = 0;
  uint64_t entities = 0;
  for (auto _ : state) {
    reset_peak();
    const int64_t before = status_kb("VmRSS:");
    auto drawing = tessary::io::read_dxf(bytes);
    if (!drawing) return state.SkipWithError(drawing.error().c_str());
    peak = std::max(peak, status_kb("VmHWM:") - before);
    entities = drawing->drawing.model_space.count();
    state.PauseTiming();
    drawing = std::unexpected(std::string());  // freeing it is not part of reading
    state.ResumeTiming();
  }
  state.counters["entities"] = double(entities);
  state.counters["peak_MB"] = double(peak) / 1024.0;
  state.counters["file_MB"] = double(bytes.size()) / (1024.0 * 1024.0);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

}  // namespace

BENCHMARK_CAPTURE(BM_Tokenise, ascii, "ascii")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Tokenise, binary, "binary")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadDxf, ascii, "ascii")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadDxf, binary, "binary")->Unit(benchmark::kMillisecond);
