#pragma once
// Small DWG sections read whole: the template (MEASUREMENT), the preview
// block and the summary information.

#include <cstdint>
#include <expected>
#include <optional>
#include <span>

#include "velkarin/document/summary_info.hpp"
#include "velkarin/dwg_version.hpp"
#include "velkarin/error.hpp"
#include "velkarin/io/dxf/code_page.hpp"

namespace velkarin {

// The MEASUREMENT value (0 or 1) of the "AcDb:Template" section.
std::expected<int16_t, Error> read_template_section(std::span<const uint8_t> bytes,
                                                    DwgVersion version);

// The image of a preview block read from `bytes`, which start at the file
// offset `address`; none when the block holds no usable image.
std::optional<DwgPreview> read_dwg_preview(std::span<const uint8_t> bytes, uint64_t address);

// Never fails: missing data give empty texts.
SummaryInfo read_summary_info(std::span<const uint8_t> bytes, bool utf16, const CodePage& page);

inline constexpr uint8_t kPreviewStartSentinel[16] = {
    0x1F, 0x25, 0x6D, 0x07, 0xD4, 0x36, 0x28, 0x28, 0x9D, 0x57, 0xCA, 0x3F, 0x9D, 0x44, 0x10, 0x2B};

}  // namespace velkarin
