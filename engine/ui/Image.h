#pragma once
// Draws a sprite (or plain colour) in its rectangle: stretched (simple),
// nine-sliced (corners keep their size), or filled part-way (horizontal,
// vertical or radial bars, as life bars, reload bars and countdown rings
// do).
#include <memory>

#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/Sprite.h"

namespace rg::ui {

enum class ImageType { Simple = 0, Sliced = 1, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 4 };
// fillOrigin values per method.
enum class OriginHorizontal { Left = 0, Right = 1 };
enum class OriginVertical { Bottom = 0, Top = 1 };
enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

class Image : public MaskableGraphic {
  public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;

    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float v) { fillAmount = Clamp01(v); }
    void SetSprite(std::shared_ptr<Sprite> s) { sprite = std::move(s); }

    std::shared_ptr<UITexture> mainTexture() const override;
    // The fill amount as drawn (clamped to 0..1).
    float drawnFillAmount() const { return Clamp01(fillAmount); }

  protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    uint64_t GeometryKey() const override;

  private:
    void GenerateSimple(VertexHelper& vh, Rect r, Vec4 uv) const;
    void GenerateSliced(VertexHelper& vh, Rect r, Vec4 uv) const;
    void GenerateFilled(VertexHelper& vh, Rect r, Vec4 uv) const;
    Rect DrawingRect() const;
};

}  // namespace rg::ui
