#pragma once
// Dimension-variable pairs in extended data: a 1070 holding the DXF code of
// a dimension variable, then a group holding its value. Dimensions carry
// their style overrides so (the "ACAD" "DSTYLE" block), dimension style
// records the settings their table record has no group for ("TESSARY"
// "DIMVARS"). Inside the system each is a style field name with the JSON
// value of the style's JSON form.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "doc/dim_overrides.hpp"
#include "dxf/dxf_group.hpp"
#include "io/dxf_read/import_context.hpp"
#include "io/dxf_read/sections.hpp"

namespace tessary::io {

enum class DimVarKind : uint8_t {
  Real,
  Integer,
  Boolean,
  Text,
  Colour,
  Separator,
  TextStyle,
  ArrowBlock,
  Linetype,
  Angle,
};

struct DimOverrideCode {
  int32_t code;
  std::string_view field;
  DimVarKind kind;
};

// The 67 variables that travel as pairs, in the order the writer walks them.
extern const std::array<DimOverrideCode, 67> DIM_OVERRIDE_CODES;

// The row of a group code, or null.
const DimOverrideCode* dim_override_field_for_code(int64_t code);
const DimOverrideCode* dim_override_row_for_field(std::string_view field);

// The maps through which handle-valued variables become names.
struct DimVarNameMaps {
  const DxfImportContext::Map* text_styles = nullptr;
  const DxfImportContext::Map* block_records = nullptr;
  const DxfImportContext::Map* linetypes = nullptr;
  static DimVarNameMaps of(const DxfImportContext& c) {
    return {&c.text_style_names, &c.block_record_names, &c.linetype_names};
  }
};

// One pair's value group read by the kind of its row; none when it does not
// read (an unknown handle, a separator that is no printable character).
std::optional<doc::JsonValue> read_dim_override_value(DimVarKind kind, const dxf::DxfGroup& value,
                                                      const DimVarNameMaps& maps);

// The overrides of a "DSTYLE" or "DIMVARS" block's content; faulty pairs
// are passed over.
doc::DimOverrides read_dimstyle_overrides(Groups content, const DimVarNameMaps& maps);

// The value under its canonical field name as the style's JSON form holds
// it; none for an unknown field or a value the style refuses.
std::optional<std::pair<std::string, doc::JsonValue>> normalize_dim_override(
    std::string_view field, const doc::JsonValue& value);

// The handles a writer gives named records, by name.
struct DimVarHandleLookups {
  std::function<std::optional<std::string>(std::string_view)> text_style;
  std::function<std::optional<std::string>(std::string_view)> block_record;
  std::function<std::optional<std::string>(std::string_view)> linetype;
};

// An override's value as the DXF value of its pair; none when it has none.
std::optional<dxf::DxfValue> dim_override_to_dxf_value(DimVarKind kind, const doc::JsonValue& value,
                                                       const DimVarHandleLookups& lookups);

}  // namespace tessary::io
