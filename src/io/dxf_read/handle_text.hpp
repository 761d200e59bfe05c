#pragma once
// Handles made up for records a DXF file needs but the drawing does not hold,
// the one text form of handles in all DXF code, and long texts cut into
// pieces that fit a group.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "doc/handle.hpp"

namespace tessary::doc {
struct Document;
class EntitySpace;
}  // namespace tessary::doc

namespace tessary::io {

// The counter's value as handle text; the counter then grows by one, except
// at the largest 64-bit value, where it stays.
std::string take_writer_handle(uint64_t& counter);

// Upper-case hexadecimal without prefix or leading zeros, in order.
std::vector<std::string> handle_texts(const std::vector<doc::Handle>& handles);

// One new handle per record, consecutive, in list order.
template <class Record>
std::vector<std::string> new_handles_for(const std::vector<Record>& records, uint64_t& counter) {
  std::vector<std::string> out;
  out.reserve(records.size());
  for (size_t i = 0; i < records.size(); ++i) out.push_back(take_writer_handle(counter));
  return out;
}

std::vector<std::pair<std::string, std::string>> names_with_handles(
    const std::vector<std::string>& names, uint64_t& counter);

// Records whose name (`name_of`) is not blank, each with a new handle;
// blank-named records are dropped without taking one.
template <class Record, class NameOf>
std::vector<std::pair<Record, std::string>> named_records_with_handles(
    const std::vector<Record>& records, NameOf name_of, uint64_t& counter);

// The text cut into pieces of at most `n` characters (Unicode scalar values),
// never inside one; an empty text gives no piece.
std::vector<std::string> split_text_pieces(std::string_view text, size_t n);

// The spaces a writer visits: model space first when wanted, then every
// layout's paper space in stored order.
std::vector<const doc::EntitySpace*> writer_spaces(const doc::Document& drawing,
                                                   bool with_model_space);

// A text as handle text when it reads as a handle, otherwise trimmed with
// its ASCII letters capitalised.
std::string normalise_handle_text(std::string_view text);

// ASCII letters capitalised.
std::string ascii_upper(std::string_view text);
// Trimmed of Unicode white space, ASCII letters capitalised: the key form of
// handle texts and names in the import's maps.
std::string key_text(std::string_view text);
bool is_blank(std::string_view text);

template <class Record, class NameOf>
std::vector<std::pair<Record, std::string>> named_records_with_handles(
    const std::vector<Record>& records, NameOf name_of, uint64_t& counter) {
  std::vector<std::pair<Record, std::string>> out;
  for (const Record& r : records) {
    if (is_blank(name_of(r))) continue;
    out.emplace_back(r, take_writer_handle(counter));
  }
  return out;
}

}  // namespace tessary::io
