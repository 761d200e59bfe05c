#pragma once
// Colour-book names: a book colour is named in DXF group 430 as the book's
// name, "$", and the colour's name within the book.

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace velkarin {

// Splits at the first "$"; a part that would be empty is absent. Without a
// "$" the whole text is the second part.
std::pair<std::optional<std::string>, std::optional<std::string>> split_name_at_dollar(
    std::string_view text);

// The inverse; an empty part counts as absent; both absent gives no text.
std::optional<std::string> join_name_at_dollar(const std::optional<std::string>& first,
                                               const std::optional<std::string>& second);

}  // namespace velkarin
