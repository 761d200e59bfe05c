// Fuzz entry for the DWG record readers: framing, the common object and
// entity data and the symbol-table decoders over one record, and the classes
// section reader. The first input byte picks the version (and which reader);
// the rest is an objects section holding the record at offset 0, or a
// classes section.
// Build by hand with a fuzzing compiler, for example:
//   clang++ -std=c++23 -g -O1 -fsanitize=fuzzer,address -I libs
//     libs/velkarin/fuzz/dwg_record_fuzz.cpp <velkarin sources> -lfmt -ltbb
// Seed it with records cut from the corpus drawings.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "velkarin/io/dwg/dwg_stream_readers/classes_reader.hpp"
#include "velkarin/io/dwg/dwg_stream_readers/object_reader.hpp"
#include "velkarin/io/dwg/dwg_stream_readers/table_decoders.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velkarin;
  if (size < 1) return 0;
  const auto version = static_cast<DwgVersion>(2 + data[0] % 8);  // AC1012 to AC1032
  const std::span<const uint8_t> rest(data + 1, size - 1);
  if (data[0] & 0x80) {
    (void)read_classes_section(rest, version, data[0] & 0x7, CodePage{});
    return 0;
  }
  auto objects =
      ObjectReader::make(std::vector<uint8_t>(rest.begin(), rest.end()), version, {}, CodePage{});
  if (!objects) return 0;
  (void)read_framing_integer(*objects, 0);
  auto frame = objects->read_record_frame(0);
  if (!frame) return 0;
  RecordFrame entity = *frame;
  objects->read_common_entity_data(entity.reader, entity.object_type);
  (void)entity.reader.first_error();
  objects->read_common_object_data(frame->reader, frame->object_type);
  (void)decode_table_record(frame->object_type, frame->reader, objects->generation, version);
  (void)frame->reader.first_error();
  return 0;
}
