#include "velkarin/document/builder_support.hpp"

#include <fmt/format.h>

namespace velkarin {

namespace {

std::string lookup(const std::unordered_map<uint64_t, std::string>& map, uint64_t handle,
                   std::string fallback) {
  auto it = map.find(handle);
  return it == map.end() ? std::move(fallback) : it->second;
}

}  // namespace

std::string block_name_for_handle(const BuilderNames& names, uint64_t handle) {
  auto it = names.block_records.find(handle);
  if (it != names.block_records.end()) return it->second;
  return fmt::format("*U{}", handle);
}

std::string text_style_name_for_handle(const BuilderNames& names, uint64_t handle) {
  return lookup(names.text_styles, handle, "Standard");
}

std::string dim_style_name_for_handle(const BuilderNames& names, uint64_t handle) {
  return lookup(names.dim_styles, handle, "Standard");
}

std::array<bool, 6> unpack_attribute_flags(uint8_t flags) {
  return {(flags & 1) != 0, (flags & 2) != 0,  (flags & 4) != 0,
          (flags & 8) != 0, (flags & 16) != 0, (flags & 128) != 0};
}

std::array<bool, 17> unpack_viewport_status_flags(uint32_t status) {
  std::array<bool, 17> out{};
  out[0] = (status & 0x10000) != 0;
  out[1] = (status & 0x8000) != 0;
  for (int bit = 0; bit < 15; ++bit) out[2 + bit] = (status & (1u << bit)) != 0;
  return out;
}

bool is_object_context_data_class(std::string_view dxf_name) {
  if (dxf_name.size() < 17) return false;
  return dxf_name.find("OBJECTCONTEXTDATA") != std::string_view::npos ||
         dxf_name == "ACDB_HATCHVIEWCONTEXTDATA_CLASS" ||
         dxf_name == "ACDB_HATCHSCALECONTEXTDATA_CLASS";
}

uint8_t normalize_small_code(uint16_t code) {
  if (code == 0) return 0;
  if (code >= 16 && code <= 31) return static_cast<uint8_t>(code);
  return 1;
}

std::vector<Vec3> face3d_corner_points(const Face3d& face) {
  std::vector<Vec3> points(face.corners.begin(), face.corners.end());
  if (length(face.corners[3] - face.corners[2]) < 1e-10) points.pop_back();
  return points;
}

std::vector<XDataValue> make_design_center_xdata(int16_t insertion_units) {
  return {XDataValue::string("DesignCenter Data"), XDataValue::control("{"), XDataValue::int16(1),
          XDataValue::int16(insertion_units), XDataValue::control("}")};
}

}  // namespace velkarin
