#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace tessary::doc {

// Names a space of a drawing: the model space, or the paper space of the
// layout of a name.
struct SpaceRef {
  struct Model {
    bool operator==(const Model&) const = default;
  };
  struct Paper {
    std::string layout;
    bool operator==(const Paper&) const = default;
  };

  std::variant<Model, Paper> value{Model{}};

  static SpaceRef model() { return SpaceRef{Model{}}; }
  static SpaceRef paper(std::string_view layout) { return SpaceRef{Paper{std::string(layout)}}; }

  bool is_model() const { return value.index() == 0; }
  // The layout name of a paper-space reference; empty for the model space.
  const std::string& layout() const;

  bool operator==(const SpaceRef&) const = default;
};

}  // namespace tessary::doc
