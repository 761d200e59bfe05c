#include "velkarin/document/orderings.hpp"

#include <algorithm>
#include <array>
#include <limits>

#include "velkarin/tables/unicode_upper.hpp"

namespace velkarin {

void sort_block_entities(std::vector<uint64_t>& handles, const SortEntitiesTable& table) {
  if (table.entries().empty()) return;
  constexpr uint64_t kLast = std::numeric_limits<uint64_t>::max();
  std::vector<std::pair<uint64_t, uint64_t>> keyed;
  keyed.reserve(handles.size());
  for (uint64_t h : handles) keyed.emplace_back(table.sort_handle_of(h).value_or(kLast), h);
  std::stable_sort(keyed.begin(), keyed.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < handles.size(); ++i) handles[i] = keyed[i].second;
}

void sort_handles(std::vector<uint64_t>& handles) { std::sort(handles.begin(), handles.end()); }

void sort_eval_graph_nodes(std::vector<uint64_t>& handles,
                           const std::function<std::optional<int32_t>(uint64_t)>& node_number) {
  std::vector<std::pair<int32_t, uint64_t>> keyed;
  keyed.reserve(handles.size());
  for (uint64_t h : handles) {
    keyed.emplace_back(node_number(h).value_or(std::numeric_limits<int32_t>::max()), h);
  }
  std::stable_sort(keyed.begin(), keyed.end());
  for (size_t i = 0; i < handles.size(); ++i) handles[i] = keyed[i].second;
}

void sort_handle_text_pairs(std::vector<std::pair<uint64_t, std::string>>& pairs) {
  std::stable_sort(pairs.begin(), pairs.end());
}

void sort_layouts_for_linking(std::vector<LayoutOrderKey>& layouts) {
  std::stable_sort(layouts.begin(), layouts.end(),
                   [](const LayoutOrderKey& a, const LayoutOrderKey& b) {
                     if (a.tab_order != b.tab_order) return a.tab_order < b.tab_order;
                     if (a.handle != b.handle) return a.handle < b.handle;
                     return !a.is_model && b.is_model;
                   });
}

std::optional<std::optional<uint64_t>> paper_space_block_number(std::string_view name) {
  constexpr std::string_view kPaper = "*paper_space";
  if (name.size() < kPaper.size()) return std::nullopt;
  for (size_t i = 0; i < kPaper.size(); ++i) {
    char c = name[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    if (c != kPaper[i]) return std::nullopt;
  }
  std::string_view suffix = name.substr(kPaper.size());
  if (suffix.empty()) return std::optional<uint64_t>{};
  if (suffix.front() == '+') suffix.remove_prefix(1);
  if (suffix.empty()) return std::nullopt;
  uint64_t value = 0;
  for (char c : suffix) {
    if (c < '0' || c > '9') return std::nullopt;
    const uint64_t digit = static_cast<uint64_t>(c - '0');
    if (value > (std::numeric_limits<uint64_t>::max() - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return std::optional<uint64_t>(value);
}

void sort_paper_space_records(std::vector<PaperSpaceOrderKey>& records) {
  std::stable_sort(records.begin(), records.end(),
                   [](const PaperSpaceOrderKey& a, const PaperSpaceOrderKey& b) {
                     if (a.number != b.number) return a.number < b.number;  // none first
                     return a.handle < b.handle;
                   });
}

void sort_app_ids_acad_first(std::vector<std::pair<std::string, uint64_t>>& apps) {
  std::stable_partition(apps.begin(), apps.end(), [](const auto& app) {
    return equals_ascii_case_insensitive(app.first, "ACAD");
  });
}

size_t r2007_section_rank(std::string_view name) {
  static constexpr std::array<std::string_view, 14> kOrder = {
      "AcDb:Security",     "AcDb:FileDepList", "AcDb:VBAProject", "AcDb:AppInfo",
      "AcDb:Preview",      "AcDb:SummaryInfo", "AcDb:RevHistory", "AcDb:AcDbObjects",
      "AcDb:ObjFreeSpace", "AcDb:Template",    "AcDb:Handles",    "AcDb:Classes",
      "AcDb:AuxHeader",    "AcDb:Header"};
  auto it = std::find(kOrder.begin(), kOrder.end(), name);
  return static_cast<size_t>(it - kOrder.begin());
}

void sort_r2007_section_names(std::vector<std::string>& names) {
  std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return r2007_section_rank(a) < r2007_section_rank(b);
  });
}

std::vector<size_t> sort_entities_write_order(const SortEntitiesTable& table) {
  std::vector<size_t> positions(table.entries().size());
  for (size_t i = 0; i < positions.size(); ++i) positions[i] = i;
  std::stable_sort(positions.begin(), positions.end(), [&](size_t a, size_t b) {
    return table.entries()[a].sort_handle < table.entries()[b].sort_handle;
  });
  return positions;
}

bool compound_file_name_less(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return a.size() < b.size();
  auto upper = [](char16_t c) -> char16_t {
    return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
  };
  for (size_t i = 0; i < a.size(); ++i) {
    const char16_t x = upper(a[i]);
    const char16_t y = upper(b[i]);
    if (x != y) return x < y;
  }
  return false;
}

void sort_acis_body_first(std::vector<size_t>& positions,
                          const std::function<std::string_view(size_t)>& type_name) {
  std::stable_partition(positions.begin(), positions.end(),
                        [&](size_t p) { return type_name(p) == "body"; });
}

}  // namespace velkarin
