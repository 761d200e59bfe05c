#pragma once
// The engine session: the open drawings with the active one, the command-line
// history and the settings that belong to the session. Only what the prompt
// machinery uses is here so far; the command runtime grows it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "doc/document.hpp"
#include "doc/handle.hpp"

namespace tessary::engine {

// One open drawing: the shared drawing with what belongs to it while it is
// open but is not stored in its file.
struct OpenDocument {
  std::vector<doc::Handle> selection;           // the current selection: ordered, no repeats
  std::vector<doc::Handle> previous_selection;  // what "Previous" reuses
  std::string name;
  std::shared_ptr<const doc::Document> drawing = std::make_shared<const doc::Document>();
};

// The drafting settings kept by the session rather than by a drawing.
struct DraftingSettings {
  bool pickfirst = true;  // objects selected before a selection-first command are its selection
};

class Session {
 public:
  // The command-line history keeps at most this many lines, dropping the
  // oldest `kHistoryDrop` at once when full.
  static constexpr size_t kHistoryLimit = 5000;
  static constexpr size_t kHistoryDrop = 1000;

  std::vector<OpenDocument> documents;
  // No drawing is active whenever the index is not below the number of documents.
  uint64_t active_document = 0;
  std::vector<std::string> history;
  DraftingSettings drafting;

  OpenDocument* active();
  const OpenDocument* active() const;

  // Appends a line to the command-line history and logs it at debug level.
  void print(std::string_view line);
  void print_owned(std::string line);

  // A copy of the active drawing's current selection; empty without one.
  std::vector<doc::Handle> selection() const;
  // Replaces the current selection, keeping the first of repeated handles.
  void set_selection(std::vector<doc::Handle> handles);
  void set_previous_selection(std::vector<doc::Handle> handles);
};

}  // namespace tessary::engine
