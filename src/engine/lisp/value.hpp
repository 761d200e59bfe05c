#pragma once
// The one value type of the LISP interpreter. Shared payloads (texts, cells,
// user functions, selection sets) are reference counted, so copying a value
// never copies a list or a string; cells are released without recursion so
// that a million-element or million-deep list cannot overflow the stack.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tessary::engine::lisp {

struct LispCell;
struct UserFunction;
struct LispBuiltin;

// The order of the kinds is the order used everywhere (TYPE, equality).
enum class LispKind : uint8_t { Nil, Int, Real, Str, Sym, List, Ename, Pickset, File, Subr, Usubr };

using SharedText = std::shared_ptr<const std::string>;

struct LispStr {
  SharedText text;
};
struct LispSym {
  SharedText name;
};
struct LispEname {
  uint64_t handle = 0;
};
struct LispPickSet {
  std::mutex lock;
  std::vector<uint64_t> handles;
  uint32_t id = 0;
};
struct LispFile {
  uint32_t id = 0;
};

class LispValue {
 public:
  LispValue() = default;
  static LispValue integer(int32_t v) { return LispValue(Payload(std::in_place_index<1>, v)); }
  static LispValue real(double v) { return LispValue(Payload(std::in_place_index<2>, v)); }
  static LispValue string(std::string text);
  static LispValue string_shared(SharedText text) {
    return LispValue(Payload(std::in_place_index<3>, LispStr{std::move(text)}));
  }
  // Upper-cases ASCII a to z; every other byte is kept.
  static LispValue symbol(std::string_view name);
  // A symbol whose name is already upper-cased as `symbol` would make it.
  static LispValue symbol_shared(SharedText name) {
    return LispValue(Payload(std::in_place_index<4>, LispSym{std::move(name)}));
  }
  static LispValue cons(LispValue car, LispValue cdr);
  static LispValue ename(uint64_t handle) {
    return LispValue(Payload(std::in_place_index<6>, LispEname{handle}));
  }
  static LispValue pickset(std::shared_ptr<LispPickSet> set) {
    return LispValue(Payload(std::in_place_index<7>, std::move(set)));
  }
  static LispValue file(uint32_t id) {
    return LispValue(Payload(std::in_place_index<8>, LispFile{id}));
  }
  static LispValue subr(const LispBuiltin* row) {
    return LispValue(Payload(std::in_place_index<9>, row));
  }
  static LispValue usubr(std::shared_ptr<const UserFunction> f) {
    return LispValue(Payload(std::in_place_index<10>, std::move(f)));
  }

  LispKind kind() const { return static_cast<LispKind>(payload_.index()); }
  bool is_nil() const { return kind() == LispKind::Nil; }
  bool is_cons() const { return kind() == LispKind::List; }
  bool is_sym() const { return kind() == LispKind::Sym; }

  int32_t as_int() const { return std::get<1>(payload_); }
  double as_real() const { return std::get<2>(payload_); }
  const std::string& text() const { return *std::get<3>(payload_).text; }
  const SharedText& shared_text() const { return std::get<3>(payload_).text; }
  // A text with exactly one holder: just made by a builtin, referenced nowhere else.
  bool is_fresh_str() const {
    return kind() == LispKind::Str && std::get<3>(payload_).text.use_count() == 1;
  }
  const std::string& sym_name() const { return *std::get<4>(payload_).name; }
  const SharedText& shared_sym_name() const { return std::get<4>(payload_).name; }
  const LispCell& cell() const { return *std::get<5>(payload_); }
  uint64_t ename_handle() const { return std::get<6>(payload_).handle; }
  const std::shared_ptr<LispPickSet>& pickset_ptr() const { return std::get<7>(payload_); }
  uint32_t file_id() const { return std::get<8>(payload_).id; }
  const LispBuiltin& builtin() const { return *std::get<9>(payload_); }
  const LispBuiltin* builtin_row() const { return std::get<9>(payload_); }
  const UserFunction& user_function() const { return *std::get<10>(payload_); }
  const std::shared_ptr<const UserFunction>& user_function_ptr() const {
    return std::get<10>(payload_);
  }

  // A copy of the car or cdr of a cons; nil for every other value.
  LispValue car() const;
  LispValue cdr() const;
  // Nil or a chain of conses ending in nil.
  bool is_list() const;
  bool is_proper_list() const { return is_list(); }
  std::vector<LispValue> list_elements() const;
  bool is_symbol_named(std::string_view name) const { return is_sym() && sym_name() == name; }

  // Structural equality: lists element by element (unequal below 2000
  // levels), numbers within `tolerance`, other atoms by `atom_equal_fuzz`.
  static bool equal_fuzz(const LispValue& a, const LispValue& b, uint32_t depth, double tolerance);

 private:
  friend struct LispCell;
  friend struct CellReleaser;
  using Payload = std::variant<std::monostate, int32_t, double, LispStr, LispSym,
                               std::shared_ptr<LispCell>, LispEname, std::shared_ptr<LispPickSet>,
                               LispFile, const LispBuiltin*, std::shared_ptr<const UserFunction>>;
  explicit LispValue(Payload p) : payload_(std::move(p)) {}
  Payload payload_;
};

struct LispCell {
  LispValue car;
  LispValue cdr;
  LispCell(LispValue a, LispValue d);
  ~LispCell();
  LispCell(const LispCell&) = delete;
  LispCell& operator=(const LispCell&) = delete;
};

// A user function (USUBR): made once by DEFUN, LAMBDA or FUNCTION, never changed.
struct UserFunction {
  std::vector<SharedText> params;
  std::vector<SharedText> locals;
  LispValue body;
  std::optional<SharedText> name;
};

// The process-wide count of live list cells.
uint64_t live_cell_count();

// Walks a list element by element; ends at the first value that is not a cons.
class LispListIter {
 public:
  explicit LispListIter(const LispValue& list) : rest_(list) {}
  std::optional<LispValue> next();
  const LispValue& rest() const { return rest_; }

 private:
  LispValue rest_;
};

// The comparison of two values that are not both cells: INT against INT
// exactly, numbers otherwise within the tolerance, texts and names by their
// bytes, the other kinds by identity; a cell is never equal here.
bool atom_equal_fuzz(const LispValue& a, const LispValue& b, double tolerance);

LispValue list_from_values(std::span<const LispValue> values);
LispValue list_from_values_with_tail(std::span<const LispValue> values, LispValue tail);
// The same list, taking the values over instead of copying them.
LispValue list_from_moved_values(std::span<LispValue> values, LispValue tail = {});
std::vector<LispValue> list_to_values(const LispValue& list);

}  // namespace tessary::engine::lisp
