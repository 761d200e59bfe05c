#pragma once
// The engine session: the open drawings with the active one, the running
// command (and the one a transparent command interrupted), the command-line
// history and the settings that belong to the session rather than a drawing.
// A session is used by the one thread that owns it and takes no locks.

#include <cmath>
#include <cstdint>
#include <expected>
#include <memory>
#include <numbers>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "doc/document.hpp"
#include "doc/error.hpp"
#include "doc/handle.hpp"
#include "engine/cmd/annotate/selection_input.hpp"
#include "engine/command_error.hpp"
#include "engine/guarded_command.hpp"
#include "engine/lisp/interp.hpp"
#include "engine/lisp_session.hpp"
#include "engine/open_document.hpp"
#include "engine/prompt.hpp"
#include "geom/extents.hpp"
#include "geom/vec.hpp"

namespace tessary::engine {

struct CommandSpec;

enum class IsoPlane : uint8_t { Left, Top, Right };

// The drafting settings kept by the session; the member names are the keys
// of their JSON form and the system variables of the same names.
struct DraftingSettings {
  std::vector<double> polaraddang;
  double polarang = std::numbers::pi / 2;
  geom::Vec2 snapunit{0.5, 0.5};
  geom::Vec2 gridunit{0.5, 0.5};
  double pickbox = 3.0;
  double aperture = 10.0;
  double gripsize = 5.0;
  double cursorsize = 5.0;
  uint64_t maxarray = 100000;
  double polardist = 0.0;
  uint32_t osmode = 4133;
  uint32_t gridmajor = 5;
  uint32_t zoomfactor = 60;
  uint32_t dyndigrip = 31;
  uint32_t selectsimilarmode = 130;
  uint32_t gripobjlimit = 100;
  uint32_t polarFlags = 0;
  bool orthomode = false, snapmode = false, osnaphatch = false, dynpiCartesian = false,
       dynpiAbsolute = false, lwdisplay = false, selectionCycling = false, acadlspasdoc = false,
       isodraft = false, annoautoscale = false, qpmode = false, polarsnap = false;
  bool polarmode = true, gridmode = true, viewLayerSnapshot = true, dynmode = true,
       dynprompt = true, transparencyDisplay = true, otrack = true, pickfirst = true,
       pickadd = true, annoallvisible = true, highlight = true, selectionarea = true;
  IsoPlane isoplane = IsoPlane::Left;
  uint8_t dyndivis = 1, plotTransparencyOverride = 1, pickstyle = 1, selectioneffect = 1, grips = 1;
  uint8_t selectionpreview = 3, previewfilter = 3;
  uint8_t previeweffect = 2;
  uint8_t windowareacolor = 150;
  uint8_t crossingareacolor = 100;
  uint8_t selectionareaopacity = 25;

  // The 53 keys, always all of them, in their fixed order.
  nlohmann::ordered_json to_json() const;
};

// The running command as the session holds it.
struct ActiveCommand {
  std::string id;  // the catalogue id it was started as, lower case
  std::vector<doc::Handle> selection_before;
  std::unique_ptr<GuardedCommand> command;
  std::shared_ptr<const doc::Document> drawing_before;
};

class Session {
 public:
  // The command-line history keeps at most this many lines, dropping the
  // oldest `kHistoryDrop` at once when full.
  static constexpr size_t kHistoryLimit = 5000;
  static constexpr size_t kHistoryDrop = 1000;

  Session();
  // Tests and embedders may run a session over a table of their own; every
  // lookup of this session goes through `commands`.
  explicit Session(std::span<const CommandSpec> commands);

