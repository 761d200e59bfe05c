#pragma once
// The one JSON reader: an event-driven parser that builds a value tree. Each
// record's reader decides whether a key given twice is refused (duplicate
// field) or whether the last one wins. Errors are the reader's standard texts
// with the line and column where they were found.

#include <cstdint>
#include <expected>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "doc/json/errors.hpp"

namespace tessary::json {

struct ReadOptions {
  bool reject_duplicates = false;
  uint32_t max_depth = 128;  // nested arrays and objects
};

std::expected<nlohmann::json, Error> parse(std::string_view text, ReadOptions options = {});

}  // namespace tessary::json
