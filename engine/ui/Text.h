#pragma once
// A text label. The font is chosen per text: the authored `font`, or the
// default Latin font; when the string has characters that font lacks and
// the Chinese font has them (SDL_ttf has no fallback chain), the whole text
// is set in the Chinese font. The mesh is rebuilt when the string or any
// setting changes, and mesh effects on the object receive it.
#include <memory>
#include <string>

#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/TextGenerator.h"

namespace rg::ui {

class Font;

class Text : public MaskableGraphic {
  public:
    std::string text;
    std::shared_ptr<Font> font;
    int fontSize = 40;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    // Accepted for authored content; the text never shrinks to fit.
    bool resizeTextForBestFit = false;

    void SetText(std::string s) { text = std::move(s); }
    void SetFont(std::shared_ptr<Font> f) { font = std::move(f); }

    // The font the text is actually set in.
    std::shared_ptr<Font> EffectiveFont() const;
    std::shared_ptr<UITexture> mainTexture() const override;
    // Size needed for the whole string on one line per newline.
    Vec2 preferredSize();
    const TextGenerator& generator() const { return generator_; }

  protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    uint64_t GeometryKey() const override;

  private:
    float PixelScale() const;
    TextGenerator generator_;
    mutable std::string fontCheckedFor_;
    mutable std::shared_ptr<Font> fontCheckedBase_;
    mutable std::shared_ptr<Font> effective_;
};

}  // namespace rg::ui
