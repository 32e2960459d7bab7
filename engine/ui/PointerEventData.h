#pragma once
// What a pointer handler is told: where the pointer is, where it went down,
// how far it moved (for drag events: since the previous drag event, so the
// drags of one gesture add up to the pointer's travel), and which objects
// took the press and the drag.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rg {
class Camera;
}

namespace rg::ui {

class Graphic;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Graphic* graphic = nullptr;
    int sortingOrder = 0;
    int depth = 0;  // draw order within the canvas
    Vec2 screenPosition{0, 0};
    Camera* eventCamera = nullptr;
    bool isValid() const { return gameObject.get() != nullptr; }
};

struct PointerEventData {
    int pointerId = 0;
    Vec2 position{0, 0};
    Vec2 pressPosition{0, 0};
    Vec2 delta{0, 0};
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerPress;     // took the press (down or click handler)
    Ref<GameObject> rawPointerPress;  // topmost target under the press
    Ref<GameObject> pointerDrag;      // takes the drag events
    Camera* pressEventCamera = nullptr;
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0;
    bool used = false;
    void Use() { used = true; }

    // Position of the previous drag event (the press position before the first).
    Vec2 lastDragPosition{0, 0};
};

}  // namespace rg::ui
