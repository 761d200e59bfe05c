#include <gtest/gtest.h>

#include "doc/geom_ref.hpp"
#include "doc/parametric_settings.hpp"

using tessary::doc::ParametricSettings;
using tessary::doc::Sub;

TEST(Sub, ParsesPointNames) {
  struct Case {
    const char* input;
    std::optional<Sub> expected;
  } cases[] = {
      {" Centre ", Sub::center()},
      {"CENTER", Sub::center()},
      {"Midpoint", Sub::mid()},
      {"O", Sub::whole()},
      {"Object", Sub::whole()},
      {"S", Sub::start()},
      {"e", Sub::end()},
      {"m", Sub::mid()},
      {"c", Sub::center()},
      {"V0", Sub::vertex(0)},
      {"V 007", Sub::vertex(7)},
      {"Vertex12", Sub::vertex(12)},
      {"Vertex 12", Sub::vertex(12)},
      {"V+5", Sub::vertex(5)},
      {"Seg3", Sub::segment(3)},
      {"S3", Sub::segment(3)},
      {"Segment3", Sub::segment(3)},
      {"Seg 3", Sub::segment(3)},
      {"v4294967295", Sub::vertex(4294967295u)},
      {"V", std::nullopt},
      {"Vertex", std::nullopt},
      {"Seg", std::nullopt},
      {"Segment", std::nullopt},
      {"V-1", std::nullopt},
      {"V1.5", std::nullopt},
      {"V4294967296", std::nullopt},
      {"W", std::nullopt},
      {"E1", std::nullopt},
      {"St", std::nullopt},
      {"Start1", std::nullopt},
      {"Mid point", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"V+", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Sub::parse(c.input), c.expected) << "input \"" << c.input << "\"";
  }
}

TEST(Sub, TextFormParsesBack) {
  const Sub subs[] = {Sub::whole(),
                      Sub::start(),
                      Sub::end(),
                      Sub::mid(),
                      Sub::center(),
                      Sub::vertex(0),
                      Sub::segment(4294967295u)};
  for (const Sub& s : subs) EXPECT_EQ(Sub::parse(s.to_text()), s) << s.to_text();
  EXPECT_EQ(Sub::segment(4294967295u).to_text(), "seg4294967295");
  EXPECT_EQ(Sub::vertex(12).to_text(), "v12");
}

TEST(ParametricSettings, DefaultsAreIndependentCopies) {
  ParametricSettings a;
  ParametricSettings b;
  EXPECT_EQ(a, b);
  EXPECT_FALSE(a.infer);
  EXPECT_EQ(a.distanceTolerance, 0.05);
  EXPECT_EQ(a.angleTolerance, 1.0);
  EXPECT_EQ(a.barTransparency, 50);
  ASSERT_EQ(a.autoTypes.size(), 9u);
  EXPECT_EQ(a.autoTypes.front(), "Coincident");
  EXPECT_EQ(a.autoTypes.back(), "Equal");
  a.autoTypes.clear();
  EXPECT_EQ(b.autoTypes.size(), 9u);
}
