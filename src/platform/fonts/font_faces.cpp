#include "platform/fonts/font_faces.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <map>
#include <memory>
#include <optional>

#include "platform/text_encoding.h"

struct velmora::platform::FontFace {
  FT_Face ft = nullptr;
  std::string family;
  std::string file;
  // The size last set on the face, so that drawing a run of cells of one
  // size sets it once.
  int sizeX = 0;
  int sizeY = 0;
};

namespace velmora::platform {
namespace {

// FreeType and fontconfig are used from the engine thread only; the library
// and every face opened stay for the whole run.
class FontLibrary {
 public:
  FontLibrary() {
    if (FT_Init_FreeType(&library_) != 0) library_ = nullptr;
  }
  // Everything is given back at exit, so leak checkers see no font memory.
  ~FontLibrary() {
    for (auto& [file, face] : byFile_) FT_Done_Face(face->ft);
    if (library_ != nullptr) FT_Done_FreeType(library_);
    // Only our own configuration: fontconfig's global one may still be in
    // use by others at exit.
    if (config_ != nullptr) FcConfigDestroy(config_);
  }
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  std::vector<InstalledFont> Japanese() {
    std::vector<InstalledFont> fonts;
    if (config_ == nullptr) config_ = FcInitLoadConfigAndFonts();
    if (config_ == nullptr) return fonts;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_FAMILYLANG, FC_SPACING, FC_OUTLINE, nullptr);
    FcFontSet* set = FcFontList(config_, pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    if (set == nullptr) return fonts;
    std::map<std::string, InstalledFont> byName;
    for (int i = 0; i < set->nfont; ++i) {
      InstalledFont font;
      font.sjisFamily = Utf8ToSjis(DisplayFamily(set->fonts[i]));
      FcBool outline = FcFalse;
      int spacing = FC_PROPORTIONAL;
      font.outline = FcPatternGetBool(set->fonts[i], FC_OUTLINE, 0, &outline) == FcResultMatch && outline;
      font.fixedPitch =
          FcPatternGetInteger(set->fonts[i], FC_SPACING, 0, &spacing) == FcResultMatch && spacing >= FC_DUAL;
      if (!font.sjisFamily.empty()) byName.emplace(font.sjisFamily, font);
    }
    FcFontSetDestroy(set);
    for (auto& [name, font] : byName) fonts.push_back(std::move(font));
    return fonts;
  }

  const FontFace* Find(std::string_view sjisName) {
    const std::string key(sjisName);
    if (const auto found = byName_.find(key); found != byName_.end()) return found->second;
    const FontFace* face = Resolve(SjisToUtf8(sjisName));
    byName_[key] = face;
    return face;
  }

 private:
  struct Match {
    std::string file;
    int index = 0;
    std::string family;
  };

  const FontFace* Resolve(const std::string& name) {
    if (config_ == nullptr) config_ = FcInitLoadConfigAndFonts();
    if (library_ == nullptr || config_ == nullptr) return nullptr;
    std::optional<Match> match = MatchFamily(config_, name);
    if (!match) match = JapaneseFixedPitch(config_);
    if (!match) return nullptr;
    return Open(*match);
  }

  // The installed face of exactly that family name (fontconfig answers every
  // query with its best guess, which for an unknown name is any font).
  static std::optional<Match> MatchFamily(FcConfig* config, const std::string& name) {
    if (name.empty()) return std::nullopt;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    std::optional<Match> match = BestMatch(config, pattern);
    FcPatternDestroy(pattern);
    if (match && !NamesFamily(*match, name)) return std::nullopt;
    return match;
  }

  // The stand-in for faces that are not installed: a Japanese font of fixed
  // pitch (IPA Gothic on a default install), else any Japanese font.
  static std::optional<Match> JapaneseFixedPitch(FcConfig* config) {
    for (const bool fixedPitch : {true, false}) {
      FcPattern* pattern = FcPatternCreate();
      FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
      if (fixedPitch) FcPatternAddInteger(pattern, FC_SPACING, FC_MONO);
      std::optional<Match> match = BestMatch(config, pattern, /*needsJapanese=*/true);
      FcPatternDestroy(pattern);
      if (match) return match;
    }
    return std::nullopt;
  }

