#include "engine/ui/UITraversal.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"

namespace rg::ui {

namespace {
void Visit(Transform& t, float alpha, bool blocks, std::vector<DrawItem>& out) {
    GameObject& go = t.gameObject();
    if (!go.activeInHierarchy()) return;
    for (auto* g : go.GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        if (g->ignoreParentGroups) {
            alpha = g->alpha;
            blocks = g->blocksRaycasts;
        } else {
            alpha *= g->alpha;
            blocks = blocks && g->blocksRaycasts;
        }
    }
    Graphic* maskGraphic = nullptr;
    Mask* mask = go.GetComponent<Mask>();
    for (auto* g : go.GetComponents<Graphic>()) {
        if (!g->enabled()) continue;
        out.push_back({g, alpha, blocks, nullptr});
        if (!maskGraphic) maskGraphic = g;
    }
    const bool masking = mask && mask->MaskEnabled() && maskGraphic && maskGraphic->enabled();
    for (Transform* c : t.children()) Visit(*c, alpha, blocks, out);
    if (masking) out.push_back({maskGraphic, alpha, blocks, mask});
}
}  // namespace

void CollectDrawOrder(Canvas& canvas, std::vector<DrawItem>& out) {
    Visit(canvas.transform(), 1, true, out);
}

}  // namespace rg::ui
