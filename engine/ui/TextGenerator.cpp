/*
 * Turns a UTF-8 string into textured quads: bytes become codepoints, codepoints become pixel
 * advances, the advances are cut into lines, and the lines are aligned in the rectangle and
 * appended to the mesh. Measuring and breaking work in whole font pixels; dividing by the pixel
 * scale then gives layout units. The lines, glyph count and preferred size held by the object
 * describe the latest Populate call, and line positions count codepoints, not bytes.
 */
#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"

namespace rg::ui {

// A byte that starts no sequence, or whose sequence would run past the end, yields U+FFFD and
// advances by one, so the loop keeps moving and stays inside the string. Example: E4 BD A0 gives
// 0x4000 | 0xF40 | 0x20 = U+4F60 and skips three bytes.
std::vector<uint32_t> TextGenerator::DecodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto c = uint8_t(s[i]);
        uint32_t cp = 0xFFFD;
        int len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c >> 5) == 0x6 && i + 1 < s.size()) {
            cp = (c & 0x1Fu) << 6 | (uint8_t(s[i + 1]) & 0x3Fu);
            len = 2;
        } else if ((c >> 4) == 0xE && i + 2 < s.size()) {
            cp = (c & 0x0Fu) << 12 | (uint8_t(s[i + 1]) & 0x3Fu) << 6 | (uint8_t(s[i + 2]) & 0x3Fu);
            len = 3;
        } else if ((c >> 3) == 0x1E && i + 3 < s.size()) {
            cp = (c & 0x07u) << 18 | (uint8_t(s[i + 1]) & 0x3Fu) << 12 |
                 (uint8_t(s[i + 2]) & 0x3Fu) << 6 | (uint8_t(s[i + 3]) & 0x3Fu);
            len = 4;
        }
        out.push_back(cp);
        i += size_t(len);
    }
    return out;
}

// Populate may break a line on either side of such a character, with no space needed. Hangul
// syllables (from U+AC00) lie outside the ranges, so Korean text breaks at spaces.
bool TextGenerator::IsCJK(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF) ||
           (cp >= 0x3000 && cp <= 0x303F);
}

namespace {
// '\r' counts as blank so that "\r\n" adds no width at a line's end. '\n' is left out because
// Populate handles it first.
bool IsSpace(uint32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000 || cp == '\r'; }
}  // namespace

