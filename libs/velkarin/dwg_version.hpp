#pragma once
// The version code of a DWG file and the file layout it implies.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace velkarin {

// The six file layouts; the numeric value is the family index (0 to 5).
enum class DwgFamily : uint8_t { AC9 = 0, AC12 = 1, AC15 = 2, AC18 = 3, AC21 = 4, AC24 = 5 };

// Accepts exactly six bytes equal to a known code, "AC" or "AD" prefixed.
std::optional<DwgFamily> dwg_family_from_code(std::span<const uint8_t> code);
std::optional<DwgFamily> dwg_family_from_code(std::string_view code);
// Variant name: "AC9", "AC12", ...
std::string_view dwg_family_name(DwgFamily family);

// Version codes in order; compared by position (one byte, 0 to 9).
enum class DwgVersion : uint8_t {
  Unknown = 0,
  AC1009,
  AC1012,
  AC1014,
  AC1015,
  AC1018,
  AC1021,
  AC1024,
  AC1027,
  AC1032,
};

// Exactly six characters; "AD" stands for "AC". Anything else is none.
std::optional<DwgVersion> dwg_version_from_code(std::string_view code);
// "Unknown", "AC1009", ... : the name used in reports and messages.
std::string_view dwg_version_name(DwgVersion version);
// The six-character code a writer puts into a file header; "UNKNOWN" for Unknown.
std::string_view dwg_version_code(DwgVersion version);
// The family, or none for Unknown (callers that need an error value wrap this).
std::optional<DwgFamily> dwg_version_family(DwgVersion version);

}  // namespace velkarin
