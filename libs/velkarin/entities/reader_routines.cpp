#include "velkarin/entities/reader_routines.hpp"

#include <algorithm>
#include <array>
#include <limits>

#include "velkarin/entities/entity_type.hpp"
#include "velkarin/text/number_text.hpp"

namespace velkarin {

namespace {

std::vector<uint8_t> sab_marker(std::initializer_list<std::string_view> sub_words,
                                std::string_view last) {
  std::vector<uint8_t> m;
  for (const auto w : sub_words) {
    m.push_back(0x0E);
    m.push_back(static_cast<uint8_t>(w.size()));
    m.insert(m.end(), w.begin(), w.end());
  }
  m.push_back(0x0D);
  m.push_back(static_cast<uint8_t>(last.size()));
  m.insert(m.end(), last.begin(), last.end());
  return m;
}

const std::array<std::vector<uint8_t>, 3>& acis_markers() {
  static const std::array<std::vector<uint8_t>, 3> markers = [] {
    const std::string_view text = "End-of-ACIS-data";
    return std::array<std::vector<uint8_t>, 3>{
        sab_marker({"End", "of", "ASM"}, "data"),
        std::vector<uint8_t>(text.begin(), text.end()),
        sab_marker({"End", "of", "ACIS"}, "data"),
    };
  }();
  return markers;
}

}  // namespace

std::optional<AcisEndMarker> find_acis_end_marker(std::span<const uint8_t> bytes, size_t start,
                                                  size_t end) {
  const size_t stop = std::min(end, bytes.size());
  if (start >= stop) return std::nullopt;
  std::optional<AcisEndMarker> best;
  for (const auto& marker : acis_markers()) {
    if (marker.size() > stop - start) continue;
    const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(start);
    const auto last = bytes.begin() + static_cast<std::ptrdiff_t>(stop);
    const auto it = std::search(first, last, marker.begin(), marker.end());
    if (it == last) continue;
    const size_t pos = static_cast<size_t>(it - bytes.begin());
    if (!best || pos < best->position) best = AcisEndMarker{pos, marker.size()};
  }
  return best;
}

void collect_viewport_ids(std::span<const uint64_t> handles,
                          const std::function<const EntityType*(uint64_t)>& lookup,
                          std::unordered_set<int16_t>& ids) {
  for (const uint64_t h : handles) {
    const EntityType* e = lookup(h);
    if (!e) continue;
    if (const auto* vp = e->get_if<Viewport>(); vp && vp->id > 0) ids.insert(vp->id);
  }
}

void collect_matching_handles(std::span<const std::pair<std::string, uint64_t>> pairs,
                              const std::function<const std::string*(uint64_t)>& name_of,
                              std::unordered_set<uint64_t>& handles) {
  for (const auto& [name, handle] : pairs) {
    const std::string* found = name_of(handle);
    if (found && *found == name) handles.insert(handle);
  }
}

void collect_paper_space_blocks(std::span<const BlockRecord> records,
                                std::unordered_set<uint64_t>& handles) {
  constexpr std::string_view key = "*PAPER_SPACE";
  for (const auto& r : records) {
    if (r.name.size() < key.size()) continue;
    std::string upper = r.name;
    for (auto& c : upper) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 0x20);
    }
    if (upper.compare(0, key.size(), key) != 0) continue;
    const bool digits = std::all_of(upper.begin() + static_cast<std::ptrdiff_t>(key.size()),
                                    upper.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (digits) handles.insert(r.handle);
  }
}

std::vector<LineTypeElement> build_linetype_elements(std::span<const DecodedDash> dashes,
                                                     std::span<const uint64_t> style_handles) {
  std::vector<LineTypeElement> out;
  out.reserve(dashes.size());
  for (size_t i = 0; i < dashes.size(); ++i) {
    const DecodedDash& d = dashes[i];
    const uint64_t style = i < style_handles.size() ? style_handles[i] : 0;
    LineTypeElement e;
    e.length = d.length;
    const bool complex = style != 0 || (d.flags & 2) || (d.flags & 4) || d.shape_number != 0;
    if (complex) {
      if (d.flags & 2) e.embedded.text = d.text;
      e.embedded.shape_number = d.shape_number;
      e.embedded.style = style;
      e.embedded.offset = {d.x_offset, d.y_offset, 0};
      e.embedded.scale = d.scale;
      e.embedded.rotation = d.rotation;
      e.embedded.absolute_rotation = (d.flags & 1) != 0;
      e.embedded.flags = static_cast<uint8_t>(d.flags & 0xFF);
    }
    out.push_back(std::move(e));
  }
  return out;
}

uint64_t parse_hex_handle(std::string_view text) { return parse_hex_u64(text).value_or(0); }

namespace {

size_t parse_count(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return 0;
  size_t v = 0;
  for (const char c : s) {
    if (c < '0' || c > '9') return 0;
    const size_t d = static_cast<size_t>(c - '0');
    if (v > (std::numeric_limits<size_t>::max() - d) / 10) return 0;
    v = v * 10 + d;
  }
  return v;
}

}  // namespace

std::vector<int32_t> take_index_run(std::span<const int32_t> values, size_t& cursor,
                                    std::string_view count_text) {
  const size_t k = parse_count(count_text);
  const size_t end = k > std::numeric_limits<size_t>::max() - cursor
                         ? std::numeric_limits<size_t>::max()
                         : cursor + k;
  std::vector<int32_t> run;
  if (end <= values.size()) {
    run.assign(values.begin() + static_cast<std::ptrdiff_t>(cursor),
               values.begin() + static_cast<std::ptrdiff_t>(end));
  }
  cursor = end;
  return run;
}

std::vector<StretchEntry> collect_stretch_entries(std::span<const std::string> handle_texts,
                                                  std::span<const std::string> count_texts,
                                                  std::span<const int32_t> values, size_t& cursor) {
  std::vector<StretchEntry> out;
  const size_t n = std::min(handle_texts.size(), count_texts.size());
  for (size_t i = 0; i < n; ++i) {
    StretchEntry e;
    e.handle = parse_hex_handle(handle_texts[i]);
    e.indices = take_index_run(values, cursor, count_texts[i]);
    out.push_back(std::move(e));
  }
  return out;
}

}  // namespace velkarin
