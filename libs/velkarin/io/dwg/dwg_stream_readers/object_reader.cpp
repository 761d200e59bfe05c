#include "velkarin/io/dwg/dwg_stream_readers/object_reader.hpp"

#include <algorithm>
#include <cstring>

#include <fmt/format.h>

#include "velkarin/io/dwg/dwg_stream_readers/field_reader.hpp"

namespace velkarin {

namespace {

constexpr const char* kTruncatedFraming = "Truncated DWG record framing";
constexpr const char* kFramingOverflow = "DWG record framing integer overflow";
constexpr const char* kBadHandleBoundary = "Invalid DWG object handle-stream boundary";

// The size fields in front of a record: the MS size and, from AC1024, the MC
// handle-stream size in bits.
struct SizeFields {
  uint64_t size = 0;
  uint64_t handle_stream_bits = 0;
  uint64_t data_start = 0;  // the record data's offset in the section
};

std::expected<SizeFields, Error> read_size_fields(std::span<const uint8_t> data, int64_t offset,
                                                  DwgVersion version) {
  const uint64_t len = data.size();
  if (offset < 0 || static_cast<uint64_t>(offset) >= len)
    return std::unexpected(
        Error::parse(fmt::format("Object offset {} out of range (data len {})", offset, len)));
  const auto start = static_cast<uint64_t>(offset);
  SizeFields out;
  uint64_t at = start;
  for (int word_index = 0;; ++word_index) {
    if (len - at < 2) return std::unexpected(Error::parse(kTruncatedFraming));
    const uint16_t word = static_cast<uint16_t>(data[at] | (data[at + 1] << 8));
    at += 2;
    if (word_index == 4) {
      if (word & 0x7FF0) return std::unexpected(Error::parse(kFramingOverflow));
      if (word & 0x8000)
        return std::unexpected(
            Error::parse(len - start <= 11 ? kTruncatedFraming : kFramingOverflow));
    }
    out.size |= uint64_t{word & 0x7FFFu} << (15 * word_index);
    if (!(word & 0x8000)) break;
  }
  if (version >= DwgVersion::AC1024) {
    for (unsigned shift = 0;; shift += 7) {
      if (at >= len) return std::unexpected(Error::parse(kTruncatedFraming));
      const uint8_t b = data[at++];
      const uint64_t bits = b & 0x7F;
      if (shift > 63 || ((bits << shift) >> shift) != bits)
        return std::unexpected(Error::parse(kFramingOverflow));
      out.handle_stream_bits |= bits << shift;
      if (!(b & 0x80)) break;
    }
  }
  out.data_start = at;
  return out;
}

}  // namespace

std::expected<ObjectReader, Error> ObjectReader::make(std::vector<uint8_t> section_bytes,
                                                      DwgVersion version, ObjectMap object_map,
                                                      CodePage code_page) {
  if (version == DwgVersion::Unknown) {
    object_map.clear();
    section_bytes.clear();
    return std::unexpected(Error::unsupported_version("Unknown"));
  }
  return ObjectReader{std::move(section_bytes), code_page, std::move(object_map),
                      dwg_generation(version), version};
}

std::expected<RecordFrame, Error> ObjectReader::read_record_frame(int64_t offset) const {
  const std::span<const uint8_t> data(section_bytes);
  auto fields = read_size_fields(data, offset, version);
  if (!fields) return std::unexpected(fields.error());
  const uint64_t left = data.size() - fields->data_start;
  if (fields->size > left)
    return std::unexpected(
        Error::parse(fmt::format("Object record extends past data: offset={}, size={}, data_len={}",
                                 offset, fields->size, data.size())));
  const auto size = static_cast<size_t>(fields->size);
  const auto first = data.begin() + static_cast<std::ptrdiff_t>(fields->data_start);
  auto bytes = std::make_shared<const std::vector<uint8_t>>(first, first + size);
  const auto record_bits = static_cast<int64_t>(size) * 8;

  RecordFrame frame;
  MergedReader& r = frame.reader;
  r.code_page = code_page;
  r.version = version;
  r.main = BitReader(bytes, version, code_page);
  if (version < DwgVersion::AC1021) {
    int64_t start = 0;
    if (version >= DwgVersion::AC1015) {
      // The RL after the type; it stays in the main stream for the common
      // data to skip.
      BitReader scratch(bytes, version, code_page);
      scratch.read_bit_short();
      start = scratch.read_raw_long();
    }
    if (start < 0 || start > record_bits) return std::unexpected(Error::parse(kBadHandleBoundary));
    BitReader refs(bytes, version, code_page);
    refs.seek_bit(start);
    r.handles = std::move(refs);
    r.handle_start = start;
    r.set_main_boundary(start);
    frame.object_type = r.main.read_bit_short();
    return frame;
  }

  BitReader scratch(bytes, version, code_page);
  frame.object_type = scratch.read_object_type();
  int64_t start = 0;
  if (version == DwgVersion::AC1021) {
    start = scratch.read_raw_long();
  } else {
    start = fields->handle_stream_bits > static_cast<uint64_t>(record_bits)
                ? -1
                : record_bits - static_cast<int64_t>(fields->handle_stream_bits);
    r.handle_stream_size = static_cast<int64_t>(fields->handle_stream_bits);
  }
  const int64_t prefix_end = scratch.bit_position();
  if (!(prefix_end < start && start <= record_bits))
    return std::unexpected(Error::parse(kBadHandleBoundary));
  r.main.seek_bit(prefix_end);
  BitReader text(bytes, version, code_page);
  const int64_t main_end = text.locate_string_stream(start - 1);
  if (auto message = text.first_error()) return std::unexpected(Error::parse(std::move(*message)));
  if (main_end < prefix_end)
    return std::unexpected(Error::parse("DWG text stream overlaps object prefix"));
  BitReader refs(bytes, version, code_page);
  refs.seek_bit(start);
  r.strings = std::move(text);
  r.handles = std::move(refs);
  r.has_string_stream = true;
  r.handle_start = start;
  r.set_main_boundary(main_end);
  return frame;
}

std::expected<uint16_t, Error> read_framing_integer(const ObjectReader& reader, int64_t offset) {
  const std::span<const uint8_t> data(reader.section_bytes);
  auto fields = read_size_fields(data, offset, reader.version);
  if (!fields) return std::unexpected(fields.error());
  const uint64_t left = data.size() - fields->data_start;
  if (fields->size == 0 || left == 0 || fields->size > left)
    return std::unexpected(
        Error::parse(fmt::format("Object record at {} has no type prefix", offset)));
  uint8_t head[32] = {};
  const size_t n = static_cast<size_t>(std::min<uint64_t>(fields->size, sizeof head));
  std::memcpy(head, data.data() + fields->data_start, n);
  // Eight bits at a time from bit 2 on; bits past the copied bytes read 0.
  auto byte_at = [&](size_t k) {
    const size_t bit = 2 + 8 * k;
    const unsigned hi = head[bit / 8];
    const unsigned lo = bit / 8 + 1 < n ? head[bit / 8 + 1] : 0;
    return static_cast<uint16_t>(((hi << (bit % 8)) | (lo >> (8 - bit % 8))) & 0xFF);
  };
  const unsigned code = head[0] >> 6;
  if (reader.version < DwgVersion::AC1024) {
    switch (code) {
      case 0:
        return static_cast<uint16_t>(byte_at(0) | (byte_at(1) << 8));
      case 1:
        return byte_at(0);
      case 2:
        return uint16_t{0};
      default:
        return uint16_t{256};
    }
  }
  switch (code) {
    case 0:
      return byte_at(0);
    case 1:
      return static_cast<uint16_t>(byte_at(0) + 0x1F0);
    default:
      return static_cast<uint16_t>(byte_at(0) | (byte_at(1) << 8));
  }
}

std::expected<HeaderStreamReader, Error> ObjectReader::for_objects_section(
    std::vector<uint8_t> bytes, DwgVersion version, const CodePage& code_page) {
  if (version == DwgVersion::Unknown) return std::unexpected(Error::unsupported_version("Unknown"));
  if (version < DwgVersion::AC1021) {
    BitReader r = BitReader::from_bytes(std::move(bytes), dwg_generation(version), version);
    r.code_page = code_page;
    return HeaderStreamReader(std::move(r));
  }
  std::expected<HeaderStreamReader, Error> out(
      std::in_place, std::in_place_type<MergedReader>,
      MergedReader::make(std::move(bytes), version, 0, code_page));
  MergedReader& r = std::get<MergedReader>(*out);
  const int64_t main_and_string_bits = r.main.read_raw_long();
  r.for_record(main_and_string_bits);
  return out;
}

// ---- hooks of the common data ------------------------------------------------

namespace {

// A handle reference in the main stream resolved as if no own handle were
// known yet (relative codes against 0).
uint64_t read_main_handle_from_zero(MergedReader& r) {
  const uint64_t own = r.own_handle;
  r.own_handle = 0;
  const uint64_t handle = r.read_main_handle();
  r.own_handle = own;
  return handle;
}

}  // namespace

void dwg_read_hook(DwgFieldReader& w, OwnHandle, ObjectPrefix& prefix) {
  prefix.handle = read_main_handle_from_zero(w.reader());
  w.reader().own_handle = prefix.handle;
}

void dwg_read_hook(DwgFieldReader& w, ExtendedDataBlocks, ObjectPrefix& prefix) {
  MergedReader& r = w.reader();
  BitReader& main = r.main;
  for (;;) {
    uint32_t size = 0;
    switch (main.read_2bits()) {
      case 0: {
        const uint16_t raw = main.read_raw_short();
        if (raw & 0x8000) {
          main.latch_error("Negative DWG extended-data length");
          return;
        }
        size = raw;
        break;
      }
      case 1:
        size = main.read_raw_char();
        break;
      case 2:
        size = 0;
        break;
      default:
        size = main.failed() ? 0 : 256;
        break;
    }
    if (size == 0) return;
    DwgExtendedDataBlock block;
    block.application = read_main_handle_from_zero(r);
    block.bytes = main.read_bytes(size);
    prefix.extended_data.push_back(std::move(block));
  }
}

template <class R>
void dwg_read_hook(DwgFieldReader& w, HandleStreamStart, R&) {
  MergedReader& r = w.reader();
  r.set_handle_stream_start(r.main.read_raw_long());
}

template <class R>
void dwg_read_hook(DwgFieldReader& w, ExtensionDictionary, R& record) {
  MergedReader& r = w.reader();
  if (w.version() < DwgVersion::AC1018) {
    if (const uint64_t handle = r.read_handle(); handle != 0) record.xdictionary = handle;
    return;
  }
  if (r.main.read_bit() == 0) record.xdictionary = r.read_handle();
}

void dwg_read_hook(DwgFieldReader& w, EntityPreview, CommonEntityData& e) {
  MergedReader& r = w.reader();
  if (r.main.read_bit() != 1) return;
  const int64_t claimed = w.version() < DwgVersion::AC1024
                              ? r.main.read_raw_long()
                              : static_cast<int64_t>(r.main.read_bit_long_long());
  const int64_t size = r.check_array_bits(claimed, 8);
  e.preview = size > 0 ? r.main.read_bytes(static_cast<uint64_t>(size)) : std::vector<uint8_t>{};
}

void dwg_read_hook(DwgFieldReader& w, R13Linetype, CommonEntityData& e) {
  MergedReader& r = w.reader();
  if (r.main.read_bit() == 1) {
    e.linetype_flags = 0;
    return;
  }
  e.linetype = r.read_handle();
  e.linetype_flags = 3;
}

void dwg_read_hook(DwgFieldReader& w, EntityColour, CommonEntityData& e) {
  MergedReader& r = w.reader();
  const EntityColor colour = r.main.read_en_color();
  e.color = colour.color;
  e.transparency = colour.transparency;
  if (colour.book && w.version() >= DwgVersion::AC1018) e.color_book = r.read_handle();
}

void dwg_read_hook(DwgFieldReader& w, VisualStyles, CommonEntityData& e) {
  MergedReader& r = w.reader();
  for (std::optional<uint64_t>* style :
       {&e.full_visual_style, &e.face_visual_style, &e.edge_visual_style})
    if (r.main.read_bit() == 1) *style = r.read_handle();
}

ObjectPrefix ObjectReader::read_handle_and_extended_data(MergedReader& reader,
                                                         uint16_t object_type) const {
  ObjectPrefix prefix = decode_record<ObjectPrefix>(reader, version);
  prefix.object_type = object_type;
  return prefix;
}

CommonObjectData ObjectReader::read_common_object_data(MergedReader& reader,
                                                       uint16_t object_type) const {
  CommonObjectData data = decode_record<CommonObjectData>(reader, version);
  data.prefix.object_type = object_type;
  return data;
}

CommonEntityData ObjectReader::read_common_entity_data(MergedReader& reader,
                                                       uint16_t object_type) const {
  CommonEntityData data = decode_record<CommonEntityData>(reader, version);
  data.prefix.object_type = object_type;
  return data;
}

}  // namespace velkarin
