#include "velkarin/text/nul_bytes.hpp"

namespace velkarin {

std::vector<uint8_t> strip_nul_bytes(const std::vector<uint8_t>& bytes) {
  std::vector<uint8_t> out;
  out.reserve(bytes.size());
  for (uint8_t b : bytes) {
    if (b != 0) out.push_back(b);
  }
  return out;
}

std::string strip_nul_bytes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c != '\0') out += c;
  }
  return out;
}

}  // namespace velkarin
