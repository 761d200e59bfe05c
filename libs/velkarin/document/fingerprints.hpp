#pragma once
// Fingerprints of the data-storage section's records, compared before a write
// to decide whether the section's bytes as read can be written back unchanged.

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace velkarin {

struct DataStorageFingerprint {
  uint64_t identifier = 0;
  uint64_t length = 0;
  uint64_t digest = 0;  // SipHash-1-3, zero keys, over the length (8 bytes LE) and the data
  bool operator==(const DataStorageFingerprint&) const = default;
};

// SipHash-1-3 with the two 64-bit keys given.
uint64_t siphash13(uint64_t k0, uint64_t k1, std::span<const uint8_t> data);

// One entry per record, ordered by identifier.
std::vector<DataStorageFingerprint> data_storage_fingerprints(
    std::span<const std::pair<uint64_t, std::vector<uint8_t>>> records);

}  // namespace velkarin
