#include "engine/lisp/limits.hpp"

#include <fmt/format.h>

namespace tessary::engine::lisp {

LispLimits& thread_lisp_limits() {
  thread_local LispLimits limits;
  return limits;
}

std::optional<LispError> charge_routine_text(uint64_t bytes) {
  LispLimits& lim = thread_lisp_limits();
  lim.text_made = lim.text_made > UINT64_MAX - bytes ? UINT64_MAX : lim.text_made + bytes;
  if (lim.text_made > lim.text_limit)
    return LispError::fatal("out of memory: the routine made too much text");
  return std::nullopt;
}

LispError step_limit_error() {
  return LispError::fatal(
      fmt::format("routine stopped after {} steps", thread_lisp_limits().step_limit));
}

}  // namespace tessary::engine::lisp
