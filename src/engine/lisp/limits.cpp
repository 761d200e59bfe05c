#include "engine/lisp/limits.hpp"

namespace tessary::engine::lisp {

LispLimits& thread_lisp_limits() {
  thread_local LispLimits limits;
  return limits;
}

}  // namespace tessary::engine::lisp
