// Typed input: cutting a command line or script line into inputs, and
// reading one typed input as Enter, a keyword, a point or text.

#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "color/number_text.hpp"
#include "doc/json/reader.hpp"
#include "doc/json/tree.hpp"
#include "engine/catalogue.hpp"
#include "engine/lisp/print.hpp"
#include "engine/point_input.hpp"
#include "engine/session.hpp"
#include "engine/text_util.hpp"

namespace tessary::engine {
namespace {

// Where a LISP expression at the start of `text` ends (just after the ")"
// that closes its first "(", leading "!" included); the whole text when it
// never closes; none when the text is no expression.
std::optional<size_t> lisp_expression_end(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == '!') ++i;
  if (i >= text.size() || text[i] != '(') return std::nullopt;
  int64_t depth = 0;
  bool in_string = false;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')' && --depth == 0) {
      return i + 1;
    }
  }
  return text.size();
}

// Words a selection prompt takes itself, before the prompt's keywords.
bool is_selection_shortcut(std::string_view text) {
  const std::string lower = ascii_lower(text);
  return lower == "l" || lower == "p" || lower == "all" || lower == "last" || lower == "previous" ||
         lower == "si" || lower == "single" || lower == "m" || lower == "multiple" ||
         lower == "au" || lower == "auto" || SelectionInput::parse_keyword(text).has_value();
}

}  // namespace

std::expected<void, CommandError> Session::submit_line(std::string_view line, bool script) {
  std::optional<std::string_view> rest = line;
  bool first = true;
  while (rest) {
    std::string_view text = *rest;
    // "id {json}": a whole JSON call, at an idle prompt.
    if (!active_command && (first || script)) {
      if (auto blank = text.find(' '); blank != std::string_view::npos) {
        std::string_view json_text = text.substr(blank + 1);
        while (!json_text.empty() && std::isspace(static_cast<unsigned char>(json_text.front())))
          json_text.remove_prefix(1);
        if (json_text.starts_with('{')) {
          const std::string_view word = text.substr(0, blank);
          // The same reader, nesting cap and refusal of repeated keys as
          // every other JSON input; the answer in the same number forms.
          auto args = json::parse(json_text, {.reject_duplicates = true});
          if (!args)
            return std::unexpected(CommandError::invalid_params(word, args.error().message));
          auto result = run_api_command(resolve_command_name(commands, word), *args);
          if (!result) return std::unexpected(result.error());
          if (!result->is_null()) print_owned(json::to_text(*result));
          return {};
        }
      }
    }
    if (active_command && script) {
      if (auto prompt = current_prompt(); prompt && prompt->accepts_text &&
                                          !prompt->accepts_point && !prompt->accepts_number &&
                                          prompt->keywords.empty())
        return typed_point(text);
    }
    std::string_view token = text;
    rest.reset();
    if (auto end = lisp_expression_end(text)) {
      token = text.substr(0, *end);
      if (*end < text.size())
        rest = text.substr(*end + ((text[*end] == ' ' || text[*end] == '\t') ? 1 : 0));
    } else if (auto separator = text.find_first_of(" \t"); separator != std::string_view::npos) {
      token = text.substr(0, separator);
      rest = text.substr(separator + 1);
    }
    first = false;
    token = trim_blanks(token);
    std::expected<void, CommandError> done;
    if (active_command || lisp_waiting_for_input()) {
      done = typed_point(token);
    } else if (token.empty()) {
      done = handle_input(input::Enter{});
    } else if (token.starts_with('(') || (token.starts_with('!') && token.size() > 1)) {
      // A failed evaluation is shown and the rest of the line goes on.
      if (token.starts_with('!')) token.remove_prefix(1);
      if (auto ran = eval_lisp_text(token, true, false); !ran) print(ran.error().text());
    } else {
      done = start_command(token);
    }
    if (!done) return done;
  }
  return {};
}

std::expected<void, CommandError> Session::typed_point(std::string_view raw) {
  return typed_input(raw, true);
}

std::expected<void, CommandError> Session::typed_input(std::string_view raw, bool lisp_allowed) {
  auto prompt = current_prompt();
  if (!prompt) return {};
  const std::string_view text = trim_blanks(raw);
  if (text.empty()) return handle_input(input::Enter{});
  if (text.starts_with('\'')) return start_command(text);

  if (lisp_allowed && (text.starts_with('(') || (text.starts_with('!') && text.size() > 1)) &&
      !prompt->accepts_text && !lisp_waiting_for_input() && !lisp_running) {
    auto ran = eval_lisp_text(text.starts_with('!') ? text.substr(1) : text, false, true);
    if (!ran) {
      print(ran.error().text());
      return {};
    }
    const auto* value = std::get_if<lisp::LispValue>(&*ran);
    if (!value || value->is_nil()) return {};
    // The value is handled again as typed input, once: a value that is
    // itself LISP text is not evaluated again.
    switch (value->kind()) {
      case lisp::LispKind::Int:
        return typed_input(lisp::format_lisp_integer(value->as_int()), false);
      case lisp::LispKind::Real:
        return typed_input(fmt::format("{}", value->as_real()), false);
      case lisp::LispKind::Str:
        return typed_input(value->text(), false);
      default:
        break;
    }
    if (auto point = lisp_value_point(*value))
      return handle_input(input::Point{{(*point)[0], (*point)[1]}});
    print("Invalid input: " + lisp_print(*value));
    return {};
  }

  const bool selection_shortcut = prompt->is_selection_prompt() && is_selection_shortcut(text);
  if (!selection_shortcut && !(prompt->accepts_number && read_number(text))) {
    auto keyword = match_keyword(*prompt, text);
    if (!keyword && text.starts_with('_')) keyword = match_keyword(*prompt, text.substr(1));
    if (keyword) return handle_input(input::Keyword{*keyword});
  }

  if (prompt->accepts_point) {
    if (auto typed = parse_point_input(text, last_point)) {
      last_polar_input = typed->polar;
      return handle_input(input::Point{typed->point});
    }
    // Direct distance entry: a distance toward the cursor from the base point.
    if (prompt->base_point && !prompt->accepts_number) {
      if (auto distance = read_number(text)) {
        const geom::Vec2 base = *prompt->base_point;
        double dx = cursor.x - base.x;
        double dy = cursor.y - base.y;
        const double length = std::hypot(dx, dy);
        if (length <= 1e-9 || !std::isfinite(length)) {
          dx = 1;
          dy = 0;
        } else {
          dx /= length;
          dy /= length;
        }
        return handle_input(input::Point{{base.x + *distance * dx, base.y + *distance * dy}});
      }
    }
  }
  return handle_input(input::Text{std::string(text)});
}

}  // namespace tessary::engine
