#pragma once
// Turns the pointer stream of Input into UI events. Each frame (in its
// Update) it reads Input::pointerEvents() in order and, per pointer:
//  - down: finds the topmost raycast target under it (highest canvas
//    sorting order, then last drawn), sends press to the nearest press
//    handler up the hierarchy (the press goes to the nearest click handler
//    when there is none) and remembers the nearest drag handler;
//  - move: once the pointer has moved `pixelDragThreshold` pixels from the
//    press, begin-drag, then a drag event per move whose delta is the
//    movement since the previous drag event (the first counts from the
//    press), so a gesture's drags add up to the pointer's travel;
//  - up: release to the object that took the press, click if the release
//    is over that same click handler, and end-drag if dragging, wherever
//    the pointer is;
//  - cancel (a finger taken away by a system gesture): as up, never a click.
// With multi-touch off only the first pointer down is followed until it is
// released. One EventSystem per scene; the last enabled one is current.
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/Input.h"
#include "engine/ui/PointerEventData.h"

namespace rg::ui {

class Canvas;
class Graphic;

class EventSystem : public Component {
  public:
    int pixelDragThreshold = 10;

    static EventSystem* current();

    // Every raycast target under `sp`, topmost first.
    std::vector<RaycastResult> RaycastAll(Vec2 sp) const;
    // Runs one pointer event now (Update runs those of the frame).
    void Process(const PointerEvent& e);

    // The selected object (an input field being edited).
    GameObject* currentSelectedGameObject() const { return selected_.get(); }
    void SetSelectedGameObject(GameObject* go);

    bool IsPointerOverGameObject(int pointerId = 0) const;
    const PointerEventData* pointerData(int pointerId) const;

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void ProcessPress(PointerEventData& data);
    void ProcessMove(PointerEventData& data);
    void ProcessRelease(PointerEventData& data);
    RaycastResult Raycast(Vec2 sp) const;
    // A tracked pointer moved to `sp`: its delta, position and what it is over.
    void MoveTo(PointerEventData& data, Vec2 sp) const;

    std::map<int, PointerEventData> pointers_;
    int trackedPointer_ = -1;  // with multi-touch off
    Ref<GameObject> selected_;
};

}  // namespace rg::ui
