// LOAD and AUTOLOAD: LISP code from files and from sources the session has
// loaded before, evaluated inside the calling routine.

#include "engine/lisp/builtins.hpp"
#include "engine/lisp/files.hpp"
#include "engine/lisp/interp.hpp"
#include "engine/lisp/print.hpp"
#include "engine/lisp/reader.hpp"
#include "engine/session.hpp"
#include "engine/text_util.hpp"

namespace tessary::engine::lisp {
namespace {

outcome::Error fail(LispError e) { return outcome::Error{std::move(e)}; }

// The names LOAD tries in the working folder: the name as given when its
// file name has an extension, else with ".lsp" and then as given.
std::vector<std::string> load_candidates(const std::string& name) {
  const auto file_name = path_file_name(name);
  if (file_name && extension_dot(*file_name)) return {name};
  return {name + ".lsp", name};
}

std::optional<std::string> find_load_source(const Session* session, const std::string& name) {
  if (session)
    if (auto source = session->loaded_lisp_source(name)) return source;
  const std::vector<std::string> candidates = load_candidates(name);
  for (const std::string& c : candidates)
    if (auto text = read_text_file(c)) return text;
  if (!session || !session->support_folder) return std::nullopt;
  for (const std::string& c : candidates) {
    if (c.starts_with('/')) continue;  // an absolute name was tried as it is
    if (auto text = read_text_file(*session->support_folder + "/" + c)) return text;
  }
  return std::nullopt;
}

LispValue sym(std::string_view name) { return LispValue::symbol(name); }
LispValue list(std::initializer_list<LispValue> items) {
  return list_from_values(std::span<const LispValue>(items.begin(), items.size()));
}

// The command a stub stands for: (LAMBDA () (SETQ C:NAME nil) (LOAD file)
// (IF C:NAME (C:NAME) (PRINC "\n; error: <file> did not define NAME")) (PRINC)).
// Built as a list rather than read from text, so that any name works.
std::expected<LispValue, LispError> autoload_stub(LispContext& ctx, const LispValue& file,
                                                  const std::string& name) {
  std::string shown = file.text();
  for (char& c : shown)
    if (c == '"' || c == '\\') c = '/';
  const LispValue command = LispValue::symbol("C:" + name);
  const LispValue lambda = list({
      sym("LAMBDA"),
      LispValue(),
      list({sym("SETQ"), command, LispValue()}),
      list({sym("LOAD"), file}),
      list({sym("IF"), command, list({command}),
            list({sym("PRINC"),
                  LispValue::string("\n; error: " + shown + " did not define " + name)})}),
      list({sym("PRINC")}),
  });
  return Lisp::resolve_function(ctx, lambda);
}

}  // namespace

namespace builtins {

BuiltinOutcome load(LispContext& ctx, std::vector<LispValue> a) {
  if (auto e = count_error(a.size(), 1, 2)) return fail(*e);
  if (a[0].kind() != LispKind::Str) return fail(LispError::bad_argument_type("stringp", a[0]));
  const std::string& name = a[0].text();
  auto source = find_load_source(ctx.session, name);
  if (!source) {
    if (a.size() == 2) return outcome::Value{std::move(a[1])};
    return fail(LispError::catchable("LOAD failed: \"" + name + "\""));
  }
  auto forms = read_lisp_program(*source);
  if (!forms) return fail(forms.error());
  return outcome::EvalForms{std::move(*forms)};
}

BuiltinOutcome autoload(LispContext& ctx, std::vector<LispValue> a) {
  if (auto e = count_error(a.size(), 2, 2)) return fail(*e);
  if (a[0].kind() != LispKind::Str) return fail(LispError::bad_argument_type("stringp", a[0]));
  if (!a[1].is_proper_list()) return fail(LispError::bad_argument_type("listp", a[1]));
  for (LispListIter it(a[1]); auto command = it.next();) {
    if (command->kind() != LispKind::Str)
      return fail(LispError::bad_argument_type("command name", *command));
    const std::string name = ascii_upper(command->text());
    auto stub = autoload_stub(ctx, a[0], name);
    if (!stub) return fail(stub.error());
    ctx.lisp->set_global("C:" + name, std::move(*stub));
  }
  return outcome::Value{LispValue()};
}

}  // namespace builtins
}  // namespace tessary::engine::lisp
