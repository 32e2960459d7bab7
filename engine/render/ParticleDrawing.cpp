#include "engine/render/ParticleDrawing.h"

#include <cmath>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/particles/ParticleSystem.h"

namespace rg {

namespace {

// A soft round dot: what a particle without a texture looks like.
std::shared_ptr<Texture> MakeSoftDot() {
    constexpr int n = 64;
    auto t = std::make_shared<Texture>(n, n, Color32(255, 255, 255, 0));
    t->name = "SoftDot";
    t->wrapMode = TextureWrapMode::Clamp;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float dx = (float(x) + 0.5f) / n * 2 - 1, dy = (float(y) + 0.5f) / n * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float a = Clamp01(1 - r);
            t->SetPixel(x, y, Color32(255, 255, 255, uint8_t(a * a * 255.0f)));
        }
    }
    return t;
}

struct ParticleDrawingState {
    // One material per blend mode and texture, so systems that look alike batch.
    std::map<std::pair<int, std::string>, std::shared_ptr<Material>> materials;
    // The billboards of each system, kept from frame to frame so that their
    // storage is reused. A drawable points into its list, which stays put
    // until the next collection (the frame builder builds every drawable
    // before it asks again).
    std::vector<std::vector<ParticleBillboard>> lists;
};
ParticleDrawingState& S() {
    static ParticleDrawingState state;
    return state;
}

const std::shared_ptr<Material>& MaterialFor(ParticleBlendMode mode, const std::string& texture) {
    auto& slot = S().materials[{int(mode), texture}];
    if (!slot) {
        slot = Material::Create(mode == ParticleBlendMode::Additive ? "additive" : "transparent");
        slot->name = "Particles";
        static const std::shared_ptr<Texture> dot = MakeSoftDot();
        std::shared_ptr<Texture> tex;
        if (!texture.empty()) tex = Resources::Load<Texture>(texture);
        slot->mainTexture = tex ? tex : dot;
    }
    return slot;
}

void CollectParticles(std::vector<ExtraDrawable>& out) {
    std::vector<std::vector<ParticleBillboard>>& lists = S().lists;
    size_t used = 0;
    for (ParticleSystem* ps : ParticleSystem::ActiveSystems()) {
        if (ps->particleCount() == 0) continue;
        if (used == lists.size()) lists.emplace_back();
        std::vector<ParticleBillboard>& list = lists[used];
        list.clear();
        ps->GetBillboards(list);
        if (list.empty()) continue;
        ++used;
        Bounds b{list[0].position, Vec3(0)};
        float biggest = 0;
        for (const ParticleBillboard& p : list) {
            b.Encapsulate(p.position);
            biggest = std::max(biggest, p.size);
        }
        b.extents += Vec3(biggest * 0.71f);  // half a diagonal of the largest square
        ExtraDrawable d;
        d.object = &ps->gameObject();
        d.material = MaterialFor(ps->blendMode, ps->texture);
        d.bounds = b;
        d.sortingOrder = ps->sortingOrder;
        d.build = [first = list.data(), count = list.size()](const ViewInfo& view,
                                                             DynamicGeometry& geo) {
            const Vec3 n = -view.forward;
            for (const ParticleBillboard& p : std::span(first, count)) {
                const float h = p.size * 0.5f;
                const float c = std::cos(p.rotation * kDeg2Rad),
                            s = std::sin(p.rotation * kDeg2Rad);
                // The square's own axes, turned counter-clockwise as seen by the camera.
                const Vec3 ax = (view.right * c + view.up * s) * h;
                const Vec3 ay = (view.up * c - view.right * s) * h;
                const Color32 col(p.color);
                geo.AddQuad(
                    {p.position - ax - ay, n, {0, 0}, col}, {p.position + ax - ay, n, {1, 0}, col},
                    {p.position + ax + ay, n, {1, 1}, col}, {p.position - ax + ay, n, {0, 1}, col});
            }
        };
        out.push_back(std::move(d));
    }
}

}  // namespace

void EnableParticleDrawing() {
    static const bool once = [] {
        FrameBuilder::AddDrawableSource(CollectParticles);
        return true;
    }();
    (void)once;
}

void ForgetParticleMaterials() { S().materials.clear(); }

}  // namespace rg
