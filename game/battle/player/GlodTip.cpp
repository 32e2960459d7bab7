/*
 * Turns the coin payload of a kill into a number on the interface layer. The kill's position
 * passes through the battle camera to screen pixels, then through the interface camera into the
 * layer's own coordinates, where the new copy is placed. From there the copy's GlodTipItem takes
 * over and ends its own life, so no list of live numbers is kept here.
 */
#include "game/battle/player/GlodTip.h"

#include <algorithm>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/battle/player/GlodTipItem.h"
#include "game/core/config/GameConfig.h"
#include "game/core/config/PayloadRecords.h"
#include "game/core/events/OrbEvents.h"
#include "game/core/events/PayloadAs.h"

namespace rg::game {

void GlodTip::Start() {
    rectTran = GetComponent<ui::RectTransform>();
    OrbEvents::Instance().AddAction(GameConfig::M_ENEMY_COINS, this, &GlodTip::EnemyCoins);
}

void GlodTip::EnemyCoins(const std::any& payload) {
    const CoinsTip* tip = PayloadAs<CoinsTip>(payload, "GlodTip", GameConfig::M_ENEMY_COINS);
    if (!tip) return;
    if (!glodTipTemplate || !rectTran) {
        log::Warn("GlodTip: no coin tip template or layer");
        return;
    }
    Camera* cam = worldCamera ? worldCamera.get() : Camera::main();
    if (!cam) return;

    GameObject* obj = Instantiate(glodTipTemplate, &rectTran->transform());
    if (!obj) return;
    // Height 3 above the road whatever the height of the kill.
    const Vec3 world{tip->pos.x + Random::Range(-kSideSpread, kSideSpread), kTipHeight, tip->pos.z};
    const Vec3 screen = cam->WorldToScreenPoint(world);
    Vec2 local{0, 0};
    ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rectTran, Vec2(screen),
                                                                 uiCamera.get(), local);
    if (auto* rect = obj->GetComponent<ui::RectTransform>()) {
        // A kill at the roadside (or the side spread) can land beyond the
        // screen's edge: the number is kept whole on the layer, sideways.
        const Rect area = rectTran->rect();
        const float half = rect->SizeDelta().x * 0.5f;
        // std::clamp needs a lower bound that is not above the upper one, so an item as wide as
        // the layer or wider is left unclamped. With a layer from -540 to 540 and an item 200
        // wide, local.x stays within -440 and 440.
        if (area.width > 2.0f * half)
            local.x = std::clamp(local.x, area.x + half, area.x + area.width - half);
        rect->SetAnchoredPosition(local);
    } else {
        obj->transform().SetLocalPosition({local, 0});
    }
    // Placement comes first because ShowTip takes the current position as the start of the rise. A
    // copy without the item would never remove itself, so it is destroyed at once.
    if (auto* item = obj->GetComponentInChildren<GlodTipItem>(true)) {
        item->ShowTip(tip->number);
    } else {
        log::Warn("GlodTip: the coin tip template has no GlodTipItem");
        Destroy(obj);
    }
}

}  // namespace rg::game
