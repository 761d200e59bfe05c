// The DWG record readers: the bit reader over a mix of primitives (bytes of
// bit data a second), and the framing plus common data of every record of
// the corpus drawings (records a second).

#include <benchmark/benchmark.h>

#include <vector>

#include "velkarin/io/dwg/dwg_stream_readers/bit_reader.hpp"
#include "velkarin/io/dwg/dwg_stream_readers/merged_reader.hpp"
#include "velkarin/tests/bit_builder.hpp"
#include "velkarin/tests/corpus_records.hpp"

namespace {

using namespace velkarin;

// One group of the mix, repeated: the primitives an entity record is made of,
// in their usual proportions, at every alignment.
void write_group(testing::BitBuilder& b, unsigned i) {
  b.bit(i & 1).bb(i & 3).bs(static_cast<uint16_t>(i % 300)).bl(i * 2654435761u);
  b.bd(i % 7 == 0 ? 1.0 : 0.5 + i).bd(0.0).rc(static_cast<uint8_t>(i));
  b.bd3(1.5 * i, -2.25, 0.0).handle(5, 0x100 + i % 4000).bs(0);
}

void read_group(BitReader& r, benchmark::State&) {
  benchmark::DoNotOptimize(r.read_bit());
  benchmark::DoNotOptimize(r.read_2bits());
  benchmark::DoNotOptimize(r.read_bit_short());
  benchmark::DoNotOptimize(r.read_bit_long());
  benchmark::DoNotOptimize(r.read_bit_double());
  benchmark::DoNotOptimize(r.read_bit_double());
  benchmark::DoNotOptimize(r.read_raw_char());
  benchmark::DoNotOptimize(r.read_3bit_double());
  const uint8_t head = r.read_raw_char();
  benchmark::DoNotOptimize(r.read_handle_value(head & 0x0F));
  benchmark::DoNotOptimize(r.read_bit_short());
}

void BM_BitReaderMixedPrimitives(benchmark::State& state) {
  constexpr unsigned kGroups = 100'000;
  testing::BitBuilder b;
  for (unsigned i = 0; i < kGroups; ++i) write_group(b, i);
  auto data = std::make_shared<const std::vector<uint8_t>>(b.bytes());
  for (auto _ : state) {
    BitReader r(data, DwgVersion::AC1018);
    for (unsigned i = 0; i < kGroups; ++i) read_group(r, state);
    if (r.failed()) state.SkipWithError("reader failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data->size()));
}
BENCHMARK(BM_BitReaderMixedPrimitives)->Unit(benchmark::kMillisecond);

struct Corpus {
  std::vector<testing::OpenedObjects> files;
  std::vector<std::vector<bool>> entity_types;  // per file, by object type
  size_t records = 0;
  Corpus() {
    for (const auto& path : tessary_test::corpus_files(".dwg")) {
      auto opened = testing::open_objects(tessary_test::file_bytes(path));
      if (!opened) continue;
      records += opened->objects.object_map.size();
      const DxfClassCollection* classes = opened->classes ? &opened->classes->classes : nullptr;
      std::vector<bool> entity(65536);
      for (uint32_t t = 0; t < entity.size(); ++t)
        entity[t] = testing::is_entity_record(static_cast<uint16_t>(t), classes);
      entity_types.push_back(std::move(entity));
      files.push_back(std::move(*opened));
    }
  }
};

void BM_FramingAndCommonDataOfEveryCorpusRecord(benchmark::State& state) {
  static const Corpus corpus;
  if (corpus.records == 0) {
    state.SkipWithError("corpus not present");
    return;
  }
  for (auto _ : state) {
    for (size_t f = 0; f < corpus.files.size(); ++f) {
      const ObjectReader& objects = corpus.files[f].objects;
      const std::vector<bool>& entity = corpus.entity_types[f];
      for (const auto& [handle, offset] : objects.object_map) {
        auto frame = objects.read_record_frame(offset);
        if (!frame) continue;
        if (entity[frame->object_type]) {
          benchmark::DoNotOptimize(
              objects.read_common_entity_data(frame->reader, frame->object_type));
        } else {
          benchmark::DoNotOptimize(
              objects.read_common_object_data(frame->reader, frame->object_type));
        }
      }
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * corpus.records));
}
BENCHMARK(BM_FramingAndCommonDataOfEveryCorpusRecord)->Unit(benchmark::kMillisecond);

}  // namespace
