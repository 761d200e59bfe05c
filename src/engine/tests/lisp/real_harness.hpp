#pragma once
// The interpreter as a routine meets it: the real reader and the whole
// builtin table, with no session behind it.

#include <limits>
#include <string>
#include <string_view>

#include "engine/lisp/interp.hpp"
#include "engine/lisp/limits.hpp"
#include "engine/lisp/print.hpp"
#include "engine/lisp/reader.hpp"

namespace tessary::engine::lisp::testing {

struct LispCase {
  const char* code;
  const char* expected;  // the printed value, or "error: " and the message
};

struct RealLisp {
  Lisp lisp;
  LispContext ctx{nullptr, &lisp, 0};

  RealLisp() { thread_lisp_limits() = LispLimits{}; }

  LispRunOutcome run(std::string_view text,
                     uint64_t budget = std::numeric_limits<uint64_t>::max()) {
    auto forms = read_lisp_program(text);
    if (!forms) return run::Error{forms.error()};
    LispMachine m = LispMachine::for_forms(std::move(*forms));
    return Lisp::eval(m, ctx, budget);
  }

  // The printed value, or "error: " and the message.
  std::string eval(std::string_view text) {
    LispRunOutcome out = run(text);
    if (auto* d = std::get_if<run::Done>(&out)) return prin1_text(d->value);
    if (auto* e = std::get_if<run::Error>(&out)) return "error: " + e->error.message;
    if (std::holds_alternative<run::Interaction>(out)) return "interaction";
    return "budget";
  }
};

}  // namespace tessary::engine::lisp::testing
