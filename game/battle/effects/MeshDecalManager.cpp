/*
 * Turns M_ADD_DECAL events into bullet marks and limits how many stay alive. AddDecal unpacks the
 * payload, CreateDecal places an instance and has its MeshDecal cut the surface, and marks that
 * got triangles join live_, oldest first, for DropDeadAndOverflow to trim. InitObject calls
 * CreateDecal directly, so its mark never enters live_ and does not count towards the limit.
 */
#include "game/battle/effects/MeshDecalManager.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/battle/effects/MeshDecal.h"
#include "game/battle/player/BulletCon.h"
#include "game/battle/player/BulletTargetPoint.h"
#include "game/core/config/PayloadRecords.h"
#include "game/core/events/OrbEvents.h"
#include "game/core/events/PayloadAs.h"

namespace rg::game {

namespace {

// The rotation that turns the up axis onto `normal`, by the shortest arc.
Quat UpTo(Vec3 normal) {
    const float len = glm::length(normal);
    if (len < 1e-6f) return Quat(1, 0, 0, 0);
    const Vec3 n = normal / len;
    // Rounding can push the dot product just past 1, where acos returns NaN.
    const float c = glm::clamp(glm::dot(kUp, n), -1.0f, 1.0f);
    // Close to parallel, the cross product nearly vanishes and gives no usable axis. The same
    // direction needs no turn; the opposite one gets a half turn about the forward axis.
    if (c > 0.99999f) return Quat(1, 0, 0, 0);
    if (c < -0.99999f) return glm::angleAxis(glm::pi<float>(), kForward);
    return glm::angleAxis(std::acos(c), glm::normalize(glm::cross(kUp, n)));
}

}  // namespace

void MeshDecalManager::Start() {
    OrbEvents::Instance().AddAction(M_ADD_DECAL, this, &MeshDecalManager::AddDecal);
}

GameObject* MeshDecalManager::CreateDecal(const Template& tmpl, const DecalInfo& info) {
    Transform* parent = info.parentTran.get();
    if (!parent) {
        log::Warn("MeshDecalManager: the hit object is gone, no mark");
        return nullptr;
    }
    GameObject* decal = Instantiate(tmpl, parent);
    if (!decal) return nullptr;
    Transform& t = decal->transform();
    // Same world size on any parent: undo the parent's scale (its x stands
    // for all three).
    const float parentScale = parent->lossyScale().x;
    // With a parent scale of 2, a template scale of 0.4 becomes 0.2 locally and 0.4 again in the
    // world. A parent scale near zero is left alone, as dividing by it would blow the mark up.
    if (std::abs(parentScale) > 1e-6f) t.SetLocalScale(t.localScale() / parentScale);
    t.SetPosition(info.position);
    t.SetRotation(UpTo(info.normalDir));
    // Scale, position and rotation must all be set by now, because GetTargetObjects cuts against
    // the decal's current matrix.
    if (MeshDecal* mark = decal->GetComponentInChildren<MeshDecal>(true)) {
        mark->GetTargetObjects(info.listRenderers);
    } else {
        // The object is still returned; AddDecal then drops it as an empty mark.
        log::Warn("MeshDecalManager: the mark template has no MeshDecal");
    }
    return decal;
}

void MeshDecalManager::AddDecal(const std::any& data) {
    const DecalInfo* info = PayloadAs<DecalInfo>(data, "MeshDecalManager", M_ADD_DECAL);
    if (!info) return;
    if (!decalTemplate) {
        log::Warn("MeshDecalManager: no mark template");
        return;
    }
    GameObject* decal = CreateDecal(*decalTemplate, *info);
    if (!decal) return;
    // A hit whose box reaches no surface (a padded collision box around a
    // thin model) leaves an empty mark: drop it rather than let it take a
    // live slot from a visible one.
    if (IsEmptyMark(*decal)) {
        Engine::Current().Destroy(decal);
        return;
    }
    live_.emplace_back(decal);
    DropDeadAndOverflow();
}

void MeshDecalManager::DropDeadAndOverflow() {
    // Marks already gone or about to go leave the list first, so they do not push visible ones
    // out.
    std::erase_if(live_, [](const Ref<GameObject>& r) { return !r || r->isDestroyPending(); });
    // Zero or a negative limit means no limit.
    if (maxDecals <= 0) return;
    // The front is the oldest mark. With a limit of 3 and 4 live marks, one goes.
    while (int(live_.size()) > maxDecals) {
        Engine::Current().Destroy(live_.front().get());
        live_.pop_front();
    }
}

// Climbs from the renderer up to and including top; a mark, target point or bullet on the way
// means the renderer is not part of the surface.
bool MeshDecalManager::IsHitDressing(const MeshRenderer& r, const Transform& top) {
    for (const Transform* t = &r.transform(); t; t = t->parent()) {
        const GameObject& g = t->gameObject();
        if (g.GetComponent<MeshDecal>() || g.GetComponent<BulletTargetPoint>() ||
            g.GetComponent<BulletCon>())
            return true;
        if (t == &top) break;
    }
    return false;
}

// Searches the hit object's subtree, then each ancestor's in turn, and stops at the first level
// that yields a renderer. A bare collider thus finds the model under its parent; the list is empty
// if no level has one.
std::vector<Ref<MeshRenderer>> MeshDecalManager::RenderersToMark(GameObject& hit) {
    std::vector<Ref<MeshRenderer>> out;
    for (Transform* t = &hit.transform(); t && out.empty(); t = t->parent()) {
        for (MeshRenderer* r : t->gameObject().GetComponentsInChildren<MeshRenderer>())
            if (!IsHitDressing(*r, *t)) out.emplace_back(r);
    }
    return out;
}

// One MeshDecal with triangles is enough to keep the mark; an object without a MeshDecal counts as
// empty.
bool MeshDecalManager::IsEmptyMark(GameObject& decal) {
    for (MeshDecal* mark : decal.GetComponentsInChildren<MeshDecal>(true))
        if (mark->currMesh && mark->currMesh->triangleCount() > 0) return false;
    return true;
}

// Leaves live_ untouched, so it has to skip the dead entries that have not been trimmed yet.
int MeshDecalManager::LiveDecalCount() const {
    return int(std::count_if(live_.begin(), live_.end(),
                             [](const Ref<GameObject>& r) { return r && !r->isDestroyPending(); }));
}

}  // namespace rg::game
