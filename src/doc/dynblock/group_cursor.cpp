#include "doc/dynblock/group_cursor.hpp"

#include "color/number_text.hpp"
#include "color/white_space.hpp"
#include "doc/header_vars.hpp"
#include "doc/unicode_text.hpp"

#include <cmath>
#include <limits>

namespace tessary::doc {

std::vector<ObjectSection> split_sections(std::span<const RawTag> groups) {
  std::vector<ObjectSection> sections(1);
  for (const RawTag& g : groups) {
    if (g.code == 100) {
      sections.push_back(ObjectSection{g.value, {}});
    } else {
      sections.back().groups.push_back(g);
    }
  }
  return sections;
}

std::span<const RawTag> section_named(const std::vector<ObjectSection>& sections,
                                      std::string_view name) {
  for (const ObjectSection& s : sections) {
    if (ascii_iequals(s.name, name)) return s.groups;
  }
  return {};
}

std::optional<int32_t> group_int(std::string_view text) {
  const auto value = parse_decimal_int(text);
  if (!value || *value < std::numeric_limits<int32_t>::min() ||
      *value > std::numeric_limits<int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<int32_t>(*value);
}

std::optional<double> group_real(std::string_view text) {
  return color::parse_finite_real(color::trim_white_space(text));
}

int32_t first_int(std::span<const RawTag> groups, int32_t code) {
  for (const RawTag& g : groups) {
    if (g.code == code) return group_int(g.value).value_or(0);
  }
  return 0;
}

std::string first_text(std::span<const RawTag> groups, int32_t code) {
  for (const RawTag& g : groups) {
    if (g.code == code) return g.value;
  }
  return {};
}

GroupCursor::GroupCursor(std::span<const RawTag> groups)
    : groups_(groups), budget_(1024 + 16 * groups.size()) {}

const RawTag* GroupCursor::find(int32_t code) {
  if (steps_ >= budget_) return nullptr;
  for (std::size_t i = position_; i < groups_.size(); ++i) {
    if (groups_[i].code == code) {
      steps_ += i - position_ + 1;
      position_ = i + 1;
      return &groups_[i];
    }
  }
  steps_ += std::max<std::size_t>(groups_.size() - std::min(position_, groups_.size()), 1);
  return nullptr;
}

int32_t GroupCursor::next_int(int32_t code) {
  const RawTag* g = find(code);
  return g ? group_int(g->value).value_or(0) : 0;
}

double GroupCursor::next_real(int32_t code) {
  const RawTag* g = find(code);
  return g ? group_real(g->value).value_or(0.0) : 0.0;
}

std::string GroupCursor::next_text(int32_t code) {
  const RawTag* g = find(code);
  return g ? g->value : std::string{};
}

std::optional<Handle> GroupCursor::next_handle(int32_t code) {
  const RawTag* g = find(code);
  return g ? Handle::parse_hex(g->value) : std::nullopt;
}

void GroupCursor::skip_to(int32_t code) { find(code); }

double GroupCursor::next_real_if_next(int32_t code) {
  if (steps_ >= budget_ || position_ >= groups_.size() || groups_[position_].code != code)
    return 0.0;
  const RawTag& g = groups_[position_];
  ++position_;
  ++steps_;
  return group_real(g.value).value_or(0.0);
}

std::optional<int32_t> GroupCursor::next_int_opt(int32_t code) {
  const RawTag* g = find(code);
  return g ? group_int(g->value) : std::nullopt;
}

std::size_t GroupCursor::next_count(int32_t code) {
  const int32_t count = next_int(code);
  if (steps_ >= budget_ || count <= 0) return 0;
  const std::size_t left = groups_.size() - std::min(position_, groups_.size());
  return std::min(static_cast<std::size_t>(count), left);
}

}  // namespace tessary::doc
