#pragma once
// The record readers of the OBJECTS section. Each is called right after the
// record's group 0, reads the record's groups up to the next group 0 (given
// back with push_back) or the end of the input, and stores its object in the
// document's object map under the object's handle (group 5, 0 when there is
// none), replacing an object stored there before. A read error of the stream
// ends the reader at once and nothing of the record is stored. Extended data
// is not theirs to read: the stream captures it and the section reader stores
// it after the record.
//
// Two handle rules: the handle text of a record reader is untrimmed (a blank
// makes it no handle; see parse_hex_u64_untrimmed); the brace readers and the
// trimmed rule take white space around the digits.

#include <expected>
#include <string_view>

#include "velkarin/dwg_version.hpp"
#include "velkarin/error.hpp"
#include "velkarin/io/dxf/reader/pair_reader.hpp"

namespace velkarin {

struct Document;

struct ObjectRecordContext {
  std::string_view name;  // the record name as it stood
  DwgVersion version = DwgVersion::AC1032;
};

using ObjectRecordResult = std::expected<void, Error>;

// DICTIONARY: entries from 3 followed by 350 or 360, handle, owner, reactors,
// extension dictionary, hard-owner (280) and cloning (281) flags.
ObjectRecordResult read_dxf_dictionary(DxfPairReader& reader, Document& document,
                                       const ObjectRecordContext& context);

// LAYOUT: the plot settings (AcDbPlotSettings) and the layout (AcDbLayout).
ObjectRecordResult read_dxf_layout(DxfPairReader& reader, Document& document,
                                   const ObjectRecordContext& context);

// DICTIONARYVAR: value (1), handle (5), schema (280), owner (330).
ObjectRecordResult read_dxf_dictionary_var(DxfPairReader& reader, Document& document,
                                           const ObjectRecordContext& context);

// Any other record kept as read: an UnknownObject with every group but the
// handle (5) and the first valid owner (330).
ObjectRecordResult read_dxf_unknown_object(DxfPairReader& reader, Document& document,
                                           const ObjectRecordContext& context);

}  // namespace velkarin
