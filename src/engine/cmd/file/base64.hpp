#pragma once
// Base64 for file contents carried in JSON arguments and results: the
// encoder writes the standard alphabet with padding; the decoder also takes
// the URL-safe alphabet, optional or misplaced padding and line breaks.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessary::engine::cmd {

std::string base64_encode(std::span<const uint8_t> bytes);
// None when the text holds a character outside the accepted set.
std::optional<std::vector<uint8_t>> base64_decode(std::string_view text);

}  // namespace tessary::engine::cmd
