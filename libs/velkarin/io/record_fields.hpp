#pragma once
// One description per file record: the fields of a record kind, in file
// order, each with its DWG encoding, the DWG versions that store it in that
// encoding and its DXF group code where the record has one. Every reader and
// writer of the record walks the same description, so the DWG reader, the
// DWG writer and the DXF reader and writer cannot drift apart.
//
// A description is a specialisation of `RecordFields<T>`:
//
//   template <> struct RecordFields<DwgAppIdRecord> {
//     static constexpr std::string_view name = "APPID";
//     template <class V, class R> static void visit(V& v, R& r) {
//       using namespace fields;
//       v(r.name, TV{"name", kAllVersions, {2}});
//       v.hook(r, EntryFlags{});
//       v(r.unknown_byte, RC{"unknown_byte"});
//       v(r.xref_block, H{"xref_block"});
//     }
//   };
//
// `visit` is called with R = T (readers fill the record) or R = const T
// (writers and listings read it). Its body is only a list of entries: a
// condition or a count is an expression over fields listed before it, passed
// as an argument, so that every walker sees every entry and decides itself
// whether it applies. Members that no file stores (the handle of a table
// record, which the document builder fills) have no entry.
//
// Entries, and what a walker does with each:
//
//   v(member, Field)            one value. DWG walkers act when the file's
//   v(member, Field, When{c})   version lies in the field's `versions` and,
//                               with a condition, when `c` (computed from the
//                               fields walked so far) holds. DXF walkers,
//                               which meet groups by code, ignore `When`.
//   v.list(vector, Count, Elem) a count in the encoding of `Count`, read or
//                               written right there (it is not stored), then
//                               that many elements in the encoding of `Elem`.
//   v.list(vector, Elem, n)     elements whose number `n` the record already
//                               holds (a count field, the size of another
//                               list); writers write the vector as it is.
//   v.records(vector, Count)    a count, then that many sub-records, each
//                               walked by its own `RecordFields<Element>`.
//   v.include(member)           a part shared by several records (the data
//                               common to all objects), walked in line by
//                               its own `RecordFields<Part>`.
//   v.skip(Field)               a value the format stores and the model
//                               drops: readers read it, writers write the
//                               encoding's zero.
//   v.hook(record, Tag{})       a rule that does not fit a table (a packed
//                               flag word, a fixed-size text area). `Tag`
//                               names it and gives its `versions`; each
//                               walker calls its own function for it, found
//                               by argument-dependent lookup beside the
//                               records it serves (the DWG reader calls
//                               `dwg_read_hook(DwgFieldReader&, Tag, R&)`;
//                               a writer adds `dwg_write_hook`). The members a
//                               hook fills are described by `Packed` entries
//                               with their DXF groups, so that DXF walkers
//                               see them.

// Streams follow from the encoding: texts (TV) go to the string stream of an
// R2007-and-later record and to the main stream before; handles (H) go to the
// handle stream; everything else to the main stream. Entries of different
// streams keep their relative order only within each stream, so a list whose
// elements are handles may stand where its count is read.
//
// DWG versions: `versions` is a range of `DwgVersion` (`since(AC1015)`,
// `until(AC1014)`, `between(...)`), never a comparison of version texts. A
// member the format stores differently in two eras (R13/R14 and R2000 on)
// has one entry per era; its DXF group sits on one of them only.
//
// Walkers so far: `DwgFieldReader` (io/dwg/dwg_stream_readers/field_reader.hpp)
// decodes a record from its DWG streams; `FieldListing` below lists the rows
// of a description, for checks over all descriptions and for inspection.
//
// DXF: `DxfGroup{code, bit, versions}` gives the group code, the bit of a
// flag group that the member is (70 bit 4 for a locked layer), and the DXF
// versions that write it (all by default). A member without a group in DXF
// has code -1. How a handle appears in DXF (a hexadecimal handle or the name
// of the record it points to) is the DXF walker's rule for that group code.

#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "velkarin/dwg_version.hpp"

namespace velkarin {

// Specialised per record kind (see above).
template <class T>
struct RecordFields;

template <class T>
concept DescribedRecord = requires {
  RecordFields<T>::name;
};

// An inclusive range of DWG versions.
struct Versions {
  DwgVersion from = DwgVersion::AC1009;
  DwgVersion to = DwgVersion::AC1032;
  constexpr bool contains(DwgVersion v) const { return from <= v && v <= to; }
};

inline constexpr Versions kAllVersions{};
constexpr Versions since(DwgVersion v) { return {v, DwgVersion::AC1032}; }
constexpr Versions until(DwgVersion v) { return {DwgVersion::AC1009, v}; }
constexpr Versions between(DwgVersion a, DwgVersion b) { return {a, b}; }

struct DxfGroup {
  int16_t code = -1;
  uint16_t bit = 0;  // 0: the member is the whole group's value
  Versions versions = kAllVersions;

