// The file-name builtins, which only take path texts apart, and FINDFILE.

#include <algorithm>
#include <string>

#include "engine/lisp/builtins.hpp"
#include "engine/lisp/files.hpp"

namespace tessary::engine::lisp {
namespace {

std::optional<LispError> one_string(Args a) {
  if (auto e = count_error(a.size(), 1, 1)) return e;
  if (a[0].kind() != LispKind::Str) return LispError::bad_argument_type("stringp", a[0]);
  return std::nullopt;
}

std::string with_slashes(std::string text) {
  std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

}  // namespace

namespace builtins {

PureResult vl_filename_base(Args a) {
  if (auto e = one_string(a)) return std::unexpected(*e);
  const std::string path = with_slashes(a[0].text());
  const auto name = path_file_name(path);
  if (!name) return LispValue::string("");
  const auto dot = extension_dot(*name);
  return LispValue::string(std::string(dot ? name->substr(0, *dot) : *name));
}

PureResult vl_filename_extension(Args a) {
  if (auto e = one_string(a)) return std::unexpected(*e);
  const std::string path = with_slashes(a[0].text());
  const auto name = path_file_name(path);
  if (!name) return LispValue();
  const auto dot = extension_dot(*name);
  if (!dot) return LispValue();
  return LispValue::string(std::string(name->substr(*dot)));
}

PureResult vl_filename_directory(Args a) {
  if (auto e = one_string(a)) return std::unexpected(*e);
  const std::string& path = a[0].text();
  const size_t cut = path.find_last_of("/\\");
  if (cut == std::string::npos || cut == 0) return LispValue::string("");
  return LispValue::string(path.substr(0, cut));
}

PureResult findfile(Args a) {
  if (auto e = one_string(a)) return std::unexpected(*e);
  return regular_file_exists(a[0].text()) ? a[0] : LispValue();
}

}  // namespace builtins
}  // namespace tessary::engine::lisp
