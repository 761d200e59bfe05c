#pragma once
// The index of the font files installed on the machine, with the bytes of
// every file loaded so far. One registry per process serves the drawing
// (`FontRegistry::system`); tests make their own over folders of their own.
//
// Lookup by name (font_lookup.cpp) and the per-character fallback faces
// (fallback_fonts.cpp) are operations of the same registry, because they
// share its lock and its caches.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "fonts/font_data.hpp"

namespace tessary::fonts {

class FontSubstitution;
struct GlyphShape;

// Limits of the folder scan and of loading.
inline constexpr std::size_t FONT_SCAN_ENTRY_LIMIT = 20000;
inline constexpr std::uint64_t FONT_FILE_SIZE_LIMIT = 100663296;     // 96 MiB
inline constexpr std::uint64_t FONT_LOADED_BYTES_LIMIT = 268435455;  // 256 MiB less one

// The key a font file is known by: its stem, invalid UTF-8 replaced, ASCII
// letters lower-cased ("DejaVuSans-Bold.ttf" gives "dejavusans-bold").
std::string font_file_key(const std::filesystem::path& file);

// Walks the folders as a stack (the last one first, sub-folders after the
// folder that holds them) and indexes font files by key; the first file
// found for a key wins. Stops after FONT_SCAN_ENTRY_LIMIT entries.
std::unordered_map<std::string, std::filesystem::path> scan_font_folders(
    std::vector<std::filesystem::path> folders);

// The folders a process scans: the system folders, then the user's under
// HOME (an unset or empty HOME adds none).
std::vector<std::filesystem::path> system_font_folders();

// The faces of a file that parse, in index order (at most 32 of a
// collection).
std::vector<FontFace> font_faces(const FontData& data);

// Whether the face's character map maps the character, and to which glyph
// (glyph 0 when it does not).
std::pair<bool, std::uint32_t> face_glyph_index(const FontFace& face, char32_t c);

class FontRegistry {
 public:
  // The fields behind the lock.
  struct State {
    std::vector<FontFace> fallback_faces;
    std::optional<std::vector<std::string>> scan_order;
    std::unordered_map<char32_t, std::pair<bool, std::uint32_t>> char_cache;
    std::size_t scan_next = 0;
    std::uint32_t scan_loaded_files = 0;
    std::uint64_t scan_loaded_bytes = 0;
    std::unordered_map<std::string, std::filesystem::path> files;
    std::unordered_map<std::string, FontData> loaded;
    std::unordered_map<std::string, std::optional<FontFace>> lookup_cache;
    std::uint64_t loaded_bytes = 0;
    bool scanned = false;
  };

  // Exclusive use of the registry for as long as it lives.
  class Access {
   public:
    State& operator*() const { return *state_; }
    State* operator->() const { return state_; }
    // The bytes of the file of a key, loaded at most once.
    std::optional<FontData> load_data(const std::string& key) const;
    // Every key of the file index followed by every loaded key.
    std::vector<std::string> all_keys() const;

   private:
    friend class FontRegistry;
    Access(std::unique_lock<std::mutex> lock, State* state)
        : lock_(std::move(lock)), state_(state) {}
    std::unique_lock<std::mutex> lock_;
    State* state_;
  };

  // A registry over these folders, scanned on first access, with these
  // substitution settings (the process-wide ones when null).
  explicit FontRegistry(std::vector<std::filesystem::path> folders,
                        FontSubstitution* settings = nullptr);
  FontRegistry(const FontRegistry&) = delete;
  FontRegistry& operator=(const FontRegistry&) = delete;

  // The process-wide registry over system_font_folders().
  static FontRegistry& system();

  // Takes the lock; the first caller also scans the folders.
  Access access();

  // The face a drawing's font name stands for; absent means the built-in
  // stroke font. Falls back to FONTALT.
  std::optional<FontFace> find(std::string_view name);
  // The same without the FONTALT step; cached.
  std::optional<FontFace> lookup(std::string_view name);
  // A face among the installed fonts that maps a character the chosen face
  // lacks.
  std::optional<FontFace> fallback_face_for_char(char32_t c);

  FontSubstitution& substitution() const { return *settings_; }

 private:
  std::optional<FontFace> lookup_locked(const Access& access, const std::string& name);
  std::optional<FontFace> script_fallback(const Access& access, char32_t c);
  std::optional<FontFace> wide_coverage_fallback(const Access& access, char32_t c,
                                                 std::optional<std::uint32_t>& index);

  std::mutex mutex_;
  State state_;
  std::vector<std::filesystem::path> folders_;
  FontSubstitution* settings_;
};

// The process-wide registry, locked; scans the font folders on first use.
inline FontRegistry::Access discover_system_fonts() { return FontRegistry::system().access(); }

// The shape of a character in the face of `fallback_face_for_char`, when
// that face maps it.
std::optional<std::shared_ptr<const GlyphShape>> fallback_glyph(char32_t c);
// The face's own shape when it maps the character; else, for a character
// that is not white space, the fallback glyph; else the face's own
// missing-glyph shape.
std::shared_ptr<const GlyphShape> glyph_with_fallback(const FontFace& face, char32_t c);

}  // namespace tessary::fonts
