#pragma once
// The DXF group codes the library knows by number. Every group its DXF
// readers hand out carries this value next to the raw code, so that a code
// outside the known set is visible without a second lookup.

#include <array>
#include <cstdint>

namespace velkarin {

struct DxfCode {
  static constexpr int32_t kInvalid = -9999;

  // A known code gives itself, any other (and anything outside -6..1071)
  // gives kInvalid.
  static constexpr int32_t from_code(int32_t code);
};

namespace detail {

constexpr bool is_known_dxf_code(int32_t c) {
  if (c >= -6 && c <= 3) return true;
  if ((c >= 7 && c <= 18) || (c >= 20 && c <= 28) || (c >= 30 && c <= 58) || (c >= 60 && c <= 62) ||
      (c >= 66 && c <= 79))
    return true;
  if ((c >= 90 && c <= 101) || (c >= 110 && c <= 112) || (c >= 120 && c <= 122) ||
      (c >= 130 && c <= 132) || (c >= 140 && c <= 149) || (c >= 160 && c <= 179))
    return true;
  if (c == 210 || c == 220 || c == 230 || (c >= 270 && c <= 370) || c == 380 || c == 390 ||
      (c >= 400 && c <= 410) || c == 420 || c == 430 || c == 440 || (c >= 450 && c <= 481))
    return true;
  if ((c >= 999 && c <= 1005) || (c >= 1010 && c <= 1013) || (c >= 1020 && c <= 1023) ||
      (c >= 1030 && c <= 1033) || (c >= 1040 && c <= 1042) || c == 1070 || c == 1071)
    return true;
  return false;
}

// Indexed by code + 6.
constexpr std::array<int32_t, 1078> make_dxf_code_table() {
  std::array<int32_t, 1078> table{};
  for (int32_t i = 0; i < 1078; ++i)
    table[static_cast<size_t>(i)] = is_known_dxf_code(i - 6) ? i - 6 : DxfCode::kInvalid;
  return table;
}

inline constexpr std::array<int32_t, 1078> kDxfCodeTable = make_dxf_code_table();

}  // namespace detail

constexpr int32_t DxfCode::from_code(int32_t code) {
  const uint32_t i = static_cast<uint32_t>(code) + 6u;
  return i > 1077u ? kInvalid : detail::kDxfCodeTable[i];
}

}  // namespace velkarin
