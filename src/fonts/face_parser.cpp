#include "fonts/face_parser.hpp"

#include <cmath>
#include <map>
#include <utility>

#include FT_BBOX_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include <hb-ot.h>

namespace tessary::fonts::detail {
namespace {

// Faces parsed by one thread; emptied whole at this count.
constexpr std::size_t kThreadFaceLimit = 128;

struct Library {
  FT_Library handle = nullptr;
  Library() {
    if (FT_Init_FreeType(&handle) != 0) handle = nullptr;
  }
  ~Library() {
    if (handle != nullptr) FT_Done_FreeType(handle);
  }
};

// Faces hold the library alive, so a face released after its thread's cache
// still closes before the library does.
std::shared_ptr<Library> thread_library() {
  thread_local std::shared_ptr<Library> library = std::make_shared<Library>();
  return library;
}

struct CachedFace {
  FontData keep;  // a face that does not parse is remembered by its bytes too
  std::shared_ptr<ParsedFace> face;
};

FT_Face open_face(FT_Library library, const FontData& data, std::uint32_t face_index) {
  if (library == nullptr || !data || data->empty()) return nullptr;
  FT_Face face = nullptr;
  if (FT_New_Memory_Face(library, data->data(), static_cast<FT_Long>(data->size()),
                         static_cast<FT_Long>(face_index), &face) != 0) {
    return nullptr;
  }
  return face;
}

}  // namespace

ParsedFace::ParsedFace(std::shared_ptr<void> library, FontData data, FT_Face face)
    : library_(std::move(library)), data_(std::move(data)), face_(face) {
  units_per_em_ = face->units_per_EM > 0 ? static_cast<double>(face->units_per_EM) : 1.0;
}

ParsedFace::~ParsedFace() {
  if (hb_font_ != nullptr) hb_font_destroy(hb_font_);
  FT_Done_Face(face_);
}

double ParsedFace::cap_height() {
  if (cap_height_) return *cap_height_;
  const double to_em = 1000.0 / units_per_em_;
  auto usable = [](double v) { return std::isfinite(v) && v > 0.0; };
  double cap = 0.0;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
  if (os2 != nullptr && os2->version >= 2 && os2->version != 0xFFFF) {
    cap = static_cast<double>(os2->sCapHeight) * to_em;
  }
  if (!usable(cap)) {
    cap = 0.0;
    const FT_UInt h = FT_Get_Char_Index(face_, 'H');
    if (h != 0 && FT_Load_Glyph(face_, h, FT_LOAD_NO_SCALE) == 0 &&
        face_->glyph->format == FT_GLYPH_FORMAT_OUTLINE && face_->glyph->outline.n_points > 0) {
      FT_BBox box;
      if (FT_Outline_Get_BBox(&face_->glyph->outline, &box) == 0) {
        cap = static_cast<double>(box.yMax) * to_em;
      }
    }
  }
  if (!usable(cap)) cap = 0.72 * static_cast<double>(face_->ascender) * to_em;
  if (!std::isfinite(cap) || cap < 1.0) cap = 1.0;
  cap_height_ = cap;
  return cap;
}

hb_font_t* ParsedFace::shaper() {
  if (hb_tried_) return hb_font_;
  hb_tried_ = true;
  hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(data_->data()),
                                   static_cast<unsigned>(data_->size()), HB_MEMORY_MODE_READONLY,
                                   nullptr, nullptr);
  hb_face_t* face = hb_face_create(blob, face_->face_index & 0xFFFF);
  hb_blob_destroy(blob);
  if (hb_face_get_glyph_count(face) > 0) hb_font_ = hb_font_create(face);
  hb_face_destroy(face);
  return hb_font_;
}

bool ParsedFace::has_joining_features() {
  if (joining_) return *joining_;
  bool found = false;
  if (hb_font_t* font = shaper()) {
    hb_face_t* face = hb_font_get_face(font);
    hb_tag_t tags[64];
    unsigned start = 0;
    while (!found) {
      unsigned count = 64;
      hb_ot_layout_table_get_feature_tags(face, HB_OT_TAG_GSUB, start, &count, tags);
      if (count == 0) break;
      for (unsigned i = 0; i < count; ++i) {
        if (tags[i] == HB_TAG('i', 'n', 'i', 't') || tags[i] == HB_TAG('m', 'e', 'd', 'i') ||
            tags[i] == HB_TAG('f', 'i', 'n', 'a')) {
          found = true;
        }
      }
      start += count;
      if (start > 4096) break;  // a damaged table cannot keep us here
    }
  }
  joining_ = found;
  return found;
}

std::shared_ptr<ParsedFace> parse_face(const FontFace& face) {
  if (!face.data) return nullptr;
  thread_local std::map<std::pair<const void*, std::uint32_t>, CachedFace> cache;
  const auto key = std::make_pair(static_cast<const void*>(face.data.get()), face.face_index);
  if (auto it = cache.find(key); it != cache.end()) return it->second.face;
  if (cache.size() >= kThreadFaceLimit) cache.clear();
  std::shared_ptr<Library> library = thread_library();
  std::shared_ptr<ParsedFace> parsed;
  if (FT_Face ft = open_face(library->handle, face.data, face.face_index)) {
    parsed = std::make_shared<ParsedFace>(library, face.data, ft);
  }
  cache.emplace(key, CachedFace{face.data, parsed});
  return parsed;
}

bool face_parses(const FontData& data, std::uint32_t face_index) {
  return parse_face(FontFace{data, face_index}) != nullptr;
}

}  // namespace tessary::fonts::detail
