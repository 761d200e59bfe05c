#pragma once
// The corpus drawings opened down to their objects section, for tests and
// benchmarks of the record readers: the file's classes, its object map and an
// object reader over its records.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "test_support/corpus.hpp"
#include "velkarin/io/dwg/dwg_reader.hpp"
#include "velkarin/io/dwg/dwg_stream_readers/classes_reader.hpp"
#include "velkarin/io/dwg/dwg_stream_readers/object_reader.hpp"
#include "velkarin/io/dwg/handles_section.hpp"

namespace velkarin::testing {

struct OpenedObjects {
  DwgVersion version = DwgVersion::Unknown;
  std::vector<uint8_t> classes_bytes;
  std::optional<ClassesSection> classes;
  ObjectReader objects;
};

// The classes and objects sections of a DWG file (R13 and later), or none
// when the container cannot be read.
inline std::optional<OpenedObjects> open_objects(const std::vector<uint8_t>& bytes) {
  DwgReader reader(bytes);
  auto header = read_dwg_file_header(reader);
  if (!header) return std::nullopt;
  OpenedObjects out;
  out.version = dwg_version_from_code(header->version_text).value_or(DwgVersion::Unknown);
  const CodePage page = code_page_from_dwg_number(header->code_page);
  if (auto classes = reader.read_section_pages("AcDb:Classes", *header)) {
    out.classes_bytes = *classes;
    if (auto read = read_classes_section(*classes, out.version, header->maintenance_release, page))
      out.classes = std::move(*read);
  }
  auto handles = reader.read_section_pages("AcDb:Handles", *header);
  auto objects = reader.read_section_pages("AcDb:AcDbObjects", *header);
  if (!handles || !objects) return std::nullopt;
  ObjectMap map = read_handles_section(*handles);
  if (header->objects_base != 0)
    for (auto& [handle, offset] : map)
      offset = static_cast<int64_t>(static_cast<uint64_t>(offset) - header->objects_base);
  auto made = ObjectReader::make(std::move(*objects), out.version, std::move(map), page);
  if (!made) return std::nullopt;
  out.objects = std::move(*made);
  return out;
}

// Whether a record of this type starts with the common entity data: the
// fixed entity types (DICTIONARY, 42, is an object), LWPOLYLINE and HATCH
// where they have fixed numbers, the proxy entity, and classes whose item
// class is the entity one.
inline bool is_entity_record(uint16_t type, const DxfClassCollection* classes) {
  if (type >= 500) {
    if (!classes) return false;
    for (const DxfClass& c : classes->classes())
      if (c.class_number == type) return c.is_an_entity;
    return false;
  }
  return (type >= 1 && type <= 47 && type != 42) || type == 77 || type == 78 || type == 498;
}

}  // namespace velkarin::testing
