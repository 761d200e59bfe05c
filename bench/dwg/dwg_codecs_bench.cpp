// Throughput of the DWG page codecs and checksums over the corpus drawings'
// own sections, in bytes per second of decoded (or checked) data.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "velkarin/io/dwg/ac21_page.hpp"
#include "velkarin/io/dwg/checksum.hpp"
#include "velkarin/io/dwg/crc.hpp"
#include "velkarin/io/dwg/decompressor_ac18.hpp"
#include "velkarin/io/dwg/decompressor_ac21.hpp"
#include "velkarin/io/dwg/dwg_reader.hpp"
#include "velkarin/io/dwg/file_headers/file_header_ac18.hpp"

namespace {

using namespace velkarin;
using Bytes = std::vector<uint8_t>;

Bytes slurp(const std::string& name) {
  std::ifstream in(std::filesystem::path(TESSARY_CORPUS_DIR) / name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

struct Ac18Page {
  std::span<const uint8_t> data;
  uint64_t expected;
};

// The compressed pages of every compressed section of the R2004 sample.
struct Ac18Corpus {
  Bytes file;
  std::vector<Ac18Page> pages;
  uint64_t decoded_bytes = 0;
  Ac18Corpus() : file(slurp("sample_AC1018.dwg")) {
    DwgReader reader(file);
    auto header = read_dwg_file_header(reader);
    if (!header) return;
    for (const auto& d : header->sections) {
      if (d.encoding != 2) continue;
      for (const auto& rec : d.pages) {
        const auto entry = header->page_map.find(static_cast<int32_t>(rec.page_number));
        if (entry == header->page_map.end()) continue;
        const uint64_t off = static_cast<uint64_t>(entry->second.offset);
        const uint32_t size = le32(file, off + 8) ^ ac18_page_header_mask(off);
        if (off + 32 + size > file.size()) continue;
        pages.push_back({std::span<const uint8_t>(file).subspan(off + 32, size),
                         static_cast<uint64_t>(d.page_size)});
        decoded_bytes += decompress_ac18(pages.back().data, d.page_size).size();
      }
    }
  }
};

const Ac18Corpus& ac18_corpus() {
  static const Ac18Corpus corpus;
  return corpus;
}

void BM_DecompressAc18(benchmark::State& state) {
  const auto& c = ac18_corpus();
  if (c.pages.empty()) return state.SkipWithError("corpus not present");
  for (auto _ : state)
    for (const auto& p : c.pages) benchmark::DoNotOptimize(decompress_ac18(p.data, p.expected));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * c.decoded_bytes));
}
BENCHMARK(BM_DecompressAc18);

// The objects section of the R2007 sample: gathered once to time the page
// decoder (de-interleave and decompress) and the checksums over real data.
const Bytes& ac21_objects() {
  static const Bytes data = [] {
    Bytes file = slurp("sample_AC1021.dwg");
    DwgReader reader(file);
    auto header = read_dwg_file_header(reader);
    if (!header) return Bytes{};
    auto section = reader.read_section_pages("AcDb:AcDbObjects", *header);
    return section ? *section : Bytes{};
  }();
  return data;
}

void BM_ReadAc21ObjectsSection(benchmark::State& state) {
  static const Bytes file = slurp("sample_AC1021.dwg");
  DwgReader probe(file);
  auto header = read_dwg_file_header(probe);
  if (!header) return state.SkipWithError("corpus not present");
  uint64_t bytes = 0;
  for (auto _ : state) {
    DwgReader reader(file);
    auto data = reader.read_section_pages("AcDb:AcDbObjects", *header);
    bytes += data ? data->size() : 0;
    benchmark::DoNotOptimize(data);
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_ReadAc21ObjectsSection)->UseRealTime();

void BM_Crc64Ecma(benchmark::State& state) {
  const Bytes& data = ac21_objects();
  if (data.empty()) return state.SkipWithError("corpus not present");
  for (auto _ : state) benchmark::DoNotOptimize(crc64_ecma(0, data));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_Crc64Ecma);

void BM_Crc64Reflected(benchmark::State& state) {
  const Bytes& data = ac21_objects();
  if (data.empty()) return state.SkipWithError("corpus not present");
  for (auto _ : state) benchmark::DoNotOptimize(crc64_reflected(0, data));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_Crc64Reflected);

void BM_Ac21PageChecksum(benchmark::State& state) {
  const Bytes& data = ac21_objects();
  if (data.empty()) return state.SkipWithError("corpus not present");
  for (auto _ : state) benchmark::DoNotOptimize(ac21_page_checksum(0, data));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_Ac21PageChecksum);

void BM_Ac18Checksum(benchmark::State& state) {
  const Bytes& data = ac21_objects();
  if (data.empty()) return state.SkipWithError("corpus not present");
  for (auto _ : state) benchmark::DoNotOptimize(ac18_checksum(0, data));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}
BENCHMARK(BM_Ac18Checksum);

}  // namespace
