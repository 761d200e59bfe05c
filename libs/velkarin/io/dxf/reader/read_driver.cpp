#include "velkarin/io/dxf/reader/read_driver.hpp"

#include <fmt/format.h>

#include "velkarin/entities/entity_type.hpp"
#include "velkarin/io/dxf/reader/entity_frame.hpp"
#include "velkarin/io/dxf/reader/read_finish.hpp"
#include "velkarin/io/dxf/reader/section_reader.hpp"
#include "velkarin/text/number_text.hpp"

namespace velkarin {

namespace {

uint64_t saturating_add(uint64_t a, uint64_t b) { return a + b < a ? UINT64_MAX : a + b; }

ReadDiagnostic at_reader_position(const DxfPairReader& reader, std::string_view code,
                                  ReadStage stage, std::string message) {
  ReadDiagnostic d = ReadDiagnostic::make(code, stage, std::move(message));
  const DxfLocation where = reader.location();
  d.offset = where.offset;
  if (where.offset) d.offset_unit = "file-byte";
  d.line = where.line;
  d.object_type = where.record_type;
  d.handle = where.handle;
  return d;
}

// Solid data kept apart from its entities: (handle, bytes) of each
// "ASM_Data" record.
struct AcdsBlob {
  uint64_t handle = 0;
  std::vector<uint8_t> bytes;
};

// The modeler data goes to the 3DSOLID, REGION, BODY or SURFACE with the
// record's handle; bytes for any other entity, or for no entity, are dropped.
void attach_acds_blobs(Document& document, std::vector<AcdsBlob>& blobs) {
  for (AcdsBlob& blob : blobs) {
    EntityType* entity = document.entity_mut(blob.handle);
    if (entity == nullptr) continue;
    Solid3d* solid = std::visit(
        [](auto& e) -> Solid3d* {
          if constexpr (std::is_base_of_v<Solid3d, std::decay_t<decltype(e)>>)
            return &e;
          else
            return nullptr;
        },
        entity->value());
    if (solid == nullptr) continue;
    solid->payload.sab = std::move(blob.bytes);
    solid->payload.is_sab = true;
  }
}

std::expected<void, Error> read_acds_section(DxfPairReader& reader, Document& document) {
  bool in_asm_data = false;
  bool has_handle = false;
  uint64_t handle = 0;
  std::vector<uint8_t> buffer;
  std::vector<AcdsBlob> blobs;
  const auto close_record = [&] {
    if (in_asm_data && has_handle && !buffer.empty()) blobs.push_back({handle, std::move(buffer)});
    buffer.clear();
    in_asm_data = false;
    has_handle = false;
  };
  while (true) {
    auto next = reader.read_pair();
    if (!next) return std::unexpected(std::move(next.error()));
    if (!*next) break;
    const DxfPair& pair = **next;
    if (pair.code == 0) {
      close_record();
      if (is_section_end(pair)) break;
      if (is_section_boundary(pair)) {
        reader.push_back(std::move(**next));
        break;
      }
    } else if (pair.code == 2) {
      in_asm_data = pair.text() == "ASM_Data";
    } else if (pair.code == 320) {
      if (const auto h = parse_hex_u64(pair.text())) {
        handle = *h;
        has_handle = true;
      }
    } else if (pair.code == 310 && in_asm_data) {
      append_hex_pairs(pair.text(), buffer);
    }
  }
  close_record();
  attach_acds_blobs(document, blobs);
  return {};
}

enum class SectionKind : uint8_t {
  Header,
  Classes,
  Tables,
  Blocks,
  Entities,
  Objects,
  Acds,
  Thumbnail,
  Other
};

SectionKind section_kind(std::string_view name) {
  if (name == "HEADER") return SectionKind::Header;
  if (name == "CLASSES") return SectionKind::Classes;
  if (name == "TABLES") return SectionKind::Tables;
  if (name == "BLOCKS") return SectionKind::Blocks;
  if (name == "ENTITIES") return SectionKind::Entities;
  if (name == "OBJECTS") return SectionKind::Objects;
  if (name == "ACDSDATA") return SectionKind::Acds;
  if (name == "THUMBNAILIMAGE") return SectionKind::Thumbnail;
  return SectionKind::Other;
}

bool adds_records(SectionKind kind) {
  return kind == SectionKind::Tables || kind == SectionKind::Blocks ||
         kind == SectionKind::Entities || kind == SectionKind::Objects;
}

// The read of one file: the stream, the document and the counters.
class DxfReadRun {
 public:
  DxfReadRun(DxfPairReader& reader, bool tolerant) : reader_(reader), tolerant_(tolerant) {}

  std::expected<void, Error> read_sections(Document& document);
  ReadSummary::Counts counts() const {
    return {sections_read_, sections_failed_, records_, section_read_, end_marker_, tolerant_};
  }
  std::vector<ReadDiagnostic>& diagnostics() { return diagnostics_; }

 private:
  // Tolerant with records read: the failure is noted and the loop ends.
  bool note_stream_failure(Document& document, std::string_view code, ReadStage stage,
                           std::string message) {
    if (!tolerant_ || records_ == 0) return false;
    push_warning(document.warnings, WarningKind::Error, message);
    push_reader_diagnostic(diagnostics_,
                           at_reader_position(reader_, code, stage, std::move(message)));
    return true;
  }

  std::expected<void, Error> read_section(Document& document, std::string_view name);

