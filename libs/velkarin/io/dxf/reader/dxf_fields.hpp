#pragma once
// Field tables: one description per DXF record kind of which group fills
// which field, read by the record readers and written by the DXF writers, so
// the two directions cannot drift apart.
//
// A table is a constexpr array of DxfField rows:
//
//   constexpr std::array<DxfField<Solid>, 6> kSolidFields{{
//       dxf_point<Solid>(10, [](Solid& s) -> Vec3& { return s.corners[0]; }),
//       ...
//       dxf_real<Solid>(39, [](Solid& s) -> double& { return s.thickness; }),
//       dxf_point<Solid>(210, [](Solid& s) -> Vec3& { return s.normal; }),
//   }};
//
// A row names the group code (for a point the X code: Y and Z are ten and
// twenty above and share its point slot), the field through an accessor, an
// optional conversion (degrees in the file, radians in the record) and the
// versions whose files carry the group. Reading ignores the versions: a group
// is taken whatever the file's version. Writers emit a row only for versions
// in its range, in table order.
//
// read_entity_fields runs the entity group loop over a table: a hook sees
// every group first (for groups a table cannot say, such as repeated lists),
// then the table, then read_entity_common_code; a group none of them takes is
// dropped. Rules that do not fit a table go in a named hook beside it.

#include <array>
#include <cstdint>
#include <expected>
#include <numbers>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include "velkarin/dwg_version.hpp"
#include "velkarin/geometry.hpp"
#include "velkarin/io/dxf/reader/entity_frame.hpp"
#include "velkarin/io/dxf/reader/group_code.hpp"
#include "velkarin/io/dxf/reader/pair_reader.hpp"
#include "velkarin/text/number_text.hpp"

namespace velkarin {

enum class DxfConversion : uint8_t { None, Degrees };

struct DxfVersionRange {
  DwgVersion first = DwgVersion::AC1009;
  DwgVersion last = DwgVersion::AC1032;
  constexpr bool contains(DwgVersion v) const { return v >= first && v <= last; }
};

template <class R>
struct DxfField {
  using TextRef = std::string& (*)(R&);
  using RealRef = double& (*)(R&);
  using Int16Ref = int16_t& (*)(R&);
  using Int32Ref = int32_t& (*)(R&);
  using BoolRef = bool& (*)(R&);
  using HandleRef = uint64_t& (*)(R&);
  using PointRef = Vec3& (*)(R&);
  using Ref = std::variant<TextRef, RealRef, Int16Ref, Int32Ref, BoolRef, HandleRef, PointRef>;

  int32_t code = 0;
  Ref ref;
  DxfConversion conversion = DxfConversion::None;
  DxfVersionRange versions{};

