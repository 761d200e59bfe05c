#include <gtest/gtest.h>

#include "doc/builtin_linetypes.hpp"
#include "doc/new_drawing.hpp"

namespace tessary::doc {
namespace {

std::vector<double> lengths(const Linetype& t) {
  std::vector<double> out;
  for (const auto& e : t.elements) out.push_back(e.length);
  return out;
}

const Linetype& named(const std::vector<Linetype>& library, std::string_view name) {
  for (const auto& t : library) {
    if (t.name == name) return t;
  }
  throw std::runtime_error("no such linetype");
}

TEST(BuiltinLinetypes, LibraryOrderAndTexts) {
  const auto library = builtin_linetypes();
  ASSERT_EQ(library.size(), 19u);
  EXPECT_EQ(library.front().name, "BORDER");
  EXPECT_EQ(library[17].name, "FENCELINE1");
  EXPECT_EQ(library.back().name, "ZIGZAG");
  EXPECT_EQ(named(library, "CENTERX2").description, "Center (2x) ________  __  ________");
  const auto& circle = library[17].elements[1];
  EXPECT_EQ(circle.text, std::optional<std::string>("o"));
  EXPECT_EQ(circle.style, std::optional<std::string>("Standard"));
}

TEST(BuiltinLinetypes, MetricDrawingsScaleByInches) {
  Document metric = new_document();
  metric.header.set("MEASUREMENT", HeaderValue::integer(1));
  const auto library = builtin_linetypes_for(metric);
  EXPECT_EQ(lengths(named(library, "DASHED")), (std::vector<double>{12.7, -6.35}));
  EXPECT_EQ(lengths(named(library, "HIDDEN2")), (std::vector<double>{3.175, -1.5875}));
  EXPECT_EQ(lengths(named(library, "DOT")), (std::vector<double>{0, -6.35}));
  EXPECT_NEAR(named(library, "FENCELINE1").elements[1].scale, 2.54, 1e-12);
  Document imperial = new_document();
  imperial.header.set("MEASUREMENT", HeaderValue::text("x"));
  EXPECT_EQ(lengths(named(builtin_linetypes_for(imperial), "DASHED")),
            (std::vector<double>{0.5, -0.25}));
}

}  // namespace
}  // namespace tessary::doc
