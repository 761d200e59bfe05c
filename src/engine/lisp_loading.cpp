// Loading LISP code into the session: files and inline sources loaded as a
// whole (remembered under a short key for later LOADs), the start-up files
// of each drawing, and the output a routine leaves for the command line.

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "engine/internal_failure.hpp"
#include "engine/lisp/files.hpp"
#include "engine/session.hpp"
#include "engine/text_util.hpp"

namespace tessary::engine {
namespace {

using lisp::LispValue;

bool is_function(const LispValue& v) {
  return v.kind() == lisp::LispKind::Subr || v.kind() == lisp::LispKind::Usubr;
}

// Runs a step of the start-up hook so that an internal failure is reported
// as a LISP error instead of ending the interface.
template <class F>
void run_isolated(Session& session, F&& step) {
  try {
    step();
  } catch (const std::bad_alloc&) {
    throw;
  } catch (...) {
    const std::string message =
        "internal error: " + failure_payload_message(std::current_exception());
    if (session.pending_lisp_input) {
      session.pending_lisp_input->in_handler = true;
      lisp::Lisp::report_error(session, lisp::LispError::fatal(message));
    } else if (session.lisp_running) {
      session.lisp_running = false;
      session.print("; error: " + message);
      session.lisp_result = message;
    } else {
      session.print(message);
    }
  }
}

// Makes the folder and its missing parents, each readable by the owner only.
bool make_private_folders(const std::string& path, std::string& error) {
  for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      error = std::strerror(errno);
      return false;
    }
    if (slash == std::string::npos) break;
  }
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    error = "not a folder";
    return false;
  }
  return true;
}

}  // namespace

std::string lisp_source_key(std::string_view name) {
  std::string path(name);
  for (char& c : path)
    if (c == '\\') c = '/';
  const auto file_name = lisp::path_file_name(path);
  std::string key = ascii_lower(file_name ? *file_name : std::string_view(path));
  if (key.ends_with(".lsp")) key.resize(key.size() - 4);
  return key;
}

std::expected<LispRunResult, CommandError> Session::load_lisp_file(std::string_view path,
                                                                   std::string source,
                                                                   bool no_wait) {
  std::string& stored = loaded_lisp_sources[lisp_source_key(path)];
  stored = std::move(source);
  // Copied: the evaluation may load files and so change the map.
  const std::string text = stored;
  auto ran = eval_lisp_text(text, false, no_wait);
  if (!ran) return ran;
  if (!std::holds_alternative<std::string>(*ran)) {
    const auto file_name = lisp::path_file_name(path);
    print(fmt::format("{} successfully loaded.", file_name ? *file_name : path));
  }
  return ran;
}

std::optional<std::string> Session::loaded_lisp_source(std::string_view name) const {
  auto it = loaded_lisp_sources.find(lisp_source_key(name));
  if (it == loaded_lisp_sources.end()) return std::nullopt;
  return it->second;
}

void Session::use_support_folder_in(std::string_view settings_dir) {
  std::string folder(settings_dir);
  while (folder.size() > 1 && folder.ends_with('/')) folder.pop_back();
  folder += "/support";
  std::string error;
  if (!make_private_folders(folder, error))
    spdlog::warn("no LISP support folder {}: {}", folder, error);
  support_folder = std::move(folder);
}

LispValue Session::lisp_global(std::string_view name) const {
  const OpenDocument* doc = active();
  if (!doc) return {};
  auto it = lisp_environments.find(doc->id);
  return it == lisp_environments.end() ? LispValue() : it->second->global_value(name);
}

void Session::flush_lisp_output(lisp::Lisp& interpreter, bool final) {
  std::string& out = interpreter.output;
  size_t start = 0;
  for (size_t nl; (nl = out.find('\n', start)) != std::string::npos; start = nl + 1) {
    std::string_view line(out.data() + start, nl - start);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
    // A line feed that only ends a line someone else printed adds nothing;
    // one after the interpreter's own line makes an empty line.
    if (!line.empty() || interpreter.last_line_marker == history.size()) print(line);
    interpreter.last_line_marker = history.size();
  }
  out.erase(0, start);
  if (final && !out.empty()) {
    print_owned(std::exchange(out, std::string()));
    interpreter.last_line_marker = history.size();
  }
}

void Session::prompt_flush_lisp_output(lisp::Lisp& interpreter) {
  std::string_view out = interpreter.output;
  while (!out.empty()) {
    const size_t nl = out.find('\n');
    const std::string_view piece = out.substr(0, nl);
    if (!piece.empty()) {
      print(piece);
      interpreter.last_line_marker = history.size();
    }
    if (nl == std::string_view::npos) break;
    out.remove_prefix(nl + 1);
  }
  interpreter.output.clear();
}

void LispSession::load_startup_files(Session& session) {
  const OpenDocument* doc = session.active();
  LispSession& state = session.lisp_session;
  if (session.support_folder && !session.lisp_running && doc &&
      state.started_drawings.insert(doc->id).second) {
    for (std::string_view file : {"acad.lsp", "acaddoc.lsp"}) {
      const bool is_acad = file == "acad.lsp";
      if (is_acad && !session.drafting.acadlspasdoc && state.acad_lsp_loaded) continue;
      auto text = lisp::read_text_file(*session.support_folder + "/" + std::string(file));
      if (!text) continue;
      if (is_acad) state.acad_lsp_loaded = true;
      session.loaded_lisp_sources[lisp_source_key(file)] = *text;
      run_isolated(session, [&] {
        if (auto ran = session.eval_lisp_text(*text, false, true); !ran)
          session.print(fmt::format("{}: {}", file, ran.error().text()));
      });
    }
    if (is_function(session.lisp_global("S::STARTUP")))
      run_isolated(session, [&] { (void)session.eval_lisp_text("(S::STARTUP)", false, true); });
  }
  run_isolated(session, [&] { session.continue_yielded_lisp(); });
}

}  // namespace tessary::engine