  constexpr bool is_point() const { return std::holds_alternative<PointRef>(ref); }
};

// Text as read.
template <class R>
constexpr DxfField<R> dxf_text(int32_t code, typename DxfField<R>::TextRef ref,
                               DxfVersionRange versions = {}) {
  return {code, ref, DxfConversion::None, versions};
}
// A real; with DxfConversion::Degrees the file's degrees become radians.
template <class R>
constexpr DxfField<R> dxf_real(int32_t code, typename DxfField<R>::RealRef ref,
                               DxfConversion conversion = DxfConversion::None,
                               DxfVersionRange versions = {}) {
  return {code, ref, conversion, versions};
}
// An integer that fits 16 bits (a boolean counts as 0 or 1).
template <class R>
constexpr DxfField<R> dxf_int16(int32_t code, typename DxfField<R>::Int16Ref ref,
                                DxfVersionRange versions = {}) {
  return {code, ref, DxfConversion::None, versions};
}
template <class R>
constexpr DxfField<R> dxf_int32(int32_t code, typename DxfField<R>::Int32Ref ref,
                                DxfVersionRange versions = {}) {
  return {code, ref, DxfConversion::None, versions};
}
// Not 0 is true; a boolean group or an integer that fits 16 bits.
template <class R>
constexpr DxfField<R> dxf_bool(int32_t code, typename DxfField<R>::BoolRef ref,
                               DxfVersionRange versions = {}) {
  return {code, ref, DxfConversion::None, versions};
}
// Hexadecimal text; text that is no handle leaves the field as it was.
template <class R>
constexpr DxfField<R> dxf_handle(int32_t code, typename DxfField<R>::HandleRef ref,
                                 DxfVersionRange versions = {}) {
  return {code, ref, DxfConversion::None, versions};
}
// A point from the X code and the two codes ten and twenty above it. It
// replaces the field only when X and Y were both given; a missing Z is 0.
template <class R>
constexpr DxfField<R> dxf_point(int32_t code, typename DxfField<R>::PointRef ref,
                                DxfVersionRange versions = {}) {
  return {code, ref, DxfConversion::None, versions};
}

namespace detail {

inline double to_radians(double degrees) { return degrees * (std::numbers::pi / 180.0); }

}  // namespace detail

// Applies a group to the non-point row it matched.
template <class R>
void apply_dxf_field(const DxfField<R>& field, const DxfPair& pair, R& record) {
  using F = DxfField<R>;
  std::visit(
      [&](auto ref) {
        using Ref = decltype(ref);
        if constexpr (std::is_same_v<Ref, typename F::TextRef>) {
          ref(record) = std::string(pair.text());
        } else if constexpr (std::is_same_v<Ref, typename F::RealRef>) {
          if (const auto v = pair.value.as_real())
            ref(record) = field.conversion == DxfConversion::Degrees ? detail::to_radians(*v) : *v;
        } else if constexpr (std::is_same_v<Ref, typename F::Int16Ref>) {
          if (const auto v = pair.value.fit_i16()) ref(record) = *v;
        } else if constexpr (std::is_same_v<Ref, typename F::Int32Ref>) {
          if (const auto v = pair.value.fit_i32()) ref(record) = *v;
        } else if constexpr (std::is_same_v<Ref, typename F::BoolRef>) {
          if (const auto v = pair.value.fit_i16()) ref(record) = *v != 0;
        } else if constexpr (std::is_same_v<Ref, typename F::HandleRef>) {
          if (const auto h = parse_hex_u64(pair.text())) ref(record) = *h;
        }
      },
      field.ref);
}

// Row positions in a bit mask: the point rows whose X and Y were both given.
using DxfPointsGiven = uint32_t;

struct NoFieldHook {
  template <class R>
  std::expected<bool, Error> operator()(const DxfPair&, R&) const {
    return false;
  }
};

// The entity group loop over a field table (at most 32 rows). Gives the mask
// of point rows that the record gave, so a reader can tell a point the file
// left out (its finishing step may then derive it), or the stream's error.
template <class R, size_t N, class Hook = NoFieldHook>
std::expected<DxfPointsGiven, Error> read_entity_fields(DxfPairReader& reader, R& record,
                                                        const std::array<DxfField<R>, N>& table,
                                                        Hook&& hook = {}) {
  static_assert(N <= 32, "a field table holds at most 32 rows");
  std::array<DxfGroupRecord, N> pending{};
  while (true) {
    auto next = read_record_pair(reader);
    if (!next) return std::unexpected(std::move(next.error()));
    if (!*next) break;
    DxfPair& pair = **next;
    auto hooked = hook(pair, record);
    if (!hooked) return std::unexpected(std::move(hooked.error()));
    if (*hooked) continue;

    bool taken = false;
    const auto slot = DxfGroupCode::point_index(pair.code);
    for (size_t i = 0; i < N && !taken; ++i) {
      const DxfField<R>& field = table[i];
      if (field.is_point()) {
        if (slot && DxfGroupCode::point_index(field.code) == slot) {
          pending[i].matches_point_code(pair);
          taken = true;
        }
      } else if (field.code == pair.code) {
        apply_dxf_field(field, pair, record);
        taken = true;
      }
    }
    if (taken) continue;
    auto common = read_entity_common_code(reader, pair, record.common);
    if (!common) return std::unexpected(std::move(common.error()));
  }

  DxfPointsGiven given = 0;
  for (size_t i = 0; i < N; ++i) {
    if (!table[i].is_point() || !pending[i].has_xy()) continue;
    const auto ref = std::get<typename DxfField<R>::PointRef>(table[i].ref);
    ref(record) = Vec3{*pending[i].x, *pending[i].y, pending[i].z.value_or(0.0)};
    given |= DxfPointsGiven{1} << i;
  }
  return given;
}

// The write direction: each row of the table that the version carries, in
// table order, with its value as the writer sends it (reals of a Degrees row
// back in degrees; a point as three coordinates for code, code + 10,
// code + 20). `sink(code, value)` receives std::string_view, double, int16_t,
// int32_t, bool, a handle (uint64_t) or Vec3.
template <class R, size_t N, class Sink>
void for_each_dxf_field(const std::array<DxfField<R>, N>& table, const R& record,
                        DwgVersion version, Sink&& sink) {
  using F = DxfField<R>;
  // Accessors give mutable references; the record is only read here.
  R& r = const_cast<R&>(record);
  for (const DxfField<R>& field : table) {
    if (!field.versions.contains(version)) continue;
    std::visit(
        [&](auto ref) {
          using Ref = decltype(ref);
          if constexpr (std::is_same_v<Ref, typename F::TextRef>) {
            sink(field.code, std::string_view(ref(r)));
          } else if constexpr (std::is_same_v<Ref, typename F::RealRef>) {
            const double v = ref(r);
            sink(field.code,
                 field.conversion == DxfConversion::Degrees ? v * (180.0 / std::numbers::pi) : v);
          } else {
            sink(field.code, ref(r));
          }
        },
        field.ref);
  }
}

}  // namespace velkarin
