#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "color/color.hpp"
#include "doc/anno_scale.hpp"
#include "doc/compact_vector.hpp"
#include "doc/shared_string.hpp"
#include "geom/vec.hpp"

namespace tessary::doc {

// Line width: by layer, by block, the drawing's default, or an explicit width
// in hundredths of a millimetre; numbered 0 to 3 in that order.
struct Lineweight {
  struct ByLayer {
    bool operator==(const ByLayer&) const = default;
  };
  struct ByBlock {
    bool operator==(const ByBlock&) const = default;
  };
  struct Default {
    bool operator==(const Default&) const = default;
  };
  struct Mm100 {
    uint16_t value = 0;
    bool operator==(const Mm100&) const = default;
  };
  enum class Kind : uint8_t { ByLayer = 0, ByBlock = 1, Default = 2, Mm100 = 3 };

  std::variant<ByLayer, ByBlock, Default, Mm100> value{ByLayer{}};

  static Lineweight by_layer() { return Lineweight{ByLayer{}}; }
  static Lineweight by_block() { return Lineweight{ByBlock{}}; }
  static Lineweight default_width() { return Lineweight{Default{}}; }
  static Lineweight mm100(uint16_t hundredths) { return Lineweight{Mm100{hundredths}}; }

  Kind kind() const { return static_cast<Kind>(value.index()); }
  bool operator==(const Lineweight&) const = default;
};

// Transparency: by layer, by block, or a percentage; numbered 0 to 2.
struct Transparency {
  struct ByLayer {
    bool operator==(const ByLayer&) const = default;
  };
  struct ByBlock {
    bool operator==(const ByBlock&) const = default;
  };
  struct Percent {
    uint8_t value = 0;
    bool operator==(const Percent&) const = default;
  };
  enum class Kind : uint8_t { ByLayer = 0, ByBlock = 1, Percent = 2 };

  std::variant<ByLayer, ByBlock, Percent> value{ByLayer{}};

  static Transparency by_layer() { return Transparency{ByLayer{}}; }
  static Transparency by_block() { return Transparency{ByBlock{}}; }
  static Transparency percent(uint8_t p) { return Transparency{Percent{p}}; }

  Kind kind() const { return static_cast<Kind>(value.index()); }
  bool operator==(const Transparency&) const = default;
};

// One group of extended data, kept in the order read or added.
struct XDataItem {
  int32_t code = 0;
  std::string value;
  bool operator==(const XDataItem&) const = default;
};

// The properties every entity shares. A default-built value holds the
// properties of a new entity, which every builder starts from. Names are
// shared texts and the two lists stay unallocated while empty, so that the
// properties of a plain entity take 96 bytes.
struct EntityProps {
  SharedString layer = "0";
  color::Color color = color::Color::by_layer();
  Lineweight lineweight = Lineweight::by_layer();
  SharedString linetype = "ByLayer";
  double ltscale = 1.0;
  Transparency transparency = Transparency::by_layer();
  bool visible = true;
  double thickness = 0.0;
  geom::Point3 extrusion{0.0, 0.0, 1.0};
  SharedString plotStyle = "ByLayer";
  CompactVector<AnnoScale> annoScales;
  CompactVector<XDataItem> xdata;

  bool operator==(const EntityProps&) const = default;
};

}  // namespace tessary::doc
