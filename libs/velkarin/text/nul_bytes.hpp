#pragma once
// Texts read from DWG fields never contain NUL: the readers drop every zero
// byte of what they decode.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velkarin {

// Every zero byte removed, the others kept in order.
std::vector<uint8_t> strip_nul_bytes(const std::vector<uint8_t>& bytes);
std::string strip_nul_bytes(std::string_view text);

}  // namespace velkarin