void TextGenerator::Populate(const std::string& text, const TextSettings& st, Rect rect,
                             VertexHelper& vh) {
    // Reset before the early returns, so a missing font or empty text does not leave the previous
    // call's results.
    lines_.clear();
    visibleGlyphs_ = 0;
    preferred_ = {0, 0};
    Font* font = st.font.get();
    if (!font || text.empty()) return;
    const float scale = st.pixelScale > 0 ? st.pixelScale : 1;
    const int px = std::max(1, int(std::lround(float(st.fontSize) * scale)));
    const FontMetrics fm = font->Metrics(px);
    if (fm.lineSkip <= 0) return;
    const std::vector<uint32_t> cps = DecodeUtf8(text);
    const float maxWidthPx = rect.width * scale;
    const bool wrap = st.horizontalOverflow == HorizontalWrapMode::Wrap;

    // Advance of every character in pixels, kerning with the previous one.
    std::vector<int> adv(cps.size(), 0);
    for (size_t i = 0; i < cps.size(); ++i) {
        if (cps[i] == '\n') continue;
        adv[i] = font->Glyph(cps[i], px).advance;
        if (i > 0 && cps[i - 1] != '\n') adv[i] += font->Kerning(cps[i - 1], cps[i], px);
    }

    // Break into lines: at newlines, and when wrapping at the last space or
    // CJK boundary that fits (or mid-word when a word alone is too long).
    float widestPx = 0;
    auto lineWidthPx = [&](int first, int count) {
        int w = 0;
        int end = first + count;
        while (end > first && IsSpace(cps[size_t(end - 1)])) --end;  // trailing blanks
        for (int i = first; i < end; ++i) w += adv[size_t(i)];
        return float(w);
    };
    int lineStart = 0;
    int i = 0;
    const int n = int(cps.size());
    while (i <= n) {
        // The end of the text acts as a closing newline, so at least one line is stored, and
        // "ab\n" gives two: "ab" and an empty one.
        if (i == n || cps[size_t(i)] == '\n') {
            const float w = lineWidthPx(lineStart, i - lineStart);
            lines_.push_back({lineStart, i - lineStart, w / scale});
            widestPx = std::max(widestPx, w);
            lineStart = i + 1;
            ++i;
            continue;
        }
        // Requiring i > lineStart keeps at least one character on each wrapped line, so a very
        // narrow rectangle cannot stall the loop. Example: "hello world" at 10 pixels a character
        // in 80 overflows at 'r' (90); the scan back finds the space, and the line takes 6
        // characters but measures 50, its trailing blank ignored.
        if (wrap && maxWidthPx > 0 && !IsSpace(cps[size_t(i)]) &&
            lineWidthPx(lineStart, i - lineStart + 1) > maxWidthPx && i > lineStart) {
            int breakAt = -1;  // first character of the next line
            for (int j = i; j > lineStart; --j) {
                const uint32_t a = cps[size_t(j - 1)], b = cps[size_t(j)];
                if (IsSpace(a) || IsCJK(a) || IsCJK(b)) {
                    breakAt = j;
                    break;
                }
            }
            if (breakAt < 0) breakAt = i;
            const float w = lineWidthPx(lineStart, breakAt - lineStart);
            lines_.push_back({lineStart, breakAt - lineStart, w / scale});
            widestPx = std::max(widestPx, w);
            lineStart = breakAt;
            while (lineStart < n && cps[size_t(lineStart)] == ' ') ++lineStart;
            i = lineStart;
            continue;
        }
        ++i;
    }

    const float lineHeight = float(fm.lineSkip) * st.lineSpacing / scale;
    const float firstLineHeight = float(fm.ascent - fm.descent) / scale;
    // Covers the lines truncation drops later. With wrapping on, the width is that of the widest
    // wrapped line.
    preferred_ = {widestPx / scale,
                  firstLineHeight + lineHeight * float(std::max<size_t>(lines_.size(), 1) - 1)};

    // Lines that do not fit the height are dropped when truncating (the
    // first line always shows).
    size_t shown = lines_.size();
    if (st.verticalOverflow == VerticalWrapMode::Truncate) {
        shown = 1;
        while (shown < lines_.size() &&
               firstLineHeight + lineHeight * float(shown) <= rect.height + 0.01f) {
            ++shown;
        }
    }
    const float blockHeight = firstLineHeight + lineHeight * float(shown - 1);
    const int a = int(st.alignment);
    // The enum runs row by row, three to a row: MiddleRight is 5, so column 2, row 1. Reordering
    // TextAnchor would break this.
    const int col = a % 3, row = a / 3;
    float top = rect.y + rect.height;  // upper
    if (row == 1) top = rect.y + (rect.height + blockHeight) * 0.5f;
    if (row == 2) top = rect.y + blockHeight;

    const Color32 c(st.color);
    const std::shared_ptr<UITexture>& atlas = font->atlas();
    for (size_t li = 0; li < shown; ++li) {
        const TextLine& line = lines_[li];
        float x = rect.x;
        if (col == 1) x = rect.x + (rect.width - line.width) * 0.5f;
        if (col == 2) x = rect.x + rect.width - line.width;
        // Pen positions in pixels, snapped so glyph bitmaps map 1:1.
        const float baseline = top - float(fm.ascent) / scale - lineHeight * float(li);
        int pen = 0;
        for (int k = line.firstChar; k < line.firstChar + line.charCount; ++k) {
            const uint32_t cp = cps[size_t(k)];
            const GlyphInfo& g = font->Glyph(cp, px);
            const int advance = adv[size_t(k)];
            if (g.width > 0 && !IsSpace(cp)) {
                // Kerning moves the pen before the glyph.
                const int kern = advance - g.advance;
                const float gx0 = x + float(pen + kern + g.left) / scale;
                const float gx1 = gx0 + float(g.width) / scale;
                const float gy1 = baseline + float(g.top) / scale;
                const float gy0 = gy1 - float(g.height) / scale;
                const float aw = float(atlas->width()), ah = float(atlas->height());
                // The larger v goes with the quad's top edge, so atlasY is the glyph's bottom edge
                // in texture space.
                const float u0 = float(g.atlasX) / aw, u1 = float(g.atlasX + g.width) / aw;
                const float v0 = float(g.atlasY) / ah, v1 = float(g.atlasY + g.height) / ah;
                vh.AddQuad(UIVertex::Make({gx0, gy1}, c, {u0, v1}),
                           UIVertex::Make({gx1, gy1}, c, {u1, v1}),
                           UIVertex::Make({gx1, gy0}, c, {u1, v0}),
                           UIVertex::Make({gx0, gy0}, c, {u0, v0}));
                ++visibleGlyphs_;
            }
            pen += advance;
        }
    }
}

}  // namespace rg::ui
