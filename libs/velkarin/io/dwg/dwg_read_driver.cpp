// The DWG read driver: version, file header and maps, then the named
// sections in a fixed order, each failure a failsafe warning.

#include "velkarin/io/dwg/dwg_read_driver.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <fmt/format.h>

#include "velkarin/entities/entity_type.hpp"
#include "velkarin/io/dwg/dwg_stream_readers/classes_reader.hpp"
#include "velkarin/io/dwg/dwg_stream_readers/section_frames.hpp"
#include "velkarin/io/dwg/handles_section.hpp"
#include "velkarin/io/dwg/object_reader.hpp"
#include "velkarin/io/dwg/r12_reader.hpp"
#include "velkarin/io/dwg/template_section.hpp"
#include "velkarin/io/dxf/code_page.hpp"

namespace velkarin {

namespace {

using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

void perf_line(bool perf, const std::string& line) {
  if (perf) std::fprintf(stderr, "%s\n", line.c_str());
}

uint64_t saturating_add(uint64_t a, uint64_t b) { return a + b < a ? UINT64_MAX : a + b; }

uint64_t table_record_count(const Document& d) {
  return d.layers.size() + d.line_types.size() + d.text_styles.size() + d.dim_styles.size() +
         d.app_ids.size() + d.views.size() + d.vports.size() + d.ucss.size() + d.vx_table.size() +
         d.block_records.size();
}

// Preview, document passes and summary information, run twice by the driver.
void finishing_pass(DwgReader& reader, const DwgFileHeader& header, Document& document,
                    const CodePage& page) {
  const int64_t p = header.preview_address;
  if (p > 0 && static_cast<uint64_t>(p) + 20 <= reader.length()) {
    const auto at = static_cast<size_t>(p);
    const auto b = reader.bytes;
    const bool sentinel = std::equal(std::begin(kPreviewStartSentinel),
                                     std::end(kPreviewStartSentinel), b.begin() + at);
    const uint32_t size = le32(b, at + 16);
    if (sentinel && size >= 1 && size <= 67'108'863) {
      const uint64_t want = uint64_t{size} + 36;
      if (want <= reader.length() - at)
        document.preview = read_dwg_preview(b.subspan(at, static_cast<size_t>(want)), at);
    }
  }
  // The passes over extended data, layer data, visual-style stubs and
  // round-trip records belong to the record decoders; with no records
  // decoded there is nothing for them to do yet.
  if (auto bytes = reader.read_section_pages("AcDb:SummaryInfo", header)) {
    const bool utf16 = header.family == DwgFamily::AC21 || header.family == DwgFamily::AC24;
    document.summary_info = read_summary_info(*bytes, utf16, page);
  }
}

}  // namespace

uint64_t count_drawing_entities(const Document& document) {
  uint64_t n = 0;
  for (const auto& cell : document.entities) {
    if (!cell) continue;
    const std::string_view type = cell->type_name();
    if (type != "BLOCK" && type != "ENDBLK") ++n;
  }
  return n;
}

ReadReport ReadReport::make(const Document& document, const Counts& counts,
                            std::vector<ReadDiagnostic> diagnostics) {
  ReadReport r;
  r.version_name = std::string(dwg_version_name(document.version));
  r.diagnostics = std::move(diagnostics);
  r.object_sections_extracted = counts.object_sections_extracted;
  r.object_records_listed = counts.object_records_listed;
  r.records_processed = counts.records_processed;
  r.records_skipped = counts.records_skipped;
  r.entities = count_drawing_entities(document);
  r.objects = document.objects.size();
  r.table_records = table_record_count(document);
  uint64_t warnings = 0;
  for (const auto& line : document.warnings.entries)
    if (line.kind == WarningKind::Error) ++warnings;
  r.warnings = saturating_add(warnings, document.warnings.omitted_errors);
  r.failsafe = counts.failsafe;
  r.document_read = counts.document_read;
  r.object_stream_opened = counts.object_stream_opened;
  r.maintenance_release = document.maintenance_release;
  return r;
}

std::expected<DwgReadResult, Error> read_dwg_document(DwgReader& reader) {
  const bool perf = std::getenv("PERF") != nullptr;
  const auto t0 = Clock::now();
  reader.tell_progress(0);
  reader.position = 0;
  if (reader.length() < 6) {
    reader.position = reader.length();
    return std::unexpected(unexpected_end_of_file());
  }

  // R12 files have a reader of their own.
  const std::string_view code(reinterpret_cast<const char*>(reader.bytes.data()), 6);
  if (code == "AC1009" || code == "AD1009") {
    auto document = read_r12_dwg(reader.bytes);
    if (!document) return std::unexpected(document.error());
    reader.tell_progress(1000);
    const uint64_t entities = count_drawing_entities(*document);
    ReadReport::Counts counts{1, entities, entities, 0, false, true, true};
    ReadReport report = ReadReport::make(*document, counts, {});
    return DwgReadResult{std::move(*document), std::move(report)};
  }

  std::vector<ReadDiagnostic> diagnostics;
  const auto t1 = Clock::now();
  auto header_read = read_dwg_file_header(reader);
  if (!header_read) {
    if (!reader.failsafe) return std::unexpected(header_read.error());
    reader.report_failsafe(diagnostics, "file-header-read-failed", ReadStage::FileHeader,
                           std::nullopt,
                           "Failsafe: file header read failed, returning partial document: " +
                               header_read.error().message());
    Document fallback = Document::make();
    append_warnings(fallback.warnings, reader.log);
    ReadReport::Counts counts{0, 0, 0, 0, true, false, false};
    ReadReport report = ReadReport::make(fallback, counts, std::move(diagnostics));
    return DwgReadResult{std::move(fallback), std::move(report)};
  }
  const DwgFileHeader& header = *header_read;
  perf_line(perf, fmt::format("[perf] dwg-read header={:.1f}ms sections={} pages={}", ms_since(t1),
                              header.sections.size(), header.page_map.size()));

  const DwgVersion version =
      dwg_version_from_code(header.version_text).value_or(DwgVersion::Unknown);
  reader.tell_progress(20);
  Document document = Document::make();
  document.version = version;
  document.source_version = version;
  document.maintenance_release = header.maintenance_release;
  const CodePage page = code_page_from_dwg_number(header.code_page);

  // Classes.
  if (auto bytes = reader.read_section_pages("AcDb:Classes", header); !bytes) {
    reader.report_failsafe(diagnostics, "classes-extract-failed", ReadStage::Classes,
                           "AcDb:Classes",
                           "Failed to extract classes section: " + bytes.error().message());
  } else if (auto classes =
                 read_classes_section(*bytes, version, header.maintenance_release, page)) {
    document.classes = std::move(classes->classes);
    // Damage inside the class data keeps the classes read before it.
    if (classes->damage)
      reader.report_failsafe(diagnostics, "classes-decode-failed", ReadStage::Classes,
                             "AcDb:Classes",
                             "Failed to read classes: " + Error::parse(*classes->damage).message());
    if (!classes->crc_matches())
      reader.report_failsafe(
          diagnostics, "classes-crc-mismatch", ReadStage::Classes, "AcDb:Classes",
          fmt::format("Classes section CRC mismatch: stored {}, computed {}",
                      hex_form(classes->stored_crc), hex_form(classes->computed_crc)));
    if (!classes->end_sentinel_matches)
      reader.report_failsafe(diagnostics, "classes-sentinel-mismatch", ReadStage::Classes,
                             "AcDb:Classes", "Classes section end sentinel mismatch");
  } else {
    reader.report_failsafe(diagnostics, "classes-decode-failed", ReadStage::Classes, "AcDb:Classes",
                           "Failed to read classes: " + classes.error().message());
  }
  reader.tell_progress(30);

  // Header variables; the code-page name always follows the file header.
  if (auto bytes = reader.read_section_pages("AcDb:Header", header); !bytes) {
    reader.report_failsafe(diagnostics, "header-extract-failed", ReadStage::Header, "AcDb:Header",
                           "Failed to extract header section: " + bytes.error().message());
  } else if (auto vars = read_header_section(*bytes, version, header.maintenance_release, page)) {
    document.header = std::move(*vars);
  } else {
    if (!reader.failsafe) return std::unexpected(vars.error());
    reader.report_failsafe(diagnostics, "header-decode-failed", ReadStage::Header, "AcDb:Header",
                           "Failed to read header: " + vars.error().message());
  }
  document.header.dwgcodepage = dwg_code_page_name(header.code_page);

  // Template: its absence is no warning.
  if (auto bytes = reader.read_section_pages("AcDb:Template", header)) {
    if (auto measurement = read_template_section(*bytes, version)) {
      document.header.measurement = *measurement;
    } else {
      if (!reader.failsafe) return std::unexpected(measurement.error());
      reader.report_failsafe(diagnostics, "template-decode-failed", ReadStage::Header,
                             "AcDb:Template", measurement.error().message());
    }
  }
  reader.tell_progress(40);

  // Handles: offsets counted from the start of the objects section's bytes.
  ObjectMap object_map;
  uint64_t sections_extracted = 0;
  if (auto bytes = reader.read_section_pages("AcDb:Handles", header); !bytes) {
    reader.report_failsafe(diagnostics, "handles-extract-failed", ReadStage::Handles,
                           "AcDb:Handles",
                           "Failed to extract handles section: " + bytes.error().message());
  } else {
    ++sections_extracted;
    object_map = read_handles_section(*bytes);
    if (header.objects_base != 0)
      for (auto& [handle, offset] : object_map)
        offset = static_cast<int64_t>(static_cast<uint64_t>(offset) - header.objects_base);
  }
  reader.tell_progress(50);

  // Objects.
  const auto t2 = Clock::now();
  const uint64_t handles_listed = object_map.size();
  bool stream_opened = false;
  uint64_t processed = 0;
  uint64_t skipped = 0;
  if (!object_map.empty()) {
    if (auto bytes = reader.read_section_pages("AcDb:AcDbObjects", header); !bytes) {
      reader.report_failsafe(diagnostics, "objects-extract-failed", ReadStage::Objects,
                             "AcDb:AcDbObjects",
                             "Failed to extract objects section: " + bytes.error().message());
    } else {
      ++sections_extracted;
      auto objects = ObjectReader::make(std::move(*bytes), version, std::move(object_map), page);
      if (objects) {
        stream_opened = true;
        DwgDocumentBuilder builder{std::move(*objects), reader.failsafe, nullptr};
        builder.set_progress(reader.progress);
        DwgBuildFindings findings = std::move(builder).build(document);
        processed = findings.records_processed;
        skipped = findings.records_skipped;
        if (skipped != 0 && !reader.failsafe) {
          const std::string message = findings.diagnostics.empty()
                                          ? std::string("Invalid DWG object records")
                                          : findings.diagnostics.front().message;
          return std::unexpected(Error::parse(message));
        }
        for (auto& d : findings.diagnostics) push_reader_diagnostic(diagnostics, std::move(d));
        append_warnings(reader.log, findings.log);
      } else {
        reader.report_failsafe(diagnostics, "objects-init-failed", ReadStage::Objects,
                               "AcDb:AcDbObjects",
                               "Failed to init object reader: " + objects.error().message());
      }
    }
  }
  reader.tell_progress(930);
  perf_line(perf, fmt::format("[perf] dwg-read objects={:.1f}ms handles={} entities={} objects={}",
                              ms_since(t2), handles_listed, count_drawing_entities(document),
                              document.objects.size()));

  // Data storage: kept whole for an unchanged rewrite. Attaching its modeler
  // data to entities belongs to the solid-model decoders.
  if (auto bytes = reader.read_section_pages("AcDb:AcDsPrototype_1b", header))
    document.data_storage = std::make_shared<const std::vector<uint8_t>>(std::move(*bytes));

  reader.tell_progress(970);
  finishing_pass(reader, header, document, page);
  // R13-R2000 round-trip restorations run on decoded records; then the
  // finishing pass runs again after them.
  finishing_pass(reader, header, document, page);

  append_warnings(document.warnings, reader.log);
  perf_line(perf, fmt::format("[perf] dwg-read total={:.1f}ms entities={} objects={} classes={}",
                              ms_since(t0), count_drawing_entities(document),
                              document.objects.size(), document.classes.size()));
  reader.tell_progress(1000);
  ReadReport::Counts counts{sections_extracted, handles_listed, processed,    skipped,
                            reader.failsafe,    true,           stream_opened};
  ReadReport report = ReadReport::make(document, counts, std::move(diagnostics));
  return DwgReadResult{std::move(document), std::move(report)};
}

}  // namespace velkarin