  constexpr DxfGroup() = default;
  constexpr DxfGroup(int c, unsigned b = 0, Versions v = kAllVersions)  // NOLINT: implicit
      : code(static_cast<int16_t>(c)), bit(static_cast<uint16_t>(b)), versions(v) {}
  constexpr bool present() const { return code >= 0; }
};

// DWG encodings, by the format's abbreviations.
enum class FieldEncoding : uint8_t {
  B,            // one bit: bool
  BB,           // two bits: 0 to 3
  RC,           // raw byte; zero-extended into wider integers
  RS,           // raw 16-bit little-endian
  RL,           // raw 32-bit little-endian
  BS,           // bit-short; into a bool, true when not 0
  BL,           // bit-long
  BD,           // bit-double
  RD,           // raw double
  RD2,          // two raw doubles (2RD): Point2
  BD2,          // two bit-doubles (2BD): Point2
  BD3,          // three bit-doubles (3BD): Vec3
  TV,           // text; string stream from R2007
  H,            // handle reference; handle stream
  CMC,          // colour; into a CmcColor its names are kept, into a Color dropped
  BLCount,      // a BL taken as signed and checked against the record's bits left
  BSCount,      // a BS taken as signed; 0 or less gives 0
  RCUntilZero,  // raw bytes up to a zero byte (not stored): a byte list
  Packed,       // no bits of its own: a hook reads and writes the member
};

std::string_view field_encoding_name(FieldEncoding encoding);

// One entry's description; the encoding is part of the type, so a walker
// resolves it at compile time and a member of the wrong type does not build.
template <FieldEncoding E>
struct Field {
  static constexpr FieldEncoding encoding = E;
  const char* name = "";
  Versions versions = kAllVersions;
  DxfGroup dxf = {};
};

// Names the hook tags carry: `static constexpr HookInfo info{...}`.
struct HookInfo {
  const char* name = "";
  Versions versions = kAllVersions;
};

namespace fields {
using B = Field<FieldEncoding::B>;
using BB = Field<FieldEncoding::BB>;
using RC = Field<FieldEncoding::RC>;
using RS = Field<FieldEncoding::RS>;
using RL = Field<FieldEncoding::RL>;
using BS = Field<FieldEncoding::BS>;
using BL = Field<FieldEncoding::BL>;
using BD = Field<FieldEncoding::BD>;
using RD = Field<FieldEncoding::RD>;
using RD2 = Field<FieldEncoding::RD2>;
using BD2 = Field<FieldEncoding::BD2>;
using BD3 = Field<FieldEncoding::BD3>;
using TV = Field<FieldEncoding::TV>;
using H = Field<FieldEncoding::H>;
using CMC = Field<FieldEncoding::CMC>;
using BLCount = Field<FieldEncoding::BLCount>;
using BSCount = Field<FieldEncoding::BSCount>;
using RCUntilZero = Field<FieldEncoding::RCUntilZero>;
using Packed = Field<FieldEncoding::Packed>;
}  // namespace fields

// The condition of an entry that holds only when fields walked before it say
// so: `v(r.ucs_origin, BD3{...}, When{r.associated_ucs})`. Walkers that read
// or write a DWG record honour it; DXF walkers, which meet groups by code,
// ignore it.
struct When {
  bool holds = true;
};

// One row of a description as a listing shows it.
struct FieldRow {
  std::string_view name;
  FieldEncoding encoding = FieldEncoding::Packed;
  Versions versions = kAllVersions;
  DxfGroup dxf = {};
  bool conditional = false;
  bool list = false;
  bool skipped = false;
  bool hook = false;
};

// Collects the rows of a description in walk order (sub-records are listed
// once, after the entry that holds them).
class FieldListing {
 public:
  std::vector<FieldRow> rows;

  template <class X, FieldEncoding E>
  void operator()(const X&, const Field<E>& f) {
    add(f, false, false);
  }
  template <class X, FieldEncoding E, class When>
  void operator()(const X&, const Field<E>& f, When) {
    add(f, true, false);
  }
  template <class X, FieldEncoding C, FieldEncoding E>
  void list(const X&, const Field<C>& count, const Field<E>& element) {
    add(count, false, true);
    add(element, false, true);
  }
  template <class X, FieldEncoding E, class Count>
  void list(const X&, const Field<E>& element, Count) {
    add(element, false, true);
  }
  template <class X, FieldEncoding C>
  void records(const std::vector<X>&, const Field<C>& count) {
    add(count, false, true);
    X sample{};
    RecordFields<X>::visit(*this, sample);
  }
  template <class X>
  void include(const X& part) {
    RecordFields<X>::visit(*this, part);
  }
  template <FieldEncoding E>
  void skip(const Field<E>& f) {
    add(f, false, false);
    rows.back().skipped = true;
  }
  template <class R, class Tag>
  void hook(const R&, Tag) {
    FieldRow row;
    row.name = Tag::info.name;
    row.versions = Tag::info.versions;
    row.hook = true;
    rows.push_back(row);
  }

 private:
  template <FieldEncoding E>
  void add(const Field<E>& f, bool conditional, bool list) {
    rows.push_back(FieldRow{f.name, E, f.versions, f.dxf, conditional, list, false, false});
  }
};

template <DescribedRecord T>
std::vector<FieldRow> describe_fields() {
  FieldListing listing;
  const T sample{};
  RecordFields<T>::visit(listing, sample);
  return std::move(listing.rows);
}

}  // namespace velkarin
