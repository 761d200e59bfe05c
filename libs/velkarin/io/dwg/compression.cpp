#include "velkarin/io/dwg/compression.hpp"

#include <algorithm>
#include <cstring>

namespace velkarin {

namespace {

void push_extension(std::vector<uint8_t>& out, size_t remainder) {
  while (remainder >= 256) {
    out.push_back(0);
    remainder -= 255;
  }
  out.push_back(static_cast<uint8_t>(remainder));
}

void push_length(std::vector<uint8_t>& out, uint8_t base, size_t value, size_t threshold) {
  if (value <= threshold) {
    out.push_back(static_cast<uint8_t>(base | (value - 2)));
  } else {
    out.push_back(base);
    push_extension(out, value - threshold);
  }
}

void push_copy(std::vector<uint8_t>& out, size_t distance, size_t length, size_t trailing) {
  const uint8_t low = trailing <= 3 ? static_cast<uint8_t>(trailing) : 0;
  if (length < 15 && distance <= 0x400) {
    out.push_back(static_cast<uint8_t>(((length + 1) << 4) | (((distance - 1) & 3) << 2) | low));
    out.push_back(static_cast<uint8_t>((distance - 1) >> 2));
    return;
  }
  size_t field;
  if (distance <= 0x4000) {
    push_length(out, 0x20, length, 33);
    field = distance - 1;
  } else {
    push_length(out, (distance & 0x4000) ? 0x10 : 0x18, length, 9);
    field = distance - 0x4000;
  }
  out.push_back(static_cast<uint8_t>(((field << 2) & 0xFF) | low));
  out.push_back(static_cast<uint8_t>((field >> 6) & 0xFF));
}

void push_literals(std::vector<uint8_t>& out, const uint8_t* bytes, size_t count) {
  if (count == 0) return;
  if (count > 3) {
    const size_t value = count - 1;
    if (value <= 17) {
      out.push_back(static_cast<uint8_t>(value - 2));
    } else {
      out.push_back(0);
      push_extension(out, value - 17);
    }
  }
  out.insert(out.end(), bytes, bytes + count);
}

}  // namespace

std::vector<uint8_t> compress_ac18(std::span<int32_t> table, std::span<const uint8_t> source,
                                   size_t start, size_t count) {
  std::vector<uint8_t> out;
  out.reserve(count);
  std::fill(table.begin(), table.begin() + std::min(table.size(), kAc18HashTableSize), -1);
  const uint8_t* src = source.data();
  const size_t end = start + count;
  const size_t limit = end >= 19 ? end - 19 : 0;
  size_t pos = start + 4;
  size_t lit = start;
  bool pending = false;
  size_t pending_distance = 0;
  size_t pending_length = 0;

  auto usable = [&](int32_t w) {
    return w >= 0 && static_cast<size_t>(w) >= start && pos - static_cast<size_t>(w) <= 0xBFFF;
  };

  while (pos < limit) {
    const uint32_t s0 = src[pos], s1 = src[pos + 1], s2 = src[pos + 2], s3 = src[pos + 3];
    const uint32_t h = ((((s3 << 11) ^ (s2 << 5) ^ s1) << 5) ^ s0);
    uint32_t index = (h + (h >> 5)) & 0x7FFF;
    int32_t w = table[index];
    if (!usable(w)) {
      table[index] = static_cast<int32_t>(pos);
      ++pos;
      continue;
    }
    size_t distance = pos - static_cast<size_t>(w);
    if (distance > 0x400 && src[w + 3] != s3) {
      index = (index & 0x7FF) ^ 0x401F;
      w = table[index];
      if (!usable(w) || ((pos - static_cast<size_t>(w)) > 0x400 && src[w + 3] != s3)) {
        table[index] = static_cast<int32_t>(pos);
        ++pos;
        continue;
      }
      distance = pos - static_cast<size_t>(w);
    }
    if (std::memcmp(src + w, src + pos, 3) != 0) {
      table[index] = static_cast<int32_t>(pos);
      ++pos;
      continue;
    }
    size_t length = 3;
    if (pos + 3 < end) {
      while (pos + length < end && src[w + length] == src[pos + length]) ++length;
    }
    table[index] = static_cast<int32_t>(pos);
    if (pending) push_copy(out, pending_distance, pending_length, pos - lit);
    push_literals(out, src + lit, pos - lit);
    pending = true;
    pending_distance = distance;
    pending_length = length;
    pos += length;
    lit = pos;
  }
  if (pending) push_copy(out, pending_distance, pending_length, end - lit);
  push_literals(out, src + lit, end - lit);
  out.push_back(0x11);
  out.push_back(0);
  out.push_back(0);
  return out;
}

Ac18EncodedPage encode_ac18_page(size_t page_size, bool compressed, uint64_t start_offset,
                                 std::span<const uint8_t> chunk) {
  std::vector<uint8_t> padded(std::max(page_size, chunk.size()), 0);
  std::copy(chunk.begin(), chunk.end(), padded.begin());
  Ac18EncodedPage page{start_offset, chunk.size(), {}};
  if (compressed) {
    std::vector<int32_t> table(kAc18HashTableSize);
    page.bytes = compress_ac18(table, padded, 0, padded.size());
  } else {
    page.bytes = std::move(padded);
  }
  return page;
}

}  // namespace velkarin
