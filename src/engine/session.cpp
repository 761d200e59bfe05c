#include "engine/session.hpp"

#include <algorithm>
#include <unordered_set>

#include <spdlog/spdlog.h>

namespace tessary::engine {

OpenDocument* Session::active() {
  return active_document < documents.size() ? &documents[active_document] : nullptr;
}

const OpenDocument* Session::active() const {
  return active_document < documents.size() ? &documents[active_document] : nullptr;
}

void Session::print(std::string_view line) { print_owned(std::string(line)); }

void Session::print_owned(std::string line) {
  spdlog::debug("{}", line);
  if (history.size() >= kHistoryLimit)
    history.erase(history.begin(), history.begin() + static_cast<std::ptrdiff_t>(kHistoryDrop));
  history.push_back(std::move(line));
}

std::vector<doc::Handle> Session::selection() const {
  const OpenDocument* doc = active();
  return doc ? doc->selection : std::vector<doc::Handle>{};
}

void Session::set_selection(std::vector<doc::Handle> handles) {
  OpenDocument* doc = active();
  if (!doc) return;
  std::unordered_set<doc::Handle> seen;
  std::vector<doc::Handle> unique;
  unique.reserve(handles.size());
  for (doc::Handle h : handles)
    if (seen.insert(h).second) unique.push_back(h);
  doc->selection = std::move(unique);
}

void Session::set_previous_selection(std::vector<doc::Handle> handles) {
  if (OpenDocument* doc = active()) doc->previous_selection = std::move(handles);
}

}  // namespace tessary::engine
