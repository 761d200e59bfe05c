#include "velkarin/io/dwg/dwg_stream_readers/merged_reader.hpp"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

namespace velkarin {

namespace {

constexpr int64_t kMaxBits = std::numeric_limits<int64_t>::max();

int64_t saturating_add(int64_t a, int64_t b) { return a > kMaxBits - b ? kMaxBits : a + b; }

int64_t bits_left_to_end(const BitReader& r) {
  const int64_t end = static_cast<int64_t>(std::min<uint64_t>(r.length(), uint64_t{1} << 59) * 8);
  return std::max<int64_t>(0, end - r.bit_position());
}

}  // namespace

MergedReader MergedReader::make(std::vector<uint8_t> bytes, DwgVersion version,
                                int64_t handle_start, const CodePage& code_page) {
  auto data = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
  MergedReader reader;
  reader.code_page = code_page;
  reader.version = version;
  reader.main = BitReader(data, version, code_page);
  if (version >= DwgVersion::AC1021) {
    reader.record_data = std::move(data);
    return reader;
  }
  const uint64_t start_byte = handle_start <= 0 ? 0 : static_cast<uint64_t>(handle_start) / 8;
  std::vector<uint8_t> tail;
  if (start_byte < data->size())
    tail.assign(data->begin() + static_cast<std::ptrdiff_t>(start_byte), data->end());
  reader.handles =
      BitReader(std::make_shared<const std::vector<uint8_t>>(std::move(tail)), version, code_page);
  reader.handle_start = handle_start;
  reader.main_boundary = handle_start;
  return reader;
}

void MergedReader::for_record(int64_t start) {
  if (!record_data) return;
  BitReader text(record_data, version, code_page);
  main_boundary = text.locate_string_stream(start - 1);
  strings = std::move(text);
  has_string_stream = true;
  handle_start = start;
  BitReader refs(record_data, version, code_page);
  refs.seek_bit(start);
  handles = std::move(refs);
}

Point2 MergedReader::read_2bit_double() {
  Point2 p;
  p.x = main.read_bit_double();
  p.y = main.read_bit_double();
  return p;
}

Point2 MergedReader::read_2raw_double() {
  Point2 p;
  p.x = main.read_raw_double();
  p.y = main.read_raw_double();
  return p;
}

uint64_t MergedReader::read_reference(BitReader& stream, uint64_t base, uint8_t* code_out) {
  const uint8_t header = stream.read_raw_char();
  const uint8_t code = header >> 4;
  const uint8_t counter = header & 0x0F;
  if (code_out) *code_out = 0;
  switch (code) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5: {
      const uint64_t value = stream.read_handle_value(counter);
      if (code_out && code != 1) *code_out = code;
      return value;
    }
    case 6:
      return base + 1;
    case 8:
      return base - 1;
    case 10:
      return base + stream.read_handle_value(counter);
    case 12:
      return base - stream.read_handle_value(counter);
    default:
      return 0;
  }
}

uint64_t MergedReader::read_handle() {
  return read_reference(handles ? *handles : main, own_handle, nullptr);
}

uint64_t MergedReader::read_main_handle() { return read_reference(main, own_handle, nullptr); }

HandleReference MergedReader::read_handle_reference(uint64_t base) {
  HandleReference out;
  out.handle = read_reference(handles ? *handles : main, base, &out.code);
  return out;
}

bool MergedReader::sound() const {
  return !main.failed() && !(strings && strings->failed()) && !(handles && handles->failed());
}

int64_t MergedReader::remaining_main_bits() const {
  if (!sound()) return 0;
  const int64_t left = std::max<int64_t>(0, main.bit_limit() - main.bit_position());
  const int64_t bound = main_boundary > 0 ? main_boundary : handle_start;
  if (bound <= 0) return left;
  return std::min(left, std::max<int64_t>(0, bound - main.bit_position()));
}

int64_t MergedReader::checked_count(int64_t count) {
  if (!sound()) return 0;
  int64_t total = remaining_main_bits();
  if (strings && strings->string_end() >= 0 && strings->string_cursor() >= 0)
    total = saturating_add(total,
                           std::max<int64_t>(0, strings->string_end() - strings->string_cursor()));
  total = saturating_add(total, bits_left_to_end(handles ? *handles : main));
  if (count >= 0 && count <= total) return count;
  main.latch_error(fmt::format("Invalid DWG array count {}: {} record bits remain", count, total));
  return 0;
}

int64_t MergedReader::check_array_bits(int64_t count, int64_t bits_per_item) {
  if (!sound()) return 0;
  const int64_t left = remaining_main_bits();
  if (count >= 0 && bits_per_item > 0 && count <= left / bits_per_item) return count;
  main.latch_error(fmt::format("Invalid DWG count {}: needs {} main bits per item, {} remain",
                               count, bits_per_item, left));
  return 0;
}

int64_t MergedReader::read_bit_long_count() {
  return checked_count(static_cast<int32_t>(main.read_bit_long()));
}

CmcColor MergedReader::read_cmc_color() {
  CmcColor out;
  if (version < DwgVersion::AC1018) {
    out.color = Color::from_index(static_cast<int16_t>(main.read_bit_short()));
    return out;
  }
  main.read_bit_short();
  const uint32_t value = main.read_bit_long();
  const uint8_t flags = main.read_raw_char();
  if (main.failed()) {
    out.color = Color::true_color(0, 0, 0);
    return out;
  }
  out.color = dwg_color_from_value(value, true);
  if (flags & 1) out.name = read_text();
  if (flags & 2) out.book = read_text();
  return out;
}

Color MergedReader::read_true_color() {
  main.read_bit_short();
  const uint32_t value = main.read_bit_long();
  const uint8_t flags = main.read_raw_char();
  if (main.failed()) return Color::true_color(0, 0, 0);
  if (flags & 1) read_text();
  if (flags & 2) read_text();
  return dwg_color_from_value(value, true);
}

void MergedReader::set_main_boundary(int64_t bit) {
  main_boundary = bit;
  if (bit == 0) return;
  if (bit > 0 && static_cast<uint64_t>(bit) <= main.length() * 8) {
    main.set_bit_limit(bit);
  } else {
    main.latch_error(kBoundaryOutside);
  }
}

void MergedReader::set_handle_stream_start(int64_t bit) {
  if (handles) handles->seek_bit(bit);
  handle_start = bit;
  if (strings) return;
  main_boundary = bit;
  if (bit >= 0 && static_cast<uint64_t>(bit) <= main.length() * 8) {
    main.set_bit_limit(bit);
  } else {
    main.latch_error(kBoundaryOutside);
  }
}

std::optional<std::string> MergedReader::first_error() const {
  if (main.failed()) return main.first_error();
  if (strings && strings->failed()) return strings->first_error();
  if (handles && handles->failed()) return handles->first_error();
  return std::nullopt;
}

}  // namespace velkarin
