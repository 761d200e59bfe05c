#include "engine/lisp/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "doc/unicode_text.hpp"

namespace tessary::engine::lisp {

std::optional<std::string> read_text_file(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  struct FdCloser {
    int fd;
    ~FdCloser() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  // Devices, pipes and folders are refused: they have no whole text to read.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  if (static_cast<uint64_t>(st.st_size) > kLispFileLimit) return std::nullopt;
  // The size is only a hint: a file that grows while it is read is still cut at the limit.
  std::string bytes;
  bytes.resize(static_cast<size_t>(st.st_size) + 1);
  size_t used = 0;
  for (;;) {
    if (used == bytes.size()) {
      if (bytes.size() > kLispFileLimit) return std::nullopt;
      bytes.resize(std::min<size_t>(bytes.size() * 2 + 4096, kLispFileLimit + 1));
    }
    const ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (n == 0) break;
    used += static_cast<size_t>(n);
    if (used > kLispFileLimit) return std::nullopt;
  }
  bytes.resize(used);
  return doc::valid_utf8(std::move(bytes));
}

bool regular_file_exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string_view> path_file_name(std::string_view path) {
  // Walks the components from the end: empty pieces and "." (except a
  // leading one) are not components.
  size_t end = path.size();
  while (end > 0) {
    size_t start = path.rfind('/', end - 1);
    start = start == std::string_view::npos ? 0 : start + 1;
    const std::string_view piece = path.substr(start, end - start);
    const bool leading = start == 0;
    if (piece.empty() || (piece == "." && !leading)) {
      end = start == 0 ? 0 : start - 1;
      continue;
    }
    if (piece == "." || piece == "..") return std::nullopt;
    return piece;
  }
  return std::nullopt;
}

std::optional<size_t> extension_dot(std::string_view file_name) {
  const size_t dot = file_name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  return dot;
}

}  // namespace tessary::engine::lisp
