#include <gtest/gtest.h>

#include "engine/command_error.hpp"
#include "engine/prompt.hpp"

namespace tessary::engine {
namespace {

Prompt keyword_prompt(std::initializer_list<std::string_view> keywords) {
  return Prompt{.message = "Specify next point", .accepts_point = true}.with_keywords(keywords);
}

TEST(MatchKeyword, MatchesFullFormsAbbreviationsAndPrefixes) {
  struct Case {
    std::initializer_list<std::string_view> keywords;
    const char* typed;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {{"Close", "Undo"}, "u", "Undo"},
      {{"Close", "Undo"}, "U", "Undo"},
      {{"Close", "Undo"}, "UNDO", "Undo"},
      {{"Close", "Undo"}, "  undo\t", "Undo"},
      {{"Close", "Undo"}, "und", "Undo"},
      {{"Close", "Undo"}, "undoo", std::nullopt},
      {{"Close", "Undo"}, "", std::nullopt},
      {{"Close", "Undo"}, " \t\n", std::nullopt},
      {{"Close", "Undo"}, "\u00a0u\u3000", "Undo"},  // Unicode white space is trimmed
      {{"2Points", "3P"}, "2p", "2Points"},
      {{"2Points", "3P"}, "2poi", "2Points"},
      {{"2Points", "3P"}, "2", std::nullopt},
      {{"2Points", "3P"}, "3p", "3P"},
      {{"Chord", "Square root", "Uniform"}, "s", "Square root"},
      {{"Chord", "Square root", "Uniform"}, "square r", "Square root"},
      {{"delete", "dim"},
       "d",
       "delete"},  // no capitals: first character; the first in the list wins
      {{"Close", "eXit"}, "e", "eXit"},
      {{"Close", "eXit"}, "ex", "eXit"},
      {{"Close", "eXit"}, "X", "eXit"},
      {{"Close", "eXit"}, "c", "Close"},
      {{"Close", "eXit"}, "cl", "Close"},
      {{"Cen", "Center"}, "center", "Center"},  // a first-pass match beats an earlier prefix match
  };
  for (const Case& c : cases)
    EXPECT_EQ(match_keyword(keyword_prompt(c.keywords), c.typed), c.expected) << c.typed;
}

TEST(PromptDisplay, RendersKeywordsDefaultsAndVerbatimMessages) {
  struct Case {
    Prompt prompt;
    const char* expected;
  };
  const Case cases[] = {
      {keyword_prompt({"Close", "Undo"}), "Specify next point or [Close/Undo]:"},
      {Prompt{.message = "Select objects", .accepts_point = true, .accepts_selection = true},
       "Select objects:"},
      {[] {
         Prompt p = Prompt{.message = "Enter knot parameterization"}.with_keywords(
             {"Chord", "Square root", "Uniform"});
         p.default_option = "Chord";
         return p;
       }(),
       "Enter knot parameterization or [Chord/Square root/Uniform] <Chord>:"},
      {Prompt{.message = "Enter block name or select a block reference"}.with_keywords({"?"}),
       "Enter block name or select a block reference or [?]:"},
      {[] {
         Prompt p = Prompt{.message = "Do you wish to continue?"}.with_keywords({"Yes", "No"});
         p.default_option = "No";
         return p;
       }(),
       "Do you wish to continue? [Yes/No] <No>:"},
      {Prompt{.message = ""}.with_keywords({"A", "B"}), "[A/B]:"},
      {Prompt{.message = "\r\nPick a point: \n", .verbatim = true}.with_keywords({"Ignored"}),
       "Pick a point: "},
  };
  for (const Case& c : cases) EXPECT_EQ(c.prompt.display_text(), c.expected);
}

TEST(PromptKeywords, WithKeywordsReplacesTheList) {
  Prompt p = keyword_prompt({"Close", "Undo"});
  p = std::move(p).with_keywords({"eXit"});
  EXPECT_EQ(p.keywords, std::vector<std::string>{"eXit"});
}

TEST(PromptKinds, SelectionPromptsAreRecognised) {
  EXPECT_TRUE(
      (Prompt{.message = "Remove objects", .accepts_selection = true}.is_selection_prompt()));
  EXPECT_TRUE((Prompt{.message = "Select object", .accepts_point = true}.is_selection_prompt()));
  EXPECT_FALSE((Prompt{.message = "select object", .accepts_point = true}.is_selection_prompt()));
  EXPECT_FALSE((Prompt{.message = "Select object"}.is_selection_prompt()));
}

TEST(CommandError, DisplayTexts) {
  EXPECT_EQ(CommandError::unknown("foo").text(), "unknown command `foo`");
  EXPECT_EQ(CommandError::not_available("erase.selection", "nothing selected").text(),
            "command `erase.selection` is not available right now: nothing selected");
  EXPECT_EQ(CommandError::invalid_params("line", "`start` ([x, y]) is required").text(),
            "invalid parameters for `line`: `start` ([x, y]) is required");
  EXPECT_EQ(CommandError::no_active_document().text(), "no active document");
  EXPECT_EQ(CommandError::message("no such object").text(), "no such object");
  EXPECT_EQ(CommandError::internal("mtext", "panic").text(),
            "internal error in `mtext` (the drawing was kept as it was): panic");
}

}  // namespace
}  // namespace tessary::engine