  std::span<const CommandSpec> commands;
  std::vector<OpenDocument> documents;
  // No drawing is active whenever the index is not below the number of documents.
  uint64_t active_document = 0;
  std::optional<ActiveCommand> active_command;
  std::optional<ActiveCommand> suspended_command;
  std::optional<std::string> last_command;
  std::vector<std::string> history;
  DraftingSettings drafting;
  // 2: no corner pending; 0: picked with no command; 1: picked at a selection prompt.
  uint8_t window_corner_state = 2;
  geom::Vec2 window_corner{0, 0};
  bool single_selection = false;
  // The selection gesture typed at the running command's selection prompt.
  std::optional<SelectionInput> selection_input;
  bool script_running = false;
  std::optional<std::pair<double, double>> last_polar_input;
  std::optional<std::pair<geom::Vec2, geom::Vec2>> last_segment;
  geom::Vec2 last_point{0, 0};
  geom::Vec2 cursor{0, 0};
  double viewport_width = 1200;
  double viewport_height = 800;
  uint32_t new_drawing_count = 0;
  // The LISP routine that runs or is suspended (waiting for input, for a
  // command, or after using up its slice); its prompt goes before any command's.
  std::unique_ptr<LispRoutine> pending_lisp_input;
  bool lisp_running = false;
  // Each open drawing's LISP variables and functions, by drawing id.
  std::unordered_map<uint64_t, std::unique_ptr<lisp::Lisp>> lisp_environments;
  LispLimitSettings lisp_limits;
  // Written when a routine finishes, taken by the run that started it.
  LispRunResult lisp_result;
  LispSession lisp_session;
  // The source text of every LISP file loaded in this session, by
  // `lisp_source_key`; a later load of the same key replaces it.
  std::unordered_map<std::string, std::string> loaded_lisp_sources;
  // Where the start-up files "acad.lsp" and "acaddoc.lsp" are, and LOAD's
  // second place to look; none without a settings directory.
  std::optional<std::string> support_folder;

  OpenDocument* active();
  const OpenDocument* active() const;
  std::expected<std::reference_wrapper<const OpenDocument>, CommandError> current_document() const;
  // The active drawing for editing, copied first when anything else holds it.
  std::expected<std::reference_wrapper<doc::Document>, CommandError> current_drawing_mut();
  void bump_change_count();

  // Appends a line to the command-line history and logs it at debug level.
  void print(std::string_view line);
  void print_owned(std::string line);

  // New and opened drawings: each becomes the active drawing and ends a
  // running command. A new drawing is named "Drawing" with the count of new
  // drawings made; an opened one is zoomed to its extents.
  size_t new_drawing(bool metric);
  size_t open_document(doc::Document drawing, std::string name,
                       std::optional<std::string> path = std::nullopt);

  // The current layout's name; none for model space or without a drawing.
  std::optional<std::string> current_layout_name() const;
  // The layout whose paper space receives input; none when that is model
  // space (also through a floating viewport) or no drawing is open.
  std::optional<std::string> paper_space_layout_name() const;
  // The space that receives input, as a reference.
  doc::SpaceRef input_space() const;
  // Drawing units per screen pixel of the current view.
  double units_per_pixel() const;

  // Views of the space that receives input of an open drawing.
  static std::optional<ActiveViewport> active_viewport(const OpenDocument& doc);
  static ViewSpec current_view(const OpenDocument& doc);
  // Applies a view; false when the view it derives would not be finite.
  static bool set_view(OpenDocument& doc, ViewSpec view);
  // Applies only a view with a finite centre and a height above 1e-12.
  static bool try_set_view(OpenDocument& doc, ViewSpec view);
  // As set_view after checking the view, remembering the view it replaced
  // for ZOOM Previous.
  static bool change_view(OpenDocument& doc, ViewSpec view);
  // Applies a model window: through the active viewport unless it is display-locked.
  static bool apply_model_view(OpenDocument& doc, ViewSpec view);
  std::expected<void, CommandError> zoom_to_extents();
  // Zooms by `factor` about (x, y), which stays where it is on screen; a
  // factor that is not positive and finite does nothing.
  std::expected<void, CommandError> zoom_about(double factor, double x, double y);
  // What stands in for empty extents: LIMMIN to LIMMAX of model space.
  std::expected<geom::Extents, CommandError> drawing_limits() const;

  // A copy of the active drawing's current selection; empty without one.
  std::vector<doc::Handle> selection() const;
  // Replaces the current selection, keeping the first of repeated handles.
  void set_selection(std::vector<doc::Handle> handles);
  void set_previous_selection(std::vector<doc::Handle> handles);

  // Whether the entity may not be edited: it lies on a locked layer, or a
  // reference edit is open and the entity is outside its working set.
  bool is_entity_locked(doc::Handle handle) const;

  // Starting a command from one typed word, with its prefixes.
  std::expected<void, CommandError> start_command(std::string_view text);

