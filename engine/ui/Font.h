#pragma once
// A TrueType font (SDL_ttf) with a glyph atlas: glyphs are rendered on first
// use at the pixel size asked for and packed into one RGBA texture per font
// (white, alpha = coverage), which grows when full. Growing changes every
// glyph's texture coordinates, so texts compare `generation()` and rebuild.
//
// The default fonts come from Debian's font packages: DejaVu Sans for Latin
// text and WenQuanYi Micro Hei (face 0 of its collection) for Chinese. SDL_ttf
// has no fallback chain, so a text picks one font for all its characters
// (see Text).
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/ui/UITexture.h"

struct _TTF_Font;

namespace rg::ui {

struct FontFile;

struct GlyphInfo {
    bool valid = false;
    int atlasX = 0, atlasY = 0;  // bottom-left of the bitmap in the atlas
    int width = 0, height = 0;   // bitmap size in pixels (0 for blanks)
    int left = 0;                // bitmap's left edge from the pen
    int top = 0;                 // bitmap's top edge above the baseline
    int advance = 0;
};

struct FontMetrics {
    int ascent = 0, descent = 0, lineSkip = 0;  // pixels; descent is negative
};

class Font {
  public:
    Font(std::string path, int faceIndex = 0);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& path() const { return path_; }
    std::string name;
    bool IsValid(int pixelSize = 32);

    bool HasGlyph(uint32_t codepoint);
    FontMetrics Metrics(int pixelSize);
    // Renders the glyph into the atlas if needed.
    const GlyphInfo& Glyph(uint32_t codepoint, int pixelSize);
    int Kerning(uint32_t prev, uint32_t next, int pixelSize);

    const std::shared_ptr<UITexture>& atlas() const { return atlas_; }
    uint64_t generation() const { return generation_; }

    // Loads a font file (.ttf, or a face of a .ttc); null when unreadable.
    static std::shared_ptr<Font> Load(const std::string& path, int faceIndex = 0);
    // "DejaVuSans", "DejaVuSans-Bold", "WenQuanYiMicroHei"; shared per name.
    static std::shared_ptr<Font> Builtin(const std::string& name);
    static std::shared_ptr<Font> Default();     // Latin
    static std::shared_ptr<Font> DefaultCJK();  // Chinese (also covers Latin)
    // The bold Chinese font the build cuts from Noto Sans CJK
    // ("Fonts/NotoSansCJKsc-Bold" among the content), matching the bold Latin
    // font; DefaultCJK() when the content has none.
    static std::shared_ptr<Font> DefaultCJKBold();
    // Forgets the content's bold Chinese font, so the next DefaultCJKBold()
    // looks in the content again (after the content roots changed).
    static void ForgetContentFonts();
    static constexpr const char* kCJKBoldResource = "Fonts/NotoSansCJKsc-Bold";
    // True for a bold face ("...-Bold", "...Bold").
    bool IsBold() const;

  private:
    _TTF_Font* Face(int pixelSize);
    bool Place(int w, int h, int& x, int& y);
    void Grow();

    std::string path_;
    int faceIndex_;
    std::shared_ptr<FontFile> file_;  // mapped at the first face opened; outlives the faces
    std::map<int, _TTF_Font*> faces_;
    std::map<std::pair<int, uint32_t>, GlyphInfo> glyphs_;
    std::shared_ptr<UITexture> atlas_;
    uint64_t generation_ = 1;
    int shelfX_ = 1, shelfY_ = 1, shelfH_ = 0;
    bool failed_ = false;
};

}  // namespace rg::ui
