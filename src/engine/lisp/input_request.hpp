#pragma once
// What a LISP GETxxx, ENTSEL or NENTSEL request waits for: the record the
// request builtins hand the session with their input interaction.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tessary::engine::lisp {

struct LispInputRequest {
  enum class Kind : uint8_t {
    Point,
    Corner,
    Distance,
    Angle,
    Real,
    Integer,
    String,
    Keyword,
    Entity
  };

  // INITGET flag bits the requests use.
  static constexpr int32_t kNoEnter = 1;
  static constexpr int32_t kNoZero = 2;
  static constexpr int32_t kNoNegative = 4;
  static constexpr int32_t kFlatDistance = 64;
  static constexpr int32_t kAnyText = 128;

  std::optional<std::array<double, 3>> base_point{};
  // Set once the first of the two points of a distance or angle is given.
  std::optional<std::array<double, 3>> first_point{};
  std::string prompt{};
  std::vector<std::string> keywords{};
  int32_t flags = 0;
  Kind kind = Kind::Point;
  // Orientation for the angle kind (GETORIENT), spaces allowed for the string kind.
  bool kind_flag = false;
};

}  // namespace tessary::engine::lisp
