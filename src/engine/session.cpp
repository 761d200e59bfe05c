#include "engine/session.hpp"

#include <algorithm>
#include <unordered_set>

#include <spdlog/spdlog.h>

#include "engine/catalogue.hpp"

namespace tessary::engine {

Session::Session() : Session(command_catalogue()) {}

Session::Session(std::span<const CommandSpec> table) : commands(table) {}

OpenDocument* Session::active() {
  return active_document < documents.size() ? &documents[active_document] : nullptr;
}

const OpenDocument* Session::active() const {
  return active_document < documents.size() ? &documents[active_document] : nullptr;
}

std::expected<std::reference_wrapper<const OpenDocument>, CommandError> Session::current_document()
    const {
  if (const OpenDocument* doc = active()) return std::cref(*doc);
  return std::unexpected(CommandError::no_active_document());
}

std::expected<std::reference_wrapper<doc::Document>, CommandError> Session::current_drawing_mut() {
  if (OpenDocument* doc = active()) return std::ref(doc->drawing_mut());
  return std::unexpected(CommandError::no_active_document());
}

void Session::bump_change_count() {
  if (OpenDocument* doc = active()) ++doc->change_count;
}

OpenDocument* Session::document_by_id(uint64_t id) {
  for (OpenDocument& doc : documents)
    if (doc.id == id) return &doc;
  return nullptr;
}

void Session::print(std::string_view line) { print_owned(std::string(line)); }

void Session::print_owned(std::string line) {
  if (spdlog::should_log(spdlog::level::debug)) spdlog::debug("{}", line);
  history.push_back(std::move(line));
  if (history.size() > kHistoryLimit)
    history.erase(history.begin(), history.begin() + static_cast<std::ptrdiff_t>(kHistoryDrop));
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

bool Session::is_entity_locked(doc::Handle handle) const {
  const OpenDocument* doc = active();
  if (!doc) return false;
  const doc::Document& drawing = *doc->drawing;
  if (const doc::SharedEntity* e = drawing.find_entity(handle))
    if (const doc::Layer* layer = drawing.layer_by_name((*e)->props.layer); layer && layer->locked)
      return true;
  if (!drawing.ref_edit) return false;
  const auto& working = drawing.ref_edit->working;
  return std::none_of(working.begin(), working.end(),
                      [&](const doc::RefEditState::WorkingEntry& w) { return w.handle == handle; });
}

CommandError from_doc_error(const doc::Error& error) {
  return CommandError::message(error.message);
}

}  // namespace tessary::engine
