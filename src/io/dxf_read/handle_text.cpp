#include "io/dxf_read/handle_text.hpp"

#include <limits>

#include "color/white_space.hpp"
#include "doc/document.hpp"

namespace tessary::io {

std::string take_writer_handle(uint64_t& counter) {
  std::string text = doc::Handle{counter}.to_hex();
  if (counter != std::numeric_limits<uint64_t>::max()) ++counter;
  return text;
}

std::vector<std::string> handle_texts(const std::vector<doc::Handle>& handles) {
  std::vector<std::string> out;
  out.reserve(handles.size());
  for (const doc::Handle h : handles) out.push_back(h.to_hex());
  return out;
}

std::vector<std::pair<std::string, std::string>> names_with_handles(
    const std::vector<std::string>& names, uint64_t& counter) {
  std::vector<std::pair<std::string, std::string>> out;
  out.reserve(names.size());
  for (const std::string& name : names) out.emplace_back(name, take_writer_handle(counter));
  return out;
}

std::vector<std::string> split_text_pieces(std::string_view text, size_t n) {
  std::vector<std::string> out;
  if (n == 0) return out;
  size_t start = 0;
  size_t count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // A character starts at every byte that is not a continuation byte.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (count == n) {
      out.emplace_back(text.substr(start, i - start));
      start = i;
      count = 0;
    }
    ++count;
  }
  if (start < text.size()) out.emplace_back(text.substr(start));
  return out;
}

std::vector<const doc::EntitySpace*> writer_spaces(const doc::Document& drawing,
                                                   bool with_model_space) {
  std::vector<const doc::EntitySpace*> out;
  if (with_model_space) out.push_back(&drawing.model_space);
  for (const auto& layout : drawing.layouts) out.push_back(&layout.space);
  return out;
}

std::string ascii_upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string key_text(std::string_view text) { return ascii_upper(color::trim_white_space(text)); }

bool is_blank(std::string_view text) { return color::trim_white_space(text).empty(); }

std::string normalise_handle_text(std::string_view text) {
  if (const auto h = doc::Handle::parse_hex(text)) return h->to_hex();
  return key_text(text);
}

}  // namespace tessary::io
