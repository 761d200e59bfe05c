#pragma once
// The header-variables section: its frame (sentinel and size) is checked
// here; decoding its bit stream is the header-variables reader's work, which
// this build does not have yet, so a sound frame gives a NotImplemented error
// that the read driver reports as a failsafe warning.

#include <cstdint>
#include <expected>
#include <span>

#include "velkarin/document/header_variables.hpp"
#include "velkarin/dwg_version.hpp"
#include "velkarin/error.hpp"
#include "velkarin/io/dxf/code_page.hpp"

namespace velkarin {

std::expected<HeaderVariables, Error> read_header_section(std::span<const uint8_t> bytes,
                                                          DwgVersion version,
                                                          uint8_t maintenance_release,
                                                          const CodePage& page);

inline constexpr uint8_t kHeaderSectionSentinel[16] = {
    0xCF, 0x7B, 0x1F, 0x23, 0xFD, 0xDE, 0x38, 0xA9, 0x5F, 0x7C, 0x68, 0xB8, 0x4E, 0x6D, 0x33, 0x5F};

}  // namespace velkarin
