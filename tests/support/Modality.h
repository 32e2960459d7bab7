#pragma once
// What a modal panel must do: while it is up, a tap anywhere outside it
// lands on it (its dimming layer), never on a control under it. Checked for
// every visible control of every canvas by the event system's own raycast
// at the control's centre.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIDump.h"

namespace rg::test {

inline std::string PathOf(const GameObject& obj) {
    std::string p = obj.name();
    for (const Transform* t = obj.transform().parent(); t; t = t->parent())
        p = t->gameObject().name() + "/" + p;
    return p;
}

// The controls outside `panel` that a tap at their centre would still reach.
inline std::vector<std::string> ControlsReachableAround(const GameObject& panel) {
    std::vector<std::string> reachable;
    ui::EventSystem* events = ui::EventSystem::current();
    if (!events) return {"no event system"};
    const std::string inside = PathOf(panel) + "/";
    for (const ui::UIElementInfo& e : ui::CollectUIElements()) {
        if (!e.button || !e.visible || (e.path + "/").rfind(inside, 0) == 0) continue;
        const Vec2 centre(e.rect.x + e.rect.width / 2, e.rect.y + e.rect.height / 2);
        const auto hits = events->RaycastAll(centre);
        const GameObject* top = hits.empty() ? nullptr : hits.front().gameObject.get();
        if (!top || (PathOf(*top) + "/").rfind(inside, 0) != 0) reachable.push_back(e.path);
    }
    return reachable;
}

}  // namespace rg::test