  DxfPairReader& reader_;
  bool tolerant_ = false;
  uint64_t sections_read_ = 0;
  uint64_t sections_failed_ = 0;
  uint64_t records_ = 0;
  bool section_read_ = false;
  bool end_marker_ = false;
  std::vector<ReadDiagnostic> diagnostics_;
};

std::expected<void, Error> DxfReadRun::read_section(Document& document, std::string_view name) {
  const SectionKind kind = section_kind(name);
  SectionReader section(reader_);
  std::expected<void, Error> read;
  switch (kind) {
    case SectionKind::Header:
      read = section.read_header_section(document);
      break;
    case SectionKind::Classes:
      read = section.read_classes_section(document);
      break;
    case SectionKind::Tables:
      read = section.read_tables_section(document);
      break;
    case SectionKind::Blocks:
      read = section.read_blocks_section(document);
      break;
    case SectionKind::Entities:
      read = section.read_entities_section(document);
      break;
    case SectionKind::Objects:
      read = section.read_objects_section(document);
      break;
    case SectionKind::Acds:
      read = read_acds_section(reader_, document);
      break;
    case SectionKind::Thumbnail:
      push_warning(document.warnings, WarningKind::Info, "THUMBNAILIMAGE section skipped");
      read = section.skip_section();
      break;
    case SectionKind::Other:
      read = section.skip_section();
      break;
  }
  if (kind != SectionKind::Thumbnail && kind != SectionKind::Other) {
    sections_read_ = saturating_add(sections_read_, 1);
    if (adds_records(kind)) records_ = saturating_add(records_, section.records);
    section_read_ = true;
  }
  if (read) return {};
  if (!tolerant_) return read;

  std::string message = fmt::format("Error reading {} section: {}", name, read.error().message());
  push_warning(document.warnings, WarningKind::Error, message);
  ReadDiagnostic d =
      at_reader_position(reader_, "section-read-failed", ReadStage::Sections, std::move(message));
  d.section = std::string(name);
  push_reader_diagnostic(diagnostics_, std::move(d));
  sections_failed_ = saturating_add(sections_failed_, 1);
  // The rest of the section is dropped; a failure while dropping ends only
  // the dropping.
  (void)section.skip_section();
  return {};
}

std::expected<void, Error> DxfReadRun::read_sections(Document& document) {
  while (true) {
    auto next = reader_.read_pair();
    if (!next) {
      if (note_stream_failure(document, "stream-read-failed", ReadStage::Records,
                              "Error reading drawing stream: " + next.error().message()))
        return {};
      return std::unexpected(std::move(next.error()));
    }
    if (!*next) {
      if (note_stream_failure(document, "stream-ended-early", ReadStage::Records,
                              "Drawing stream ended before the EOF marker"))
        return {};
      return std::unexpected(Error::parse("drawing stream ended before the EOF marker"));
    }
    const DxfPair& pair = **next;
    if (pair.code == 0 && pair.text() == "EOF") {
      end_marker_ = true;
      return {};
    }
    if (pair.code != 0 || pair.text() != "SECTION") continue;

    auto name = reader_.read_pair();
    if (!name) {
      if (note_stream_failure(document, "section-name-read-failed", ReadStage::Sections,
                              "Error reading section name: " + name.error().message()))
        return {};
      return std::unexpected(std::move(name.error()));
    }
    if (!*name) {
      if (note_stream_failure(document, "section-name-missing", ReadStage::Sections,
                              "Drawing stream ended before the section name"))
        return {};
      return std::unexpected(Error::parse("drawing stream ended before the section name"));
    }
    if ((*name)->code != 2) {
      // A SECTION or EOF right after SECTION is still structure.
      if (is_section_boundary(**name)) reader_.push_back(std::move(**name));
      continue;
    }
    const std::string section_name((*name)->text());
    if (auto read = read_section(document, section_name); !read) return read;
  }
}

}  // namespace

ReadSummary ReadSummary::for_document(const Document& document, const Counts& counts,
                                      std::vector<ReadDiagnostic> diagnostics) {
  ReadSummary s;
  s.version_name = std::string(dwg_version_name(document.version));
  s.diagnostics = std::move(diagnostics);
  s.sections_read = counts.sections_read;
  s.sections_failed = counts.sections_failed;
  s.records = counts.records;
  for (const EntityCell& cell : document.entities) {
    if (cell->get_if<Block>() == nullptr && cell->get_if<EndBlk>() == nullptr) ++s.entities;
  }
  s.table_records = document.layers.size() + document.line_types.size() +
                    document.text_styles.size() + document.dim_styles.size() +
                    document.app_ids.size() + document.views.size() + document.vports.size() +
                    document.ucss.size() + document.vx_table.size() + document.block_records.size();
  s.objects = document.objects.size();
  s.errors = document.warnings.omitted_errors;
  for (const ReadWarning& w : document.warnings.entries)
    if (w.kind == WarningKind::Error) ++s.errors;
  s.tolerant = counts.tolerant;
  s.end_marker_seen = counts.end_marker_seen;
  s.section_read = counts.section_read;
  return s;
}

std::expected<DxfReadResult, Error> Document::read_dxf(DxfReader input) {
  if (!input.stream) return std::unexpected(Error::invalid_format("DXF input without a stream"));
  DxfPairReader& reader = *input.stream;
  if (input.code_page) {
    if (const auto page = CodePage::find(*input.code_page)) reader.set_code_page(*page);
  }

  Document document = Document::make();
  document.entities.reserve(input.capacity_hint);
  document.entity_index.reserve(input.capacity_hint);
  const DefaultRecordMap defaults = default_record_map(document);

  DxfReadRun run(reader, input.failsafe);
  if (auto read = run.read_sections(document); !read)
    return std::unexpected(std::move(read.error()));

  finish_dxf_document(document, defaults);
  ReadSummary summary =
      ReadSummary::for_document(document, run.counts(), std::move(run.diagnostics()));
  return DxfReadResult{std::move(document), std::move(summary)};
}

}  // namespace velkarin
