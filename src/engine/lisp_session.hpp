#pragma once
// The LISP part of the session: one routine at a time, run in slices of
// evaluation steps, suspended while it waits for the user or for a command,
// and the checks of the answers given to its input requests.

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <variant>
#include <vector>

#include "doc/document.hpp"
#include "doc/handle.hpp"
#include "engine/lisp/input_request.hpp"
#include "engine/lisp/limits.hpp"
#include "engine/lisp/machine.hpp"
#include "engine/prompt.hpp"

namespace tessary::engine {

class Session;

// The evaluation limits handed to each run: live list cells, bytes of text,
// and the steps of a routine run to completion.
struct LispLimitSettings {
  uint64_t cells = 5'000'000;
  uint64_t text = 2'147'483'648ULL;
  uint64_t steps = lisp::kRoutineStepLimit;
};

// The value of a finished routine, the message of a failed one, or nothing
// (still suspended, or nothing ran).
using LispRunResult = std::variant<std::monostate, lisp::LispValue, std::string>;

// One running or suspended routine.
struct LispRoutine {
  enum class Waiting : uint8_t { Nothing, Input, Command, Yielded };

  lisp::LispMachine machine;
  Waiting waiting = Waiting::Nothing;
  lisp::LispInputRequest request;  // meaningful while waiting for input
  std::string label;               // the name of its undo step
  std::deque<lisp::LispValue> answers;
  std::shared_ptr<const doc::Document> snapshot;
  std::vector<doc::Handle> selection;
  uint64_t document_id = 0;
  uint64_t steps_used = 0;
  uint64_t text_used = 0;
  uint64_t starting_cells = 0;
  bool echo = false;
  bool synchronous = false;
  bool in_handler = false;
};

struct LispSession {
  // Steps of one slice.
  static constexpr uint64_t kSliceSteps = 400'000;

  // Drawings whose start-up files have been handled, by drawing id.
  std::unordered_set<uint64_t> started_drawings;
  // Set once "acad.lsp" was read in this session, even when it then failed.
  bool acad_lsp_loaded = false;

  // Once per interface frame: runs the start-up files of a drawing that has
  // just become active, then lets a routine that used up its slice go on.
  static void load_startup_files(Session& session);

  // What the request's answer is fed as.
  struct FirstPoint {
    std::array<double, 3> point;
  };
  using Feed = std::variant<lisp::LispValue, std::string, FirstPoint>;

  static Prompt pending_input_prompt(const lisp::LispInputRequest& request);
  // An accepted answer, a refusal to print (the request keeps waiting), or
  // the first of two points.
  static Feed feed_input(const lisp::LispInputRequest& request, const Session& session,
                         const InputEvent& event);
};

// The short name a LISP source is remembered under: the last path component
// (backslashes read as slashes), ASCII lower-cased, without a final ".lsp".
std::string lisp_source_key(std::string_view name);

// The point of a proper list of two or three numbers (z 0 when absent).
std::optional<std::array<double, 3>> lisp_value_point(const lisp::LispValue& value);
// The PRIN1 form as the command line echoes it, at most 8 MiB.
std::string lisp_print(const lisp::LispValue& value);

}  // namespace tessary::engine
