// The R2007 container up to where sections can be fetched: the Reed-Solomon
// protected header block, its metadata, the page map and the section map.
// Nothing here verifies a CRC, checksum or parity; the stored values are
// only logged.

#include <algorithm>
#include <bit>
#include <cstdlib>

#include <fmt/format.h>

#include "velkarin/io/dwg/ac21_page.hpp"
#include "velkarin/io/dwg/crc.hpp"
#include "velkarin/io/dwg/decompressor_ac21.hpp"
#include "velkarin/io/dwg/dwg_reader.hpp"
#include "velkarin/text/utf8.hpp"

namespace velkarin {

namespace {

std::string hex16(uint64_t v) { return fmt::format("0x{:016X}", v); }

// A section name: UTF-16LE padded with NULs to its stored length.
std::string section_name(std::span<const uint8_t> bytes) {
  std::string out = utf16le_to_utf8(bytes);
  while (!out.empty() && out.back() == '\0') out.pop_back();
  return out;
}

}  // namespace

std::expected<void, Error> read_ac21_file_header(DwgReader& reader, DwgFileHeader& header) {
  auto block = reader.read_exact(kAc21HeaderBlockSize);
  if (!block) return std::unexpected(block.error());
  std::array<uint8_t, kAc21HeaderRecordSize> record{};
  for (size_t b = 0; b < 3; ++b)
    for (size_t i = 0; i < 239; ++i) record[b * 239 + i] = (*block)[3 * i + b];

  const uint64_t crc = le64(record, 0);
  const uint64_t key = le64(record, 8);
  const uint64_t data_crc = le64(record, 0x10);
  const int32_t compr_len = static_cast<int32_t>(le32(record, 0x18));
  header.ac21_crc = crc;
  header.ac21_unknown_key = key;
  header.ac21_compressed_data_crc = data_crc;
  reader.info(fmt::format("AC1021 header: CRC={}, UnknownKey={}, CompressedDataCRC={}, ComprLen={}",
                          hex16(crc), hex16(key), hex16(data_crc), compr_len));

  std::array<uint8_t, kAc21MetadataSize> meta_bytes{};
  if (compr_len < 0) {
    const size_t take = std::min<uint64_t>(-static_cast<int64_t>(compr_len), kAc21MetadataSize);
    std::copy_n(record.begin() + 0x20, take, meta_bytes.begin());
  } else {
    // The stream is bounded by the 717-byte record: a length reaching past
    // it only ends the decoding early.
    decompress_ac21_any_size(record, 0x20, static_cast<uint32_t>(compr_len), meta_bytes);
  }
  auto metadata = ac21_read_metadata(meta_bytes);
  if (!metadata) return std::unexpected(metadata.error());
  const Ac21Metadata& m = *metadata;
  // Check values are compared and reported, never grounds for refusing.
  std::array<uint8_t, 16> key_bytes{};
  const uint64_t rotated = std::rotl(key, static_cast<int>(key & 31));
  for (size_t i = 0; i < 8; ++i) {
    key_bytes[i] = static_cast<uint8_t>(key >> (8 * i));
    key_bytes[8 + i] = static_cast<uint8_t>(rotated >> (8 * i));
  }
  if (crc64_ecma(kAc21HeaderCrcSeed, key_bytes) != crc) reader.warn("AC1021: header CRC mismatch");
  const size_t stored =
      compr_len < 0 ? std::min<size_t>(-static_cast<int64_t>(compr_len), record.size() - 0x20)
                    : std::min<size_t>(static_cast<size_t>(compr_len), record.size() - 0x20);
  if (crc64_ecma(ac21_length_seed_ecma(static_cast<uint32_t>(stored)),
                 std::span<const uint8_t>(record).subspan(0x20, stored)) != data_crc)
    reader.warn("AC1021: compressed metadata CRC mismatch");
  if (ac21_metadata_checksum(meta_bytes) != m.header_crc64)
    reader.warn("AC1021: metadata checksum mismatch");
  reader.info("AC1021 Header CRC-64 extracted: " + hex16(m.header_crc64));
  reader.info(fmt::format("AC1021 CRC Seeds: CrcSeed={}, CrcSeedEncoded={}, RandomSeed={}",
                          hex16(m.crc_seed), hex16(m.crc_seed_encoded), hex16(m.random_seed)));
  reader.info(fmt::format("AC1021 Pages Map CRC: compressed={}, uncompressed={}, seed={}",
                          hex16(m.pages_map_crc_compressed), hex16(m.pages_map_crc_uncompressed),
                          hex16(m.pages_map_crc_seed)));
  reader.info(fmt::format("AC1021 Sections Map CRC: compressed={}, uncompressed={}, seed={}",
                          hex16(m.sections_map_crc_compressed),
                          hex16(m.sections_map_crc_uncompressed), hex16(m.sections_map_crc_seed)));
  if (auto r = read_ac21_page_map(reader, header, m); !r) return r;
  if (auto r = read_ac21_section_map(reader, header, m); !r) return r;
  header.ac21_metadata = m;
  return {};
}

std::expected<std::vector<uint8_t>, Error> read_ac21_system_page(DwgReader& reader, uint64_t offset,
                                                                 uint64_t compressed_size,
                                                                 uint64_t uncompressed_size,
                                                                 uint64_t correction_factor) {
  const uint32_t aligned = (static_cast<uint32_t>(compressed_size) + 7) & ~uint32_t{7};
  const uint64_t n = uint64_t{aligned} * correction_factor;
  const bool factor_overflows =
      correction_factor != 0 && n / correction_factor != uint64_t{aligned};
  // A map page is never larger than a few times the file holding it; beyond
  // that the sizes are damage and would only make zeros.
  const uint64_t file_bound = 4 * reader.length() + (1ULL << 20);
  if (n < 8 || n > 100'000'000 || factor_overflows || n > file_bound)
    return std::unexpected(Error::invalid_format(
        fmt::format("Invalid page buffer size: {} (compressed={}, factor={}, aligned={})", n,
                    compressed_size, correction_factor, aligned)));
  // The decompressed size comes from the file too: it is bounded like any
  // decoded page before a buffer of that size exists.
  if (compressed_size != uncompressed_size &&
      (uncompressed_size > kMaxDwgPageBytes || uncompressed_size > file_bound))
    return std::unexpected(Error::invalid_format(fmt::format(
        "Invalid system page size: {} (compressed={})", uncompressed_size, compressed_size)));
  const uint32_t blocks = (static_cast<uint32_t>(n) + 238) / 239;
  const uint64_t start = kAc21PageAreaStart + offset;
  const uint64_t want = uint64_t{blocks} * 255;
  std::span<const uint8_t> raw;
  if (start < reader.length() && start >= offset) {
    raw = reader.bytes.subspan(static_cast<size_t>(start),
                               static_cast<size_t>(std::min(want, reader.length() - start)));
  }
  reader.position = std::min<uint64_t>(start, reader.length()) + raw.size();
  // Missing bytes at the end of the file read as zero inside the decoder.
  return decode_ac21_page(raw, n, blocks, 239, compressed_size, uncompressed_size);
}

std::expected<void, Error> read_ac21_page_map(DwgReader& reader, DwgFileHeader& header,
                                              const Ac21Metadata& metadata) {
  auto data = read_ac21_system_page(
      reader, metadata.pages_map_offset, metadata.pages_map_size_compressed,
      metadata.pages_map_size_uncompressed, metadata.pages_map_correction_factor);
  if (!data) return std::unexpected(data.error());
  const std::span<const uint8_t> d = *data;
  if (crc64_reflected(ac21_length_seed_reflected(static_cast<uint32_t>(d.size())), d) !=
      metadata.pages_map_crc_uncompressed)
    reader.warn("AC1021: page map CRC mismatch");
  int64_t running = 0;
  const size_t most_pages = max_page_map_entries(reader.length());
  for (size_t at = 0; at < d.size(); at += 16) {
    if (d.size() - at < 16) return std::unexpected(unexpected_end_of_file());
    // The map never needs more entries than the file can hold pages.
    if (header.page_map.size() >= most_pages) break;
    const int64_t size = static_cast<int64_t>(le64(d, at));
    const int64_t id = static_cast<int64_t>(le64(d, at + 8));
    if (size == 0 && id == 0) break;
    const uint64_t magnitude = id < 0 ? 0 - static_cast<uint64_t>(id) : static_cast<uint64_t>(id);
    header.page_map[static_cast<int32_t>(magnitude)] = PageMapEntry{running, size};
    running = static_cast<int64_t>(static_cast<uint64_t>(running) + static_cast<uint64_t>(size));
  }
  reader.info(fmt::format("AC1021: Read {} page records from page map", header.page_map.size()));
  return {};
}

std::expected<void, Error> read_ac21_section_map(DwgReader& reader, DwgFileHeader& header,
                                                 const Ac21Metadata& metadata) {
  const int32_t id = static_cast<int32_t>(metadata.sections_map_id);
  const auto page = header.page_map.find(id);
  if (page == header.page_map.end())
    return std::unexpected(
        Error::invalid_format(fmt::format("Section map page ID {} not found in page records", id)));
  auto data = read_ac21_system_page(
      reader, static_cast<uint64_t>(page->second.offset), metadata.sections_map_size_compressed,
      metadata.sections_map_size_uncompressed, metadata.sections_map_correction_factor);
  if (!data) return std::unexpected(data.error());
  const std::span<const uint8_t> d = *data;
  if (crc64_reflected(ac21_length_seed_reflected(static_cast<uint32_t>(d.size())), d) !=
      metadata.sections_map_crc_uncompressed)
    reader.warn("AC1021: section map CRC mismatch");
  size_t at = 0;
  while (d.size() - at >= 64) {
    SectionDescriptor desc;
    desc.data_size = le64(d, at);
    desc.page_size = static_cast<int64_t>(le64(d, at + 8));
    desc.encryption = static_cast<int64_t>(le64(d, at + 16));
    desc.hash_code = static_cast<int64_t>(le64(d, at + 24));
    const int64_t name_length = static_cast<int64_t>(le64(d, at + 32));
    desc.encoding = static_cast<int64_t>(le64(d, at + 48));
    desc.page_count = static_cast<int64_t>(le64(d, at + 56));
    at += 64;
    if (name_length >= 1) {
      if (static_cast<uint64_t>(name_length) > d.size() - at) break;
      desc.name = section_name(d.subspan(at, static_cast<size_t>(name_length)));
      at += static_cast<size_t>(name_length);
    }
    for (int64_t p = 0; p < desc.page_count && d.size() - at >= 56; ++p) {
      SectionPageRecord rec;
      rec.start_offset = static_cast<int64_t>(le64(d, at));
      rec.page_size = static_cast<int64_t>(le64(d, at + 8));
      rec.page_number = static_cast<int64_t>(le64(d, at + 16));
      rec.decompressed_size = static_cast<int64_t>(le64(d, at + 24));
      rec.compressed_size = static_cast<int64_t>(le64(d, at + 32));
      rec.checksum = static_cast<int64_t>(le64(d, at + 40));
      rec.crc = static_cast<int64_t>(le64(d, at + 48));
      at += 56;
      reader.info(fmt::format(
          "  Section '{}' page {}: CRC={}, Checksum={}, CompSize={}, DecompSize={}", desc.name,
          rec.page_number, hex16(static_cast<uint64_t>(rec.crc)),
          hex16(static_cast<uint64_t>(rec.checksum)), rec.compressed_size, rec.decompressed_size));
      desc.pages.push_back(rec);
    }
    if (name_length >= 1) header.sections.push_back(std::move(desc));
  }
  reader.info(
      fmt::format("AC1021: Read {} section descriptors from section map", header.sections.size()));
  return {};
}

}  // namespace velkarin
