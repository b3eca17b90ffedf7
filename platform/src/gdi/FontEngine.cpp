/*
 * Turns a GDI LOGFONT into a FreeType face at a pixel size and renders its glyphs. FontEngine::Get
 * keys each request by face name, device size, escapement, weight, italic and character set, and
 * builds one FontInstance per key. The instance maps the face name to a family (FamilyFor) and
 * asks the engine for a face. Face resolves the family to a file through FileFor, which uses the
 * on-disk answer cache or else fontconfig, and loads each file and index only once. The instance
 * then sizes its em box and computes its metrics, and GlyphOf renders and caches glyphs per
 * character. Faces belong to the engine and stay loaded until it is destroyed; instances only
 * point at them.
 */
#include "FontEngine.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <strings.h>

#include "FontFileCache.h"
#include "platform/strings.h"

namespace platform::gdi {
namespace {

// Used when the requested height is 0. As a positive value it counts as a cell height, so the
// FontInstance constructor scales it by ascender minus descender like any other cell height.
constexpr int kDefaultCellHeight = 16;

FT_Face AsFace(void* f) { return static_cast<FT_Face>(f); }

// The file fontconfig matches to a family; exact tells whether the face is of that family (not a
// stand-in for one that is not installed).
std::string FontFile(const std::string& family, bool bold, bool italic, int* index, bool* exact) {
  // The pattern carries family, weight and slant. FcConfigSubstitute and FcDefaultSubstitute add
  // the configuration's rules and the defaults before FcFontMatch runs.
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  // FcFontMatch returns the closest installed face, which may belong to another family. A null
  // match leaves file empty and leaves index and exact untouched.
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string file;
  if (match) {
    FcChar8* path = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
      file = reinterpret_cast<const char*>(path);
    }
    // FC_INDEX picks the face inside a collection file; when the match lacks it, i stays 0.
    int i = 0;
    FcPatternGetInteger(match, FC_INDEX, 0, &i);
    *index = i;
    FcChar8* matched = nullptr;
    // A match may list several family names. Any one equal to the request, ignoring case, marks
    // the face exact, and the !*exact test ends the loop there, so the caller must pass exact as
    // false.
    for (int n = 0; !*exact && FcPatternGetString(match, FC_FAMILY, n, &matched) == FcResultMatch; ++n)
      *exact = matched && strcasecmp(reinterpret_cast<const char*>(matched), family.c_str()) == 0;
    // file already holds its own std::string copy of the path, so freeing match here leaves it
    // intact.
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return file;
}

}  // namespace

// A function-local static, built on first use; its destructor at exit frees every face and the
// library.
FontEngine& FontEngine::Instance() {
  static FontEngine engine;
  return engine;
}

// If FreeType fails to start, m_library stays null and Face returns null for every family.
// FontInstance then falls back to its no-face metrics and advances.
FontEngine::FontEngine() {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) == 0) m_library = lib;
}

FontEngine::~FontEngine() {
  // Instances go first because they hold raw pointers to the faces freed below. Faces are released
  // through m_facesByFile, one FT_Done_Face per file and index, although m_facesByRequest may
  // point several requests at the same face.
  m_instances.clear();
  for (auto& [file, face] : m_facesByFile) FT_Done_Face(AsFace(face));
  if (m_library) FT_Done_FreeType(static_cast<FT_Library>(m_library));
  // fontconfig is shut down only if FileFor started it.
  if (m_fontconfigRead) FcFini();
}

FontFileAnswer FontEngine::FileFor(const std::string& family, bool bold, bool italic) {
  // The key joins the family with a weight mark and a slant mark: family "Serif" bold italic gives
  // "Serif|bi", plain gives "Serif|". Face builds the same key.
  const std::string request = family + (bold ? "|b" : "|") + (italic ? "i" : "");
  // The cache file is read again on each call; Face calls FileFor only once per new request key.
  FontFileCache cache(FontFileCache::DefaultPath());
  if (std::optional<FontFileAnswer> kept = cache.Find(request)) return *kept;
  // Reading the whole font configuration is most of a start's font set-up: only a face the
  // cache cannot answer pays for it.
  if (!m_fontconfigRead) m_fontconfigRead = FcInit() == FcTrue;
  FontFileAnswer answer;
  // Must start false for FontFile's family loop.
  bool exact = false;
  answer.file = FontFile(family, bold, italic, &answer.index, &exact);
  // A stand-in is not kept: the family itself may be installed before the next start.
  if (exact && !answer.file.empty()) cache.Remember(request, answer);
  return answer;
}

