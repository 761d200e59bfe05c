// Committing what a command or JSON call left: results with objects whose
// coordinates are not finite are refused and the drawing stays as it was.

#include <array>
#include <limits>
#include <memory>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/catalogue.hpp"
#include "engine/internal_failure.hpp"
#include "engine/session.hpp"
#include "engine/undo/finite_check.hpp"

namespace tessary::engine {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

doc::Handle add_line(Session& session, geom::Point3 a, geom::Point3 b,
                     doc::SpaceRef space = doc::SpaceRef::model()) {
  auto handle =
      session.current_drawing_mut()->get().add_entity(space, doc::EntityProps{}, doc::Line{a, b});
  if (!handle) throw InternalFailure(handle.error().message);
  return *handle;
}

// "far": {x}: draws a line from the origin to (x, 0), x "inf" for infinity.
std::expected<nlohmann::json, CommandError> far_api(Session& session, const nlohmann::json& args) {
  const double x = args["x"].is_string() ? kInf : args["x"].get<double>();
  session.set_selection({add_line(session, {0, 0, 0}, {x, 0, 0})});
  return nlohmann::json{{"message", "drawn"}};
}

std::expected<nlohmann::json, CommandError> no_api(Session&, const nlohmann::json&) {
  return nullptr;
}

// STRETCH: every point moves the end of the first line of model space there;
// a point at x = 1e300 is scaled by 1e300, which overflows.
class StretchCommand : public Command {
 public:
  std::string_view name() const override { return "STRETCH"; }
  Prompt prompt(const Session&) const override {
    return Prompt{.message = "Point", .accepts_point = true};
  }
  StepResult input(Session& session, InputEvent event) override {
    auto* point = std::get_if<input::Point>(&event);
    if (!point) return Outcome::Done;
    auto& drawing = session.current_drawing_mut()->get();
    const doc::Handle first = (*drawing.model_space.begin())->handle;
    drawing.model_space.find_mut(first, [&](doc::Entity& e) {
      doc::get<doc::Line>(e.kind).b = {point->point.x * 1e300, point->point.y, 0};
    });
    return Outcome::Continue;
  }
};

const std::array<CommandSpec, 2> kRows{{
    {.id = "far",
     .title = "Far",
     .available = requires_document,
     .api = far_api,
     .edits_drawing = true},
    {.id = "stretch",
     .title = "Stretch",
     .constructor = [](Session&) -> std::expected<std::unique_ptr<Command>, CommandError> {
       return std::make_unique<StretchCommand>();
     },
     .available = requires_document,
     .api = no_api,
     .edits_drawing = true},
}};

class Commit : public ::testing::Test {
 protected:
  Commit() : session(kRows) {
    session.documents.push_back(
        OpenDocument::create(std::make_shared<doc::Document>(), "Drawing1"));
  }
  const OpenDocument& doc() const { return session.documents.front(); }
  Session session;
};

TEST_F(Commit, JsonCallWithInfiniteResultIsRefusedAndLeavesNoTrace) {
  const doc::Handle kept = add_line(session, {0, 0, 0}, {1, 1, 0});
  session.set_selection({kept});
  const auto before = doc().drawing;
  const uint64_t changes = doc().change_count;

  auto result = session.run_api_command("far", {{"x", "inf"}});
  ASSERT_FALSE(result);
  const std::string handle = doc::Handle{kept.value + 1}.to_hex();
  EXPECT_EQ(result.error().text(),
            "invalid parameters for `far`: the result is too large: object " + handle +
                " would get infinite or undefined coordinates. Nothing was changed");
  EXPECT_EQ(doc().drawing, before);
  EXPECT_EQ(session.selection(), std::vector<doc::Handle>{kept});
  EXPECT_TRUE(doc().undo.undo_list.empty());
  EXPECT_EQ(doc().change_count, changes);

  // A finite result is kept as one step.
  ASSERT_TRUE(session.run_api_command("far", {{"x", 5.0}}));
  EXPECT_EQ(doc().drawing->model_space.count(), 2u);
  EXPECT_EQ(doc().undo.undo_list.size(), 1u);
}

TEST_F(Commit, InteractiveCommandWithInfiniteResultIsPutBackWhenItEnds) {
  add_line(session, {0, 0, 0}, {1, 0, 0});
  const auto before = doc().drawing;
  ASSERT_TRUE(session.start_command("stretch"));
  ASSERT_TRUE(session.handle_input(input::Point{{1e300, 0}}));
  EXPECT_NE(doc().drawing, before);  // the running command sees its own edits
  ASSERT_TRUE(session.handle_input(input::Enter{}));
  EXPECT_TRUE(session.history.back().ends_with(
      " would get infinite or undefined coordinates. Nothing was changed"))
      << session.history.back();
  EXPECT_EQ(doc().drawing, before);
  EXPECT_TRUE(doc().undo.undo_list.empty());

  ASSERT_TRUE(session.submit_typed_line("stretch 5,0 "));
  EXPECT_EQ(doc::get<doc::Line>((*doc().drawing->model_space.begin())->kind).b.x, 5e300);
  EXPECT_EQ(doc().undo.undo_list.size(), 1u);
}

TEST_F(Commit, OnlyNewOrChangedObjectsAreBlamed) {
  // A bad object that was there before and is still shared is not the command's doing.
  const doc::Handle old_bad = add_line(session, {0, 0, 0}, {kInf, 0, 0});
  const auto before = doc().drawing;
  const doc::Handle fresh = add_line(session, {0, 0, 0}, {2, 2, 0});
  const auto& after = *doc().drawing;
  EXPECT_EQ(first_nonfinite_new_entity(after, &before->model_space, after.model_space),
            std::nullopt);
  // Without the earlier space everything is new.
  EXPECT_EQ(first_nonfinite_new_entity(after, nullptr, after.model_space), old_bad);
  (void)fresh;
}

TEST_F(Commit, LayoutsAreComparedByNameWithoutCase) {
  {
    auto& drawing = session.current_drawing_mut()->get();
    drawing.layouts.push_back(doc::DrawingLayout::make("Sheet", 1));
  }
  add_line(session, {0, 0, 0}, {kInf, 0, 0}, doc::SpaceRef::paper("Sheet"));
  const auto before = doc().drawing;
  {
    auto& drawing = session.current_drawing_mut()->get();
    drawing.layouts.front().name = "SHEET";
  }
  const doc::Handle bad = add_line(session, {0, 0, 0}, {0, kInf, 0}, doc::SpaceRef::paper("SHEET"));
  EXPECT_EQ(first_nonfinite_in_layouts(*before, *doc().drawing), bad);
}

}  // namespace
}  // namespace tessary::engine
