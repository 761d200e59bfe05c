// Throughput of the LISP interpreter: reading and printing source text, and
// evaluation steps per second of a tight loop.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/lisp/interp.hpp"
#include "engine/lisp/limits.hpp"
#include "engine/lisp/print.hpp"
#include "engine/lisp/reader.hpp"

using namespace tessary::engine::lisp;

namespace {

// About `bytes` of typical source: definitions with numbers, strings and quotes.
std::string source_of(size_t bytes) {
  const std::string unit =
      "(defun area (w h / r) ; the area of a rectangle\n"
      "  (setq r (* w h 1.5 -2.25e-3)) (list 'area r \"m\\\"2\" '(a . b)))\n";
  std::string out;
  out.reserve(bytes + unit.size());
  while (out.size() < bytes) out += unit;
  return out;
}

void BM_ReadAndPrintSource(benchmark::State& state) {
  const std::string source = source_of(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    auto forms = read_lisp_program(source);
    if (!forms) state.SkipWithError("read failed");
    std::string printed;
    printed.reserve(source.size());
    for (const LispValue& f : *forms) print_value(printed, f, PrintForm::Prin1);
    benchmark::DoNotOptimize(printed.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(source.size()));
}
BENCHMARK(BM_ReadAndPrintSource)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

void BM_ForeachSteps(benchmark::State& state) {
  Lisp lisp;
  LispContext ctx{nullptr, &lisp, 0};
  thread_lisp_limits() = LispLimits{};
  auto setup = read_lisp_program("(setq l nil) (repeat 1000 (setq l (cons 1 l)))");
  LispMachine init = LispMachine::for_forms(std::move(*setup));
  (void)Lisp::eval(init, ctx, UINT64_MAX);
  auto loop = read_lisp_program("(repeat 10000 (foreach x l (setq y x)))");
  uint64_t steps = 0;
  for (auto _ : state) {
    LispMachine m = LispMachine::for_forms(*loop);
    const uint64_t before = thread_lisp_limits().steps_left;
    auto out = Lisp::eval(m, ctx, UINT64_MAX);
    if (!std::holds_alternative<run::Done>(out)) state.SkipWithError("loop failed");
    steps += before - thread_lisp_limits().steps_left;
  }
  state.counters["steps/s"] =
      benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ForeachSteps)->Unit(benchmark::kMillisecond);

}  // namespace