  static std::optional<Match> BestMatch(FcConfig* config, FcPattern* pattern, bool needsJapanese = false) {
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(config, pattern, &result);
    if (found == nullptr) return std::nullopt;
    std::optional<Match> match;
    FcChar8* file = nullptr;
    FcCharSet* charset = nullptr;
    const bool hasJapanese = FcPatternGetCharSet(found, FC_CHARSET, 0, &charset) == FcResultMatch &&
                             FcCharSetHasChar(charset, 0x3042) && FcCharSetHasChar(charset, 0x6F22);
    if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch && (hasJapanese || !needsJapanese)) {
      match = Match{reinterpret_cast<const char*>(file), 0, {}};
      FcPatternGetInteger(found, FC_INDEX, 0, &match->index);
      FcChar8* family = nullptr;
      for (int i = 0; FcPatternGetString(found, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
        if (i > 0) match->family += '\n';
        match->family += reinterpret_cast<const char*>(family);
      }
    }
    FcPatternDestroy(found);
    return match;
  }

  // The family name in Japanese when the font has one, else its first.
  static std::string DisplayFamily(FcPattern* font) {
    FcChar8* family = nullptr;
    FcChar8* language = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
      if (FcPatternGetString(font, FC_FAMILYLANG, i, &language) == FcResultMatch &&
          std::string_view(reinterpret_cast<const char*>(language)) == "ja") {
        return reinterpret_cast<const char*>(family);
      }
    }
    return FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch ? reinterpret_cast<const char*>(family)
                                                                            : "";
  }

  // Whether one of the match's family names (a font lists its names in
  // several languages) is the name asked for, ignoring case and blanks.
  static bool NamesFamily(const Match& match, const std::string& name) {
    const auto canonical = [](std::string_view text) {
      std::string out;
      for (const char c : text) {
        if (c != ' ') out += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
      }
      return out;
    };
    const std::string wanted = canonical(name);
    std::string_view families = match.family;
    while (!families.empty()) {
      const size_t end = std::min(families.find('\n'), families.size());
      if (canonical(families.substr(0, end)) == wanted) return true;
      families.remove_prefix(std::min(end + 1, families.size()));
    }
    return false;
  }

  const FontFace* Open(const Match& match) {
    const std::string key = match.file + '#' + std::to_string(match.index);
    if (const auto open = byFile_.find(key); open != byFile_.end()) return open->second.get();
    FT_Face ft = nullptr;
    if (FT_New_Face(library_, match.file.c_str(), match.index, &ft) != 0) return nullptr;
    if (FT_Select_Charmap(ft, FT_ENCODING_UNICODE) != 0 || (ft->face_flags & FT_FACE_FLAG_SCALABLE) == 0) {
      FT_Done_Face(ft);
      return nullptr;
    }
    auto face = std::make_unique<FontFace>();
    face->ft = ft;
    face->family = match.family.substr(0, match.family.find('\n'));
    face->file = match.file;
    return (byFile_[key] = std::move(face)).get();
  }

  FT_Library library_ = nullptr;
  FcConfig* config_ = nullptr;
  std::map<std::string, const FontFace*> byName_;
  std::map<std::string, std::unique_ptr<FontFace>> byFile_;
};

FontLibrary& Library() {
  static FontLibrary library;
  return library;
}

// The code points of UTF-8 text (the converter's output is well formed).
std::u32string CodePoints(std::string_view utf8) {
  std::u32string out;
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (int k = 1; k < length && i + k < utf8.size(); ++k)
      c = c << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    out += c;
    i += static_cast<size_t>(length);
  }
  return out;
}

// How a full-width character stands in vertical text when the font has no
// vertical form of it (fonts keep those in layout tables this drawing does
// not apply): brackets, dashes and ellipses are turned like single-byte
// text, commas and full stops move to the top-right of the cell.
enum class VerticalPlacement { Upright, Turned, TopRight };

struct VerticalCharacter {
  char32_t horizontal;
  char32_t form;  // its vertical presentation form
  VerticalPlacement fallback;
};