std::string FontEngine::FamilyFor(const char* faceName, BYTE charSet) {
  // The face name may fill all LF_FACESIZE bytes without a terminator, so strnlen bounds it. It is
  // converted from code page 949 to UTF-8 so the table's entries compare byte for byte.
  std::string name = Cp949ToUtf8(std::string_view(faceName, strnlen(faceName, LF_FACESIZE)));
  struct Entry {
    const char* name;
    const char* family;
  };
  static const Entry kMap[] = {
      {"굴림", "NanumGothic"},
      {"돋움", "NanumGothic"},
      {"새굴림", "NanumGothic"},
      {"굴림체", "NanumGothicCoding"},
      {"돋움체", "NanumGothicCoding"},
      {"바탕", "NanumMyeongjo"},
      {"바탕체", "NanumMyeongjo"},
      {"궁서", "NanumMyeongjo"},
      {"궁서체", "NanumMyeongjo"},
      // The Latin faces the templates were laid out for map to faces of the same advance widths,
      // so that labels fit their controls as they were drawn to.
      {"MS Sans Serif", "Liberation Sans"},
      {"MS Shell Dlg", "Liberation Sans"},
      {"MS Shell Dlg 2", "Liberation Sans"},
      {"Microsoft Sans Serif", "Liberation Sans"},
      {"Arial", "Liberation Sans"},
      {"Helvetica", "Liberation Sans"},
      {"System", "Liberation Sans"},
      {"Courier", "Liberation Mono"},
      {"Courier New", "Liberation Mono"},
      {"Fixedsys", "Liberation Mono"},
      {"Terminal", "Liberation Mono"},
      {"Times New Roman", "Liberation Serif"},
      {"Times", "Liberation Serif"},
  };
  // Comparison is by whole name and ignores case; the first matching entry wins.
  for (const Entry& e : kMap) {
    if (strcasecmp(name.c_str(), e.name) == 0) return e.family;
  }
  // An empty name with the Hangul character set gets the Korean gothic family. Every other
  // unmatched name, whatever its character set, gets the Latin sans family.
  if (charSet == HANGUL_CHARSET && name.empty()) return "NanumGothic";
  return "Liberation Sans";
}

// Results are cached by request key, null included, so a family that failed to load is not looked
// up again. Faces are also cached by file and index, so requests that resolve to the same file
// share one FT_Face.
void* FontEngine::Face(const std::string& family, bool bold, bool italic) {
  std::string request = family + (bold ? "|b" : "|") + (italic ? "i" : "");
  auto known = m_facesByRequest.find(request);
  if (known != m_facesByRequest.end()) return known->second;
  const FontFileAnswer answer = FileFor(family, bold, italic);
  const std::string& file = answer.file;
  const int index = answer.index;
  void* face = nullptr;
  if (!file.empty() && m_library) {
    // A collection file holds several faces, and each needs its own FT_Face, so the index is part
    // of the key ("file#1").
    std::string fileKey = file + "#" + std::to_string(index);
    auto loaded = m_facesByFile.find(fileKey);
    if (loaded != m_facesByFile.end()) {
      face = loaded->second;
    } else {
      FT_Face f = nullptr;
      // If FT_New_Face fails, face stays null, and that null is still remembered under the request
      // below.
      if (FT_New_Face(static_cast<FT_Library>(m_library), file.c_str(), index, &f) == 0) {
        face = f;
        m_facesByFile.emplace(fileKey, face);
      }
    }
  }
  m_facesByRequest.emplace(request, face);
  return face;
}

// Hashes all LF_FACESIZE bytes of the name, zero tail included, so equal names hash alike. Each
// integer field is then folded in by multiplying and xoring, in a fixed order, so swapping height
// and width gives a different hash.
std::size_t FontEngine::InstanceKeyHash::operator()(const InstanceKey& key) const {
  std::size_t hash = std::hash<std::string_view>{}(std::string_view(key.face.data(), key.face.size()));
  for (int value : {key.height, key.width, key.escapement, key.weight, key.italic, key.charSet})
    hash = hash * 1000003u ^ static_cast<std::size_t>(static_cast<unsigned>(value));
  return hash;
}

