#include "fonts/mtext_plain.hpp"

#include <vector>

#include "color/unicode_text.hpp"

namespace tessary::fonts {
namespace {

bool ends_with_digit(const std::string& s) {
  return !s.empty() && s.back() >= '0' && s.back() <= '9';
}

}  // namespace

std::string mtext_plain_text(std::string_view contents) {
  const std::vector<char32_t> chars = color::decode_utf8(contents);
  std::string out;
  out.reserve(contents.size());
  std::size_t i = 0;
  auto skip_argument = [&](std::size_t from) {
    while (from < chars.size() && chars[from] != U';') ++from;
    return from < chars.size() ? from + 1 : from;
  };
  while (i < chars.size()) {
    const char32_t c = chars[i];
    if (c == U'\r' || c == U'{' || c == U'}') {
      ++i;
      continue;
    }
    if (c != U'\\') {
      color::append_utf8(out, c);
      ++i;
      continue;
    }
    if (i + 1 >= chars.size()) break;
    const char32_t code = chars[i + 1];
    switch (code) {
      case U'K':
      case U'L':
      case U'O':
      case U'k':
      case U'l':
      case U'o':
        i += 2;
        break;
      case U'N':
      case U'P':
        out.push_back('\n');
        i += 2;
        break;
      case U'S': {
        std::string stack;
        std::size_t j = i + 2;
        while (j < chars.size() && chars[j] != U';') {
          const char32_t s = chars[j++];
          color::append_utf8(stack, s == U'#' || s == U'^' ? U'/' : s);
        }
        while (stack.ends_with('/')) stack.pop_back();
        if (ends_with_digit(out) && !stack.empty() && stack.front() >= '0' &&
            stack.front() <= '9') {
          out.push_back(' ');
        }
        out += stack;
        i = j < chars.size() ? j + 1 : j;
        break;
      }
      case U'\\':
      case U'{':
      case U'}':
        color::append_utf8(out, code);
        i += 2;
        break;
      case U'~':
        out.push_back(' ');
        i += 2;
        break;
      default:
        i = skip_argument(i + 2);
        break;
    }
  }
  return out;
}

}  // namespace tessary::fonts
