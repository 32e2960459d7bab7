#include "engine/ui/UIBatch.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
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

uint8_t Scale8(uint8_t v, float f) { return uint8_t(std::clamp(int(float(v) * f + 0.5f), 0, 255)); }

// One graphic's triangles, waiting for the canvas's draw order.
struct Piece {
    std::shared_ptr<UITexture> texture;
    MaterialPtr material;
    uint32_t firstIndex = 0;  // into the canvas's own index list
    uint32_t indexCount = 0;
    float minX, minY, maxX, maxY;  // screen box of its vertices
    int segment = 0;               // pieces never move across a stencil writer or reader
    int layer = 0;
    int key = 0;  // the first piece of the canvas it could share a command with
    bool depthTested = false;
};

// Pieces and commands alike: whether one draw call can take both.
template <class A, class B>
bool SameCommand(const A& a, const B& b) {
    return a.texture == b.texture && a.depthTested == b.depthTested &&
           (a.material == b.material || a.material->SameState(*b.material));
}

bool Overlap(const Piece& a, const Piece& b) {
    return a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY;
}

// Draws the pieces in an order that changes no pixel but lets pieces that
// share a texture and state run together: a piece goes one layer above every
// earlier piece it overlaps and cannot share a command with (and no lower
// than those it can), and within a layer pieces of one kind draw together,
// each kind and each piece of a kind in canvas order. Pieces that use the
// stencil stay where they are, and nothing moves past them.
void Reorder(std::vector<Piece>& pieces) {
    int segment = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        Piece& p = pieces[i];
        const bool barrier = p.material->usesStencil();
        if (barrier) ++segment;
        p.segment = segment;
        if (barrier) ++segment;
        p.key = int(i);
        p.layer = 0;
        for (size_t j = i; j-- > 0 && pieces[j].segment == segment;) {
            const Piece& q = pieces[j];
            const bool same = SameCommand(p, q);
            if (same) p.key = q.key;
            if (Overlap(p, q)) p.layer = std::max(p.layer, q.layer + (same ? 0 : 1));
        }
    }
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
        if (a.segment != b.segment) return a.segment < b.segment;
        if (a.layer != b.layer) return a.layer < b.layer;
        return a.key < b.key;
    });
}

}  // namespace

void UIBatcher::Build(UIBatch& out) {
    out.Clear();
    std::vector<DrawItem> items;
    std::vector<Piece> pieces;
    std::vector<uint32_t> indices;  // of the canvas, in its own order
    std::vector<Vec3> projected;    // one graphic's points on the screen, with depth
    std::vector<Canvas*> canvases = Canvas::SortedRootCanvases();
    std::stable_partition(canvases.begin(), canvases.end(),
                          [](const Canvas* c) { return c->renderMode == RenderMode::WorldSpace; });
    for (Canvas* canvas : canvases) {
        if (!canvas->isActiveAndEnabled()) continue;
        RectTransform* root = canvas->rectTransform();
        if (!root) continue;
        // A world-space canvas (a health bar over a car) is seen through its
        // camera, the main one unless it names another: its points are
        // projected to the screen, and it is left out while behind the camera.
        Camera* camera = nullptr;
        Mat4 viewProjection(1.0f);
        if (canvas->renderMode == RenderMode::WorldSpace) {
            camera = canvas->worldCamera.get() ? canvas->worldCamera.get() : Camera::main();
            if (!camera) continue;
            viewProjection = camera->viewProjectionMatrix();
        }
        root->ApplyLayoutRecursive();
        items.clear();
        pieces.clear();
        indices.clear();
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
            // Invisible graphics (a clear image that only catches touches:
            // every vertex transparent, so every pixel is discarded) still
            // draw when they write the stencil.
            const bool clear =
                std::none_of(mesh.vertices().begin(), mesh.vertices().end(),
                             [alpha](const UIVertex& v) { return Scale8(v.color.a, alpha) > 0; });
            if (clear && !material->usesStencil()) continue;
            const Mat4 m = g->transform().localToWorldMatrix();
            projected.clear();
            bool inView = true;
            for (const UIVertex& v : mesh.vertices()) {
                const Vec3 world(m * Vec4(v.position, 1));
                if (!camera) {
                    projected.push_back(Vec3(world.x, world.y, 0));
                    continue;
                }
                const Vec3 screen = camera->WorldToScreenPoint(world);
                inView = inView && screen.z >= camera->nearClipPlane;
                const Vec4 clip = viewProjection * Vec4(world, 1);
                projected.push_back(Vec3(screen.x, screen.y, clip.w > 0 ? clip.z / clip.w : 0));
            }
            if (!inView) continue;
            const uint32_t base = uint32_t(out.vertices.size());
            Piece piece{g->mainTexture(),
                        material,
                        uint32_t(indices.size()),
                        uint32_t(mesh.indices().size()),
                        0,
                        0,
                        0,
                        0};
            piece.depthTested = camera != nullptr;
            piece.minX = piece.minY = std::numeric_limits<float>::max();
            piece.maxX = piece.maxY = std::numeric_limits<float>::lowest();
            for (size_t i = 0; i < projected.size(); ++i) {
                const UIVertex& v = mesh.vertices()[i];
                const Vec3 p = projected[i];
                out.vertices.push_back({p.x, p.y, p.z, v.uv0.x, v.uv0.y, Scale8(v.color.r, tint.r),
                                        Scale8(v.color.g, tint.g), Scale8(v.color.b, tint.b),
                                        Scale8(v.color.a, alpha)});
                piece.minX = std::min(piece.minX, p.x);
                piece.minY = std::min(piece.minY, p.y);
                piece.maxX = std::max(piece.maxX, p.x);
                piece.maxY = std::max(piece.maxY, p.y);
            }
            for (uint32_t i : mesh.indices()) indices.push_back(base + i);
            pieces.push_back(std::move(piece));
            ++out.graphicCount;
        }
        Reorder(pieces);
        for (const Piece& p : pieces) {
            const uint32_t first = uint32_t(out.indices.size());
            out.indices.insert(out.indices.end(), indices.begin() + p.firstIndex,
                               indices.begin() + p.firstIndex + p.indexCount);
            if (!out.commands.empty() && SameCommand(out.commands.back(), p)) {
                out.commands.back().indexCount += p.indexCount;
                ++out.commands.back().graphics;
            } else {
                out.commands.push_back(
                    {p.texture, p.material, first, p.indexCount, 1, p.depthTested});
            }
        }
    }
}

}  // namespace rg::ui
