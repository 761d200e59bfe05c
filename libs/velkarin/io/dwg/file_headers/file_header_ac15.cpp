// The R13-R2000 file header: section locator records.

#include <fmt/format.h>

#include "velkarin/io/dwg/dwg_reader.hpp"

namespace velkarin {

namespace {

std::string_view locator_name(uint8_t number) {
  switch (number) {
    case 0:
      return "AcDb:Header";
    case 1:
      return "AcDb:Classes";
    case 2:
      return "AcDb:Handles";
    case 3:
      return "AcDb:ObjFreeSpace";
    case 4:
      return "AcDb:Template";
    case 5:
      return "AcDb:AuxHeader";
    default:
      return "Unknown";
  }
}

}  // namespace

std::expected<void, Error> read_ac15_file_header(DwgReader& reader, DwgFileHeader& header) {
  reader.position = 6;
  auto fixed = reader.read_exact(5 + 1 + 1 + 4 + 2 + 2 + 4);
  if (!fixed) return std::unexpected(fixed.error());
  const auto b = *fixed;
  header.maintenance_release = b[5];
  header.preview_address = static_cast<int32_t>(le32(b, 7));
  header.code_page = le16(b, 13);
  const int32_t count = static_cast<int32_t>(le32(b, 15));

  int64_t classes_end = 0;
  int64_t handles_start = 0;
  int64_t aux_end = 0;
  const int32_t records = count > 0 ? std::min(count, 6) : 0;
  for (int32_t i = 0; i < records; ++i) {
    auto rec = reader.read_exact(9);
    if (!rec) return std::unexpected(rec.error());
    const uint8_t number = (*rec)[0];
    const int64_t seeker = static_cast<int32_t>(le32(*rec, 1));
    const int64_t size = static_cast<int32_t>(le32(*rec, 5));
    header.section_map[std::string(locator_name(number))] = SectionLocator{seeker, size};
    if (number == 1) classes_end = seeker + size;
    if (number == 2) handles_start = seeker;
    if (number == 5) aux_end = seeker + size;
  }

  int64_t objects_start = 0;
  if (count > 0 && classes_end > 0 && handles_start > classes_end) {
    objects_start = classes_end;
  } else if (count > 0 && aux_end != 0) {
    objects_start = aux_end;
  } else {
    objects_start = 97;
    for (std::string_view name :
         {"AcDb:Header", "AcDb:Classes", "AcDb:ObjFreeSpace", "AcDb:Template", "AcDb:AuxHeader"}) {
      if (auto it = header.section_map.find(std::string(name)); it != header.section_map.end())
        objects_start += it->second.size;
    }
  }
  const int64_t objects_size = handles_start - objects_start;
  if (objects_size > 0) {
    header.section_map["AcDb:AcDbObjects"] = SectionLocator{objects_start, objects_size};
    header.objects_base = static_cast<uint64_t>(objects_start);
  }
  reader.info(fmt::format("AC15 file header: {} locator records, objects at offset {}, size {}",
                          count, objects_start, objects_size));
  return {};
}

}  // namespace velkarin