constexpr VerticalCharacter kVerticalCharacters[] = {
    {U'、', U'︑', VerticalPlacement::TopRight}, {U'。', U'︒', VerticalPlacement::TopRight},
    {U'，', U'︐', VerticalPlacement::TopRight}, {U'．', U'．', VerticalPlacement::TopRight},
    {U'…', U'︙', VerticalPlacement::Turned},    {U'‥', U'︰', VerticalPlacement::Turned},
    {U'（', U'︵', VerticalPlacement::Turned},   {U'）', U'︶', VerticalPlacement::Turned},
    {U'｛', U'︷', VerticalPlacement::Turned},   {U'｝', U'︸', VerticalPlacement::Turned},
    {U'〔', U'︹', VerticalPlacement::Turned},   {U'〕', U'︺', VerticalPlacement::Turned},
    {U'【', U'︻', VerticalPlacement::Turned},   {U'】', U'︼', VerticalPlacement::Turned},
    {U'《', U'︽', VerticalPlacement::Turned},   {U'》', U'︾', VerticalPlacement::Turned},
    {U'〈', U'︿', VerticalPlacement::Turned},   {U'〉', U'﹀', VerticalPlacement::Turned},
    {U'「', U'﹁', VerticalPlacement::Turned},   {U'」', U'﹂', VerticalPlacement::Turned},
    {U'『', U'﹃', VerticalPlacement::Turned},   {U'』', U'﹄', VerticalPlacement::Turned},
    {U'［', U'﹇', VerticalPlacement::Turned},   {U'］', U'﹈', VerticalPlacement::Turned},
    {U'＜', U'＜', VerticalPlacement::Turned},   {U'＞', U'＞', VerticalPlacement::Turned},
    {U'ー', U'ー', VerticalPlacement::Turned},   {U'－', U'－', VerticalPlacement::Turned},
    {U'～', U'～', VerticalPlacement::Turned},   {U'〜', U'〜', VerticalPlacement::Turned},
    {U'—', U'—', VerticalPlacement::Turned},     {U'―', U'―', VerticalPlacement::Turned},
    {U'＝', U'＝', VerticalPlacement::Turned},
};

// The character to draw in vertical text and how to place it.
std::pair<char32_t, VerticalPlacement> VerticalGlyph(const FontFace& face, char32_t c) {
  for (const VerticalCharacter& entry : kVerticalCharacters) {
    if (entry.horizontal != c) continue;
    if (entry.form != c && FT_Get_Char_Index(face.ft, entry.form) != 0) return {entry.form, VerticalPlacement::Upright};
    return {c, entry.fallback};
  }
  return {c, VerticalPlacement::Upright};
}

void SetSize(FontFace& face, int x, int y) {
  if (face.sizeX == x && face.sizeY == y) return;
  FT_Set_Pixel_Sizes(face.ft, static_cast<FT_UInt>(std::max(1, x)), static_cast<FT_UInt>(std::max(1, y)));
  face.sizeX = x;
  face.sizeY = y;
}

// Loads and renders one character at the face's current size; the slot's
// bitmap, or nullptr when the font has nothing to draw for it.
FT_GlyphSlot RenderGlyph(FontFace& face, char32_t c, bool bold, bool antialiased) {
  FT_UInt index = FT_Get_Char_Index(face.ft, c);
  if (index == 0) return nullptr;
  if (FT_Load_Glyph(face.ft, index, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) != 0) return nullptr;
  FT_GlyphSlot slot = face.ft->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return nullptr;
  if (bold) {
    // The outline grows by a 24th of the em height, about what a weight of
    // 700 adds; the slot's own emboldening would widen the advance as well.
    const FT_Pos strength = FT_MulFix(face.ft->units_per_EM, face.ft->size->metrics.y_scale) / 24;
    FT_Outline_Embolden(&slot->outline, strength);
    FT_Outline_Translate(&slot->outline, -strength / 2, -strength / 2);
  }
  if (FT_Render_Glyph(slot, antialiased ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0) return nullptr;
  return slot;
}

uint8_t BitmapPixel(const FT_Bitmap& bitmap, int column, int row) {
  const unsigned char* line = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
  if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO) return (line[column >> 3] >> (7 - (column & 7)) & 1) ? 255 : 0;
  return line[column];
}

void Plot(GlyphCanvas& canvas, int x, int y, uint8_t value) {
  if (value == 0 || x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) return;
  uint8_t& pixel = canvas.pixels[static_cast<ptrdiff_t>(y) * canvas.stride + x];
  pixel = std::max(pixel, value);
}

