#include "velkarin/document/record_counts.hpp"

#include <fmt/format.h>

#include "velkarin/entities/block.hpp"
#include "velkarin/entities/entity_type.hpp"

namespace velkarin {

std::vector<CountPair> counts_in_name_order(std::map<std::string, uint64_t>&& counts) {
  std::vector<CountPair> pairs;
  pairs.reserve(counts.size());
  for (auto& [name, count] : counts) pairs.emplace_back(name, count);
  counts.clear();
  return pairs;
}

std::vector<std::string> format_count_items(const std::vector<CountPair>& pairs, size_t limit) {
  const size_t n = std::min(limit, pairs.size());
  std::vector<std::string> texts;
  texts.reserve(n);
  for (size_t i = 0; i < n; ++i)
    texts.push_back(fmt::format("{} \u00D7 {}", pairs[i].first, pairs[i].second));
  return texts;
}

bool undecoded_record_unwritable(const std::optional<std::vector<uint8_t>>& main_data,
                                 std::optional<DwgVersion> source_version, DwgVersion target) {
  return !main_data || target == DwgVersion::AC1009 ||
         (source_version && *source_version != target);
}

std::vector<uint64_t> unwritable_unknown_entities(const Document& document, DwgVersion target) {
  std::vector<uint64_t> handles;
  for (const auto& cell : document.entities) {
    if (!cell) continue;
    const auto* unknown = cell->get_if<UnknownEntity>();
    if (!unknown) continue;
    if (undecoded_record_unwritable(unknown->main_data, unknown->source_version, target))
      handles.push_back(unknown->handle());
  }
  return handles;
}

}  // namespace velkarin
