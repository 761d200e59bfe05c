#pragma once
// The objects section as the document builder walks it: its bytes, the map
// from handle to record offset, the code page and the version. Framing cuts
// one record out of the section and sets up its three streams; the common
// data (common_data.hpp) is read next, then the record's own fields.

#include <cstdint>
#include <expected>
#include <variant>
#include <vector>

#include "velkarin/dwg_version.hpp"
#include "velkarin/error.hpp"
#include "velkarin/io/dwg/dwg_stream_readers/common_data.hpp"
#include "velkarin/io/dwg/dwg_stream_readers/merged_reader.hpp"
#include "velkarin/io/dwg/handles_section.hpp"
#include "velkarin/io/dxf/code_page.hpp"

namespace velkarin {

// One framed record: its object type and its reader, the main stream
// standing after the type (and, for AC1015 and AC1018, before the RL that
// the common data skips).
struct RecordFrame {
  uint16_t object_type = 0;
  MergedReader reader;
};

// The reader of the header-variables section: a plain bit reader before
// R2007, a record reader with its three streams from R2007.
using HeaderStreamReader = std::variant<BitReader, MergedReader>;

struct ObjectReader {
  std::vector<uint8_t> section_bytes;
  CodePage code_page;
  ObjectMap object_map;
  uint8_t generation = 2;
  DwgVersion version = DwgVersion::Unknown;

  // Takes the bytes and the map over without reading them; fails only for
  // the version Unknown ("Unsupported CAD version: Unknown").
  static std::expected<ObjectReader, Error> make(std::vector<uint8_t> section_bytes,
                                                 DwgVersion version, ObjectMap object_map,
                                                 CodePage code_page);

  // Frames the record at a byte offset of the section. Reads that run past
  // the record while the frame is set up do not fail it: they latch the
  // reader's error for the caller to collect after decoding.
  std::expected<RecordFrame, Error> read_record_frame(int64_t offset) const;

  ObjectPrefix read_handle_and_extended_data(MergedReader& reader, uint16_t object_type) const;
  CommonObjectData read_common_object_data(MergedReader& reader, uint16_t object_type) const;
  CommonEntityData read_common_entity_data(MergedReader& reader, uint16_t object_type) const;

  // Over the bytes of the header-variables data (after the sentinel and the
  // size fields).
  static std::expected<HeaderStreamReader, Error> for_objects_section(std::vector<uint8_t> bytes,
                                                                      DwgVersion version,
                                                                      const CodePage& code_page);
};

// The object type of the record at a byte offset, from at most its first 32
// bytes; sets up no stream and copies nothing.
std::expected<uint16_t, Error> read_framing_integer(const ObjectReader& reader, int64_t offset);

}  // namespace velkarin
