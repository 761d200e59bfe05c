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
#include <variant>
#include <vector>

#include "doc/document.hpp"
#include "doc/handle.hpp"
#include "engine/lisp/input_request.hpp"
#include "engine/lisp/machine.hpp"
#include "engine/prompt.hpp"

namespace tessary::engine {

class Session;

// The evaluation limits handed to each run: live list cells and bytes of text.
struct LispLimitSettings {
  uint64_t cells = 5'000'000;
  uint64_t text = 2'147'483'648ULL;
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
  // Steps of one slice, and the most a synchronous routine may take.
  static constexpr uint64_t kSliceSteps = 400'000;
  static constexpr uint64_t kSynchronousStepLimit = 500'000'000;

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

// The point of a proper list of two or three numbers (z 0 when absent).
std::optional<std::array<double, 3>> lisp_value_point(const lisp::LispValue& value);
// The PRIN1 form as the command line echoes it, at most 8 MiB.
std::string lisp_print(const lisp::LispValue& value);

}  // namespace tessary::engine
