#pragma once
// Settings for a whole branch of the UI: its alpha multiplies every graphic
// below it, and it can make the branch non-interactable or let touches pass
// through it.
#include "engine/core/Component.h"

namespace rg::ui {

class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // Product of the alphas of the enabled groups on `t` and above.
    static float GroupAlpha(const Transform& t);
    static bool GroupsAllowInteraction(const Transform& t);
    // Raycast blocking is folded in while the canvas is traversed
    // (UITraversal), together with the draw order; this is the same
    // answer for one element.
    static bool GroupsBlockRaycasts(const Transform& t);
};

}  // namespace rg::ui
