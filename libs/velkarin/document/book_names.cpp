#include "velkarin/document/book_names.hpp"

namespace velkarin {

namespace {

std::optional<std::string> non_empty(std::string_view text) {
  if (text.empty()) return std::nullopt;
  return std::string(text);
}

}  // namespace

std::pair<std::optional<std::string>, std::optional<std::string>> split_name_at_dollar(
    std::string_view text) {
  const size_t dollar = text.find('$');
  if (dollar == std::string_view::npos) return {std::nullopt, non_empty(text)};
  return {non_empty(text.substr(0, dollar)), non_empty(text.substr(dollar + 1))};
}

std::optional<std::string> join_name_at_dollar(const std::optional<std::string>& first,
                                               const std::optional<std::string>& second) {
  const bool has_first = first && !first->empty();
  const bool has_second = second && !second->empty();
  if (has_first && has_second) return *first + "$" + *second;
  if (has_first) return *first + "$";
  if (has_second) return *second;
  return std::nullopt;
}

}  // namespace velkarin
