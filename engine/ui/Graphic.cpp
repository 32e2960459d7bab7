/*
 * Keeps a cached mesh that is rebuilt lazily when mesh() is called, and chains the material
 * modifiers of the object each time a material is asked for. Subclasses plug in through
 * OnPopulateMesh and GeometryKey, which must change together: an input missing from the key needs
 * SetVerticesDirty. The tint runs apart from this, started by CrossFadeColor and moved on by
 * UpdateTint.
 */
#include "engine/ui/Graphic.h"

#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/BaseMeshEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIHooks.h"

namespace rg::ui {

RectTransform* Graphic::rectTransform() const {
    auto* rt = GetComponent<RectTransform>();
    // A missing RectTransform is added on the spot, so callers here use the result without a null
    // check.
    return rt ? rt : gameObject().AddComponent<RectTransform>();
}

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

void Graphic::OnEnable() { SetVerticesDirty(); }

uint64_t Graphic::Mix(uint64_t h, float v) {
    // Hashing the bits keeps fractions distinct, where a conversion to integer would turn 0.25 and
    // 0.5 both into 0.
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return Mix(h, uint64_t(bits));
}

uint64_t Graphic::MixColor(uint64_t h, Color c) {
    return Mix(Mix(Mix(Mix(h, c.r), c.g), c.b), c.a);
}

uint64_t Graphic::GeometryKey() const { return MixColor(0xcbf29ce484222325ull, color); }

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    vh.Clear();
    const Rect r = rectTransform()->rect();
    const Color32 c(color);
    vh.AddQuad(UIVertex::Make({r.x, r.y + r.height}, c, {0, 1}),
               UIVertex::Make({r.x + r.width, r.y + r.height}, c, {1, 1}),
               UIVertex::Make({r.x + r.width, r.y}, c, {1, 0}),
               UIVertex::Make({r.x, r.y}, c, {0, 0}));
}

const VertexHelper& Graphic::mesh() {
    const uint64_t key = GeometryKey();
    const Rect r = rectTransform()->rect();
    if (verticesDirty_ || key != lastKey_ || !(r == lastRect_)) {
        // Cleared before building, so a SetVerticesDirty made during the rebuild still counts for
        // the next call.
        verticesDirty_ = false;
        lastKey_ = key;
        lastRect_ = r;
        ++rebuildCount_;
        OnPopulateMesh(mesh_);
        for (auto* effect : gameObject().GetComponents<BaseMeshEffect>()) {
            if (effect->isActiveAndEnabled()) effect->ModifyMesh(mesh_);
        }
    }
    return mesh_;
}

MaterialPtr Graphic::materialForRendering() {
    MaterialPtr m = material ? material : Material::Default();
    for (const auto& c : gameObject().components()) {
        auto* mod = dynamic_cast<IMaterialModifier*>(c.get());
        if (!mod || !c->enabled()) continue;
        // Each modifier receives the previous one's result, so component order matters.
        m = mod->GetModifiedMaterial(m);
    }
    return m;
}

bool Graphic::Raycast(Vec2 sp, Camera* eventCamera) {
    if (!isActiveAndEnabled()) return false;
    if (!RectTransformUtility::RectangleContainsScreenPoint(*rectTransform(), sp, eventCamera)) {
        return false;
    }
    // Every graphic under the pointer walks up its parents: the engine's
    // type bits spare a dynamic_cast per component on the way.
    Engine& engine = Engine::Current();
    for (Transform* t = &transform(); t; t = t->parent()) {
        bool stop = false;
        for (const auto& c : t->gameObject().components()) {
            if (engine.Is<Canvas>(*c) && static_cast<Canvas*>(c.get())->overrideSorting)
                stop = true;
            if (!engine.Is<ICanvasRaycastFilter>(*c) || !c->enabled()) continue;
            auto* filter = dynamic_cast<ICanvasRaycastFilter*>(c.get());
            if (!filter->IsRaycastLocationValid(sp, eventCamera)) return false;
        }
        // Tested after the whole component loop, so filters on the overriding canvas's own object
        // still have their say, while those above it do not.
        if (stop) break;
    }
    return true;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale) {
    if (duration <= 0) {
        tint_ = tintFrom_ = tintTo_ = target;
        tintDuration_ = tintTime_ = 0;
        return;
    }
    // Starting from the current tint lets a new fade take over a running one without a jump.
    tintFrom_ = tint_;
    tintTo_ = target;
    tintTime_ = 0;
    tintDuration_ = duration;
    tintUnscaled_ = ignoreTimeScale;
}

void Graphic::UpdateTint() {
    if (tintDuration_ <= 0) return;
    tintTime_ += tintUnscaled_ ? Time::unscaledDeltaTime() : Time::deltaTime();
    const float t = tintTime_ / tintDuration_;
    tint_ = Color::Lerp(tintFrom_, tintTo_, t);
    // A zero duration marks the fade as finished, and later calls return early.
    if (t >= 1) tintDuration_ = 0;
}

}  // namespace rg::ui
