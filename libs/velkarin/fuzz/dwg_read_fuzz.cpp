// Fuzz entry for the DWG read path (container, maps, sections, driver).
// Build by hand with a fuzzing compiler, for example:
//   clang++ -std=c++23 -g -O1 -fsanitize=fuzzer,address -I libs \
//     libs/velkarin/fuzz/dwg_read_fuzz.cpp <velkarin sources> -lfmt -ltbb
// Seed it with the corpus drawings.

#include <cstddef>
#include <cstdint>
#include <span>

#include "velkarin/io/dwg/dwg_read_driver.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velkarin::DwgReader reader(std::span<const uint8_t>(data, size));
  auto result = velkarin::read_dwg_document(reader);
  (void)result;
  return 0;
}
