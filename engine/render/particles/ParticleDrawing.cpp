/*
 * Turns active particle systems into drawables for the frame builder. Registration hands over
 * ListDrawables, which gives each system that has particles and an active object its bounds, its
 * material and a build callback. That callback makes the quads later, once a view is known.
 * Materials and the dot texture sit in function-level statics, so systems with the same blend mode
 * and texture path share one material.
 */
#include "engine/render/particles/ParticleDrawing.h"

#include <cmath>
#include <map>
#include <set>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/FrameBuilder.h"

namespace rg {

namespace {

// The id the frame builder returned; negative means not registered.
int gSourceId = -1;

// A white disc whose alpha falls off smoothly to the rim.
std::shared_ptr<Texture> SoftDot() {
    static std::shared_ptr<Texture> dot = [] {
        constexpr int n = 32;
        std::vector<Color32> px(size_t(n * n));
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                // Distance from the centre, with 1 at the rim. The clamp matters in the corners,
                // where d would reach about 1.37 and the fall-off curve would climb again, leaving
                // them visible.
                const float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
                const float a = 1 - d * d * (3 - 2 * d);  // smoothstep fall-off
                px[size_t(y * n + x)] = Color32(255, 255, 255, uint8_t(a * 255 + 0.5f));
            }
        }
        auto t = std::make_shared<Texture>(n, n, std::move(px));
        t->name = "ParticleDot";
        t->wrapMode = TextureWrapMode::Clamp;
        return t;
    }();
    return dot;
}

// Falls back to the dot for an empty path, a missing loader or a failed load. A failed load is
// logged once per path.
std::shared_ptr<Texture> LoadTexture(const std::string& path) {
    if (path.empty()) return SoftDot();
    static std::set<std::string> warned;
    std::shared_ptr<Texture> t;
    if (Resources::HasLoader(typeid(Texture))) {
        std::string error;
        t = Resources::Load<Texture>(path, &error);
        if (!t && warned.insert(path).second) {
            log::Warn("particles: texture \"{}\" does not load ({}); drawing dots", path, error);
        }
    }
    return t ? t : SoftDot();
}

void ListDrawables(std::vector<ExtraDrawable>& out) {
    std::vector<ParticleBillboard> scratch;
    for (ParticleSystem* s : ParticleSystem::ActiveSystems()) {
        // Skipping empty systems comes first because the bounds below start from the first
        // billboard.
        if (s->particleCount() == 0 || !s->gameObject().activeInHierarchy()) continue;
        scratch.clear();
        s->GetBillboards(scratch);
        Bounds b{scratch.front().position, Vec3(0)};
        for (const ParticleBillboard& p : scratch) {
            const Vec3 h(p.size * 0.5f);
            b.Encapsulate(p.position - h);
            b.Encapsulate(p.position + h);
        }
        ExtraDrawable d;
        d.object = &s->gameObject();
        d.material = ParticleMaterial(s->blendMode, s->texture);
        d.bounds = b;
        d.sortingOrder = s->sortingOrder;
        // The callback holds a Ref instead of the raw pointer and adds no quads if it yields null
        // by the time it runs.
        Ref<ParticleSystem> ref(s);
        d.build = [ref](const ViewInfo& view, DynamicGeometry& geo) {
            if (const ParticleSystem* p = ref.get()) BuildParticleQuads(*p, view, geo);
        };
        out.push_back(std::move(d));
    }
}

}  // namespace

std::shared_ptr<Material> ParticleMaterial(ParticleBlendMode blend, const std::string& texture) {
    static std::map<std::pair<int, std::string>, std::shared_ptr<Material>> cache;
    // Indexing inserts a null entry on first use, which the block below fills. The texture is
    // resolved only then, and a change to the returned material shows in every system sharing it.
    auto& m = cache[{int(blend), texture}];
    if (!m) {
        m = Material::Create(blend == ParticleBlendMode::Additive ? "additive" : "transparent");
        m->name =
            "Particles/" + std::string(blend == ParticleBlendMode::Additive ? "Additive" : "Alpha");
        m->mainTexture = LoadTexture(texture);
    }
    return m;
}

void BuildParticleQuads(const ParticleSystem& system, const ViewInfo& view, DynamicGeometry& out) {
    // Kept between calls so its capacity is reused, hence the clear before filling.
    thread_local std::vector<ParticleBillboard> billboards;
    billboards.clear();
    system.GetBillboards(billboards);
    const Vec3 normal = -view.forward;
    for (const ParticleBillboard& b : billboards) {
        const float h = b.size * 0.5f;
        const float a = b.rotation * kDeg2Rad;
        const float c = std::cos(a), s = std::sin(a);
        // The quad's axes: the view's right and up turned counter-clockwise.
        const Vec3 right = (view.right * c + view.up * s) * h;
        // At 90 degrees c is 0 and s is 1, so right becomes the view's up and up becomes the
        // view's left. Both are scaled by half the size, which makes each edge b.size long.
        const Vec3 up = (view.up * c - view.right * s) * h;
        const Color32 col(b.color);
        // Corners run counter-clockwise as seen by the viewer, starting at the quad's own lower
        // left with UV (0, 0).
        out.AddQuad({b.position - right - up, normal, {0, 0}, col},
                    {b.position + right - up, normal, {1, 0}, col},
                    {b.position + right + up, normal, {1, 1}, col},
                    {b.position - right + up, normal, {0, 1}, col});
    }
}

void RegisterParticleDrawing() {
    if (gSourceId >= 0) return;
    gSourceId = FrameBuilder::AddDrawableSource(ListDrawables);
}

// Resetting the id lets a later register call add the source again.
void UnregisterParticleDrawing() {
    if (gSourceId < 0) return;
    FrameBuilder::RemoveDrawableSource(gSourceId);
    gSourceId = -1;
}

}  // namespace rg
