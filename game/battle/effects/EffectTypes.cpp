/*
 * Binds the effect components to the type names and field keys by which the content loader knows
 * them. Each registration pairs a name string with a C++ type, and each Field call pairs a key
 * with a member pointer. The strings are separate from the C++ names, so renaming a member does
 * not change its key.
 */
#include "game/battle/effects/EffectTypes.h"

#include "engine/assets/Reflection.h"
#include "engine/assets/Template.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/effects/DecalUV.h"
#include "game/battle/effects/InitObject.h"
#include "game/battle/effects/LookAtCamera.h"
#include "game/battle/effects/MeshDecal.h"
#include "game/battle/effects/MeshDecalManager.h"
#include "game/battle/effects/RotationAxis.h"
#include "game/battle/effects/TargetHole.h"
#include "game/battle/player/BulletCon.h"

namespace rg::game {

void RegisterEffectTypes(TypeRegistry& reg) {
    RegisterComponent<MeshDecalManager>(reg, "MeshDecalManager")
        .Field("decalTemplate", &MeshDecalManager::decalTemplate)
        .Field("maxDecals", &MeshDecalManager::maxDecals);
    // No fields: its lists and mesh are built at run time.
    RegisterComponent<MeshDecal>(reg, "MeshDecal");
    // The material is not listed because Start takes it from the renderer.
    RegisterComponent<DecalUV>(reg, "DecalUV")
        .Field("rowNumber", &DecalUV::rowNumber)
        .Field("columNumber", &DecalUV::columNumber);
    RegisterComponent<TargetHole>(reg, "TargetHole")
        .Field("targetRect", &TargetHole::targetRect)
        .Field("uiCamera", &TargetHole::uiCamera)
        .Field("blackImage", &TargetHole::blackImage)
        .Field("fingleRect", &TargetHole::fingleRect);
    // Names TargetHole as its base, so only the field it adds is listed.
    RegisterComponent<TargetHole2>(reg, "TargetHole2")
        .Base<TargetHole>()
        .Field("fingleTargetRect", &TargetHole2::fingleTargetRect);
    // Without beginObj nothing is staged; a missing _bullet or decalTemplate skips only its own
    // part.
    RegisterComponent<InitObject>(reg, "InitObject")
        .Field("beginObj", &InitObject::beginObj)
        .Field("_bullet", &InitObject::_bullet)
        .Field("decalTemplate", &InitObject::decalTemplate);
    RegisterComponent<LookAtCamera>(reg, "LookAtCamera");
    RegisterComponent<RotationAxis>(reg, "RotationAxis");
}

}  // namespace rg::game
