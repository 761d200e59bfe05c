#pragma once
// The resource limits of the running routine. They are values of the calling
// thread, set by the session's LISP runner before each run; the count of live
// list cells they are compared with is process-wide.

#include <cstdint>

namespace tessary::engine::lisp {

struct LispLimits {
  uint64_t cell_limit = 5'000'000;
  uint64_t text_made = 0;
  uint64_t text_limit = 2'147'483'648ULL;
};

// The calling thread's limits; the runner writes them before a run and reads
// the text counter back afterwards.
LispLimits& thread_lisp_limits();

}  // namespace tessary::engine::lisp
