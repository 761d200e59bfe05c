#include "velkarin/document/book_colors.hpp"

#include "velkarin/document/book_names.hpp"
#include "velkarin/document/document.hpp"
#include "velkarin/tables/unicode_upper.hpp"

namespace velkarin {

std::vector<BookColorEntry> book_color_entries(const Document& document) {
  std::vector<BookColorEntry> entries;
  for (const auto& [key, object] : document.objects) {
    if (const auto* c = std::get_if<DbColor>(&object)) {
      entries.push_back({c->book_name, c->handle, c->color, c->color_name});
    }
  }
  return entries;
}

namespace {

void adopt(EntityCommon& common, const BookColorEntry& entry) {
  common.book_color = entry.handle;
  common.color = entry.color;
  common.color_name = join_name_at_dollar(entry.book_name, entry.color_name);
}

}  // namespace

void link_book_color(EntityCommon& common, const std::vector<BookColorEntry>& entries) {
  if (common.book_color && !entries.empty()) {
    for (const BookColorEntry& entry : entries) {
      if (entry.handle == *common.book_color) {
        adopt(common, entry);
        return;
      }
    }
  }
  if (!common.color_name) return;
  const auto [book, color] = split_name_at_dollar(*common.color_name);
  if (!book || !color) return;
  for (const BookColorEntry& entry : entries) {
    if (equals_ascii_case_insensitive(entry.book_name, *book) &&
        equals_ascii_case_insensitive(entry.color_name, *color)) {
      adopt(common, entry);
      return;
    }
  }
}

}  // namespace velkarin
