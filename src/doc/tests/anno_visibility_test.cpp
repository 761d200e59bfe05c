#include <gtest/gtest.h>

#include "doc/anno_visibility.hpp"
#include "doc/new_drawing.hpp"

using namespace tessary::doc;

namespace {

Document with_scale(const char* cannoscale) {
  Document d = new_document();
  d.header.set("CANNOSCALE", HeaderValue::text(cannoscale));
  return d;
}

Entity annotative_text(std::vector<AnnoScale> scales) {
  Entity e{Text{}, {}, Handle{}};
  e.props.annoScales = std::move(scales);
  return e;
}

const AnnoScale k50{"1:50", 1, 50};
const AnnoScale k100{"1:100", 1, 100};

}  // namespace

TEST(AnnoVisibility, CurrentScaleFromCannoscale) {
  EXPECT_EQ(current_annotation_scale(with_scale(" 1:50 ")), k50);
  Document unusable = with_scale("1:50");
  unusable.anno_scales.insert(unusable.anno_scales.begin(), AnnoScale{"1:50", 0, 50});
  EXPECT_EQ(current_annotation_scale(unusable), (AnnoScale{"1:1", 1, 1}));
  Document absent = new_document();
  EXPECT_EQ(current_annotation_scale(absent), (AnnoScale{"1:1", 1, 1}));
  absent.header.set("CANNOSCALE", HeaderValue::integer(5));
  absent.anno_scales.clear();
  EXPECT_EQ(current_annotation_scale(absent), (AnnoScale{"1:1", 1, 1}));
}

TEST(AnnoVisibility, EntitiesShowAtMatchingScales) {
  Document d = with_scale("1:100");
  Entity text = annotative_text({k50, k100});
  text.handle = *d.add_entity(SpaceRef::model(), text.props, text.kind);
  EXPECT_EQ(visible_at_annotation_scale(d, text), (AnnoVisibility{AnnoVisibility::Visible{100}}));

  d.header.set("CANNOSCALE", HeaderValue::text("1:20"));
  EXPECT_EQ(visible_at_annotation_scale(d, text), (AnnoVisibility{AnnoVisibility::Visible{50}}));
  d.header.set("ANNOALLVISIBLE", HeaderValue::integer(0));
  EXPECT_EQ(visible_at_annotation_scale(d, text), (AnnoVisibility{AnnoVisibility::Hidden{}}));
  d.header.set("ANNOALLVISIBLE", HeaderValue::integer(1));
  EXPECT_EQ(visible_at_annotation_scale(d, text), (AnnoVisibility{AnnoVisibility::Visible{50}}));

  Entity on_paper = annotative_text({k50});
  on_paper.handle = *d.add_entity(SpaceRef::paper("Layout1"), on_paper.props, on_paper.kind);
  EXPECT_EQ(visible_at_annotation_scale(d, on_paper), (AnnoVisibility{AnnoVisibility::Visible{1}}));

  Entity line{Line{}, {}, Handle{}};
  line.props.annoScales = {k50};
  EXPECT_EQ(visible_at_annotation_scale(d, line),
            (AnnoVisibility{AnnoVisibility::NotAnnotative{}}));
  EXPECT_EQ(visible_at_annotation_scale(d, annotative_text({})),
            (AnnoVisibility{AnnoVisibility::NotAnnotative{}}));

  Document third = with_scale("1:3");
  third.anno_scales.push_back(AnnoScale{"1:3", 1, 3});
  EXPECT_EQ(visible_at_annotation_scale(third, annotative_text({AnnoScale{"x", 1, 3.0000000001}})),
            (AnnoVisibility{AnnoVisibility::Visible{3}}));
}

TEST(AnnoVisibility, DefaultsForNewEntities) {
  Document d = new_document();
  Hatch hatch;
  EXPECT_FALSE(default_annotative_for(d, hatch));
  d.header.set("HPANNOTATIVE", HeaderValue::text("1"));
  EXPECT_TRUE(default_annotative_for(d, hatch));
  for (const char* off : {"0", "x"}) {
    d.header.set("HPANNOTATIVE", HeaderValue::text(off));
    EXPECT_FALSE(default_annotative_for(d, hatch)) << off;
  }
  d.text_styles[0].annotative = true;
  Text text;
  text.style = "STANDARD";
  EXPECT_TRUE(default_annotative_for(d, text));
  text.style = " Standard";
  EXPECT_FALSE(default_annotative_for(d, text));
  EXPECT_FALSE(default_annotative_for(d, Leader{}));
}

TEST(AnnoVisibility, SwitchingOnKeepsExistingScales) {
  Entity text = annotative_text({k50});
  set_annotative(text, true, AnnoScale{"1:10", 1, 10});
  EXPECT_EQ(text.props.annoScales, std::vector<AnnoScale>{k50});
  set_annotative(text, false, k50);
  EXPECT_TRUE(text.props.annoScales.empty());
  set_annotative(text, true, k100);
  EXPECT_EQ(text.props.annoScales, std::vector<AnnoScale>{k100});
  Entity line{Line{}, {}, Handle{}};
  set_annotative(line, true, k100);
  EXPECT_TRUE(line.props.annoScales.empty());
}
