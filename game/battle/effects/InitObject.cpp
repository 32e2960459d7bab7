#include "game/battle/effects/InitObject.h"

#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "game/battle/effects/MeshDecal.h"
#include "game/battle/effects/MeshDecalManager.h"
#include "game/battle/player/BulletCon.h"
#include "game/core/config/PayloadRecords.h"

namespace rg::game {

void InitObject::Start() {
    // Staged at start rather than on creation: by then every object of the
    // scene, the hidden target's collider among them, is in the physics
    // world, whatever order the scene lists them in.
    StageHit();
    Engine::Current().Destroy(&gameObject(), kLifeSeconds);
}

void InitObject::StageHit() {
    const Transform* origin = beginObj.get();
    if (!origin) {
        log::Warn("InitObject: no beginObj, nothing staged");
        return;
    }
    const Vec3 o = origin->position();
    const Vec3 d = origin->forward();
    RaycastHit hit;
    if (!Physics::Raycast(o, d, kShotDistance, LayerMask::GetMask({"InitObject"}), hit)) return;
    if (!hit.gameObject->CompareTag("Enemy")) return;

    if (BulletCon* bullet = _bullet.get()) {
        bullet->transform().SetPosition(hit.point);
        bullet->transform().SetRotation(LookAlong(d, kUp));
        bullet->BoomForCar();
        bullet->ClearBody();
    }
    if (!decalTemplate) return;
    DecalInfo info;
    info.listRenderers = MeshDecalManager::RenderersToMark(*hit.gameObject);
    info.normalDir = -d;
    info.position = hit.point;
    info.parentTran = &hit.gameObject->transform();
    GameObject* decal = MeshDecalManager::CreateDecal(*decalTemplate, info);
    if (!decal) return;
    // Kept on the hidden target's layer, out of the battle's own rays and
    // marks.
    const int layer = Layers::NameToLayer("InitObject");
    if (layer < 0) return;
    decal->SetLayer(layer);
    if (MeshDecal* mark = decal->GetComponentInChildren<MeshDecal>(true))
        mark->gameObject().SetLayer(layer);
}

}  // namespace rg::game
