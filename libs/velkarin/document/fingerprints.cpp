#include "velkarin/document/fingerprints.hpp"

#include <algorithm>
#include <bit>

namespace velkarin {

namespace {

struct SipState {
  uint64_t v0, v1, v2, v3;

  void round() {
    v0 += v1;
    v1 = std::rotl(v1, 13);
    v1 ^= v0;
    v0 = std::rotl(v0, 32);
    v2 += v3;
    v3 = std::rotl(v3, 16);
    v3 ^= v2;
    v0 += v3;
    v3 = std::rotl(v3, 21);
    v3 ^= v0;
    v2 += v1;
    v1 = std::rotl(v1, 17);
    v1 ^= v2;
    v2 = std::rotl(v2, 32);
  }

  void compress(uint64_t m) {
    v3 ^= m;
    round();
    v0 ^= m;
  }
};

uint64_t load_le(const uint8_t* p, size_t n) {
  uint64_t v = 0;
  for (size_t i = 0; i < n; ++i) v |= static_cast<uint64_t>(p[i]) << (8 * i);
  return v;
}

}  // namespace

uint64_t siphash13(uint64_t k0, uint64_t k1, std::span<const uint8_t> data) {
  SipState s{k0 ^ 0x736f6d6570736575ULL, k1 ^ 0x646f72616e646f6dULL, k0 ^ 0x6c7967656e657261ULL,
             k1 ^ 0x7465646279746573ULL};
  const size_t whole = data.size() / 8 * 8;
  for (size_t i = 0; i < whole; i += 8) s.compress(load_le(data.data() + i, 8));
  uint64_t last = static_cast<uint64_t>(data.size() & 0xFF) << 56;
  last |= load_le(data.data() + whole, data.size() - whole);
  s.compress(last);
  s.v2 ^= 0xFF;
  for (int i = 0; i < 3; ++i) s.round();
  return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}

std::vector<DataStorageFingerprint> data_storage_fingerprints(
    std::span<const std::pair<uint64_t, std::vector<uint8_t>>> records) {
  std::vector<DataStorageFingerprint> out;
  out.reserve(records.size());
  std::vector<uint8_t> buffer;
  for (const auto& [identifier, data] : records) {
    buffer.clear();
    const uint64_t length = data.size();
    for (int i = 0; i < 8; ++i) buffer.push_back(static_cast<uint8_t>(length >> (8 * i)));
    buffer.insert(buffer.end(), data.begin(), data.end());
    out.push_back({identifier, length, siphash13(0, 0, buffer)});
  }
  std::sort(out.begin(), out.end(),
            [](const DataStorageFingerprint& a, const DataStorageFingerprint& b) {
              return a.identifier < b.identifier;
            });
  return out;
}

}  // namespace velkarin
