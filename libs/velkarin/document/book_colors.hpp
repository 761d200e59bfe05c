#pragma once
// Book colours: an entity's named colour is linked to the drawing's DBCOLOR
// object that carries it, by reference when that resolves, else by name.

#include <cstdint>
#include <string>
#include <vector>

#include "velkarin/entities/entity.hpp"
#include "velkarin/entities/style_values.hpp"

namespace velkarin {

struct Document;

struct BookColorEntry {
  std::string book_name;
  uint64_t handle = 0;
  Color color;
  std::string color_name;
};

// One entry per DBCOLOR object of the document (the object map's order).
std::vector<BookColorEntry> book_color_entries(const Document& document);

// Points the entity's colour at the matching entry and rewrites its colour
// value and name from it; changes all three or nothing.
void link_book_color(EntityCommon& common, const std::vector<BookColorEntry>& entries);

}  // namespace velkarin
