#pragma once
// The classes section ("AcDb:Classes"): the classes that records numbered
// 500 and up refer to, read into a new class collection in file order.

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>

#include "velkarin/classes/dxf_class.hpp"
#include "velkarin/dwg_version.hpp"
#include "velkarin/error.hpp"
#include "velkarin/io/dxf/code_page.hpp"

namespace velkarin {

inline constexpr uint8_t kClassesSectionSentinel[16] = {
    0x8D, 0xA1, 0xC4, 0xB8, 0xC4, 0xA9, 0xF8, 0xC5, 0xC0, 0xDC, 0xF4, 0x5F, 0xE7, 0xCF, 0xB6, 0x8A};
inline constexpr uint8_t kClassesSectionEndSentinel[16] = {
    0x72, 0x5E, 0x3B, 0x47, 0x3B, 0x56, 0x07, 0x3A, 0x3F, 0x23, 0x0B, 0xA0, 0x18, 0x30, 0x49, 0x75};

struct ClassesSection {
  DxfClassCollection classes;
  // The bit reader's first message when the class data is damaged: the
  // classes read before it are kept. Running out inside the last byte's
  // padding bits, where the list simply ends, is not damage.
  std::optional<std::string> damage;
  // The frame's check values: never a reason to refuse the section.
  uint16_t stored_crc = 0;
  uint16_t computed_crc = 0;
  bool end_sentinel_matches = true;
  bool crc_matches() const { return stored_crc == computed_crc; }
};

// Fails only on the frame: the unknown version ("Unknown"), fewer than 34
// bytes ("Classes section too short"), a wrong start sentinel ("Classes
// section start sentinel mismatch"), a negative size or no room for the data,
// the CRC and the end sentinel ("Classes section data truncated").
std::expected<ClassesSection, Error> read_classes_section(std::span<const uint8_t> bytes,
                                                          DwgVersion version,
                                                          uint8_t maintenance_release,
                                                          const CodePage& page);

// Where the data of a classes or header section frame begins: byte 24 for
// AC1032 and for AC1024 and AC1027 from maintenance release 4, else 20.
size_t section_frame_data_start(DwgVersion version, uint8_t maintenance_release);

}  // namespace velkarin