// The baseline's distance below the top of a cell `height` pixels high:
// the cell holds the font's ascent and descent, as the em does.
int Baseline(const FontFace& face, int height) {
  const int ascender = face.ft->ascender;
  const int span = ascender - face.ft->descender;
  return span > 0 ? (height * ascender + span / 2) / span : height * 7 / 8;
}

// Draws the slot's bitmap upright with its origin at (originX, baselineY).
void Blit(const FT_GlyphSlot slot, GlyphCanvas& canvas, int originX, int baselineY) {
  const FT_Bitmap& bitmap = slot->bitmap;
  const int left = originX + slot->bitmap_left;
  const int top = baselineY - slot->bitmap_top;
  for (int row = 0; row < static_cast<int>(bitmap.rows); ++row) {
    for (int column = 0; column < static_cast<int>(bitmap.width); ++column) {
      Plot(canvas, left + column, top + row, BitmapPixel(bitmap, column, row));
    }
  }
}

// Draws the slot's bitmap turned a quarter clockwise: laid out in a box
// whose top-left is (0, 0) and whose baseline is baselineInBox down, the box
// pixel (u, v) lands on (right - 1 - v, top + u).
void BlitTurned(const FT_GlyphSlot slot, GlyphCanvas& canvas, int right, int top, int baselineInBox) {
  const FT_Bitmap& bitmap = slot->bitmap;
  const int left = slot->bitmap_left;
  const int rowTop = baselineInBox - slot->bitmap_top;
  for (int row = 0; row < static_cast<int>(bitmap.rows); ++row) {
    for (int column = 0; column < static_cast<int>(bitmap.width); ++column) {
      Plot(canvas, right - 1 - (rowTop + row), top + left + column, BitmapPixel(bitmap, column, row));
    }
  }
}

}  // namespace

const FontFace* FindFontFace(std::string_view sjisName) { return Library().Find(sjisName); }

std::vector<InstalledFont> ListJapaneseFonts() { return Library().Japanese(); }

const std::string& FontFaceFamily(const FontFace& face) { return face.family; }
const std::string& FontFaceFile(const FontFace& face) { return face.file; }

void DrawFontText(const FontFace& constFace, const FontDrawing& drawing, std::string_view sjis, GlyphCanvas& canvas,
                  int x, int y) {
  // Faces are the library's own; drawing only changes the size set on them.
  FontFace& face = const_cast<FontFace&>(constFace);
  const int full = drawing.emWidth;
  const int half = drawing.emWidth / 2;
  int pen = 0;
  for (size_t i = 0; i < sjis.size();) {
    // The width comes from the bytes: a two-byte character is a full cell.
    const bool wide = IsSjisLead(static_cast<unsigned char>(sjis[i])) && i + 1 < sjis.size();
    const std::u32string decoded = CodePoints(SjisToUtf8(sjis.substr(i, wide ? 2 : 1)));
    i += wide ? 2 : 1;
    const char32_t c = decoded.empty() ? U' ' : decoded[0];
    const int advance = wide ? full : half;
    if (!drawing.vertical) {
      SetSize(face, drawing.emWidth, drawing.emHeight);
      if (const FT_GlyphSlot slot = RenderGlyph(face, c, drawing.bold, drawing.antialiased)) {
        Blit(slot, canvas, x + pen, y + Baseline(face, drawing.emHeight));
      }
    } else if (const auto [glyph, placement] = VerticalGlyph(face, c); wide && placement != VerticalPlacement::Turned) {
      // Upright: the em is emHeight across the column and emWidth along it.
      SetSize(face, drawing.emHeight, drawing.emWidth);
      const int shiftX = placement == VerticalPlacement::TopRight ? drawing.emHeight * 5 / 8 : 0;
      const int shiftY = placement == VerticalPlacement::TopRight ? -drawing.emWidth * 5 / 8 : 0;
      if (const FT_GlyphSlot slot = RenderGlyph(face, glyph, drawing.bold, drawing.antialiased)) {
        Blit(slot, canvas, x - drawing.emHeight + shiftX, y + pen + shiftY + Baseline(face, drawing.emWidth));
      }
    } else {
      SetSize(face, drawing.emWidth, drawing.emHeight);
      if (const FT_GlyphSlot slot = RenderGlyph(face, c, drawing.bold, drawing.antialiased)) {
        BlitTurned(slot, canvas, x, y + pen, Baseline(face, drawing.emHeight));
      }
    }
    pen += advance;
  }
}

}  // namespace velmora::platform
