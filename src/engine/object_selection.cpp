#include "engine/object_selection.hpp"

#include <algorithm>
#include <unordered_set>

#include <fmt/format.h>

#include "color/white_space.hpp"
#include "engine/text_util.hpp"

namespace tessary::engine {

Prompt ObjectSelection::prompt() const {
  Prompt p;
  p.message = removing ? "Remove objects" : single ? "Select object" : "Select objects";
  p.accepts_point = true;
  p.accepts_selection = true;
  return p;
}

SelectionStep ObjectSelection::handle_input(Session& session, const InputEvent& event) {
  const std::string* typed = nullptr;
  if (auto* k = std::get_if<input::Keyword>(&event)) typed = &k->keyword;
  if (auto* t = std::get_if<input::Text>(&event)) typed = &t->text;
  if (typed) {
    const std::string k = ascii_lower(color::trim_white_space(*typed));
    if (k == "a" || k == "add")
      removing = false;
    else if (k == "r" || k == "remove")
      removing = true;
    else if (k == "u" || k == "undo")
      undo(session);
    else
      session.print("*Invalid selection*");
    return selection_step::Continue{};
  }
  if (auto* s = std::get_if<input::Selection>(&event)) return on_selection(session, s->handles);
  if (std::holds_alternative<input::Enter>(event)) return finish(session);
  return selection_step::Continue{};
}

SelectionStep ObjectSelection::on_selection(Session& session,
                                            const std::vector<doc::Handle>& found) {
  SelectionChange change{{}, removing};
  if (removing) {
    const std::unordered_set<doc::Handle> out(found.begin(), found.end());
    std::vector<doc::Handle> kept;
    for (doc::Handle h : handles) (out.contains(h) ? change.handles : kept).push_back(h);
    handles = std::move(kept);
  } else {
    std::unordered_set<doc::Handle> have(handles.begin(), handles.end());
    for (doc::Handle h : found) {
      if (have.insert(h).second) {
        handles.push_back(h);
        change.handles.push_back(h);
      }
    }
  }
  if (!change.handles.empty()) {
    if (history.size() >= kHistoryLimit) history.pop_front();
    history.push_back(std::move(change));
  }
  session.print_owned(found.empty()
                          ? std::string("0 found")
                          : fmt::format("{} found, {} total", found.size(), handles.size()));
  session.set_selection(handles);
  if (single && !handles.empty()) {
    finished = true;
    session.set_previous_selection(handles);
    return selection_step::Done{handles};
  }
  return selection_step::Continue{};
}

void ObjectSelection::undo(Session& session) {
  if (history.empty()) {
    session.print("Nothing to undo.");
  } else {
    SelectionChange last = std::move(history.back());
    history.pop_back();
    if (last.removed) {
      handles.insert(handles.end(), last.handles.begin(), last.handles.end());
    } else {
      const std::unordered_set<doc::Handle> added(last.handles.begin(), last.handles.end());
      std::erase_if(handles, [&](doc::Handle h) { return added.contains(h); });
    }
  }
  session.print_owned(fmt::format("{} total", handles.size()));
  session.set_selection(handles);
}

SelectionStep ObjectSelection::finish(Session& session) {
  finished = true;
  if (handles.empty()) return selection_step::Nothing{};
  session.set_previous_selection(handles);
  return selection_step::Done{handles};
}

}  // namespace tessary::engine
