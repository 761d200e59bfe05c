#pragma once
// Reading kept file objects group by group: subclass sections, a cursor with
// a work budget, and the value rules for integers, reals, texts and handles.
// Nothing here fails: missing or malformed data reads as a default, so a
// damaged object still gives a usable value.

#include "doc/entity_unknown.hpp"
#include "doc/handle.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessary::doc {

struct ObjectSection {
  std::string name;  // the marker (group 100) text as stored; empty for the first
  std::vector<RawTag> groups;
};

// k markers give k + 1 sections; marker groups belong to none.
std::vector<ObjectSection> split_sections(std::span<const RawTag> groups);

// The groups of the first section of that name (ASCII case-insensitive);
// empty when there is none.
std::span<const RawTag> section_named(const std::vector<ObjectSection>& sections,
                                      std::string_view name);

// Group value rules shared by the readers of kept objects.
std::optional<int32_t> group_int(std::string_view text);
std::optional<double> group_real(std::string_view text);  // finite reals only

// The first group of a code anywhere in the list.
int32_t first_int(std::span<const RawTag> groups, int32_t code);
std::string first_text(std::span<const RawTag> groups, int32_t code);

// Reads one section front to back. Each read looks for the next group of its
// code from the current position; a failed read leaves the position alone.
// Once 1024 + 16 x (group count) groups have been looked at, every read
// returns its default at once, so damaged data cannot cost more.
class GroupCursor {
 public:
  explicit GroupCursor(std::span<const RawTag> groups);

  int32_t next_int(int32_t code);
  double next_real(int32_t code);
  std::string next_text(int32_t code);
  std::optional<Handle> next_handle(int32_t code);
  void skip_to(int32_t code);
  // Reads the group at the position only when it has this code.
  double next_real_if_next(int32_t code);
  std::optional<int32_t> next_int_opt(int32_t code);

  // A stored count clamped to the groups left (0 once the budget is spent).
  std::size_t next_count(int32_t code);

  std::size_t position() const { return position_; }

 private:
  const RawTag* find(int32_t code);

  std::span<const RawTag> groups_;
  std::size_t position_ = 0;
  std::size_t steps_ = 0;
  std::size_t budget_;
};

}  // namespace tessary::doc
