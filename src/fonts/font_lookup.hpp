#pragma once
// Font names as drawings write them ("Arial", "arial.ttf", "romans.shx",
// "Noto Sans CJK SC") and the two process-wide substitution settings:
// FONTALT, the font drawn instead of one that is not found, and
// FONTFALLBACK, the fonts tried first for characters a face lacks.

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace tessary::fonts {

inline constexpr std::size_t FONT_NAME_CHAR_LIMIT = 255;
inline constexpr std::size_t FONT_FALLBACK_NAME_LIMIT = 16;

// The two settings behind their own lock, never held together with a
// registry's.
class FontSubstitution {
 public:
  struct FromEnvironment {};

  // Empty settings.
  FontSubstitution() = default;
  // Settings read from TESSARY_FONTALT and TESSARY_FONTFALLBACK; a variable
  // that is unset or not valid UTF-8 counts as empty.
  explicit FontSubstitution(FromEnvironment);
  // The process's settings, read from the environment on first use.
  static FontSubstitution& process();

  std::string fontalt() const;
  std::vector<std::string> fontfallback() const;
  // Trimmed; "." clears; at most 255 characters.
  void set_fontalt(std::string_view value);
  // Split at "," and ";", pieces trimmed, empty and "." pieces skipped, each
  // cut to 255 characters, at most 16 kept.
  void set_fontfallback(std::string_view value);

 private:
  mutable std::mutex mutex_;
  std::string fontalt_;
  std::vector<std::string> fontfallback_;
};

// The process-wide settings as the FONTALT and FONTFALLBACK system
// variables read and write them ("a, b" for the list).
std::string get_fontalt();
std::string get_fontfallback();
void set_fontalt(std::string_view value);
void set_fontfallback(std::string_view value);

// Without blanks, "-" and "_", letters lower-cased (ASCII by ASCII rules,
// from U+00C0 on by the full Unicode mapping).
std::string normalize_font_name(std::string_view name);
// Without blanks, every letter lower-cased the same way; "-", "_" and other
// spaces stay.
std::string compact_font_name(std::string_view name);
// How many style words ("bold", "italic", ...) the candidate carries that
// the requested name (already normalised) does not; lower is better.
int style_penalty(std::string_view candidate, std::string_view requested);
// The number of leading Unicode scalars equal in both texts.
std::size_t shared_prefix_length(std::string_view a, std::string_view b);

// The requested name as the lookup cache keys it: trimmed, ASCII lower
// case, trailing ".ttf", ".otf", ".ttc" and ".otc" removed.
std::string clean_font_request(std::string_view name);
// Names that never name an outline font (after clean_font_request): empty,
// "*.shx", the stroke font's own name, "simplex", "romans", "txt".
bool names_stroke_font(std::string_view cleaned);

}  // namespace tessary::fonts
