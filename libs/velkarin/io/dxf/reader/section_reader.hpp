#pragma once
// What the DXF read driver lends each section reader: the group stream and
// the count of records read in the section.
//
// Every section reader reads its section's groups up to and including the
// group 0 "ENDSEC". A group 0 "SECTION" or "EOF" is structure wherever it
// stands: it ends the section (and any record or brace group inside it) and is
// given back to the stream, so a file that lacks an ENDSEC loses nothing
// after it.

#include <cstdint>
#include <expected>
#include <string_view>

#include "velkarin/error.hpp"
#include "velkarin/io/dxf/reader/pair_reader.hpp"

namespace velkarin {

struct Document;

struct SectionReader {
  DxfPairReader& reader;
  uint64_t records = 0;

  explicit SectionReader(DxfPairReader& r) : reader(r) {}

  // Adds to the record count, stopping at the largest value.
  void count(uint64_t n) { records = records + n < records ? UINT64_MAX : records + n; }

  std::expected<void, Error> read_header_section(Document& document);
  std::expected<void, Error> read_classes_section(Document& document);
  std::expected<void, Error> read_tables_section(Document& document);
  std::expected<void, Error> read_blocks_section(Document& document);
  std::expected<void, Error> read_entities_section(Document& document);
  std::expected<void, Error> read_objects_section(Document& document);

  // Drops groups through the next 0 "ENDSEC"; a 0 "SECTION" or 0 "EOF" is
  // given back and ends the skip, as does the end of the input.
  std::expected<void, Error> skip_section();
};

// A group 0 "SECTION" or "EOF": the structure that ends any section.
bool is_section_boundary(const DxfPair& pair);
// A group 0 "ENDSEC".
bool is_section_end(const DxfPair& pair);

}  // namespace velkarin
