#pragma once
// The passes that finish a document after the DXF read driver's last section.

#include <cstdint>
#include <string>
#include <vector>

namespace velkarin {

struct Document;

// A standard record of a new document: its table (in table walk order, 0
// layers to 9 block records), its name and its handle.
struct DefaultRecord {
  uint8_t table = 0;
  std::string name;
  uint64_t handle = 0;
};
using DefaultRecordMap = std::vector<DefaultRecord>;

// The records of the new document's ten tables that have a handle.
DefaultRecordMap default_record_map(const Document& document);

// In order: the next free handle; standard records whose handle the file
// gave to something else move to fresh handles (and the header's references
// follow); the read completion (Document::finish_dxf_read); table keys;
// dimension and multileader styles whose text style is gone take the one of
// their own name; layouts without a block record take the free paper-space
// records by tab order, "Model" the model space; layout links resolved.
void finish_dxf_document(Document& document, const DefaultRecordMap& defaults);

}  // namespace velkarin
