#pragma once
// The resource limits of the running routine. They are values of the calling
// thread, set by the session's LISP runner before each run; the count of live
// list cells they are compared with is process-wide.

#include <cstdint>
#include <optional>

#include "engine/lisp/error.hpp"

namespace tessary::engine::lisp {

// The most steps a routine that runs to completion may take.
inline constexpr uint64_t kRoutineStepLimit = 500'000'000;

struct LispLimits {
  uint64_t cell_limit = 5'000'000;
  uint64_t text_made = 0;
  uint64_t text_limit = 2'147'483'648ULL;
  // Steps the routine may still take, its nested calls included; at zero the
  // routine stops with an uncatchable error naming `step_limit`.
  uint64_t steps_left = UINT64_MAX;
  uint64_t step_limit = kRoutineStepLimit;
};

// The calling thread's limits; the runner writes them before a run and reads
// the text counter back afterwards.
LispLimits& thread_lisp_limits();

// Counts `bytes` of text made or written by the routine; the uncatchable
// "too much text" error once the count passes the routine's text limit.
std::optional<LispError> charge_routine_text(uint64_t bytes);

// The error of a routine that used up its steps: "routine stopped after
// <step_limit> steps".
LispError step_limit_error();

}  // namespace tessary::engine::lisp
