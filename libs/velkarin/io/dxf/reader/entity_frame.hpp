#pragma once
// What every entity reader of the DXF input shares, and what the table and
// object readers borrow from it:
//
//   read_entity_common_code  the groups any entity may carry (handle, owner,
//                            layer, linetype, colour, lineweight, scale,
//                            transparency, visibility, paper space, reactors,
//                            extension dictionary, visual styles, extended data)
//   read_xdata               extended data (1001 and 1000-1071)
//   read_owner_brace_group, read_reactor_handles, read_xdictionary_handle,
//   skip_brace_group         the "{ACAD_REACTORS", "{ACAD_XDICTIONARY" and other
//                            brace groups (102)
//   parse_hex_handle, decode_hex_bytes, append_hex_pairs
//                            hexadecimal text as a handle or as bytes
//
// The group loop of a record reader (see dxf_fields.hpp for the field tables
// that drive it): build the record with its kind's defaults; read groups with
// read_record_pair, which gives a group 0 back to the stream and ends the
// record there, as does the end of the input; a group the reader takes itself is applied, every
// other one is offered to read_entity_common_code, and what neither takes is dropped.
//
// Structure always wins over content: a brace group or a run of extended data
// ends at the next group 0, which is given back to the stream, so that an
// unclosed "{" never swallows the records after it.

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "velkarin/entities/entity.hpp"
#include "velkarin/entities/entity_type.hpp"
#include "velkarin/entities/reader_routines.hpp"  // parse_hex_handle
#include "velkarin/error.hpp"
#include "velkarin/io/dxf/reader/pair_reader.hpp"
#include "velkarin/xdata/extended_data.hpp"

namespace velkarin {

struct Document;

// Applies one group common to all entities. Gives true when the code is one
// of 5, 6, 8, 48, 60, 62, 67, 102, 330, 348, 370, 420, 430, 440, 1001 (taken,
// even when its value was unusable), false for any other code, or the error
// of a nested read (brace group or extended data).
std::expected<bool, Error> read_entity_common_code(DxfPairReader& reader, const DxfPair& pair,
                                                   EntityCommon& common);

// Builds extended data from groups given one at a time: the rules of
// read_xdata without the stream, so captured groups replay through it too.
class XDataBuilder {
 public:
  // Takes one group of the 1000-1071 range; false for a group that ends the
  // extended data (any other code, or 1006-1009, 1014-1019, 1024-1029,
  // 1034-1039, 1043-1069), which the builder does not take.
  bool take(const DxfPair& pair);
  ExtendedData finish();

 private:
  ExtendedData data_;
  std::optional<XDataRecord> current_;
  std::optional<uint8_t> point_slot_;
  std::optional<double> x_, y_, z_;
};

struct XDataRead {
  ExtendedData data;
  std::optional<DxfPair> ending;  // the group that ended it; none at the end of input
};

// Extended data from the stream; the next read must give the 1001 that
// starts it.
std::expected<XDataRead, Error> read_xdata(DxfPairReader& reader);

// Reads the groups of a brace group opened by a 102: `on_group` sees each
// group until one returns true (that group is consumed and ends the
// bracket); a group 0 ends it too and is given back, as does the end of the
// input.
template <typename OnGroup>
std::expected<void, Error> read_bracket(DxfPairReader& reader, OnGroup on_group) {
  while (true) {
    auto next = read_record_pair(reader);
    if (!next) return std::unexpected(std::move(next.error()));
    if (!*next) return {};
    DxfPair& pair = **next;
    if (on_group(static_cast<const DxfPair&>(pair))) return {};
  }
}

// After a 102 "{ACAD_REACTORS": every 330 that is a handle, up to and
// including the next 102.
std::expected<std::vector<uint64_t>, Error> read_reactor_handles(DxfPairReader& reader);
// After a 102 "{ACAD_XDICTIONARY": the last 360 that is a handle, up to and
// including the next 102.
std::expected<std::optional<uint64_t>, Error> read_xdictionary_handle(DxfPairReader& reader);
// After another 102 that opens with "{": drops groups up to and including a
// 102 whose trimmed text is "}".
std::expected<void, Error> skip_brace_group(DxfPairReader& reader);

// A 102 of a record's frame: "{ACAD_REACTORS" fills `reactors`,
// "{ACAD_XDICTIONARY" sets `extension_dictionary`, another group opening with
// "{" is passed over; any other text reads nothing more.
std::expected<void, Error> read_owner_brace_group(DxfPairReader& reader, const DxfPair& pair,
                                                  std::vector<uint64_t>& reactors,
                                                  std::optional<uint64_t>& extension_dictionary);

// Appends the bytes the text spells: trimmed, taken in pairs of hexadecimal
// digits; a pair with another character is skipped, a last single digit
// ignored.
void decode_hex_bytes(std::string_view text, std::vector<uint8_t>& bytes);
// The same rule over the text as it stands (no trimming).
void append_hex_pairs(std::string_view text, std::vector<uint8_t>& bytes);

// A group kept with the subclass marker it stood under, its value typed by
// its code's kind; a number or handle whose text does not read stays text.
TypedGroup make_typed_group(std::string_view subclass, const DxfPair& pair);

// An UNKNOWN entity: the record's common groups applied, every other group
// kept as (code, text) in file order.
std::expected<EntityType, Error> read_dxf_unsupported_entity(DxfPairReader& reader,
                                                             std::string_view name);

// Where a record's captured extended data goes.
enum class CapturedXdataOwner : uint8_t { Object, TableRecord };

// Takes the stream's capture after a record and switches capture off; when
// the captured handle text is a handle and extended data was captured, stores
// it under that handle (objects that keep their extended data in their own
// groups are left alone).
std::expected<void, Error> store_captured_xdata(
    DxfPairReader& reader, Document& document,
    CapturedXdataOwner owner = CapturedXdataOwner::Object);

}  // namespace velkarin
