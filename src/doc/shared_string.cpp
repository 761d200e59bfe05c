#include "doc/shared_string.hpp"

#include <array>
#include <ostream>

namespace tessary::doc {
namespace {

constexpr std::array<std::string_view, 8> kCommon{"",           "0",        "ByLayer", "ByBlock",
                                                  "Continuous", "Standard", "Normal",  "Defpoints"};

}  // namespace

SharedString::Rep* SharedString::empty_rep() { return make({}); }

SharedString::Rep* SharedString::make(std::string_view text) {
  // Built on first use and never freed: they outlive every entity.
  static std::array<Rep*, kCommon.size()> common = [] {
    std::array<Rep*, kCommon.size()> out{};
    for (size_t i = 0; i < kCommon.size(); ++i)
      out[i] = new Rep{{1}, true, std::string(kCommon[i])};
    return out;
  }();
  if (text.size() <= 10) {
    for (size_t i = 0; i < kCommon.size(); ++i)
      if (kCommon[i] == text) return common[i];
  }
  return new Rep{{1}, false, std::string(text)};
}

std::ostream& operator<<(std::ostream& out, const SharedString& s) { return out << s.str(); }

}  // namespace tessary::doc