// The key holds the device sizes passed in, not lf.lfHeight or lf.lfWidth. Fields such as
// lfUnderline and lfStrikeOut are not in it either, so LOGFONTs that differ only there share one
// instance, and its LogFont() is that of the first request.
FontInstance& FontEngine::Get(const LOGFONT& lf, int deviceHeight, int deviceWidth) {
  InstanceKey key;
  // key.face starts zeroed, and only the name's bytes are copied, so the tail stays zero and equal
  // names compare equal.
  std::copy_n(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE), key.face.begin());
  key.height = deviceHeight;
  key.width = deviceWidth;
  key.escapement = lf.lfEscapement;
  key.weight = lf.lfWeight;
  key.italic = lf.lfItalic;
  key.charSet = lf.lfCharSet;
  auto it = m_instances.find(key);
  if (it != m_instances.end()) return *it->second;
  // Each instance lives on the heap, so the returned reference stays valid when m_instances
  // rehashes.
  auto instance = std::make_unique<FontInstance>(lf, deviceHeight, deviceWidth);
  FontInstance& ref = *instance;
  m_instances.emplace(key, std::move(instance));
  return ref;
}

FontInstance::FontInstance(const LOGFONT& lf, int deviceHeight, int deviceWidth) : m_logFont(lf) {
  FontEngine& engine = FontEngine::Instance();
  // Weights from FW_SEMIBOLD up count as bold; lower ones, including 0, render regular.
  bool bold = lf.lfWeight >= FW_SEMIBOLD;
  bool italic = lf.lfItalic != 0;
  m_family = FontEngine::FamilyFor(lf.lfFaceName, lf.lfCharSet);
  m_face = engine.Face(m_family, bold, italic);
  // The fallback face for missing characters takes the requested weight but is always opened
  // upright (see GlyphOf).
  m_fallbackBold = bold;
  // Two fixed families are tried in turn after the mapped one; m_face stays null if none of them
  // loads.
  if (!m_face) m_face = engine.Face("Liberation Sans", bold, italic);
  if (!m_face) m_face = engine.Face("DejaVu Sans", bold, italic);
  // lfEscapement is in tenths of a degree: 900 gives 90.0 degrees, which is pi/2 radians.
  m_angle = lf.lfEscapement / 10.0 * 3.14159265358979323846 / 180.0;
  FT_Face face = AsFace(m_face);
  if (face) {
    // Bold and italic are drawn synthetically only when the loaded face lacks that style itself,
    // for example when fontconfig answered a bold request with a regular file.
    m_synthBold = bold && !(face->style_flags & FT_STYLE_FLAG_BOLD);
    m_synthItalic = italic && !(face->style_flags & FT_STYLE_FLAG_ITALIC);
  }
  // The sign follows lfHeight: a negative height is the em height in pixels, a positive one the
  // whole cell from ascender to descender. Example: h = 20 with 2048 units, ascender 1854 and
  // descender -434 gives 20 * 2048 / 2288 = 17.9, which rounds to an 18-pixel em.
  int h = deviceHeight == 0 ? kDefaultCellHeight : deviceHeight;
  if (h < 0) {
    m_emHeight = -h;
  } else if (face && face->units_per_EM > 0 && face->ascender - face->descender > 0) {
    m_emHeight =
        static_cast<int>(std::lround(static_cast<double>(h) * face->units_per_EM / (face->ascender - face->descender)));
  } else {
    m_emHeight = h;
  }
  // At least one pixel, so neither the metrics nor FreeType's sizing ever see zero.
  m_emHeight = std::max(m_emHeight, 1);
  // A width asks for a mean character width: the em width is scaled so that xAvgCharWidth from the
  // OS/2 table comes out at deviceWidth, or half an em without that table. Example: em 18, average
  // 1000 of 2048 units is 8.79 px, so deviceWidth 10 gives 180 / 8.79 = 20.5, which rounds to a
  // 20-pixel em width.
  if (deviceWidth > 0 && face) {
    auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    double avg = os2 && os2->xAvgCharWidth > 0 && face->units_per_EM > 0
                     ? static_cast<double>(os2->xAvgCharWidth) * m_emHeight / face->units_per_EM
                     : m_emHeight / 2.0;
    m_emWidth = std::max(1, static_cast<int>(std::lround(m_emHeight * deviceWidth / avg)));
  }
  // Needs m_face, m_emWidth and m_emHeight set above.
  ComputeMetrics();
}

FontInstance::~FontInstance() = default;

