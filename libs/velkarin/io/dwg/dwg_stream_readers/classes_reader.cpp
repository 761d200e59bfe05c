#include "velkarin/io/dwg/dwg_stream_readers/classes_reader.hpp"

#include <algorithm>

#include "velkarin/io/dwg/crc.hpp"
#include "velkarin/io/dwg/dwg_reader.hpp"
#include "velkarin/io/dwg/dwg_stream_readers/bit_reader.hpp"

namespace velkarin {

size_t section_frame_data_start(DwgVersion version, uint8_t maintenance_release) {
  const bool extra =
      version == DwgVersion::AC1032 ||
      ((version == DwgVersion::AC1024 || version == DwgVersion::AC1027) && maintenance_release > 3);
  return extra ? 24 : 20;
}

std::expected<ClassesSection, Error> read_classes_section(std::span<const uint8_t> bytes,
                                                          DwgVersion version,
                                                          uint8_t maintenance_release,
                                                          const CodePage& page) {
  if (version == DwgVersion::Unknown) return std::unexpected(Error::unsupported_version("Unknown"));
  if (bytes.size() < 34) return std::unexpected(Error::parse("Classes section too short"));
  if (!std::equal(std::begin(kClassesSectionSentinel), std::end(kClassesSectionSentinel),
                  bytes.begin()))
    return std::unexpected(Error::invalid_sentinel("Classes section start sentinel mismatch"));
  const int32_t size = static_cast<int32_t>(le32(bytes, 16));
  const size_t start = section_frame_data_start(version, maintenance_release);
  if (size < 0 || bytes.size() < start + static_cast<uint64_t>(size) + 18)
    return std::unexpected(Error::parse("Classes section data truncated"));

  ClassesSection out;
  const size_t data_end = start + static_cast<size_t>(size);
  out.stored_crc = le16(bytes, data_end);
  out.computed_crc = dwg_crc16(kDwgSectionCrcSeed, bytes.subspan(16, data_end - 16));
  out.end_sentinel_matches =
      std::equal(std::begin(kClassesSectionEndSentinel), std::end(kClassesSectionEndSentinel),
                 bytes.begin() + static_cast<std::ptrdiff_t>(data_end + 2));

  BitReader r(
      std::make_shared<const std::vector<uint8_t>>(bytes.begin() + start, bytes.begin() + data_end),
      version, page);
  int64_t end_bit = static_cast<int64_t>(size) * 8;
  if (version >= DwgVersion::AC1021) {
    const int64_t main_bits = r.read_raw_long();
    end_bit = r.locate_string_stream(main_bits - 1);
    r.seek_bit(32);
  }
  int16_t max_number = 0x7FFF;
  if (version >= DwgVersion::AC1018) {
    max_number = static_cast<int16_t>(r.read_bit_short());
    r.read_raw_char();
    r.read_raw_char();
    r.read_bit();
  }
  bool list_ended_in_padding = false;
  while (!r.failed() && r.bit_position() < end_bit) {
    const auto number = static_cast<int16_t>(r.read_bit_short());
    if (r.failed()) {
      // Fewer bits remain than an entry's number takes: the data's padding.
      list_ended_in_padding = true;
      break;
    }
    if (number < 500 || number > max_number) break;
    const uint16_t proxy_flags = r.read_bit_short();
    std::string application = r.read_variable_text();
    const std::string class_name = r.read_variable_text();
    const std::string dxf_name = r.read_variable_text();
    DxfClass cls = DxfClass::make(dxf_name, class_name);
    cls.application_name = std::move(application);
    cls.class_number = number;
    cls.proxy_flags = proxy_flags;
    cls.was_a_proxy = r.read_bit() != 0;
    cls.item_class_id = r.read_bit_short();
    cls.is_an_entity = cls.item_class_id == 0x1F2;
    if (version >= DwgVersion::AC1018) {
      cls.instance_count = static_cast<int32_t>(r.read_bit_long());
      cls.dwg_version = static_cast<int32_t>(r.read_bit_long());
      cls.maintenance_version = static_cast<int32_t>(r.read_bit_long());
      cls.reserved1 = static_cast<int32_t>(r.read_bit_long());
      cls.reserved2 = static_cast<int32_t>(r.read_bit_long());
    }
    out.classes.push(std::move(cls));
  }
  if (r.failed() && !list_ended_in_padding) out.damage = r.first_error();
  return out;
}

}  // namespace velkarin
