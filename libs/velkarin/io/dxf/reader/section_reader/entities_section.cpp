#include <fmt/format.h>

#include "velkarin/document/document.hpp"
#include "velkarin/io/dxf/reader/section_reader.hpp"
#include "velkarin/io/dxf/reader/section_reader/entity_dispatch.hpp"

namespace velkarin {

namespace {

// Files the entity. A handle the document already holds stays with its first
// holder: the later entity gets a fresh handle and the reader says so.
void file_entity(Document& document, EntityType entity) {
  const uint64_t handle = entity.common().handle;
  if (handle != 0 && document.entity_index.contains(handle)) {
    entity.common().handle = 0;
    auto added = document.add_entity(std::move(entity));
    push_warning(document.warnings, WarningKind::Notice,
                 added ? fmt::format("Entity handle {:X} was used twice; the later entity has "
                                     "handle {:X}",
                                     handle, *added)
                       : fmt::format("Entity handle {:X} was used twice; the later entity "
                                     "was left out: {}",
                                     handle, added.error().message()));
    return;
  }
  if (auto added = document.add_entity(std::move(entity)); !added) {
    push_warning(document.warnings, WarningKind::Error,
                 fmt::format("Entity left out: {}", added.error().message()));
  }
}

}  // namespace

std::expected<void, Error> SectionReader::read_entities_section(Document& document) {
  while (true) {
    auto next = reader.read_pair();
    if (!next) return std::unexpected(std::move(next.error()));
    if (!*next) return {};
    DxfPair& pair = **next;
    if (pair.code != 0) continue;  // stray groups between records
    if (is_section_end(pair)) return {};
    if (is_section_boundary(pair)) {
      reader.push_back(std::move(pair));
      return {};
    }
    const std::string name(pair.text());
    const size_t before = document.entities.size();
    auto entity = read_entity_record(reader, name, document);
    if (!entity) return std::unexpected(std::move(entity.error()));
    if (*entity) file_entity(document, std::move(**entity));
    count(document.entities.size() - before);
  }
}

bool is_section_boundary(const DxfPair& pair) {
  return pair.code == 0 && (pair.text() == "SECTION" || pair.text() == "EOF");
}

bool is_section_end(const DxfPair& pair) { return pair.code == 0 && pair.text() == "ENDSEC"; }

std::expected<void, Error> SectionReader::skip_section() {
  while (true) {
    auto next = reader.read_pair();
    if (!next) return std::unexpected(std::move(next.error()));
    if (!*next || is_section_end(**next)) return {};
    if (is_section_boundary(**next)) {
      reader.push_back(std::move(**next));
      return {};
    }
  }
}

}  // namespace velkarin
