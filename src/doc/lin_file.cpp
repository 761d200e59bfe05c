#include "doc/lin_file.hpp"

#include <cmath>
#include <cstdlib>
#include <numbers>

#include <fmt/format.h>

#include "color/number_text.hpp"
#include "color/white_space.hpp"
#include "doc/read_problems.hpp"
#include "doc/unicode_text.hpp"

namespace tessary::doc {

namespace {

constexpr size_t kMaxLineChars = 4096;
constexpr size_t kMaxLinetypes = 4096;
constexpr size_t kMaxFields = 512;
constexpr size_t kMaxElements = 256;
constexpr size_t kMaxNameChars = 255;
constexpr double kMaxMagnitude = 1000000.0;
constexpr double kMaxRotation = 100000.0;

std::string_view trim(std::string_view s) { return color::trim_white_space(s); }

bool is_control(char32_t c) { return c < 32 || (c >= 127 && c <= 159); }

bool has_control(std::string_view text) {
  for (char32_t c : decode_utf8(text)) {
    if (is_control(c)) return true;
  }
  return false;
}

std::optional<double> bounded_number(std::string_view field) {
  auto v = parse_file_number(field);
  if (!v || std::fabs(*v) > kMaxMagnitude) return std::nullopt;
  return v;
}

std::string more_elements_problem() { return fmt::format("more than {} elements", kMaxElements); }

// Splits a pattern line at the commas that stand outside quotes and brackets.
std::expected<std::vector<std::string>, std::string> split_pattern_line(std::string_view line) {
  std::vector<std::string> fields;
  bool in_quotes = false;
  int depth = 0;
  size_t field_start = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') {
      in_quotes = !in_quotes;
    } else if (!in_quotes && c == '[') {
      ++depth;
    } else if (!in_quotes && c == ']') {
      if (depth == 0) return std::unexpected(std::string("a ] without its ["));
      --depth;
    } else if (!in_quotes && depth == 0 && c == ',') {
      fields.emplace_back(trim(line.substr(field_start, i - field_start)));
      field_start = i + 1;
    }
    if (fields.size() > kMaxFields) return std::unexpected(more_elements_problem());
  }
  if (in_quotes || depth != 0) return std::unexpected(std::string("an unclosed [ or \""));
  fields.emplace_back(trim(line.substr(field_start)));
  return fields;
}

// Reads a [ "text", style, options ] element into `elements`.
std::optional<std::string> read_text_element(std::string_view inner,
                                             std::vector<LinetypeElement>& elements) {
  std::string_view rest = inner.substr(1);  // after the opening quote
  const size_t close = rest.find('"');
  if (close == std::string_view::npos) return "unclosed text quote";
  const std::string_view text = rest.substr(0, close);
  if (count_scalar_values(text) > kMaxNameChars || has_control(text)) {
    return "embedded text that is too long or has control characters";
  }
  rest = rest.substr(close + 1);
  const size_t comma = rest.find(',');
  if (!trim(rest.substr(0, comma)).empty()) return "text element: expected a comma after the text";
  if (comma == std::string_view::npos) return "text element: the text style is missing";
  rest = rest.substr(comma + 1);

  std::vector<std::string_view> pieces;
  for (;;) {
    const size_t next = rest.find(',');
    pieces.push_back(rest.substr(0, next));
    if (next == std::string_view::npos) break;
    rest = rest.substr(next + 1);
  }
  const std::string_view style = trim(pieces[0]);
  if (style.empty() || style.find('=') != std::string_view::npos)
    return "text element: the text style is missing";

  LinetypeElement placed;
  for (size_t i = 1; i < pieces.size(); ++i) {
    const std::string_view option = trim(pieces[i]);
    if (option.empty()) continue;
    const size_t eq = option.find('=');
    if (eq == std::string_view::npos)
      return fmt::format("text element: `{}` is not key=value", option);
    std::string key(trim(option.substr(0, eq)));
    for (char& c : key) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    const std::string_view value = option.substr(eq + 1);
    if (key == "A" || key == "R" || key == "U") {
      auto angle = parse_text_rotation(value);
      if (!angle) return fmt::format("text element: bad rotation `{}`", value);
      placed.rotation = *angle;
      placed.absolute_rotation = key == "A";
    } else if (key == "S") {
      auto scale = bounded_number(value);
      if (!scale || *scale <= 0.0) return fmt::format("text element: bad scale `{}`", value);
      placed.scale = *scale;
    } else if (key == "X") {
      auto x = bounded_number(value);
      if (!x) return fmt::format("text element: bad X offset `{}`", value);
      placed.x_offset = *x;
    } else if (key == "Y") {
      auto y = bounded_number(value);
      if (!y) return fmt::format("text element: bad Y offset `{}`", value);
      placed.y_offset = *y;
    } else {
      return fmt::format("text element: unknown option `{}`", key);
    }
  }

  if (elements.empty() || elements.back().text) elements.push_back(LinetypeElement::dash(0.0));
  LinetypeElement& target = elements.back();
  target.text = std::string(text);
  target.style = std::string(style);
  target.scale = placed.scale;
  target.rotation = placed.rotation;
  target.x_offset = placed.x_offset;
  target.y_offset = placed.y_offset;
  target.absolute_rotation = placed.absolute_rotation;
  target.shape.reset();
  return std::nullopt;
}

