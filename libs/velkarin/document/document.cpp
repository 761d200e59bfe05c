#include "velkarin/document/document.hpp"

#include <algorithm>
#include <limits>

namespace velkarin {

namespace {

uint64_t successor(uint64_t h) { return h == std::numeric_limits<uint64_t>::max() ? h : h + 1; }

}  // namespace

Document::Document() = default;
Document::~Document() = default;
Document::Document(const Document&) = default;
Document::Document(Document&&) noexcept = default;
Document& Document::operator=(const Document&) = default;
Document& Document::operator=(Document&&) noexcept = default;

uint64_t Document::allocate_handle() {
  const uint64_t h = std::max(next_handle, header.handseed);
  // At the top of the handle space the counter cannot move past h; the store
  // refuses the repeat rather than reuse a handle.
  next_handle = successor(h);
  header.handseed = successor(h);
  return h;
}

void Document::register_handle(uint64_t handle) {
  if (handle >= next_handle) {
    next_handle = successor(handle);
    header.handseed = std::max(header.handseed, successor(handle));
  }
}

bool is_model_space_block_name(std::string_view name) {
  return equals_ascii_case_insensitive(name, "*Model_Space");
}

}  // namespace velkarin
