/*
 * Walks a canvas's object tree and appends a draw item for each enabled graphic, carrying the
 * group alpha and touch blocking gathered on the way down. An inactive object ends the walk of its
 * whole subtree. The list is not cleared first, so several canvases can share one.
 */
#include "engine/ui/UITraversal.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"

namespace rg::ui {

namespace {
// Runs for every object of every canvas each frame (drawing and pointer
// routing): components are told apart by the engine's type bits.
void Visit(Engine& engine, Transform& t, float alpha, bool blocks, std::vector<DrawItem>& out) {
    GameObject& go = t.gameObject();
    if (!go.activeInHierarchy()) return;
    // Groups are read before graphics, so a group counts for its own object's graphics whatever
    // the component order. Nested alphas of 0.5 and 0.5 give 0.25, and as both values are
    // parameters by value, siblings are untouched.
    for (const auto& c : go.components()) {
        if (!engine.Is<CanvasGroup>(*c) || !c->enabled()) continue;
        auto* g = static_cast<CanvasGroup*>(c.get());
        if (g->ignoreParentGroups) {
            alpha = g->alpha;
            blocks = g->blocksRaycasts;
        } else {
            alpha *= g->alpha;
            blocks = blocks && g->blocksRaycasts;
        }
    }
    Graphic* maskGraphic = nullptr;
    Mask* mask = nullptr;
    for (const auto& c : go.components()) {
        if (!mask && engine.Is<Mask>(*c)) mask = static_cast<Mask*>(c.get());
        if (!engine.Is<Graphic>(*c) || !c->enabled()) continue;
        auto* g = static_cast<Graphic*>(c.get());
        out.push_back({g, alpha, blocks, nullptr});
        if (!maskGraphic) maskGraphic = g;
    }
    const bool masking = mask && mask->MaskEnabled() && maskGraphic && maskGraphic->enabled();
    for (Transform* c : t.children()) Visit(engine, *c, alpha, blocks, out);
    if (masking) out.push_back({maskGraphic, alpha, blocks, mask});
}
}  // namespace

void CollectDrawOrder(Canvas& canvas, std::vector<DrawItem>& out) {
    Visit(Engine::Current(), canvas.transform(), 1, true, out);
}

}  // namespace rg::ui
