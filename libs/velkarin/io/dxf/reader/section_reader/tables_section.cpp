// The TABLES section: the table framing, and of the records the block
// records, which place every entity in its space or block. The other tables
// are passed over until their readers arrive.

#include "velkarin/document/document.hpp"
#include "velkarin/io/dxf/reader/entity_frame.hpp"
#include "velkarin/io/dxf/reader/section_reader.hpp"
#include "velkarin/text/number_text.hpp"

namespace velkarin {

namespace {

// Reads one BLOCK_RECORD record after its group 0.
std::expected<BlockRecord, Error> read_block_record(DxfPairReader& reader) {
  BlockRecord record;
  record.name = "*Model_Space";
  while (true) {
    auto next = reader.read_pair();
    if (!next) return std::unexpected(std::move(next.error()));
    if (!*next) break;
    const DxfPair& pair = **next;
    switch (pair.code) {
      case 0:
        reader.push_back(std::move(**next));
        return record;
      case 2:
        record.name = std::string(pair.text());
        break;
      case 5:
        if (const auto h = parse_hex_u64_untrimmed(pair.text())) record.handle = *h;
        break;
      case 70:
        if (const auto v = pair.value.fit_i16()) record.insertion_units = *v;
        break;
      case 280:
        if (const auto v = pair.value.fit_i16()) record.explodable = *v != 0;
        break;
      case 281:
        if (const auto v = pair.value.fit_i16()) record.scale_uniformly = *v != 0;
        break;
      case 340:
        if (const auto h = parse_hex_u64_untrimmed(pair.text())) record.layout = *h;
        break;
      default:
        break;
    }
  }
  return record;
}

// A record of a name the table holds merges into it: the file's handle and
// layout, units and flags; the entities, BLOCK and ENDBLK stay.
void store_block_record(Document& document, BlockRecord record) {
  BlockRecord* existing = document.block_records.get_mut(record.name);
  if (existing == nullptr) {
    document.block_records.add_unique(std::move(record));
    return;
  }
  if (record.handle != 0) existing->handle = record.handle;
  if (record.layout != 0) existing->layout = record.layout;
  existing->insertion_units = record.insertion_units;
  existing->flags = 0;
}

// The header follows the file's model and paper spaces, and so do the
// layouts that named the earlier ones.
void follow_space_records(Document& document, uint64_t old_model, uint64_t old_paper) {
  HeaderVariables& h = document.header;
  if (const BlockRecord* model = document.block_records.get("*Model_Space");
      model != nullptr && model->handle != 0)
    h.model_space_block_record = model->handle;
  if (const BlockRecord* paper = document.block_records.get("*Paper_Space");
      paper != nullptr && paper->handle != 0)
    h.paper_space_block_record = paper->handle;
  if (h.model_space_block_record == old_model && h.paper_space_block_record == old_paper) return;
  for (auto& [handle, object] : document.objects) {
    auto* layout = std::get_if<Layout>(&object);
    if (layout == nullptr) continue;
    if (layout->block_record == old_model) {
      layout->block_record = h.model_space_block_record;
    } else if (layout->block_record == old_paper) {
      layout->block_record = h.paper_space_block_record;
    }
  }
}

}  // namespace

std::expected<void, Error> SectionReader::read_tables_section(Document& document) {
  bool in_block_records = false;
  uint64_t old_model = 0;
  uint64_t old_paper = 0;
  const auto end_table = [&] {
    if (in_block_records) follow_space_records(document, old_model, old_paper);
    in_block_records = false;
  };
  while (true) {
    auto next = reader.read_pair();
    if (!next) return std::unexpected(std::move(next.error()));
    if (!*next) break;
    DxfPair& pair = **next;
    if (pair.code != 0) continue;
    if (is_section_end(pair)) break;
    if (is_section_boundary(pair)) {
      reader.push_back(std::move(pair));
      break;
    }
    const std::string_view name = pair.text();
    if (name == "TABLE") {
      end_table();
      auto table = reader.read_pair();
      if (!table) return std::unexpected(std::move(table.error()));
      if (*table && (*table)->code == 2 && (*table)->text() == "BLOCK_RECORD") {
        in_block_records = true;
        old_model = document.header.model_space_block_record;
        old_paper = document.header.paper_space_block_record;
      } else if (*table && (*table)->code == 0) {
        reader.push_back(std::move(**table));
      }
    } else if (name == "ENDTAB") {
      end_table();
    } else if (in_block_records && name == "BLOCK_RECORD") {
      reader.set_capture(true);
      auto record = read_block_record(reader);
      if (!record) return std::unexpected(std::move(record.error()));
      store_block_record(document, std::move(*record));
      count(1);
      if (auto stored = store_captured_xdata(reader, document, CapturedXdataOwner::TableRecord);
          !stored)
        return std::unexpected(std::move(stored.error()));
    }
  }
  end_table();
  return {};
}

}  // namespace velkarin
