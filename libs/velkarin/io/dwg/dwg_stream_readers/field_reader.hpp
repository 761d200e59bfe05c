#pragma once
// The DWG walker of record descriptions (io/record_fields.hpp): it reads each
// entry that the file's version stores from the record's streams into the
// member it names. `decode_record<T>` decodes one record of any described
// kind; hooks are `dwg_read_hook(DwgFieldReader&, Tag, Record&)` functions
// beside the decoders of their records.
//
// Like the streams, the walker never fails: a read past the data gives zero
// values and the record's first error tells the caller afterwards.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "velkarin/io/dwg/dwg_stream_readers/merged_reader.hpp"
#include "velkarin/io/record_fields.hpp"

namespace velkarin {

// The version a decoder given a format generation walks with: the file's
// version when it belongs to that generation, else the generation's first
// version (so a generation passed on its own still selects its fields).
DwgVersion walk_version(uint8_t generation, DwgVersion version);

template <class T>
inline constexpr bool is_optional_field = false;
template <class T>
inline constexpr bool is_optional_field<std::optional<T>> = true;

class DwgFieldReader {
 public:
  DwgFieldReader(MergedReader& reader, DwgVersion version) : reader_(reader), version_(version) {}

  MergedReader& reader() { return reader_; }
  DwgVersion version() const { return version_; }
  bool stores(const Versions& v) const { return v.contains(version_); }

  template <class X, FieldEncoding E>
  void operator()(X& member, const Field<E>& f) {
    if (stores(f.versions)) read<E>(member);
  }
  template <class X, FieldEncoding E>
  void operator()(X& member, const Field<E>& f, When when) {
    if (when.holds && stores(f.versions)) read<E>(member);
  }
  template <class X, FieldEncoding C, FieldEncoding E>
  void list(std::vector<X>& out, const Field<C>& count, const Field<E>&) {
    if (!stores(count.versions)) return;
    int64_t n = 0;
    read<C>(n);
    read_elements<E>(out, static_cast<size_t>(std::max<int64_t>(n, 0)));
  }
  template <class X, FieldEncoding E>
  void list(std::vector<X>& out, const Field<E>& element, size_t count) {
    if (stores(element.versions)) read_elements<E>(out, count);
  }
  template <class X, FieldEncoding C>
  void records(std::vector<X>& out, const Field<C>& count) {
    if (!stores(count.versions)) return;
    int64_t n = 0;
    read<C>(n);
    // Each element takes at least one bit of the main data; a count beyond
    // them would only read zeros.
    n = std::min<int64_t>(std::max<int64_t>(n, 0), reader_.remaining_main_bits());
    out.clear();
    out.resize(static_cast<size_t>(n));
    for (X& element : out) RecordFields<X>::visit(*this, element);
  }
  template <class X>
  void include(X& part) {
    RecordFields<X>::visit(*this, part);
  }
  template <FieldEncoding E>
  void skip(const Field<E>& f) {
    if (!stores(f.versions)) return;
    typename Dropped<E>::type dropped{};
    read<E>(dropped);
  }
  template <class R, class Tag>
  void hook(R& record, Tag tag) {
    if (stores(Tag::info.versions)) dwg_read_hook(*this, tag, record);
  }

 private:
  template <FieldEncoding E>
  struct Dropped {
    using type = std::conditional_t<
        E == FieldEncoding::TV, std::string,
        std::conditional_t<E == FieldEncoding::BD || E == FieldEncoding::RD, double,
                           std::conditional_t<E == FieldEncoding::B, bool, int64_t>>>;
  };

