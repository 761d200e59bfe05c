#include "velkarin/io/dwg/dwg_stream_readers/field_reader.hpp"

namespace velkarin {

DwgVersion walk_version(uint8_t generation, DwgVersion version) {
  if (version != DwgVersion::Unknown && dwg_generation(version) == generation) return version;
  return first_version_of_generation(generation);
}

}  // namespace velkarin
