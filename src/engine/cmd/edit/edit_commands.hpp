#pragma once
// The Edit family of the command catalogue: undo and redo, erasing and
// selecting. The clipboard rows join this list in their place when the
// clipboard is built.

#include <span>

#include "engine/catalogue.hpp"

namespace tessary::engine::cmd {

std::span<const CommandSpec> edit_commands();

}  // namespace tessary::engine::cmd
