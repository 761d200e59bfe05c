#include "engine/lisp/value.hpp"

#include <cstddef>
#include <new>

namespace tessary::engine::lisp {

namespace {

std::atomic<uint64_t> g_live_cells{0};

// Cells are made and dropped by the million, so each thread keeps the
// blocks of dropped cells for its next ones instead of going through the
// general allocator (whose fresh memory is also slow to fault in). Blocks
// come from slabs that are kept for the life of the process; a block freed
// on another thread simply joins that thread's list. Sanitizer builds use
// the general allocator so that misuse of a freed cell is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolCells = false;
#else
constexpr bool kPoolCells = true;
#endif

constexpr size_t kBlockSize = 64;
constexpr size_t kBlocksPerSlab = 1024;

struct FreeBlock {
  FreeBlock* next;
};

class CellPool {
 public:
  void* take() {
    if (!free_) refill();
    FreeBlock* b = free_;
    free_ = b->next;
    return b;
  }
  void give(void* p) {
    auto* b = static_cast<FreeBlock*>(p);
    b->next = free_;
    free_ = b;
  }

 private:
  void refill() {
    auto* slab = static_cast<std::byte*>(::operator new(kBlockSize* kBlocksPerSlab));
    for (size_t i = kBlocksPerSlab; i-- > 0;) give(slab + i * kBlockSize);
  }
  FreeBlock* free_ = nullptr;
};

CellPool& cell_pool() {
  thread_local CellPool pool;
  return pool;
}

// Hands the shared cell's control block (one block per cell) to the pool.
template <class T>
struct CellAllocator {
  using value_type = T;
  CellAllocator() = default;
  template <class U>
  CellAllocator(const CellAllocator<U>&) {}
  static constexpr bool pooled = kPoolCells && sizeof(T) <= kBlockSize && alignof(T) <= 16;
  // The shared control block is the cell, a vtable pointer and two counters.
  static_assert(sizeof(LispCell) + 2 * sizeof(void*) <= kBlockSize);
  T* allocate(size_t n) {
    if (pooled && n == 1) return static_cast<T*>(cell_pool().take());
    return static_cast<T*>(::operator new(n * sizeof(T)));
  }
  void deallocate(T* p, size_t n) {
    if (pooled && n == 1)
      cell_pool().give(p);
    else
      ::operator delete(p);
  }
  template <class U>
  bool operator==(const CellAllocator<U>&) const {
    return true;
  }
};

using Pending = std::variant<std::shared_ptr<LispCell>, std::shared_ptr<const UserFunction>>;

}  // namespace

// Moves the last reference of a cell or user function out of `v` onto the work
// stack, so that freeing it happens in the caller's loop and not by recursion.
struct CellReleaser {
  static void defer(LispValue& v, std::vector<Pending>& work) {
    if (auto* c = std::get_if<5>(&v.payload_)) {
      if (c->use_count() == 1) {
        work.emplace_back(std::move(*c));
        v.payload_.emplace<0>();
      }
    } else if (auto* u = std::get_if<10>(&v.payload_)) {
      if (u->use_count() == 1) {
        work.emplace_back(std::move(*u));
        v.payload_.emplace<0>();
      }
    }
  }
};

LispCell::LispCell(LispValue a, LispValue d) : car(std::move(a)), cdr(std::move(d)) {
  g_live_cells.fetch_add(1, std::memory_order_relaxed);
}

// The release stack of the cell being freed on this thread, if any: cells
// freed while it runs hand their children to it instead of freeing them.
thread_local std::vector<Pending>* t_release_stack = nullptr;

LispCell::~LispCell() {
  if (g_live_cells.load(std::memory_order_relaxed) > 0)
    g_live_cells.fetch_sub(1, std::memory_order_relaxed);
  if (std::vector<Pending>* outer = t_release_stack) {
    CellReleaser::defer(car, *outer);
    CellReleaser::defer(cdr, *outer);
    return;
  }
  // The outermost cell drives the loop; its stack is kept for the next one,
  // and never destroyed, so cells held by static values can still be freed
  // at exit.
  thread_local auto* stack = new std::vector<Pending>();
  std::vector<Pending>& work = *stack;
  t_release_stack = &work;
  CellReleaser::defer(car, work);
  CellReleaser::defer(cdr, work);
  while (!work.empty()) {
    // Dropping the last reference frees the cell or function, whose own
    // children land on this stack: no recursion.
    Pending p = std::move(work.back());
    work.pop_back();
  }
  if (work.capacity() > 65536) std::vector<Pending>().swap(work);
  t_release_stack = nullptr;
}

uint64_t live_cell_count() { return g_live_cells.load(std::memory_order_relaxed); }

LispValue LispValue::string(std::string text) {
  return string_shared(std::make_shared<const std::string>(std::move(text)));
}

LispValue LispValue::symbol(std::string_view name) {
  std::string s(name);
  for (char& ch : s)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return LispValue(
      Payload(std::in_place_index<4>, LispSym{std::make_shared<const std::string>(std::move(s))}));
}

LispValue LispValue::cons(LispValue car, LispValue cdr) {
  return LispValue(Payload(
      std::in_place_index<5>,
      std::allocate_shared<LispCell>(CellAllocator<LispCell>{}, std::move(car), std::move(cdr))));
}

LispValue LispValue::car() const { return is_cons() ? cell().car : LispValue(); }
LispValue LispValue::cdr() const { return is_cons() ? cell().cdr : LispValue(); }

bool LispValue::is_list() const {
  const LispValue* v = this;
  while (v->is_cons()) v = &v->cell().cdr;
  return v->is_nil();
}

std::vector<LispValue> LispValue::list_elements() const { return list_to_values(*this); }

std::optional<LispValue> LispListIter::next() {
  if (!rest_.is_cons()) return std::nullopt;
  LispValue item = rest_.cell().car;
  LispValue tail = rest_.cell().cdr;
  rest_ = std::move(tail);
  return item;
}

LispValue list_from_values(std::span<const LispValue> values) {
  return list_from_values_with_tail(values, {});
}

LispValue list_from_values_with_tail(std::span<const LispValue> values, LispValue tail) {
  LispValue out = std::move(tail);
  for (auto it = values.rbegin(); it != values.rend(); ++it)
    out = LispValue::cons(*it, std::move(out));
  return out;
}

LispValue list_from_moved_values(std::span<LispValue> values, LispValue tail) {
  LispValue out = std::move(tail);
  for (auto it = values.rbegin(); it != values.rend(); ++it)
    out = LispValue::cons(std::move(*it), std::move(out));
  return out;
}

std::vector<LispValue> list_to_values(const LispValue& list) {
  std::vector<LispValue> out;
  for (const LispValue* v = &list; v->is_cons(); v = &v->cell().cdr) out.push_back(v->cell().car);
  return out;
}

}  // namespace tessary::engine::lisp
