#pragma once
// The decoders of the symbol-table records (object types 48 to 71) that the
// document builder's table pass calls. Each takes a framed record reader that
// stands after the common object data and walks the record's description
// (tables/table_record_fields.hpp). None fails: the caller asks the reader's
// first error afterwards and drops the value when there is one.

#include <cstdint>
#include <optional>

#include "velkarin/dwg_version.hpp"
#include "velkarin/io/dwg/dwg_stream_readers/merged_reader.hpp"
#include "velkarin/tables/dwg_table_records.hpp"

namespace velkarin {

// `generation` is the format generation of the objects-section reader
// (dwg_generation); the LAYER decoder also takes the file version.
DwgLayerRecord decode_layer_record(MergedReader& reader, uint8_t generation, DwgVersion version);
DwgLineTypeRecord decode_linetype_record(MergedReader& reader, uint8_t generation);
DwgTextStyleRecord decode_text_style_record(MergedReader& reader, uint8_t generation);
DwgAppIdRecord decode_appid_record(MergedReader& reader, uint8_t generation);
DwgDimStyleRecord decode_dimstyle_record(MergedReader& reader, uint8_t generation);
DwgViewportRecord decode_vport_record(MergedReader& reader, uint8_t generation);
DwgViewRecord decode_view_record(MergedReader& reader, uint8_t generation);
DwgUcsRecord decode_ucs_record(MergedReader& reader, uint8_t generation);
DwgBlockRecord decode_block_record(MergedReader& reader, uint8_t generation);
DwgBlockControl decode_block_control(MergedReader& reader);
DwgViewportEntityControl decode_vx_control(MergedReader& reader);
DwgViewportEntityRecord decode_vx_record(MergedReader& reader);

// The decoder of an object type of the table pass: 48, 49, 51, 53, 57, 61,
// 63, 65, 67, 69, 70 and 71. Other types (the other control objects among
// them) have none.
std::optional<DecodedTableRecord> decode_table_record(uint16_t object_type, MergedReader& reader,
                                                      uint8_t generation, DwgVersion version);

}  // namespace velkarin