namespace {

// Fonts of several sizes share a face. Setting a size, even the one the face has, makes the next
// glyph run the font's set-up program for the size again: it is set only when it changes.
void SetSize(FT_Face face, int emWidth, int emHeight) {
  // An em width of 0 means square pixels, with the width equal to the height.
  const auto width = static_cast<FT_UInt>(emWidth > 0 ? emWidth : emHeight);
  const auto height = static_cast<FT_UInt>(emHeight);
  // The check reads the face's current size, which another instance sharing the face may have
  // changed since this one last set it.
  if (face->size && face->size->metrics.x_ppem == width && face->size->metrics.y_ppem == height) return;
  FT_Set_Pixel_Sizes(face, width, height);
}

}  // namespace

void FontInstance::ComputeMetrics() {
  FT_Face face = AsFace(m_face);
  m_metrics = FontMetrics{};
  // Without a face the metrics are guessed from the em: em 18 gives ascent 14, descent 4, average
  // width 9 and maximum width 18.
  if (!face) {
    m_metrics.ascent = m_emHeight * 4 / 5;
    m_metrics.descent = m_emHeight - m_metrics.ascent;
    m_metrics.height = m_emHeight;
    m_metrics.aveCharWidth = std::max(1, m_emHeight / 2);
    m_metrics.maxCharWidth = m_emHeight;
    return;
  }
  // The size must be set first, because max_advance below is read from face->size.
  SetSize(face, m_emWidth, m_emHeight);
  const FT_Size_Metrics& sm = face->size->metrics;
  // Design units are scaled by the em height, and ascent and descent are rounded up so a
  // full-height glyph fits. Example: em 18, ascender 1854 and descender -434 on 2048 units give
  // ascent ceil(16.3) = 17, descent ceil(3.8) = 4, height 21 and internal leading 3.
  double scaleY = static_cast<double>(m_emHeight) / face->units_per_EM;
  double scaleX = static_cast<double>(m_emWidth > 0 ? m_emWidth : m_emHeight) / face->units_per_EM;
  m_metrics.ascent = static_cast<int>(std::ceil(face->ascender * scaleY));
  m_metrics.descent = static_cast<int>(std::ceil(-face->descender * scaleY));
  m_metrics.height = m_metrics.ascent + m_metrics.descent;
  m_metrics.internalLeading = std::max(0, m_metrics.height - m_emHeight);
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  // max_advance is in 26.6 fixed point: dividing by 64 gives pixels, and halving that stands in
  // for the average when there is no OS/2 table.
  m_metrics.aveCharWidth = os2 && os2->xAvgCharWidth > 0 ? static_cast<int>(std::lround(os2->xAvgCharWidth * scaleX))
                                                         : static_cast<int>(sm.max_advance / 64 / 2);
  m_metrics.aveCharWidth = std::max(1, m_metrics.aveCharWidth);
  // Adding 63 before dividing by 64 rounds the 26.6 value up to whole pixels.
  m_metrics.maxCharWidth = std::max(1, static_cast<int>((sm.max_advance + 63) / 64));
  // FreeType gives underline_position as negative below the baseline, so it is negated into a
  // distance downwards.
  m_metrics.underlinePosition = std::max(1, static_cast<int>(std::lround(-face->underline_position * scaleY)));
  m_metrics.lineThickness = std::max(1, static_cast<int>(std::lround(face->underline_thickness * scaleY)));
}

