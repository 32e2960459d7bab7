/*
 * Feeds a string and its settings to a text generator to fill the graphic's mesh, with one font
 * for the whole text. EffectiveFont picks that font, and the texture, geometry key and mesh all
 * ask it, so they agree on the choice.
 */
#include "engine/ui/Text.h"

#include <functional>

#include "engine/ui/Canvas.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"

namespace rg::ui {

std::shared_ptr<Font> Text::EffectiveFont() const {
    std::shared_ptr<Font> base = font ? font : Font::Default();
    // The choice is reused while text and base font are unchanged; a null result is looked up
    // again on each call.
    if (fontCheckedFor_ == text && fontCheckedBase_ == base && effective_) return effective_;
    fontCheckedFor_ = text;
    fontCheckedBase_ = base;
    effective_ = base;
    if (!base) return effective_ = Font::DefaultCJK();
    for (uint32_t cp : TextGenerator::DecodeUtf8(text)) {
        if (cp < 0x80 || cp == '\n' || base->HasGlyph(cp)) continue;
        // A bold Latin text keeps its weight in Chinese.
        auto cjk = base->IsBold() ? Font::DefaultCJKBold() : Font::DefaultCJK();
        if (cjk && cjk != base && cjk->HasGlyph(cp)) effective_ = cjk;
        // The first non-ASCII character the base lacks decides for the whole text; if the fallback
        // lacks it too, the base stays.
        break;
    }
    return effective_;
}

std::shared_ptr<UITexture> Text::mainTexture() const {
    auto f = EffectiveFont();
    return f ? f->atlas() : UITexture::White();
}

float Text::PixelScale() const {
    Canvas* c = canvas();
    return c ? c->rootCanvas()->ScaleFactor() : 1.0f;
}

uint64_t Text::GeometryKey() const {
    uint64_t h = Graphic::GeometryKey();
    h = Mix(h, uint64_t(std::hash<std::string>{}(text)));
    auto f = EffectiveFont();
    h = Mix(h, uint64_t(reinterpret_cast<uintptr_t>(f.get())));
    // The generation changes the key even when the font pointer is the same.
    h = Mix(h, f ? f->generation() : 0);
    h = Mix(h, uint64_t(fontSize) | uint64_t(alignment) << 32 | uint64_t(horizontalOverflow) << 40 |
                   uint64_t(verticalOverflow) << 44);
    h = Mix(h, lineSpacing);
    return Mix(h, PixelScale());
}

void Text::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    TextSettings s;
    s.font = EffectiveFont();
    s.fontSize = fontSize;
    s.lineSpacing = lineSpacing;
    s.alignment = alignment;
    s.horizontalOverflow = horizontalOverflow;
    s.verticalOverflow = verticalOverflow;
    s.color = color;
    s.pixelScale = PixelScale();
    generator_.Populate(text, s, rectTransform()->rect(), vh);
}

Vec2 Text::preferredSize() {
    // generator_ receives the text in OnPopulateMesh, so the mesh is requested before its size is
    // read.
    mesh();
    return generator_.preferredSize();
}

}  // namespace rg::ui
