#include "velkarin/io/dwg/r12_reader.hpp"

namespace velkarin {

std::expected<Document, Error> read_r12_dwg(std::span<const uint8_t>) {
  return std::unexpected(Error::not_implemented("reading of AC1009 drawings"));
}

}  // namespace velkarin
