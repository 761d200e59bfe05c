#include "engine/prompt.hpp"

#include "color/white_space.hpp"
#include "engine/text_util.hpp"

namespace tessary::engine {

namespace {

char lower_char(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

struct KeywordForms {
  std::string full;
  std::string abbreviation;
};

KeywordForms keyword_forms(std::string_view keyword) {
  KeywordForms f{ascii_lower(keyword), {}};
  for (char c : keyword)
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) f.abbreviation.push_back(lower_char(c));
  if (f.abbreviation.empty() && !keyword.empty()) {
    // The first character, which may be a multi-byte UTF-8 sequence.
    size_t len = 1;
    while (len < keyword.size() && (static_cast<unsigned char>(keyword[len]) & 0xC0) == 0x80) ++len;
    f.abbreviation = ascii_lower(keyword.substr(0, len));
  }
  return f;
}

std::string_view trim_line_breaks(std::string_view s) {
  while (!s.empty() && (s.front() == '\n' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

}  // namespace

Prompt Prompt::with_keywords(std::span<const std::string_view> list) && {
  keywords.assign(list.begin(), list.end());
  return std::move(*this);
}

bool Prompt::is_selection_prompt() const {
  return accepts_selection || (accepts_point && std::string_view(message).starts_with("Select"));
}

std::string Prompt::display_text() const {
  if (verbatim) return std::string(trim_line_breaks(message));
  std::string out = message;
  if (!keywords.empty()) {
    if (message.empty())
      out += "[";
    else if (message.ends_with('?'))
      out += " [";
    else
      out += " or [";
    for (size_t i = 0; i < keywords.size(); ++i) {
      if (i > 0) out += "/";
      out += keywords[i];
    }
    out += "]";
  }
  if (default_option) {
    out += " <";
    out += *default_option;
    out += ">";
  }
  out += ":";
  return out;
}

std::optional<std::string> match_keyword(const Prompt& prompt, std::string_view typed) {
  std::string_view trimmed = color::trim_white_space(typed);
  if (trimmed.empty()) return std::nullopt;
  const std::string t = ascii_lower(trimmed);
  std::vector<KeywordForms> forms;
  forms.reserve(prompt.keywords.size());
  for (const auto& k : prompt.keywords) forms.push_back(keyword_forms(k));
  for (size_t i = 0; i < forms.size(); ++i)
    if (forms[i].full == t || forms[i].abbreviation == t) return prompt.keywords[i];
  for (size_t i = 0; i < forms.size(); ++i) {
    const auto& f = forms[i];
    if (f.abbreviation.size() <= t.size() && t.size() <= f.full.size() && f.full.starts_with(t))
      return prompt.keywords[i];
  }
  return std::nullopt;
}

}  // namespace tessary::engine