struct Waiting {
  std::string name;
  std::string description;
  uint64_t line = 0;
};

class LinReader {
 public:
  LinFile run(std::string_view text) {
    while (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    uint64_t number = 0;
    while (true) {
      const size_t lf = text.find('\n');
      std::string_view line = text.substr(0, lf);
      ++number;
      if (!read_line(line, number)) return std::move(out_);
      if (lf == std::string_view::npos) break;
      text.remove_prefix(lf + 1);
    }
    if (waiting_) report_no_pattern();
    return std::move(out_);
  }

 private:
  void report(uint64_t line, std::string message) {
    ReadProblems::report(out_.problems, line, std::move(message));
  }

  void report_no_pattern() {
    report(waiting_->line, fmt::format("linetype {} has no pattern line; skipped", waiting_->name));
    waiting_.reset();
  }

  // False when reading stops for good.
  bool read_line(std::string_view raw, uint64_t number) {
    const std::string_view line = trim(raw);  // also drops the CR of a CR LF
    if (line.empty() || line.front() == ';') return true;
    if (count_scalar_values(line) > kMaxLineChars) {
      report(number, "line too long; skipped");
      return true;
    }
    if (line.front() == '*') {
      if (waiting_) report_no_pattern();
      auto header = parse_definition_header(line.substr(1));
      if (!header) {
        report(number, header.error() + "; skipped");
      } else {
        waiting_ = Waiting{std::move(header->first), std::move(header->second), number};
      }
      return true;
    }
    return read_pattern_line(line, number);
  }

  bool read_pattern_line(std::string_view line, uint64_t number) {
    if (!waiting_) {
      report(number, "pattern line without a *NAME line before it; skipped");
      return true;
    }
    Waiting def = std::move(*waiting_);
    waiting_.reset();
    if (out_.linetypes.size() >= kMaxLinetypes) {
      report(number, fmt::format("more than {} linetypes; the rest are skipped", kMaxLinetypes));
      return false;
    }
    for (const Linetype& lt : out_.linetypes) {
      if (ascii_iequals(lt.name, def.name)) {
        report(number,
               fmt::format("linetype {} is defined twice; the first definition is kept", def.name));
        return true;
      }
    }
    auto elements = read_elements(line, number, def.name);
    if (!elements) {
      report(number, fmt::format("linetype {}: {}; skipped", def.name, elements.error()));
      return true;
    }
    out_.linetypes.push_back(
        Linetype{std::move(def.name), std::move(def.description), std::move(*elements)});
    return true;
  }

  std::expected<std::vector<LinetypeElement>, std::string> read_elements(std::string_view line,
                                                                         uint64_t number,
                                                                         const std::string& name) {
    auto fields = split_pattern_line(line);
    if (!fields) return std::unexpected(fields.error());
    size_t first = 0;
    const std::string& lead = (*fields)[0];
    if (lead == "A" || lead == "a") {
      first = 1;
    } else if (!bounded_number(lead) && !lead.starts_with("[")) {
      return std::unexpected(fmt::format("unknown alignment `{}` (expected A)", lead));
    }

    std::vector<LinetypeElement> elements;
    for (size_t i = first; i < fields->size(); ++i) {
      const std::string& field = (*fields)[i];
      if (field.empty()) continue;
      if (elements.size() >= kMaxElements) return std::unexpected(more_elements_problem());
      if (!field.starts_with("[")) {
        auto length = bounded_number(field);
        if (!length) return std::unexpected(fmt::format("`{}` is not a dash length", field));
        elements.push_back(LinetypeElement::dash(*length));
        continue;
      }
      if (field.size() < 2 || !field.ends_with("]")) {
        return std::unexpected(fmt::format("`{}` is not a complete [ ] element", field));
      }
      const std::string_view inner = trim(std::string_view(field).substr(1, field.size() - 2));
      if (inner.starts_with("\"")) {
        if (auto problem = read_text_element(inner, elements)) return std::unexpected(*problem);
        continue;
      }
      const std::string_view shape = trim(inner.substr(0, inner.find(',')));
      report(
          number,
          fmt::format(
              "linetype {}: shape {} needs an SHX shape file, which Tessary can't read; left out",
              name, shape));
    }
    if (elements.empty()) return std::unexpected(std::string("no dashes"));
    bool all_zero = true;
    for (const LinetypeElement& e : elements) {
      if (e.length != 0.0 || e.text) all_zero = false;
    }
    if (all_zero) return std::unexpected(std::string("every element has zero length"));
    return elements;
  }

  LinFile out_;
  std::optional<Waiting> waiting_;
};

}  // namespace

