#pragma once
// LISP files on disk: whole-file text for the loaders and the path pieces
// that the file-name builtins and LOAD take apart. Paths are taken apart as
// text; nothing here looks at the disk except the two readers.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessary::engine::lisp {

// The largest file the loaders read, in bytes.
inline constexpr uint64_t kLispFileLimit = 67'108'864;

// The whole regular file as text, invalid UTF-8 replaced by U+FFFD; none when
// it cannot be read or holds more than kLispFileLimit bytes.
std::optional<std::string> read_text_file(const std::string& path);

// Whether a regular file exists at the path (relative to the working folder).
bool regular_file_exists(const std::string& path);

// The file name of a "/"-separated path: its last component when that is a
// plain name (not the root, ".", ".." or nothing).
std::optional<std::string_view> path_file_name(std::string_view path);

// The position of a file name's extension dot; none when the name has no
// dot or only a leading one (".profile").
std::optional<size_t> extension_dot(std::string_view file_name);

}  // namespace tessary::engine::lisp
