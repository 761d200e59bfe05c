#pragma once

#include <optional>
#include <string>

#include "color/color.hpp"
#include "doc/entity_props.hpp"
#include "doc/entity_text.hpp"

namespace tessary::doc {

// Properties of an attribute that differ from its owner's; all absent by
// default.
struct AttribProps {
  std::optional<std::string> layer;
  std::optional<color::Color> color;
  std::optional<std::string> linetype;
  std::optional<Lineweight> lineweight;
  bool operator==(const AttribProps&) const = default;
};

// The multi-line form of an attribute's text.
struct AttribMultiline {
  MText mtext;
  std::string readAs;  // the plain text the contents were made from
  bool operator==(const AttribMultiline&) const = default;
};

struct AttribModes {
  bool verify = false;
  bool preset = false;
  bool lockPosition = false;
  bool operator==(const AttribModes&) const = default;
};

// An attribute definition (kind AttDef) or one attribute value of a block
// reference; `text.value` is the value, or a definition's default.
struct Attrib {
  std::string tag;
  Text text;
  bool invisible = false;
  bool constant = false;
  std::string prompt;
  AttribProps props;
  std::optional<AttribMultiline> multiline;
  AttribModes modes;

  // The multi-line form; when the current value differs from the plain text
  // it was made from, its contents are rebuilt from the value. None for a
  // single-line attribute.
  std::optional<MText> multiline_text() const;

  bool operator==(const Attrib&) const = default;
};

}  // namespace tessary::doc
