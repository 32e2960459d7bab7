#pragma once
// Base of everything the UI draws. A graphic builds its mesh in its
// rectangle's local space (OnPopulateMesh), lets the mesh effects on its
// object rewrite it, and hands it to the canvas batcher with its texture and
// material. The mesh is rebuilt only when something it depends on changed:
// the subclass's inputs (GeometryKey), the rectangle, or an explicit
// SetVerticesDirty.
//
// `color` is the authored colour; the tint (set by buttons' colour
// transitions) and enclosing canvas groups multiply it when drawing, without
// rebuilding the mesh.
#include <cstdint>
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Material.h"
#include "engine/ui/UITexture.h"
#include "engine/ui/VertexHelper.h"

namespace rg {
class Camera;
}

namespace rg::ui {

class Canvas;
class RectTransform;

class Graphic : public Component {
  public:
    Color color = Color::White();
    bool raycastTarget = true;
    MaterialPtr material;  // null: the default UI material

    void SetColor(Color c) { color = c; }

    RectTransform* rectTransform() const;
    // The nearest canvas above (or on) this object.
    Canvas* canvas() const;

    virtual std::shared_ptr<UITexture> mainTexture() const { return UITexture::White(); }
    // The material after every material modifier on this object has had its
    // say (stencil variants inside masks).
    MaterialPtr materialForRendering();

    // The mesh as it will be drawn, rebuilt if anything changed.
    const VertexHelper& mesh();
    void SetVerticesDirty() { verticesDirty_ = true; }
    // Called when enclosing masks may have changed.
    virtual void RecalculateMasking() {}
    int rebuildCount() const { return rebuildCount_; }

    // Does a touch at screen point `sp` hit this graphic? Inside its
    // rectangle and accepted by every raycast filter on it and its
    // ancestors.
    virtual bool Raycast(Vec2 sp, Camera* eventCamera);

    // The colour transition's tint, multiplied in when drawing.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale);
    Color tintColor() const { return tint_; }
    // Advances a running cross-fade by this frame's time.
    void UpdateTint();

    // Position of this graphic in the last drawn frame's order (-1: not drawn).
    int depth = -1;

    void OnEnable() override;

  protected:
    // Builds the mesh in local space. The default is a quad of the rectangle.
    virtual void OnPopulateMesh(VertexHelper& vh);
    // A fingerprint of the subclass's inputs to the mesh; a change rebuilds.
    virtual uint64_t GeometryKey() const;
    static uint64_t Mix(uint64_t h, uint64_t v) {
        return (h ^ v) * 0x100000001b3ull + 0x9e3779b97f4a7c15ull;
    }
    static uint64_t Mix(uint64_t h, float v);
    static uint64_t MixColor(uint64_t h, Color c);

  private:
    VertexHelper mesh_;
    bool verticesDirty_ = true;
    uint64_t lastKey_ = 0;
    Rect lastRect_{};
    int rebuildCount_ = 0;
    Color tint_ = Color::White();
    Color tintFrom_ = Color::White();
    Color tintTo_ = Color::White();
    float tintTime_ = 0, tintDuration_ = 0;
    bool tintUnscaled_ = true;
};

}  // namespace rg::ui
