#pragma once
// Entry of the R12 (AC1009) DWG reader.

#include <cstdint>
#include <expected>
#include <span>

#include "velkarin/document/document.hpp"
#include "velkarin/error.hpp"

namespace velkarin {

// This build has no R12 record decoder: every R12 file ends its read with a
// NotImplemented error, as a failing R12 file does.
std::expected<Document, Error> read_r12_dwg(std::span<const uint8_t> bytes);

}  // namespace velkarin
