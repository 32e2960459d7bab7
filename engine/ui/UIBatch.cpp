#include "engine/ui/UIBatch.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITraversal.h"

namespace rg::ui {

void UIBatch::Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
    graphicCount = 0;
}

namespace {
uint8_t Scale8(uint8_t v, float f) {
    return uint8_t(std::clamp(int(float(v) * f + 0.5f), 0, 255));
}
}  // namespace

void UIBatcher::Build(UIBatch& out) {
    out.Clear();
    std::vector<DrawItem> items;
    for (Canvas* canvas : Canvas::SortedRootCanvases()) {
        if (!canvas->isActiveAndEnabled()) continue;
        RectTransform* root = canvas->rectTransform();
        if (!root) continue;
        root->ApplyLayoutRecursive();
        items.clear();
        CollectDrawOrder(*canvas, items);
        int depth = 0;
        for (const DrawItem& item : items) {
            Graphic* g = item.graphic;
            if (!item.unmask) {
                g->RecalculateMasking();
                g->depth = depth++;
            }
            MaterialPtr material =
                item.unmask ? item.unmask->unmaskMaterial() : g->materialForRendering();
            if (!material) continue;
            const VertexHelper& mesh = g->mesh();
            if (mesh.currentIndexCount() == 0) continue;
            const Color tint = g->tintColor();
            const float alpha = tint.a * item.groupAlpha;
            // Invisible graphics still draw when they write the stencil.
            if (alpha <= 0 && !material->usesStencil()) continue;
            std::shared_ptr<UITexture> tex = g->mainTexture();
            const Mat4 m = g->transform().localToWorldMatrix();
            const uint32_t base = uint32_t(out.vertices.size());
            for (const UIVertex& v : mesh.vertices()) {
                const Vec4 p = m * Vec4(v.position, 1);
                out.vertices.push_back({p.x, p.y, v.uv0.x, v.uv0.y, Scale8(v.color.r, tint.r),
                                        Scale8(v.color.g, tint.g), Scale8(v.color.b, tint.b),
                                        Scale8(v.color.a, alpha)});
            }
            const uint32_t first = uint32_t(out.indices.size());
            for (uint32_t i : mesh.indices()) out.indices.push_back(base + i);
            DrawCommand* last = out.commands.empty() ? nullptr : &out.commands.back();
            if (last && last->texture == tex &&
                (last->material == material || last->material->SameState(*material))) {
                last->indexCount += uint32_t(mesh.indices().size());
                ++last->graphics;
            } else {
                out.commands.push_back({tex, material, first, uint32_t(mesh.indices().size()), 1});
            }
            ++out.graphicCount;
        }
    }
}

}  // namespace rg::ui
