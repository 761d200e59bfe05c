#pragma once
// The interface every interactive command implements. The session drives a
// command only through these operations, in this order; the last four have
// shared defaults, so a simple command provides its name, prompt and input.

#include <expected>
#include <optional>
#include <string_view>
#include <vector>

#include "doc/entity.hpp"
#include "doc/entity_text.hpp"
#include "doc/handle.hpp"
#include "engine/command_error.hpp"
#include "engine/prompt.hpp"
#include "geom/affine.hpp"
#include "geom/vec.hpp"

namespace tessary::engine {

class Session;

using StepResult = std::expected<Outcome, CommandError>;

// Objects that follow the cursor while a command waits for a point.
struct DragPreview {
  std::vector<doc::Handle> handles;       // drawing objects drawn moved
  std::vector<doc::EntityKind> geometry;  // extra geometry, drawn with the current properties
  geom::Affine2 transform;
  bool from_clipboard = false;  // the dragged set is the clipboard's entities
};

class Command {
 public:
  virtual ~Command() = default;

  // The command's name in capitals ("LINE", "HIDEOBJECTS").
  virtual std::string_view name() const = 0;
  virtual Prompt prompt(const Session& session) const = 0;
  virtual StepResult input(Session& session, InputEvent event) = 0;
  // Runs once, right after the command is installed, before its first prompt.
  virtual StepResult begin(Session&) { return Outcome::Continue; }
  // Temporary geometry for the cursor position.
  virtual std::vector<doc::EntityKind> preview(const Session&, geom::Vec2) const { return {}; }
  virtual std::optional<DragPreview> overlay(const Session&, geom::Vec2) const {
    return std::nullopt;
  }
  // The multiline text being edited in place, for the interface's editor.
  virtual std::optional<doc::MText> edited_text() const { return std::nullopt; }
};

}  // namespace tessary::engine
