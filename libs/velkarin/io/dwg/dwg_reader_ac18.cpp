// The R2004-family container up to where sections can be fetched: fixed
// header fields, the masked inner header, the page map and the section map.

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "velkarin/io/dwg/checksum.hpp"
#include "velkarin/io/dwg/decompressor_ac18.hpp"
#include "velkarin/io/dwg/dwg_reader.hpp"
#include "velkarin/io/dwg/file_headers/file_header_ac18.hpp"

namespace velkarin {

namespace {

// Reads one system page (page map or section map) at `offset` and returns its
// data, decompressed when the page says so.
std::expected<std::vector<uint8_t>, Error> read_system_page(DwgReader& reader, uint64_t offset,
                                                            std::string_view what) {
  auto head = reader.read_exact_at(offset, 20);
  if (!head) return std::unexpected(head.error());
  const uint32_t decompressed = le32(*head, 4);
  const uint32_t compressed = le32(*head, 8);
  const uint32_t compression = le32(*head, 12);
  if (compressed == 0 || compressed > kAc18MaxCompressedSize)
    return std::unexpected(Error::invalid_format(
        fmt::format("Invalid AC18 {} compressed size: {}", what, compressed)));
  const uint32_t stored_checksum = le32(*head, 16);
  std::array<uint8_t, 20> head_copy{};
  std::copy_n(head->begin(), 16, head_copy.begin());
  auto data = reader.read_exact(compressed);
  if (!data) return std::unexpected(data.error());
  if (ac18_checksum(ac18_checksum(0, head_copy), *data) != stored_checksum)
    reader.warn(fmt::format("AC18: {} checksum mismatch", what));
  if (compression == 2)
    return decompress_ac18(*data, std::min<uint64_t>(decompressed, kMaxDwgPageBytes));
  return std::vector<uint8_t>(data->begin(), data->end());
}

}  // namespace

std::expected<void, Error> read_file_header_fields(DwgReader& reader, DwgFileHeader& header) {
  // Fields are stored one at a time so that a file ending inside the header
  // keeps the ones before the end.
  struct Field {
    uint64_t offset;
    uint64_t size;
  };
  const uint64_t length = reader.length();
  auto available = [&](Field f) { return f.offset + f.size <= length; };
  auto fail = [&] {
    reader.position = length;
    return std::unexpected(unexpected_end_of_file());
  };
  const auto b = reader.bytes;
  if (!available({0x0B, 1})) return fail();
  header.maintenance_release = b[0x0B];
  if (!available({0x0D, 4})) return fail();
  header.preview_address = static_cast<int32_t>(le32(b, 0x0D));
  if (!available({0x11, 1})) return fail();
  header.app_version = b[0x11];
  if (!available({0x12, 1})) return fail();
  header.app_maintenance_release = b[0x12];
  if (!available({0x13, 2})) return fail();
  header.code_page = le16(b, 0x13);
  if (!available({0x18, 4})) return fail();
  header.security_type = static_cast<int32_t>(le32(b, 0x18));
  if (!available({0x20, 4})) return fail();
  header.summary_info_address = static_cast<int32_t>(le32(b, 0x20));
  if (!available({0x24, 4})) return fail();
  header.vba_project_address = static_cast<int32_t>(le32(b, 0x24));
  if (!available({0x06, 0x80 - 0x06})) return fail();
  reader.position = 0x80;
  return {};
}

std::expected<void, Error> read_ac18_file_header(DwgReader& reader, DwgFileHeader& header) {
  auto raw = reader.read_exact_at(kAc18InnerHeaderOffset, kAc18InnerHeaderSize);
  if (!raw) return std::unexpected(raw.error());
  std::array<uint8_t, kAc18InnerHeaderSize> inner{};
  const auto& mask = ac18_mask_sequence();
  for (size_t i = 0; i < inner.size(); ++i) inner[i] = (*raw)[i] ^ mask[i];
  if (!std::equal(kAc18InnerHeaderId.begin(), kAc18InnerHeaderId.end(), inner.begin()))
    return std::unexpected(Error::invalid_format("Invalid AC18 inner file header identifier"));
  const uint64_t page_map_offset = le64(inner, 0x54) + kAc18PageAreaStart;
  const int32_t section_map_page = static_cast<int32_t>(le32(inner, 0x5C));
  header.ac18_container = true;
  reader.info(fmt::format("AC18 inner header: page_map_address=0x{:X}, section_map_id={}",
                          page_map_offset, section_map_page));
  if (auto r = read_ac18_page_map(reader, header, page_map_offset); !r) return r;
  return read_ac18_section_map(reader, header, section_map_page);
}

std::expected<void, Error> read_ac18_page_map(DwgReader& reader, DwgFileHeader& header,
                                              uint64_t page_map_offset) {
  auto data = read_system_page(reader, page_map_offset, "page map");
  if (!data) return std::unexpected(data.error());
  int64_t address = static_cast<int64_t>(kAc18PageAreaStart);
  const size_t most_pages = max_page_map_entries(reader.length());
  for (size_t at = 0; at + 8 <= data->size(); at += 8) {
    const int32_t number = static_cast<int32_t>(le32(*data, at));
    const int32_t size = static_cast<int32_t>(le32(*data, at + 4));
    if (size <= 0) continue;
    // Pages past the end of the file can never be read, and the map never
    // needs more entries than the file can hold pages.
    if (address >= static_cast<int64_t>(reader.length()) || header.page_map.size() >= most_pages)
      break;
    if (number > 0) header.page_map[number] = PageMapEntry{address, size};
    address += size;
  }
  reader.info(fmt::format("AC18: Read {} page records from page map", header.page_map.size()));
  return {};
}

std::expected<void, Error> read_ac18_section_map(DwgReader& reader, DwgFileHeader& header,
                                                 int32_t section_map_page) {
  const auto page = header.page_map.find(section_map_page);
  if (page == header.page_map.end())
    return std::unexpected(Error::invalid_format(
        fmt::format("AC18 section map page {} not found in page records", section_map_page)));
  if (page->second.offset < 0) return std::unexpected(unexpected_end_of_file());
  auto data = read_system_page(reader, static_cast<uint64_t>(page->second.offset), "section map");
  if (!data) return std::unexpected(data.error());
  const std::span<const uint8_t> d = *data;
  if (d.size() < 20) return std::unexpected(unexpected_end_of_file());
  const int32_t count = static_cast<int32_t>(le32(d, 0));
  size_t at = 20;
  for (int32_t i = 0; i < count; ++i) {
    if (d.size() - at < 96) return std::unexpected(unexpected_end_of_file());
    SectionDescriptor desc;
    desc.data_size = le64(d, at);
    desc.page_count = static_cast<int32_t>(le32(d, at + 8));
    desc.page_size = static_cast<int32_t>(le32(d, at + 12));
    desc.encoding = static_cast<int32_t>(le32(d, at + 20));
    desc.encryption = static_cast<int32_t>(le32(d, at + 28));
    const auto name_bytes = d.subspan(at + 32, 64);
    const auto nul = std::find(name_bytes.begin(), name_bytes.end(), uint8_t{0});
    desc.name = utf8_lossy(std::span<const uint8_t>(name_bytes.begin(), nul));
    at += 96;
    // Each record takes 16 bytes, so a count beyond the data fails here
    // before any record is stored.
    if (desc.page_count > 0) {
      if (static_cast<uint64_t>(desc.page_count) * 16 > d.size() - at)
        return std::unexpected(unexpected_end_of_file());
      desc.pages.reserve(static_cast<size_t>(desc.page_count));
      for (int64_t p = 0; p < desc.page_count; ++p) {
        SectionPageRecord rec;
        rec.page_number = static_cast<int32_t>(le32(d, at));
        rec.compressed_size = static_cast<int32_t>(le32(d, at + 4));
        rec.start_offset = static_cast<int64_t>(le64(d, at + 8));
        rec.decompressed_size = desc.page_size;
        desc.pages.push_back(rec);
        at += 16;
      }
    }
    if (!desc.name.empty()) header.sections.push_back(std::move(desc));
  }
  reader.info(
      fmt::format("AC18: Read {} section descriptors from section map", header.sections.size()));
  return {};
}

}  // namespace velkarin
