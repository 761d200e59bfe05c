// Replaces the global allocation functions of the test program to remember
// the largest single request; the DWG hostile-input tests read it.

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<size_t> g_largest{0};
}

size_t dwg_largest_allocation() { return g_largest.load(std::memory_order_relaxed); }
void dwg_reset_largest_allocation() { g_largest.store(0, std::memory_order_relaxed); }

void* operator new(size_t n) {
  size_t seen = g_largest.load(std::memory_order_relaxed);
  while (n > seen && !g_largest.compare_exchange_weak(seen, n, std::memory_order_relaxed)) {
  }
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
