#include "velkarin/dwg_version.hpp"

#include <array>

namespace velkarin {

namespace {

struct CodeRow {
  std::string_view digits;  // the four digits after "AC"/"AD"
  DwgVersion version;
  DwgFamily family;
};

constexpr std::array<CodeRow, 9> kCodes{{
    {"1009", DwgVersion::AC1009, DwgFamily::AC9},
    {"1012", DwgVersion::AC1012, DwgFamily::AC12},
    {"1014", DwgVersion::AC1014, DwgFamily::AC12},
    {"1015", DwgVersion::AC1015, DwgFamily::AC15},
    {"1018", DwgVersion::AC1018, DwgFamily::AC18},
    {"1021", DwgVersion::AC1021, DwgFamily::AC21},
    {"1024", DwgVersion::AC1024, DwgFamily::AC24},
    {"1027", DwgVersion::AC1027, DwgFamily::AC24},
    {"1032", DwgVersion::AC1032, DwgFamily::AC24},
}};

const CodeRow* find_code(std::string_view code) {
  if (code.size() != 6 || code[0] != 'A' || (code[1] != 'C' && code[1] != 'D')) return nullptr;
  for (const auto& row : kCodes)
    if (code.substr(2) == row.digits) return &row;
  return nullptr;
}

}  // namespace

std::optional<DwgFamily> dwg_family_from_code(std::string_view code) {
  if (const auto* row = find_code(code)) return row->family;
  return std::nullopt;
}

std::optional<DwgFamily> dwg_family_from_code(std::span<const uint8_t> code) {
  return dwg_family_from_code(
      std::string_view(reinterpret_cast<const char*>(code.data()), code.size()));
}

std::string_view dwg_family_name(DwgFamily family) {
  switch (family) {
    case DwgFamily::AC9:
      return "AC9";
    case DwgFamily::AC12:
      return "AC12";
    case DwgFamily::AC15:
      return "AC15";
    case DwgFamily::AC18:
      return "AC18";
    case DwgFamily::AC21:
      return "AC21";
    case DwgFamily::AC24:
      return "AC24";
  }
  return "AC15";
}

std::optional<DwgVersion> dwg_version_from_code(std::string_view code) {
  if (const auto* row = find_code(code)) return row->version;
  return std::nullopt;
}

std::string_view dwg_version_name(DwgVersion version) {
  switch (version) {
    case DwgVersion::Unknown:
      return "Unknown";
    case DwgVersion::AC1009:
      return "AC1009";
    case DwgVersion::AC1012:
      return "AC1012";
    case DwgVersion::AC1014:
      return "AC1014";
    case DwgVersion::AC1015:
      return "AC1015";
    case DwgVersion::AC1018:
      return "AC1018";
    case DwgVersion::AC1021:
      return "AC1021";
    case DwgVersion::AC1024:
      return "AC1024";
    case DwgVersion::AC1027:
      return "AC1027";
    case DwgVersion::AC1032:
      return "AC1032";
  }
  return "Unknown";
}

std::string_view dwg_version_code(DwgVersion version) {
  return version == DwgVersion::Unknown ? std::string_view("UNKNOWN") : dwg_version_name(version);
}

std::optional<DwgFamily> dwg_version_family(DwgVersion version) {
  for (const auto& row : kCodes)
    if (row.version == version) return row.family;
  return std::nullopt;
}

}  // namespace velkarin
