#include <array>

#include "velkarin/io/dxf/reader/dxf_fields.hpp"
#include "velkarin/io/dxf/reader/section_reader/entity_readers.hpp"

namespace velkarin {

namespace {

constexpr std::array<DxfField<Solid>, 6> kSolidFields{{
    dxf_point<Solid>(10, [](Solid& s) -> Vec3& { return s.corners[0]; }),
    dxf_point<Solid>(11, [](Solid& s) -> Vec3& { return s.corners[1]; }),
    dxf_point<Solid>(12, [](Solid& s) -> Vec3& { return s.corners[2]; }),
    dxf_point<Solid>(13, [](Solid& s) -> Vec3& { return s.corners[3]; }),
    dxf_real<Solid>(39, [](Solid& s) -> double& { return s.thickness; }),
    dxf_point<Solid>(210, [](Solid& s) -> Vec3& { return s.normal; }),
}};

constexpr DxfPointsGiven kFourthCorner = 1u << 3;

}  // namespace

std::expected<Solid, Error> read_dxf_solid(DxfPairReader& reader) {
  Solid solid;
  auto given = read_entity_fields(reader, solid, kSolidFields);
  if (!given) return std::unexpected(std::move(given.error()));
  // A triangle: the fourth corner repeats the third.
  if ((*given & kFourthCorner) == 0) solid.corners[3] = solid.corners[2];
  return solid;
}

}  // namespace velkarin
