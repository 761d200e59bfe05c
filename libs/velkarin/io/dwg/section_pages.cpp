// Gathering the bytes of one named section: plain ranges of R13-R2000 files,
// paged sections of the R2004 family and of R2007. Pages are decoded in
// parallel batches; results are placed in page order on the calling thread.

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <variant>

#include <fmt/format.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include "velkarin/io/dwg/ac21_page.hpp"
#include "velkarin/io/dwg/checksum.hpp"
#include "velkarin/io/dwg/crc.hpp"
#include "velkarin/io/dwg/decompressor_ac18.hpp"
#include "velkarin/io/dwg/dwg_reader.hpp"
#include "velkarin/io/dwg/file_headers/file_header_ac18.hpp"

namespace velkarin {

namespace {

using Clock = std::chrono::steady_clock;

double elapsed_ms(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

bool perf_enabled() { return std::getenv("PERF") != nullptr; }

size_t batch_size() {
  return 2 * static_cast<size_t>(std::max(1, tbb::this_task_arena::max_concurrency()));
}

template <typename F>
void for_each_parallel(size_t count, F&& f) {
  if (count <= 1) {
    for (size_t i = 0; i < count; ++i) f(i);
    return;
  }
  tbb::parallel_for(size_t{0}, count, [&](size_t i) { f(i); });
}

const SectionDescriptor* find_descriptor(const DwgFileHeader& header, std::string_view name) {
  for (const auto& d : header.sections)
    if (d.name == name) return &d;
  return nullptr;
}

// Sections larger than this cannot come from a file of `length` bytes with
// any page coding of these containers (R2004 pages expand at most a few
// hundred times), nor exceed the reader's fixed ceiling.
uint64_t section_bound(uint64_t length) {
  return std::min<uint64_t>(kMaxDwgSectionBytes, 1024 * length + (1ULL << 20));
}

// The data checksum over the stored bytes, and the header checksum seeded
// with it over the header with its own field zeroed. Reported, never refused.
bool ac18_data_page_checksums_match(std::array<uint8_t, 32> header, std::span<const uint8_t> data) {
  const uint32_t stored_header = le32(header, 0x18);
  const uint32_t stored_data = le32(header, 0x1C);
  const uint32_t data_sum = ac18_checksum(0, data);
  for (size_t b = 0; b < 4; ++b) header[0x18 + b] = 0;
  return data_sum == stored_data && ac18_checksum(data_sum, header) == stored_header;
}

std::expected<std::vector<uint8_t>, Error> read_locator(DwgReader& reader, std::string_view name,
                                                        const DwgFileHeader& header) {
  const auto it = header.section_map.find(std::string(name));
  if (it == header.section_map.end())
    return std::unexpected(
        Error::parse(fmt::format("Section '{}' not found in AC15 locator records", name)));
  if (it->second.size <= 0)
    return std::unexpected(Error::parse(fmt::format("Section '{}' has zero size", name)));
  if (it->second.offset < 0) {
    reader.position = reader.length();
    return std::unexpected(unexpected_end_of_file());
  }
  auto bytes = reader.read_exact_at(static_cast<uint64_t>(it->second.offset),
                                    static_cast<uint64_t>(it->second.size));
  if (!bytes) return std::unexpected(bytes.error());
  return std::vector<uint8_t>(bytes->begin(), bytes->end());
}

std::expected<std::vector<uint8_t>, Error> read_ac18(DwgReader& reader, std::string_view name,
                                                     const DwgFileHeader& header) {
  const SectionDescriptor* desc = find_descriptor(header, name);
  if (!desc)
    return std::unexpected(Error::parse(fmt::format("Section '{}' not found in AC18 file", name)));
  const uint64_t expected =
      desc->page_size > 0
          ? std::min<uint64_t>(static_cast<uint64_t>(desc->page_size), kMaxDwgPageBytes)
          : 0;
  const bool compressed = desc->encoding == 2;

  // All page headers first (spans into the file, no copies): what the pages
  // can produce bounds the section before its buffer exists.
  struct Pending {
    std::span<const uint8_t> data;
    uint64_t start = 0;
    int64_t number = 0;
    std::array<uint8_t, 32> header{};  // unmasked
    std::vector<uint8_t> decoded;
    bool checksum_ok = true;
  };
  std::vector<Pending> pages;
  pages.reserve(desc->pages.size());
  uint64_t producible = 0;
  for (const auto& rec : desc->pages) {
    const auto entry = header.page_map.find(static_cast<int32_t>(rec.page_number));
    if (entry == header.page_map.end())
      return std::unexpected(Error::parse(fmt::format(
          "AC18 page {} not found in page records for section '{}'", rec.page_number, name)));
    const int64_t offset = entry->second.offset;
    if (offset < 0) {
      reader.position = reader.length();
      return std::unexpected(unexpected_end_of_file());
    }
    auto head = reader.read_exact_at(static_cast<uint64_t>(offset), 32);
    if (!head) return std::unexpected(head.error());
    const uint32_t w = ac18_page_header_mask(static_cast<uint64_t>(offset));
    const uint32_t data_size = le32(*head, 0x08) ^ w;
    const uint64_t start = le64(*head, 0x10) ^ (uint64_t{w} << 32 | w);
    if (data_size == 0 || data_size > kAc18MaxCompressedSize) {
      // A damaged header leaves a hole of zeros in the section: reported
      // like a checksum mismatch, so that the damage never passes silently.
      reader.warn(fmt::format("AC18: Invalid compressed size {} for page {} in section '{}'",
                              data_size, rec.page_number, name));
      continue;
    }
    auto data = reader.read_exact(data_size);
    if (!data) return std::unexpected(data.error());
    Pending p{*data, start, rec.page_number, {}, {}, true};
    for (size_t k = 0; k < 32; k += 4) {
      const uint32_t word = le32(*head, k) ^ w;
      for (size_t b = 0; b < 4; ++b) p.header[k + b] = static_cast<uint8_t>(word >> (8 * b));
    }
    producible +=
        compressed ? std::min<uint64_t>(expected, uint64_t{data_size} * 256 + 64) : data_size;
    pages.push_back(std::move(p));
  }
  // A missing last page leaves one page of zeros at the end; more than that
  // the pages cannot account for.
  const uint64_t allowance = producible + std::min<uint64_t>(expected, 1ULL << 20);
  if (desc->data_size > allowance || desc->data_size > section_bound(reader.length()))
    return std::unexpected(Error::invalid_format(fmt::format(
        "Section '{}' data size {} is larger than its pages can hold", name, desc->data_size)));
  std::vector<uint8_t> result(static_cast<size_t>(desc->data_size), 0);

  const size_t batch = batch_size();
  for (size_t first = 0; first < pages.size(); first += batch) {
    const size_t last = std::min(pages.size(), first + batch);
    for_each_parallel(last - first, [&](size_t i) {
      Pending& p = pages[first + i];
      p.checksum_ok = ac18_data_page_checksums_match(p.header, p.data);
      if (compressed) p.decoded = decompress_ac18(p.data, expected);
    });
    for (size_t i = first; i < last; ++i) {
      Pending& p = pages[i];
      if (!p.checksum_ok)
        reader.warn(
            fmt::format("AC18: checksum mismatch in page {} of section '{}'", p.number, name));
      if (p.start < desc->data_size) {
        const std::span<const uint8_t> page =
            compressed ? std::span<const uint8_t>(p.decoded) : p.data;
        const uint64_t take = std::min<uint64_t>(desc->data_size - p.start, page.size());
        std::copy_n(page.begin(), take, result.begin() + static_cast<std::ptrdiff_t>(p.start));
      }
      p.decoded = {};  // release each page once placed
    }
  }
  return result;
}

struct FailedPage {
  std::string text;
};

std::expected<std::vector<uint8_t>, Error> read_ac21(DwgReader& reader, std::string_view name,
                                                     const DwgFileHeader& header) {
  const SectionDescriptor* desc = find_descriptor(header, name);
  if (!desc)
    return std::unexpected(Error::parse(fmt::format("Section '{}' not found in file", name)));
  const uint64_t limit = std::min(desc->data_size, section_bound(reader.length()));
  const uint64_t encoded_bound = 4 * reader.length() + (1ULL << 20);
  std::vector<uint8_t> result;
  result.reserve(static_cast<size_t>(std::min<uint64_t>(limit, 1ULL << 24)));
  size_t failed = 0;

  struct Job {
    int64_t number = 0;
    int64_t decompressed = 0;
    std::variant<std::span<const uint8_t>, FailedPage> raw;  // stored or coded bytes, or failure
    bool coded = false;
    uint64_t blocks = 0;
    int64_t compressed = 0;
    int64_t checksum = 0;
    int64_t crc = 0;
    std::vector<uint8_t> decoded;
    bool checksum_ok = true;
    bool crc_ok = true;
  };
  const size_t batch = batch_size();
  for (size_t first = 0; first < desc->pages.size(); first += batch) {
    const size_t last = std::min(desc->pages.size(), first + batch);
    std::vector<Job> jobs;
    jobs.reserve(last - first);
    for (size_t i = first; i < last; ++i) {
      const auto& rec = desc->pages[i];
      Job job;
      job.number = rec.page_number;
      job.decompressed = rec.decompressed_size;
      job.compressed = rec.compressed_size;
      job.checksum = rec.checksum;
      job.crc = rec.crc;
      auto fail = [&](Error error, std::string failsafe_text) -> std::expected<void, Error> {
        if (!reader.failsafe) return std::unexpected(std::move(error));
        job.raw = FailedPage{std::move(failsafe_text)};
        return {};
      };
      const auto entry = header.page_map.find(static_cast<int32_t>(rec.page_number));
      if (entry == header.page_map.end()) {
        if (auto r =
                fail(Error::parse(fmt::format("Page {} not found in page map", rec.page_number)),
                     fmt::format("page {} not found in page map", rec.page_number));
            !r)
          return std::unexpected(r.error());
      } else if (desc->encoding == 1) {
        const uint64_t at = kAc21PageAreaStart + static_cast<uint64_t>(entry->second.offset);
        auto bytes = reader.read_exact_at(at, static_cast<uint64_t>(rec.decompressed_size));
        if (!bytes) {
          if (auto r = fail(bytes.error(), bytes.error().message()); !r)
            return std::unexpected(r.error());
        } else {
          job.raw = *bytes;
        }
      } else {
        const uint32_t aligned = (static_cast<uint32_t>(rec.compressed_size) + 7) & ~uint32_t{7};
        // Pages of real files decode to somewhat more than their section's
        // nominal page size, never to many times it; beyond that is damage.
        const uint64_t nominal = static_cast<uint64_t>(
            std::clamp<int64_t>(desc->page_size, 0, static_cast<int64_t>(kMaxDwgPageBytes)));
        const uint64_t page_cap = std::clamp<uint64_t>(4 * nominal, 0x40000, kMaxDwgPageBytes);
        const bool size_ok = aligned >= 8 && aligned <= 100'000'000 && aligned <= encoded_bound &&
                             rec.decompressed_size >= 0 &&
                             (rec.compressed_size == rec.decompressed_size ||
                              static_cast<uint64_t>(rec.decompressed_size) <= page_cap);
        if (!size_ok) {
          Error error = Error::invalid_format(
              fmt::format("Invalid page buffer size: {} (compressed={}, factor={}, aligned={})",
                          aligned, rec.compressed_size, 1, aligned));
          const std::string text = error.message();
          if (auto r = fail(std::move(error), text); !r) return std::unexpected(r.error());
        } else {
          job.coded = true;
          job.blocks = (uint64_t{aligned} + 250) / 251;
          const uint64_t at = kAc21PageAreaStart + static_cast<uint64_t>(entry->second.offset);
          std::span<const uint8_t> raw;
          if (at < reader.length() && at >= kAc21PageAreaStart) {
            raw = reader.bytes.subspan(
                static_cast<size_t>(at),
                static_cast<size_t>(std::min(job.blocks * 255, reader.length() - at)));
          }
          reader.position = std::min(at, reader.length()) + raw.size();
          job.raw = raw;
        }
      }
      jobs.push_back(std::move(job));
    }
    for_each_parallel(jobs.size(), [&](size_t i) {
      Job& job = jobs[i];
      const auto* raw = std::get_if<std::span<const uint8_t>>(&job.raw);
      if (!raw) return;
      // The CRC covers the stored bytes, the checksum the page's data.
      const uint64_t s = static_cast<uint64_t>(job.compressed);
      if (job.coded) {
        std::vector<uint8_t> stored =
            deinterleave_ac21_page(*raw, job.blocks * 251, job.blocks, 251);
        const auto crc_span = std::span<const uint8_t>(stored).first(
            static_cast<size_t>(std::min<uint64_t>(s, stored.size())));
        job.crc_ok = crc64_reflected(ac21_length_seed_reflected(static_cast<uint32_t>(s)),
                                     crc_span) == static_cast<uint64_t>(job.crc);
        job.decoded =
            expand_ac21_page(std::move(stored), s, static_cast<uint64_t>(job.decompressed));
      } else {
        job.crc_ok = crc64_reflected(ac21_length_seed_reflected(static_cast<uint32_t>(raw->size())),
                                     *raw) == static_cast<uint64_t>(job.crc);
      }
      const std::span<const uint8_t> data =
          job.coded ? std::span<const uint8_t>(job.decoded) : *raw;
      job.checksum_ok = ac21_page_checksum(0, data) == static_cast<uint32_t>(job.checksum);
    });
    for (const auto& job : jobs) {
      if (const auto* f = std::get_if<FailedPage>(&job.raw)) {
        ++failed;
        reader.warn(fmt::format("Failsafe: skipped corrupt page {} in section '{}': {}", job.number,
                                name, f->text));
        // The zeros standing for the page never reach past the section.
        const uint64_t zeros =
            std::min<uint64_t>(job.decompressed > 0 ? static_cast<uint64_t>(job.decompressed) : 0,
                               limit > result.size() ? limit - result.size() : 0);
        result.insert(result.end(), static_cast<size_t>(zeros), 0);
        continue;
      }
      if (!job.checksum_ok)
        reader.warn(
            fmt::format("AC1021: checksum mismatch in page {} of section '{}'", job.number, name));
      if (!job.crc_ok)
        reader.warn(
            fmt::format("AC1021: CRC mismatch in page {} of section '{}'", job.number, name));
      const std::span<const uint8_t> page = job.coded ? std::span<const uint8_t>(job.decoded)
                                                      : std::get<std::span<const uint8_t>>(job.raw);
      const uint64_t room = limit > result.size() ? limit - result.size() : 0;
      const size_t take = static_cast<size_t>(std::min<uint64_t>(page.size(), room));
      result.insert(result.end(), page.begin(), page.begin() + static_cast<std::ptrdiff_t>(take));
    }
  }
  if (failed > 0)
    reader.info(fmt::format("Failsafe: {} of {} pages skipped in section '{}'", failed,
                            desc->pages.size(), name));
  if (result.size() > desc->data_size) result.resize(static_cast<size_t>(desc->data_size));
  return result;
}

}  // namespace

std::expected<std::vector<uint8_t>, Error> DwgReader::read_section_pages(
    std::string_view name, const DwgFileHeader& header) {
  const auto t0 = Clock::now();
  const bool perf = perf_enabled();
  if (!header.section_map.empty()) {
    auto r = read_locator(*this, name, header);
    if (perf && r)
      std::fprintf(stderr, "%s\n",
                   fmt::format("[perf] dwg-section name={} format=ac15 time={:.1f}ms bytes={}",
                               name, elapsed_ms(t0), r->size())
                       .c_str());
    return r;
  }
  if (header.ac18_container) {
    auto r = read_ac18(*this, name, header);
    if (perf)
      std::fprintf(stderr, "%s\n",
                   fmt::format("[perf] dwg-section name={} format=ac18 time={:.1f}ms bytes={}",
                               name, elapsed_ms(t0), r ? r->size() : 0)
                       .c_str());
    return r;
  }
  auto r = read_ac21(*this, name, header);
  if (perf && r) {
    const SectionDescriptor* desc = find_descriptor(header, name);
    std::fprintf(
        stderr, "%s\n",
        fmt::format("[perf] dwg-section name={} format=ac21 time={:.1f}ms bytes={} pages={}", name,
                    elapsed_ms(t0), r->size(), desc ? desc->pages.size() : 0)
            .c_str());
  }
  return r;
}

}  // namespace velkarin