  template <FieldEncoding E, class X>
  void read(X& out) {
    using enum FieldEncoding;
    MergedReader& r = reader_;
    if constexpr (E == Packed) {
      // A hook reads it.
    } else if constexpr (is_optional_field<X>) {
      typename X::value_type value{};
      read<E>(value);
      out = std::move(value);
    } else if constexpr (E == B) {
      static_assert(std::is_same_v<X, bool>);
      out = r.main.read_bit() != 0;
    } else if constexpr (E == BB) {
      out = static_cast<X>(r.main.read_2bits());
    } else if constexpr (E == RC) {
      static_assert(std::is_integral_v<X> && !std::is_same_v<X, bool>);
      out = static_cast<X>(r.main.read_raw_char());
    } else if constexpr (E == RS) {
      out = static_cast<X>(r.main.read_raw_short());
    } else if constexpr (E == RL) {
      out = static_cast<X>(r.main.read_raw_long());
    } else if constexpr (E == BS && std::is_same_v<X, bool>) {
      out = r.main.read_bit_short() != 0;
    } else if constexpr (E == BS) {
      static_assert(std::is_integral_v<X> && sizeof(X) >= 2);
      out = static_cast<X>(r.main.read_bit_short());
    } else if constexpr (E == BL) {
      static_assert(std::is_integral_v<X> && sizeof(X) >= 4);
      out = static_cast<X>(r.main.read_bit_long());
    } else if constexpr (E == BLCount) {
      static_assert(std::is_integral_v<X> && sizeof(X) >= 4);
      out = static_cast<X>(r.read_bit_long_count());
    } else if constexpr (E == BSCount) {
      const auto n = static_cast<int16_t>(r.main.read_bit_short());
      out = static_cast<X>(n > 0 ? n : 0);
    } else if constexpr (E == BD) {
      static_assert(std::is_same_v<X, double>);
      out = r.main.read_bit_double();
    } else if constexpr (E == RD) {
      static_assert(std::is_same_v<X, double>);
      out = r.main.read_raw_double();
    } else if constexpr (E == RD2) {
      static_assert(std::is_same_v<X, Point2>);
      out = r.read_2raw_double();
    } else if constexpr (E == BD2) {
      static_assert(std::is_same_v<X, Point2>);
      out = r.read_2bit_double();
    } else if constexpr (E == BD3) {
      static_assert(std::is_same_v<X, Vec3>);
      out = r.main.read_3bit_double();
    } else if constexpr (E == TV) {
      static_assert(std::is_same_v<X, std::string>);
      out = r.read_text();
    } else if constexpr (E == H) {
      static_assert(std::is_same_v<X, uint64_t>);
      out = r.read_handle();
    } else if constexpr (E == CMC) {
      if constexpr (std::is_same_v<X, CmcColor>) {
        out = r.read_cmc_color();
      } else {
        static_assert(std::is_same_v<X, Color>);
        out = r.read_cmc_color().color;
      }
    } else if constexpr (E == RCUntilZero) {
      static_assert(std::is_same_v<X, std::vector<uint8_t>>);
      out.clear();
      // A failed read gives 0, so the loop ends with the data at the latest.
      for (uint8_t b = r.main.read_raw_char(); b != 0; b = r.main.read_raw_char()) out.push_back(b);
    } else {
      static_assert(E == Packed, "no DWG reader for this encoding");
    }
  }

  template <FieldEncoding E, class X>
  void read_elements(std::vector<X>& out, size_t count) {
    out.clear();
    if constexpr (E == FieldEncoding::RC && std::is_same_v<X, uint8_t>) {
      out = reader_.main.read_bytes(count);
    } else {
      // The counts come from guarded fields or from lists already read, so
      // the record's data bounds them.
      out.reserve(count);
      for (size_t i = 0; i < count; ++i) read<E>(out.emplace_back());
    }
  }

  MergedReader& reader_;
  DwgVersion version_;
};

// Decodes the fields of one record that the reader stands before.
template <DescribedRecord T>
T decode_record(MergedReader& reader, DwgVersion version) {
  T record{};
  DwgFieldReader walker(reader, version);
  RecordFields<T>::visit(walker, record);
  return record;
}

}  // namespace velkarin
