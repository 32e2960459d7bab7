/*
 * Walks up the hierarchy to find where stencil counting ends and how many masks lie on the way,
 * and walks down it to invalidate what graphics have cached.
 */
#include "engine/ui/MaskUtilities.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"

namespace rg::ui {

Canvas* MaskUtilities::FindRootSortOverrideCanvas(Transform& t) {
    Canvas* found = nullptr;
    for (Transform* p = &t; p; p = p->parent()) {
        if (auto* c = p->gameObject().GetComponent<Canvas>(); c && c->enabled()) {
            // Without an overriding canvas the walk goes on, so the topmost enabled one wins; null
            // if there is none.
            found = c;
            if (c->overrideSorting) break;
        }
    }
    return found;
}

int MaskUtilities::GetStencilDepth(Transform& t, Canvas* stopAfter) {
    int depth = 0;
    // Masks above the stopping canvas do not affect it.
    if (stopAfter && &t == &stopAfter->transform()) return 0;
    for (Transform* p = t.parent(); p; p = p->parent()) {
        if (auto* m = p->gameObject().GetComponent<Mask>(); m && m->MaskEnabled()) ++depth;
        // Checked after counting, so a mask on the canvas's own object is included.
        if (stopAfter && p == &stopAfter->transform()) break;
    }
    return depth;
}

void MaskUtilities::NotifyStencilStateChanged(Transform& t) {
    t.gameObject().Visit(true, [](GameObject& g) {
        for (auto* gr : g.GetComponents<Graphic>()) {
            gr->RecalculateMasking();
            gr->SetVerticesDirty();
        }
        return true;
    });
}

}  // namespace rg::ui
