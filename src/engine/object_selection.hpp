#pragma once
// The shared "Select objects" step that editing commands run before they act:
// it collects handles in selection order, adds or removes, undoes its own
// changes, prints the running count and keeps the drawing's highlighted
// selection in step.

#include <cstdint>
#include <deque>
#include <variant>
#include <vector>

#include "doc/handle.hpp"
#include "engine/prompt.hpp"
#include "engine/session.hpp"

namespace tessary::engine {

struct SelectionChange {
  std::vector<doc::Handle> handles;  // added, or in remove mode removed, in the order they stood
  bool removed = false;
};

namespace selection_step {
struct Continue {};
struct Done {
  std::vector<doc::Handle> handles;
};
struct Nothing {};
}  // namespace selection_step

using SelectionStep =
    std::variant<selection_step::Continue, selection_step::Done, selection_step::Nothing>;

struct ObjectSelection {
  static constexpr size_t kHistoryLimit = 1000;

  std::vector<doc::Handle> handles;
  std::deque<SelectionChange> history;  // oldest first
  bool finished = false;
  bool single = false;    // ends as soon as a selection leaves `handles` non-empty
  bool removing = false;  // selections take objects out

  Prompt prompt() const;
  SelectionStep handle_input(Session& session, const InputEvent& event);

 private:
  SelectionStep on_selection(Session& session, const std::vector<doc::Handle>& found);
  void undo(Session& session);
  SelectionStep finish(Session& session);
};

}  // namespace tessary::engine
