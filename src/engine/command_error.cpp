#include "engine/command_error.hpp"

#include <fmt/format.h>

namespace tessary::engine {

std::string CommandError::text() const {
  switch (kind_) {
    case Kind::Unknown:
      return fmt::format("unknown command `{}`", subject_);
    case Kind::NotAvailable:
      return fmt::format("command `{}` is not available right now: {}", subject_, detail_);
    case Kind::InvalidParams:
      return fmt::format("invalid parameters for `{}`: {}", subject_, detail_);
    case Kind::NoActiveDocument:
      return "no active document";
    case Kind::Message:
      return detail_;
    case Kind::Internal:
      return fmt::format("internal error in `{}` (the drawing was kept as it was): {}", subject_,
                         detail_);
  }
  return detail_;
}

}  // namespace tessary::engine