  // Input dispatch.
  std::expected<void, CommandError> submit_typed_line(std::string_view line);
  std::expected<void, CommandError> submit_line(std::string_view line, bool script);
  std::expected<void, CommandError> typed_point(std::string_view text);
  // One typed input; `lisp_allowed` false reads "(" and "!" texts as plain input.
  std::expected<void, CommandError> typed_input(std::string_view text, bool lisp_allowed);
  std::expected<void, CommandError> handle_input(InputEvent event);
  // What picks, windows, gestures and selection words at a selection prompt
  // hand to the command: the input to deliver, or none when it was taken.
  std::expected<std::optional<InputEvent>, CommandError> selection_prompt_input(
      InputEvent event, const Prompt& prompt);
  // The handles a selection at a prompt hands on: with PICKSTYLE group
  // selection on, the other shown members of their groups join them.
  std::vector<doc::Handle> filter_selection(std::vector<doc::Handle> handles) const;
  // Without an event: the command was just installed and gets its begin.
  std::expected<void, CommandError> feed_active_command(std::optional<InputEvent> event);
  void finish_command(ActiveCommand command);
  void cancel();
  std::optional<Prompt> current_prompt() const;
  void resume_suspended();

  // Undo and redo of one whole step of the active drawing: the step's
  // drawing replaces the current one, which moves to the other list under
  // the same name; the selection is emptied. The step's name, none when the
  // list is empty. Neither looks at the UNDO settings, group or marks.
  std::expected<std::optional<std::string>, CommandError> undo_one_step();
  std::expected<std::optional<std::string>, CommandError> redo_one_step();

  // Scripts and JSON calls.
  std::expected<void, CommandError> run_script(std::string_view text);
  std::expected<nlohmann::json, CommandError> run_api_command(std::string_view id,
                                                              const nlohmann::json& args);

  OpenDocument* document_by_id(uint64_t id);

  // The snapshot the control interface reads: open drawings, prompt,
  // running command, selection and drafting settings.
  nlohmann::ordered_json state_json() const;
  // The rubber band at the cursor: a waiting LISP request's, else the
  // running command's preview, drawn with the current properties.
  std::vector<doc::Entity> preview_geometry(geom::Vec2 cursor) const;
  doc::EntityProps current_properties() const;
  // The text the command line shows before its input field.
  std::string prompt_line() const;
  // The drafting settings with the active drawing's snap and grid spacing.
  DraftingSettings snap_grid_units() const;

  // LISP. Reads and runs the text against the active drawing; with `echo` a
  // final value other than nil is printed, with `no_wait` a routine that
  // stops to wait for the user is cancelled. `answers` answer its input
  // requests in order, unchecked.
  std::expected<LispRunResult, CommandError> eval_lisp_text(
      std::string_view text, bool echo, bool no_wait, std::vector<lisp::LispValue> answers = {});
  std::expected<LispRunResult, CommandError> run_lisp(lisp::LispMachine machine, bool echo,
                                                      bool synchronous,
                                                      std::vector<lisp::LispValue> answers,
                                                      std::string label);
  // Continues the routine unless it waits for something.
  void resume_lisp();
  // Ends the routine with its value or error message.
  void finish_lisp(LispRunResult outcome);
  // Lets a routine that used up its slice go on (once per interface frame).
  void continue_yielded_lisp();
  // Remembers the source under its key, runs it (no echo) and prints
  // "<file> successfully loaded." unless the routine failed.
  std::expected<LispRunResult, CommandError> load_lisp_file(std::string_view path,
                                                            std::string source, bool no_wait);
  std::optional<std::string> loaded_lisp_source(std::string_view name) const;
  // The folder "support" in the settings directory, made (owner only) when
  // missing and kept as the support folder even when making it failed.
  void use_support_folder_in(std::string_view settings_dir);
  // The global value of a symbol in the active drawing's interpreter; nil
  // without a drawing or an interpreter.
  lisp::LispValue lisp_global(std::string_view name) const;
  // Moves the interpreter's complete output lines to the command line; with
  // `final` also its last partial line.
  void flush_lisp_output(lisp::Lisp& interpreter, bool final);
  // Before an input prompt: every non-empty piece of the output, the last
  // partial one included, becomes a line.
  void prompt_flush_lisp_output(lisp::Lisp& interpreter);
  bool lisp_waiting_for_input() const {
    return pending_lisp_input && pending_lisp_input->waiting == LispRoutine::Waiting::Input;
  }

  // Keeps the drawing a command or call that edits the drawing left in the
  // open drawing (the active one, or the one with the given id); a result
  // with objects whose coordinates are not finite is refused and the drawing
  // and selection from before are put back.
  std::expected<void, CommandError> commit_document(
      std::optional<uint64_t> document_id,
      const std::shared_ptr<const doc::Document>& drawing_before,
      const std::vector<doc::Handle>& selection_before, std::string_view command_id);
};

// A drawing-database failure as the plain message commands report.
CommandError from_doc_error(const doc::Error& error);

}  // namespace tessary::engine
