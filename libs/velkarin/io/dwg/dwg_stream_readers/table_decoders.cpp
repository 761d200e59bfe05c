#include "velkarin/io/dwg/dwg_stream_readers/table_decoders.hpp"

#include <array>

#include "velkarin/io/dwg/dwg_stream_readers/field_reader.hpp"
#include "velkarin/tables/table_record_fields.hpp"
#include "velkarin/text/utf8.hpp"

namespace velkarin {

int16_t dwg_lineweight_from_index(uint8_t index) {
  static constexpr std::array<int16_t, 24> kWidths = {0,  5,   9,   13,  15,  18,  20,  25,
                                                      30, 35,  40,  50,  53,  60,  70,  80,
                                                      90, 100, 106, 120, 140, 158, 200, 211};
  if (index < kWidths.size()) return kWidths[index];
  if (index == 28 || index == 29) return -1;
  if (index == 30) return -2;
  return -3;
}

// ---- hooks of the table records ----------------------------------------------

namespace {

template <class R>
void set_entry_flags(R& r, bool referenced, bool resolved, bool dependent) {
  if constexpr (requires { r.referenced; }) r.referenced = referenced;
  if constexpr (requires { r.xref_resolved; }) r.xref_resolved = resolved;
  if constexpr (requires { r.xref_dependent; }) r.xref_dependent = dependent;
  (void)referenced, (void)resolved, (void)dependent;
}

template <class R>
void read_r13_entry_flags(MergedReader& r, R& record) {
  const bool referenced = r.main.read_bit() != 0;
  const uint16_t xref_index = r.main.read_bit_short();
  const bool dependent = r.main.read_bit() != 0;
  set_entry_flags(record, referenced, xref_index == 256, dependent);
}

}  // namespace

template <class R>
void dwg_read_hook(DwgFieldReader& w, EntryFlags, R& record) {
  if (w.version() < DwgVersion::AC1021) {
    read_r13_entry_flags(w.reader(), record);
    return;
  }
  const bool resolved = w.reader().main.read_bit_short() == 256;
  set_entry_flags(record, false, resolved, resolved);
}

template <class R>
void dwg_read_hook(DwgFieldReader& w, EntryFlagsR13, R& record) {
  read_r13_entry_flags(w.reader(), record);
}

void dwg_read_hook(DwgFieldReader& w, LayerFlagWord, DwgLayerRecord& r) {
  const uint16_t word = w.reader().main.read_bit_short();
  r.frozen = (word & 1) != 0;
  r.off = (word & 2) != 0;
  r.frozen_in_new_viewports = (word & 4) != 0;
  r.locked = (word & 8) != 0;
  r.plot = (word & 16) != 0;
  r.lineweight = dwg_lineweight_from_index(static_cast<uint8_t>((word >> 5) & 31));
}

void dwg_read_hook(DwgFieldReader& w, LineTypeTextArea, DwgLineTypeRecord& r) {
  BitReader& main = w.reader().main;
  auto has_text = [](const DwgLineTypeDash& d) { return (d.shape_flags & 2) != 0; };
  if (w.version() < DwgVersion::AC1021) {
    std::array<uint8_t, 256> area{};
    main.read_raw_bytes_into(area);
    for (DwgLineTypeDash& dash : r.dashes) {
      if (!has_text(dash)) continue;
      const size_t start = std::min<size_t>(dash.shape_number, 255);
      size_t end = start;
      while (end < area.size() && area[end] != 0) ++end;
      dash.text = main.decode_code_page_text(std::span(area).subspan(start, end - start));
    }
    return;
  }
  if (std::none_of(r.dashes.begin(), r.dashes.end(), has_text)) return;
  std::array<uint8_t, 512> area{};
  main.read_raw_bytes_into(area);
  for (DwgLineTypeDash& dash : r.dashes) {
    if (!has_text(dash) || dash.shape_number > 510) continue;
    std::vector<uint8_t> units;
    for (size_t at = dash.shape_number; at + 1 < area.size(); at += 2) {
      if (area[at] == 0 && area[at + 1] == 0) break;
      units.push_back(area[at]);
      units.push_back(area[at + 1]);
      if (at >= 509) break;
    }
    dash.text = utf16le_to_utf8(units);
  }
}

// ---- decoders -------------------------------------------------------------------

DwgLayerRecord decode_layer_record(MergedReader& reader, uint8_t generation, DwgVersion version) {
  return decode_record<DwgLayerRecord>(reader, walk_version(generation, version));
}

DwgLineTypeRecord decode_linetype_record(MergedReader& reader, uint8_t generation) {
  return decode_record<DwgLineTypeRecord>(reader, walk_version(generation, reader.version));
}

DwgTextStyleRecord decode_text_style_record(MergedReader& reader, uint8_t generation) {
  return decode_record<DwgTextStyleRecord>(reader, walk_version(generation, reader.version));
}

DwgAppIdRecord decode_appid_record(MergedReader& reader, uint8_t generation) {
  return decode_record<DwgAppIdRecord>(reader, walk_version(generation, reader.version));
}

DwgDimStyleRecord decode_dimstyle_record(MergedReader& reader, uint8_t generation) {
  return decode_record<DwgDimStyleRecord>(reader, walk_version(generation, reader.version));
}

DwgViewportRecord decode_vport_record(MergedReader& reader, uint8_t generation) {
  return decode_record<DwgViewportRecord>(reader, walk_version(generation, reader.version));
}

DwgViewRecord decode_view_record(MergedReader& reader, uint8_t generation) {
  return decode_record<DwgViewRecord>(reader, walk_version(generation, reader.version));
}

DwgUcsRecord decode_ucs_record(MergedReader& reader, uint8_t generation) {
  return decode_record<DwgUcsRecord>(reader, walk_version(generation, reader.version));
}

DwgBlockRecord decode_block_record(MergedReader& reader, uint8_t generation) {
  return decode_record<DwgBlockRecord>(reader, walk_version(generation, reader.version));
}

DwgBlockControl decode_block_control(MergedReader& reader) {
  return decode_record<DwgBlockControl>(reader, reader.version);
}

DwgViewportEntityControl decode_vx_control(MergedReader& reader) {
  return decode_record<DwgViewportEntityControl>(reader, reader.version);
}

DwgViewportEntityRecord decode_vx_record(MergedReader& reader) {
  return decode_record<DwgViewportEntityRecord>(reader, reader.version);
}

std::optional<DecodedTableRecord> decode_table_record(uint16_t object_type, MergedReader& reader,
                                                      uint8_t generation, DwgVersion version) {
  switch (object_type) {
    case 48:
      return decode_block_control(reader);
    case 49:
      return decode_block_record(reader, generation);
    case 51:
      return decode_layer_record(reader, generation, version);
    case 53:
      return decode_text_style_record(reader, generation);
    case 57:
      return decode_linetype_record(reader, generation);
    case 61:
      return decode_view_record(reader, generation);
    case 63:
      return decode_ucs_record(reader, generation);
    case 65:
      return decode_vport_record(reader, generation);
    case 67:
      return decode_appid_record(reader, generation);
    case 69:
      return decode_dimstyle_record(reader, generation);
    case 70:
      return decode_vx_control(reader);
    case 71:
      return decode_vx_record(reader);
    default:
      return std::nullopt;
  }
}

}  // namespace velkarin