std::optional<double> parse_file_number(std::string_view field) {
  return color::parse_finite_real(trim(field));
}

std::optional<double> parse_text_rotation(std::string_view value) {
  std::string s = ascii_lower(trim(value));
  char unit = 'd';
  if (!s.empty() && (s.back() == 'd' || s.back() == 'g' || s.back() == 'r')) {
    unit = s.back();
    s.pop_back();
  }
  auto v = parse_file_number(s);
  if (!v || std::fabs(*v) > kMaxRotation) return std::nullopt;
  switch (unit) {
    case 'g':
      return *v * std::numbers::pi / 200.0;
    case 'r':
      return *v;
    default:
      return *v * std::numbers::pi / 180.0;
  }
}

std::expected<std::pair<std::string, std::string>, std::string> parse_definition_header(
    std::string_view text) {
  const size_t comma = text.find(',');
  const std::string_view name = trim(text.substr(0, comma));
  const std::string_view description =
      comma == std::string_view::npos ? std::string_view{} : trim(text.substr(comma + 1));
  if (name.empty()) return std::unexpected(std::string("a definition without a name"));
  if (count_scalar_values(name) > kMaxNameChars || has_control(name)) {
    return std::unexpected(
        std::string("a definition name that is too long or has control characters"));
  }
  std::string kept;
  size_t count = 0;
  for (char32_t c : decode_utf8(description)) {
    if (is_control(c)) continue;
    if (count == kMaxNameChars) break;
    append_utf8(kept, c);
    ++count;
  }
  return std::pair{std::string(name), std::move(kept)};
}

LinFile read_lin_file(std::string_view text) { return LinReader{}.run(text); }

}  // namespace tessary::doc
