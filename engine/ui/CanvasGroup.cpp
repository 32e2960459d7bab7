#include "engine/ui/CanvasGroup.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace rg::ui {

namespace {
template <class F>
void ForGroups(const Transform& t, F&& f) {
    // Asked for every pointer event and every raycast hit: type bits, not
    // a dynamic_cast per component on the way up.
    Engine& engine = Engine::Current();
    for (const Transform* p = &t; p; p = p->parent()) {
        bool stop = false;
        for (const auto& c : p->gameObject().components()) {
            if (!engine.Is<CanvasGroup>(*c) || !c->enabled()) continue;
            auto* g = static_cast<CanvasGroup*>(c.get());
            if (!f(*g)) return;
            if (g->ignoreParentGroups) stop = true;
        }
        if (stop) return;
    }
}

// True unless an enabled group on the way up has `flag` off.
bool AllGroupsAllow(const Transform& t, bool CanvasGroup::*flag) {
    bool ok = true;
    ForGroups(t, [&](CanvasGroup& g) {
        ok = g.*flag;
        return ok;
    });
    return ok;
}
}  // namespace

float CanvasGroup::GroupAlpha(const Transform& t) {
    float a = 1;
    ForGroups(t, [&](CanvasGroup& g) {
        a *= g.alpha;
        return true;
    });
    return a;
}

bool CanvasGroup::GroupsAllowInteraction(const Transform& t) {
    return AllGroupsAllow(t, &CanvasGroup::interactable);
}

bool CanvasGroup::GroupsBlockRaycasts(const Transform& t) {
    return AllGroupsAllow(t, &CanvasGroup::blocksRaycasts);
}

}  // namespace rg::ui
