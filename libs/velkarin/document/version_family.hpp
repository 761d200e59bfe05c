#pragma once
// Version families of DWG files as the decoders test them (0 R12 to 5 R2010
// and later).

#include <cstdint>
#include <expected>
#include <string_view>

#include "velkarin/dwg_version.hpp"
#include "velkarin/error.hpp"

namespace velkarin {

// The family of a six-byte version code ("AC1032", or with D in the second
// place), or 255 when the code is not recognised.
uint8_t version_family_of_code(std::string_view code);

// The family of a version; the version Unknown is the error Custom "Unknown".
std::expected<DwgFamily, Error> version_family(DwgVersion version);

}  // namespace velkarin
