#pragma once
// Rows of the file-command family whose features the program cannot offer
// yet: their handlers always answer why.

#include <span>

#include "engine/catalogue.hpp"

namespace tessary::engine::cmd {

// `attach`, `share` and `3dorbit`, in catalogue order.
std::span<const CommandSpec> unavailable_file_rows();

}  // namespace tessary::engine::cmd
