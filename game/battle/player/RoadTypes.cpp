/*
 * Ties the text names of the road, car and coin components to their C++ types and member pointers,
 * so that the content loader can create them and fill their fields by name. One function does all
 * of it: a RegisterComponent call per type, with a chained Field call per authored member. Nothing
 * is stored here; the result lives in the registry passed in.
 */
#include "game/battle/player/RoadTypes.h"

#include "engine/assets/Reflection.h"
#include "engine/assets/Template.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/anim/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/player/CoinsCon.h"
#include "game/battle/player/GlodTip.h"
#include "game/battle/player/GlodTipItem.h"
#include "game/battle/player/GroundInfo.h"
#include "game/battle/player/GroundManager.h"
#include "game/battle/player/GroundTrigger.h"
#include "game/battle/player/RoleCarCon.h"
#include "game/battle/player/RoleManager.h"
#include "game/uikit/ActionMove.h"
#include "game/uikit/ActionShake.h"

namespace rg::game {

void RegisterRoadTypes(TypeRegistry& reg) {
    // Only starting values are bound. While the car weaves, it rewrites the sign of speedX and the
    // whole of pauseXTime; initBlood stays as authored and is what each refill of life copies.
    RegisterComponent<RoleCarCon>(reg, "RoleCarCon")
        .Field("speedZ", &RoleCarCon::speedZ)
        .Field("speedX", &RoleCarCon::speedX)
        .Field("pauseXTime", &RoleCarCon::pauseXTime)
        .Field("initBlood", &RoleCarCon::initBlood);
    // No fields: the manager looks up its car among its children at run time. The type name is
    // still registered.
    RegisterComponent<RoleManager>(reg, "RoleManager");
    RegisterComponent<GroundInfo>(reg, "GroundInfo")
        .Field("groundIndex", &GroundInfo::groundIndex)
        .Field("groundLength", &GroundInfo::groundLength)
        .Field("groundWidth", &GroundInfo::groundWidth);
    RegisterComponent<GroundTrigger>(reg, "GroundTrigger");
    RegisterComponent<GroundManager>(reg, "GroundManager")
        .Field("sceneLight", &GroundManager::sceneLight)
        .Field("lightQiangdu", &GroundManager::lightQiangdu)
        .Field("sceneLightColor", &GroundManager::sceneLightColor)
        .Field("skyBoxs", &GroundManager::skyBoxs)
        .Field("sceneFogColor", &GroundManager::sceneFogColor);
    RegisterComponent<CoinsCon>(reg, "CoinsCon")
        .Field("coinsText", &CoinsCon::coinsText)
        .Field("coinsImage", &CoinsCon::coinsImage)
        .Field("coinScaleAni", &CoinsCon::coinScaleAni)
        .Field("tipCoinParent", &CoinsCon::tipCoinParent)
        .Field("tipCoinTemplate", &CoinsCon::tipCoinTemplate);
    // The key strings are independent of the C++ identifiers, so renaming a member leaves its key,
    // and content that uses the key, unchanged.
    RegisterComponent<GlodTip>(reg, "GlodTip")
        .Field("glodTipTemplate", &GlodTip::glodTipTemplate)
        .Field("worldCamera", &GlodTip::worldCamera)
        .Field("uiCamera", &GlodTip::uiCamera);
    RegisterComponent<GlodTipItem>(reg, "GlodTipItem")
        .Field("actionMove", &GlodTipItem::actionMove)
        .Field("numberText", &GlodTipItem::numberText);
}

}  // namespace rg::game
