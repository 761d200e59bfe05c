#include <gtest/gtest.h>

#include "engine/object_selection.hpp"

namespace tessary::engine {
namespace {

using doc::Handle;

struct SelectionFixture : ::testing::Test {
  Session session;
  ObjectSelection sel;

  SelectionFixture() { session.documents.emplace_back(); }

  SelectionStep pick(std::vector<uint64_t> values) {
    std::vector<Handle> hs;
    for (uint64_t v : values) hs.push_back(Handle{v});
    return sel.handle_input(session, input::Selection{hs});
  }
  SelectionStep type(std::string text) {
    return sel.handle_input(session, input::Text{std::move(text)});
  }
  std::vector<uint64_t> held() const {
    std::vector<uint64_t> out;
    for (Handle h : sel.handles) out.push_back(h.value);
    return out;
  }
  const std::string& last_line() const { return session.history.back(); }
};

TEST_F(SelectionFixture, CountsFoundAndTotalAndKeepsTheHighlightInStep) {
  pick({1, 2, 3});
  EXPECT_EQ(last_line(), "3 found, 3 total");
  pick({2});
  EXPECT_EQ(last_line(), "1 found, 3 total");
  EXPECT_EQ(sel.history.size(), 1u);  // nothing new: no history entry
  pick({});
  EXPECT_EQ(last_line(), "0 found");
  EXPECT_EQ(session.selection(), sel.handles);
  type("u");
  EXPECT_EQ(last_line(), "0 total");
  EXPECT_TRUE(session.selection().empty());
  type("undo");
  EXPECT_EQ(session.history[session.history.size() - 2], "Nothing to undo.");
  EXPECT_EQ(last_line(), "0 total");
}

TEST_F(SelectionFixture, RemoveModeAndUndoOfARemovalPutsObjectsAtTheEnd) {
  pick({1, 2, 3});
  type(" Remove ");
  EXPECT_EQ(sel.prompt().message, "Remove objects");
  pick({9});
  EXPECT_EQ(last_line(), "1 found, 3 total");
  EXPECT_EQ(sel.history.size(), 1u);
  pick({2});
  EXPECT_EQ(held(), (std::vector<uint64_t>{1, 3}));
  type("U");
  EXPECT_EQ(held(), (std::vector<uint64_t>{1, 3, 2}));
  type("ADD");
  EXPECT_EQ(sel.prompt().message, "Select objects");
}

TEST_F(SelectionFixture, OnlyTheWholeKeywordsAndSingleLetterFormsAreAccepted) {
  for (const char* bad : {"ad", "del", "", "rem", "und"}) {
    type(bad);
    EXPECT_EQ(last_line(), "*Invalid selection*") << bad;
  }
  EXPECT_FALSE(sel.removing);
  const size_t lines = session.history.size();
  EXPECT_TRUE(std::holds_alternative<selection_step::Continue>(
      sel.handle_input(session, input::Point{{1, 2}})));
  EXPECT_TRUE(
      std::holds_alternative<selection_step::Continue>(sel.handle_input(session, DeferredPick{})));
  EXPECT_EQ(session.history.size(), lines);
}

TEST_F(SelectionFixture, HistoryKeepsTheLatestThousandChanges) {
  for (uint64_t i = 1; i <= 1001; ++i) pick({i});
  for (int i = 0; i < 1000; ++i) type("u");
  EXPECT_EQ(held(), (std::vector<uint64_t>{1}));
  type("u");
  EXPECT_EQ(session.history[session.history.size() - 2], "Nothing to undo.");
}

TEST_F(SelectionFixture, EnterEndsTheStep) {
  session.set_previous_selection({Handle{7}});
  auto step = sel.handle_input(session, input::Enter{});
  EXPECT_TRUE(std::holds_alternative<selection_step::Nothing>(step));
  EXPECT_EQ(session.active()->previous_selection, std::vector<Handle>{Handle{7}});
  pick({4, 5});
  step = sel.handle_input(session, input::Enter{});
  ASSERT_TRUE(std::holds_alternative<selection_step::Done>(step));
  EXPECT_EQ(std::get<selection_step::Done>(step).handles,
            (std::vector<Handle>{Handle{4}, Handle{5}}));
  EXPECT_EQ(session.active()->previous_selection, (std::vector<Handle>{Handle{4}, Handle{5}}));
}

TEST_F(SelectionFixture, SingleModeEndsAtTheFirstSelectionThatFindsSomething) {
  sel.single = true;
  EXPECT_EQ(sel.prompt().message, "Select object");
  EXPECT_TRUE(sel.prompt().accepts_point && sel.prompt().accepts_selection);
  EXPECT_TRUE(std::holds_alternative<selection_step::Continue>(pick({})));
  auto step = pick({8});
  ASSERT_TRUE(std::holds_alternative<selection_step::Done>(step));
  EXPECT_TRUE(sel.finished);
  EXPECT_EQ(session.active()->previous_selection, std::vector<Handle>{Handle{8}});
}

TEST(Session, HistoryDropsTheOldestThousandLinesWhenFull) {
  Session s;
  for (int i = 0; i < 5000; ++i) s.print(std::to_string(i));
  EXPECT_EQ(s.history.size(), 5000u);
  s.print("next");
  EXPECT_EQ(s.history.size(), 4001u);
  EXPECT_EQ(s.history.front(), "1000");
  EXPECT_EQ(s.history.back(), "next");
}

TEST(Session, SelectionBelongsToTheActiveDrawing) {
  Session s;
  s.set_selection({Handle{1}});
  EXPECT_TRUE(s.selection().empty());  // no drawing open
  s.documents.emplace_back();
  s.set_selection({Handle{3}, Handle{1}, Handle{3}});
  EXPECT_EQ(s.selection(), (std::vector<Handle>{Handle{3}, Handle{1}}));
  s.active_document = 5;
  EXPECT_TRUE(s.selection().empty());
}

}  // namespace
}  // namespace tessary::engine
