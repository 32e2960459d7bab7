#pragma once
// Lays a string out in a rectangle and emits one quad per visible glyph
// (whitespace makes none): four vertices top-left, top-right, bottom-right,
// bottom-left and the triangles (0,1,2), (2,3,0), so the triangle stream
// reads TL, TR, BR, BR, BL, TL per glyph.
//
// Glyphs are rasterised at fontSize x pixelScale pixels (the canvas scale),
// so text stays sharp on any screen, and placed in layout units.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/platform/Screen.h"
#include "engine/ui/VertexHelper.h"

namespace rg::ui {

class Font;

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

struct TextSettings {
    std::shared_ptr<Font> font;
    int fontSize = 40;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    Color color = Color::White();
    float pixelScale = 1;
};

struct TextLine {
    int firstChar = 0;  // index into the decoded codepoints
    int charCount = 0;
    float width = 0;  // layout units
};

class TextGenerator {
  public:
    // Lays out `text` in `rect` (local space) and appends its quads to `vh`.
    void Populate(const std::string& text, const TextSettings& settings, Rect rect,
                  VertexHelper& vh);

    const std::vector<TextLine>& lines() const { return lines_; }
    int visibleGlyphCount() const { return visibleGlyphs_; }
    // Size the text would need without wrapping or truncation (layout units).
    Vec2 preferredSize() const { return preferred_; }

    static std::vector<uint32_t> DecodeUtf8(const std::string& s);
    // Han ideographs, CJK punctuation, kana and full-width forms.
    static bool IsCJK(uint32_t cp);

  private:
    std::vector<TextLine> lines_;
    int visibleGlyphs_ = 0;
    Vec2 preferred_{0, 0};
};

}  // namespace rg::ui
