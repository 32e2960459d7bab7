#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace rg::ui {

namespace {
template <class F>
void ForGroups(const Transform& t, F&& f) {
    for (const Transform* p = &t; p; p = p->parent()) {
        bool stop = false;
        for (auto* g : p->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!f(*g)) return;
            if (g->ignoreParentGroups) stop = true;
        }
        if (stop) return;
    }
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
    bool ok = true;
    ForGroups(t, [&](CanvasGroup& g) {
        ok = g.interactable;
        return ok;
    });
    return ok;
}

bool CanvasGroup::GroupsBlockRaycasts(const Transform& t) {
    bool ok = true;
    ForGroups(t, [&](CanvasGroup& g) {
        ok = g.blocksRaycasts;
        return ok;
    });
    return ok;
}

}  // namespace rg::ui
