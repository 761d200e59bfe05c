#pragma once
// The classes and header-variables sections: their frames (sentinel and
// size) are checked here; decoding their bit streams is the object
// decoders' work, which this build does not have yet, so a sound frame gives
// a NotImplemented error that the read driver reports as a failsafe warning.

#include <cstdint>
#include <expected>
#include <span>

#include "velkarin/classes/dxf_class.hpp"
#include "velkarin/document/header_variables.hpp"
#include "velkarin/dwg_version.hpp"
#include "velkarin/error.hpp"
#include "velkarin/io/dxf/code_page.hpp"

namespace velkarin {

std::expected<DxfClassCollection, Error> read_classes_section(std::span<const uint8_t> bytes,
                                                              DwgVersion version,
                                                              uint8_t maintenance_release,
                                                              const CodePage& page);

std::expected<HeaderVariables, Error> read_header_section(std::span<const uint8_t> bytes,
                                                          DwgVersion version,
                                                          uint8_t maintenance_release,
                                                          const CodePage& page);

inline constexpr uint8_t kHeaderSectionSentinel[16] = {
    0xCF, 0x7B, 0x1F, 0x23, 0xFD, 0xDE, 0x38, 0xA9, 0x5F, 0x7C, 0x68, 0xB8, 0x4E, 0x6D, 0x33, 0x5F};
inline constexpr uint8_t kClassesSectionSentinel[16] = {
    0x8D, 0xA1, 0xC4, 0xB8, 0xC4, 0xA9, 0xF8, 0xC5, 0xC0, 0xDC, 0xF4, 0x5F, 0xE7, 0xCF, 0xB6, 0x8A};

}  // namespace velkarin
