#pragma once
// The one exception of the engine: an internal invariant failure inside a
// command, a command constructor or a JSON handler. The session catches it
// where a command or call is isolated, restores the drawing and reports an
// Internal error; everything else reports failures as values.

#include <exception>
#include <stdexcept>
#include <string>

namespace tessary::engine {

class InternalFailure : public std::logic_error {
 public:
  explicit InternalFailure(const std::string& message) : std::logic_error(message) {}
};

// The message of a caught failure: its own text for an InternalFailure,
// "panic" for anything else.
std::string failure_payload_message(const std::exception_ptr& failure);

}  // namespace tessary::engine
