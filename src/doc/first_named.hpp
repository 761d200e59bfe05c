#pragma once
// How the drawing finds a named record: a linear scan in table order, names
// compared with ASCII letters in either case, the first match winning.

#include <string_view>
#include <vector>

#include "doc/unicode_text.hpp"

namespace tessary::doc {

template <class T>
const T* first_named(const std::vector<T>& table, std::string_view name) {
  for (const T& record : table)
    if (ascii_iequals(record.name, name)) return &record;
  return nullptr;
}

}  // namespace tessary::doc
