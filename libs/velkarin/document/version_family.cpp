#include "velkarin/document/version_family.hpp"

namespace velkarin {

uint8_t version_family_of_code(std::string_view code) {
  const std::optional<DwgFamily> family = dwg_family_from_code(code);
  return family ? static_cast<uint8_t>(*family) : 255;
}

std::expected<DwgFamily, Error> version_family(DwgVersion version) {
  if (const std::optional<DwgFamily> family = dwg_version_family(version)) return *family;
  return std::unexpected(Error::custom("Unknown"));
}

}  // namespace velkarin
