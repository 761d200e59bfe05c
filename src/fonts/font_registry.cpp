#include "fonts/font_registry.hpp"

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "color/unicode_text.hpp"
#include "fonts/face_parser.hpp"
#include "fonts/font_lookup.hpp"

namespace tessary::fonts {
namespace fs = std::filesystem;

namespace {

// The extension after the final '.', as path::extension gives it (a name
// that is only a leading dot has none), without the dot, ASCII lower case.
bool is_font_extension(const fs::path& name) {
  const std::string ext = color::ascii_lower(name.extension().string());
  return ext == ".ttf" || ext == ".otf" || ext == ".ttc" || ext == ".otc";
}

std::uint32_t read_be32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
         (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
}

// Reads at most `limit` bytes of a file; none when it cannot be read whole
// or holds more.
std::optional<std::vector<std::uint8_t>> read_file_bytes(const fs::path& path,
                                                         std::uint64_t limit) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (!ec && size <= limit) bytes.reserve(static_cast<std::size_t>(size));
  char buffer[65536];
  while (in) {
    in.read(buffer, sizeof buffer);
    const auto got = static_cast<std::size_t>(in.gcount());
    if (bytes.size() + got > limit) return std::nullopt;  // grew past the limit meanwhile
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace

std::string font_file_key(const fs::path& file) {
  return color::ascii_lower(color::encode_utf8(color::decode_utf8(file.stem().string())));
}

std::unordered_map<std::string, fs::path> scan_font_folders(std::vector<fs::path> folders) {
  std::unordered_map<std::string, fs::path> files;
  std::size_t entries = 0;
  while (!folders.empty()) {
    const fs::path folder = std::move(folders.back());
    folders.pop_back();
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) continue;
    std::vector<fs::path> found_folders;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
      if (ec) break;
      if (++entries > FONT_SCAN_ENTRY_LIMIT) return files;
      const fs::path path = folder / it->path().filename();
      std::error_code stat_error;
      const fs::file_status status = fs::status(path, stat_error);
      if (stat_error) continue;
      if (fs::is_directory(status)) {
        found_folders.push_back(path);
        continue;
      }
      if (!is_font_extension(path.filename())) continue;
      files.try_emplace(font_file_key(path), path);
    }
    // Sub-folders wait until this folder is done; the last found is next.
    for (auto& sub : found_folders) folders.push_back(std::move(sub));
  }
  return files;
}

std::vector<fs::path> system_font_folders() {
  std::vector<fs::path> folders{"/usr/share/fonts", "/usr/local/share/fonts"};
  // An empty HOME names no folder: joined with the relative sub-folders it
  // would send the scan into the working directory.
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    folders.push_back(fs::path(home) / ".fonts");
    folders.push_back(fs::path(home) / ".local/share/fonts");
  }
  return folders;
}

std::vector<FontFace> font_faces(const FontData& data) {
  std::vector<FontFace> faces;
  if (!data || data->size() < 12) return faces;
  std::uint32_t candidates = 1;
  const auto& bytes = *data;
  if (bytes[0] == 't' && bytes[1] == 't' && bytes[2] == 'c' && bytes[3] == 'f') {
    const std::uint64_t declared = read_be32(bytes, 8);
    if (bytes.size() < 12 + 4 * declared) return faces;
    candidates = static_cast<std::uint32_t>(std::min<std::uint64_t>(declared, 32));
  }
  for (std::uint32_t i = 0; i < candidates; ++i) {
    if (detail::face_parses(data, i)) faces.push_back(FontFace{data, i});
  }
  return faces;
}

std::pair<bool, std::uint32_t> face_glyph_index(const FontFace& face, char32_t c) {
  const auto parsed = detail::parse_face(face);
  if (!parsed) return {false, 0};
  FT_Face ft = parsed->ft();
  if (ft->charmap == nullptr) return {false, 0};
  const FT_UInt glyph = FT_Get_Char_Index(ft, static_cast<FT_ULong>(c));
  return {glyph != 0, glyph};
}

FontRegistry::FontRegistry(std::vector<fs::path> folders, FontSubstitution* settings)
    : folders_(std::move(folders)),
      settings_(settings != nullptr ? settings : &FontSubstitution::process()) {}

FontRegistry& FontRegistry::system() {
  static FontRegistry registry(system_font_folders());
  return registry;
}

FontRegistry::Access FontRegistry::access() {
  std::unique_lock lock(mutex_);
  if (!state_.scanned) {
    state_.scanned = true;
    state_.files = scan_font_folders(folders_);
  }
  return Access(std::move(lock), &state_);
}

std::optional<FontData> FontRegistry::Access::load_data(const std::string& key) const {
  State& s = *state_;
  if (auto it = s.loaded.find(key); it != s.loaded.end()) return it->second;
  if (s.loaded_bytes > FONT_LOADED_BYTES_LIMIT) return std::nullopt;
  const auto file = s.files.find(key);
  if (file == s.files.end()) return std::nullopt;
  std::error_code ec;
  const auto size = fs::file_size(file->second, ec);
  if (ec || size > FONT_FILE_SIZE_LIMIT) return std::nullopt;
  auto bytes = read_file_bytes(file->second, FONT_FILE_SIZE_LIMIT);
  if (!bytes) return std::nullopt;
  FontData data = std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes));
  s.loaded_bytes += data->size();
  s.loaded.emplace(key, data);
  return data;
}

std::vector<std::string> FontRegistry::Access::all_keys() const {
  std::vector<std::string> keys;
  keys.reserve(state_->files.size() + state_->loaded.size());
  for (const auto& [key, path] : state_->files) keys.push_back(key);
  for (const auto& [key, data] : state_->loaded) keys.push_back(key);
  return keys;
}

}  // namespace tessary::fonts
