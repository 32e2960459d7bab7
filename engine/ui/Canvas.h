#pragma once
// The root of a UI tree. A screen-space canvas (overlay, or with a camera)
// fills the screen: its world space is screen pixels with the origin at the
// bottom-left, and its rectangle measures the screen in layout units (screen
// pixels divided by the scale factor, which a CanvasScaler on the same
// object sets). Canvases draw after the 3D scene, lowest sorting order
// first; among equal orders, in creation order.
//
// The camera of a "screen space - camera" canvas is the camera that scripts
// pass to the screen-point conversions; the UI itself is laid out in screen
// pixels either way, as the camera would see it.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rg {
class Camera;
}

namespace rg::ui {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Component {
  public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100;
    int sortingOrder = 0;
    // A nested canvas that sorts on its own (and stops stencil depth counts).
    bool overrideSorting = false;
    // Used when no CanvasScaler is present.
    float scaleFactor = 1;

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // Scale from layout units to screen pixels.
    float ScaleFactor() const;
    // The camera to use for screen-point conversions of this canvas (null
    // for an overlay canvas).
    Camera* eventCamera() const;
    RectTransform* rectTransform() const;

    // Every enabled canvas, in creation order.
    static const std::vector<Canvas*>& allCanvases();
    // Enabled root canvases by sorting order (stable).
    static std::vector<Canvas*> SortedRootCanvases();

    // Fixes a root canvas's rectangle to the screen; its RectTransform
    // calls this before computing layout.
    void DriveRootRect();
    void AdoptRect(RectTransform* rt);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    RectTransform* rect_ = nullptr;
    int order_ = 0;
};

}  // namespace rg::ui
