#pragma once

#include <string>

namespace tessary::doc {

// A failure of a drawing operation, carrying the exact text shown to users.
struct Error {
  std::string message;
  bool operator==(const Error&) const = default;
};

}  // namespace tessary::doc