// Returns a reference into m_glyphs. unordered_map keeps element addresses across rehashes, so
// earlier references and the m_asciiGlyphs pointers stay valid as characters are added.
const Glyph& FontInstance::GlyphOf(char32_t ch) {
  if (ch < m_asciiGlyphs.size() && m_asciiGlyphs[ch]) return *m_asciiGlyphs[ch];
  auto it = m_glyphs.find(ch);
  if (it != m_glyphs.end()) return it->second;
  // The entry exists before any rendering, so a character whose load or render fails stays cached
  // as an empty glyph.
  Glyph& g = m_glyphs[ch];
  if (ch < m_asciiGlyphs.size()) m_asciiGlyphs[ch] = &g;  // the map's elements stay where they are
  FT_Face face = AsFace(m_face);
  if (!face) {
    // With no face, every character advances by the average width in 26.6 units (9 px gives 576)
    // and has no bitmap.
    g.advanceX = g.advance = static_cast<long>(m_metrics.aveCharWidth) * 64;
    return g;
  }
  // Index 0 means the face has no glyph for ch.
  FT_UInt index = FT_Get_Char_Index(face, ch);
  // The fallback face is opened by the first character that needs it: most text never does.
  if (index == 0 && !m_fallbackLooked) {
    m_fallback = FontEngine::Instance().Face("NanumGothic", m_fallbackBold, false);
    m_fallbackLooked = true;
  }
  // The fallback is used only when it actually has the character; otherwise index 0 draws the
  // primary face's missing-glyph shape.
  if (index == 0 && m_fallback && FT_Get_Char_Index(AsFace(m_fallback), ch) != 0) {
    face = AsFace(m_fallback);
    index = FT_Get_Char_Index(face, ch);
  }
  // The chosen face may be shared with other instances, the fallback included, so it is sized for
  // this instance on every glyph.
  SetSize(face, m_emWidth, m_emHeight);
  // A rotation by m_angle in 16.16 fixed point; at angle 0 it is the identity (65536, 0, 0,
  // 65536).
  FT_Matrix m{static_cast<FT_Fixed>(std::lround(std::cos(m_angle) * 65536.0)),
              static_cast<FT_Fixed>(std::lround(-std::sin(m_angle) * 65536.0)),
              static_cast<FT_Fixed>(std::lround(std::sin(m_angle) * 65536.0)),
              static_cast<FT_Fixed>(std::lround(std::cos(m_angle) * 65536.0))};
  FT_Set_Transform(face, &m, nullptr);
  // FT_LOAD_NO_BITMAP forces outlines, which the transform and synthetic styles can act on.
  if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) == 0) {
    FT_GlyphSlot slot = face->glyph;
    if (m_synthBold) FT_GlyphSlot_Embolden(slot);
    if (m_synthItalic) FT_GlyphSlot_Oblique(slot);
    // FT_RENDER_MODE_NORMAL gives one byte of coverage per pixel, 0 to 255.
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0) {
      const FT_Bitmap& bm = slot->bitmap;
      g.width = static_cast<int>(bm.width);
      g.height = static_cast<int>(bm.rows);
      g.left = slot->bitmap_left;
      g.top = slot->bitmap_top;
      g.coverage.resize(static_cast<std::size_t>(g.width) * g.height);
      g.inked.resize(static_cast<std::size_t>(g.height));
      for (int y = 0; y < g.height; ++y) {
        // pitch can exceed width through row padding, so each row is copied on its own into the
        // tightly packed coverage.
        const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
        std::memcpy(g.coverage.data() + static_cast<std::size_t>(y) * g.width, src, static_cast<std::size_t>(g.width));
        // first and end bracket the row's nonzero columns: the row 0,0,5,9,0 gives [2, 4), and a
        // blank row gives [width, width).
        int first = 0, end = g.width;
        while (first < end && src[first] == 0) ++first;
        while (end > first && src[end - 1] == 0) --end;
        g.inked[static_cast<std::size_t>(y)] = {static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(end)};
      }
    }
    // advance.y is negated into screen direction, where y grows downwards. advance is the length
    // along the rotated baseline: unrotated, advanceY is 0 and advance equals advanceX.
    g.advanceX = slot->advance.x;
    g.advanceY = -slot->advance.y;
    g.advance = std::lround(std::hypot(static_cast<double>(g.advanceX), static_cast<double>(g.advanceY)));
  }
  // The transform is set on the shared face, so it is cleared here, or the next instance using the
  // face would draw rotated.
  FT_Set_Transform(face, nullptr, nullptr);
  return g;
}

std::u32string DecodeText(const char* text, int count) {
  std::u32string out;
  // Null text or a count of zero or less gives an empty string.
  if (!text || count <= 0) return out;
  // Plain ASCII, most labels and numbers, needs no conversion.
  bool ascii = true;
  for (int i = 0; i < count && ascii; ++i) ascii = static_cast<unsigned char>(text[i]) < 0x80;
  // Each byte below 0x80 maps straight to the same code point.
  if (ascii) return std::u32string(text, text + count);
  // Code page 949 goes to UTF-16 first; surrogate pairs are then joined into single code points.
  std::u16string wide = Cp949ToUtf16(std::string_view(text, static_cast<std::size_t>(count)));
  out.reserve(wide.size());
  for (std::size_t i = 0; i < wide.size(); ++i) {
    char32_t c = wide[i];
    // A high surrogate with a unit after it is joined with that unit: D83D DE00 gives 0x10000 +
    // (0x3D << 10) + 0x200 = 0x1F600. A high surrogate at the very end passes through on its own.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < wide.size()) {
      c = 0x10000 + ((c - 0xD800) << 10) + (wide[i + 1] - 0xDC00);
      ++i;
    }
    out.push_back(c);
  }
  return out;
}

}  // namespace platform::gdi
