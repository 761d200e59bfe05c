// UNDO and MREDO typed at the command line.

#include <gtest/gtest.h>

#include "engine/internal_failure.hpp"
#include "engine/session.hpp"

namespace tessary::engine {
namespace {

class UndoPromptTest : public ::testing::Test {
 protected:
  void SetUp() override { session.new_drawing(false); }
  void edit(const std::string& name) {
    OpenDocument& doc = *session.active();
    auto before = doc.drawing;
    (void)doc.drawing_mut().add_entity(doc::SpaceRef::model(), {}, doc::Line{{0, 0, 0}, {1, 0, 0}});
    doc.push_undo_step(UndoStep{name, {}, before});
  }
  void type(std::string_view line) {
    if (auto done = session.submit_typed_line(line); !done)
      throw InternalFailure(done.error().text());
  }
  const std::string& last_line() { return session.history.back(); }
  uint64_t lines() { return session.active()->drawing->model_space.count(); }
  std::string prompt() { return session.current_prompt()->display_text(); }

  Session session;
};

TEST_F(UndoPromptTest, EnterUndoesOneStepAndNamesIt) {
  edit("Line");
  edit("Circle");
  type("undo");
  EXPECT_EQ(prompt(),
            "Enter the number of operations to undo or [Auto/Control/BEgin/End/Mark/Back] <1>:");
  type("");
  EXPECT_EQ(last_line(), "Circle");
  EXPECT_FALSE(session.active_command);
  type("undo");
  type("+3");
  EXPECT_EQ(last_line(), "Line");
  type("undo");
  type("");
  EXPECT_EQ(last_line(), "Everything has been undone");
}

TEST_F(UndoPromptTest, CountsMustBePositiveWholeNumbers) {
  type("undo");
  for (std::string_view bad : {"0", "-1", "x"}) {
    type(bad);
    EXPECT_EQ(last_line(), "Requires a positive integer.") << bad;
    EXPECT_TRUE(session.active_command);
  }
}

TEST_F(UndoPromptTest, ControlNoneAsksForAControlOptionAtOnce) {
  type("undo");
  type("c");
  type("none");
  EXPECT_EQ(last_line(), "UNDO Control None: undo is off");
  type("undo");
  EXPECT_EQ(session.current_prompt()->message, "Enter an UNDO control option");
  type("");
  EXPECT_EQ(last_line(), "UNDO Control All");
}

TEST_F(UndoPromptTest, ControlOneOffersOnlyControl) {
  edit("Line");
  type("undo");
  type("control");
  type("one");
  type("undo");
  type("Mark");
  EXPECT_EQ(last_line(), "Requires a positive integer.");
}

TEST_F(UndoPromptTest, BackWithoutAMarkAsksFirst) {
  edit("A");
  edit("B");
  type("undo");
  type("back");
  EXPECT_EQ(session.current_prompt()->message, "No mark: undo everything?");
  type("no");
  EXPECT_EQ(last_line(), "Nothing undone");
  EXPECT_EQ(lines(), 2u);
  type("undo");
  type("back");
  type("");
  EXPECT_EQ(lines(), 0u);
}

TEST_F(UndoPromptTest, SwitchPromptsShowTheCurrentSetting) {
  type("undo");
  type("auto");
  EXPECT_EQ(session.current_prompt()->default_option, "ON");
  type("maybe");
  EXPECT_EQ(last_line(), "Enter ON or OFF.");
  type("off");
  EXPECT_EQ(last_line(), "UNDO Auto off");
  type("undo");
  type("c");
  type("combine");
  type("");
  EXPECT_EQ(last_line(), "UNDO Control Combine set");
  EXPECT_TRUE(session.active()->undo.combine_zoom);
}

TEST_F(UndoPromptTest, MredoRedoesAllTheLastOrACount) {
  for (const char* name : {"A", "B", "C"}) edit(name);
  type("undo");
  type("3");
  type("mredo");
  type("last");
  EXPECT_EQ(last_line(), "A");
  type("mredo");
  type("all");
  EXPECT_EQ(last_line(), "B, C");
  type("mredo");
  type("0");
  EXPECT_EQ(last_line(), "Requires a positive integer.");
  type("");
  EXPECT_FALSE(session.active_command);
}

}  // namespace
}  // namespace tessary::engine
