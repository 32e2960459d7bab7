// The garage's carousel: dragging the strip of gun models, the glide to the
// nearest (or next) gun, and picking a gun from elsewhere.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "game/core/config/GameConfig.h"
#include "game/core/events/PayloadAs.h"
#include "game/menu/GunCanvas.h"
#include "game/menu/MenuCommon.h"

namespace rg::game {

void GunCanvas::DragModelBegin(ui::PointerEventData&) {}

void GunCanvas::DragModel(ui::PointerEventData& data) {
    if (isModelMove || !modelRect) return;
    modelRect->anchoredPosition.x += kDragFactor * data.delta.x;
}

void GunCanvas::DragModelEnd(ui::PointerEventData& data) {
    if (isModelMove || !modelRect || dic_gunParas.empty()) return;
    const float stripX = modelRect->anchoredPosition.x;
    int nearest = dic_gunParas.front()->gunID;
    float best = INFINITY;
    for (GunParameter* gun : dic_gunParas) {
        const float d = std::fabs(gun->transform().localPosition().x + stripX - modelInitPosx);
        if (d < best) {
            best = d;
            nearest = gun->gunID;
        }
    }
    const float moved = data.position.x - data.pressPosition.x;
    if (nearest == selectGunID && std::fabs(moved) > kSwipePixels) {
        const int count = int(dic_gunParas.size());
        int next = moved > 0 ? selectGunID - 1 : selectGunID + 1;
        next = std::clamp(next, 1, count);
        selectGunID = next;
    } else {
        selectGunID = nearest;
    }
    isModelMove = true;
    StartGlide();
}

Coroutine GunCanvas::MoveModel() {
    EnableParaButton(false);
    const float targetX = modelInitPosx - gunModelDis * float(selectGunID - 1);
    while (modelRect) {
        Vec2& p = modelRect->anchoredPosition;
        p.x = p.x + (targetX - p.x) * kGlideLerp;
        if (std::fabs(targetX - p.x) < kGlideArrive) {
            menu::PlayEffect(GameConfig::E_GunUIMoveEnd);
            isModelMove = false;
            UpdateCurrentGun();
            if (GunParameter* gun = SelectedGun()) {
                menu::EventCustom(fmt::format("Show_Gun_{}", menu::WithoutDashes(gun->gunName)),
                                  "Count", 1);
            }
            co_return;
        }
        co_await Wait::NextFrame();
    }
    isModelMove = false;
}

void GunCanvas::StartGlide() {
    // One glide at a time: two would pull the strip toward two targets and
    // neither would ever arrive.
    if (glide_) StopCoroutine(glide_);
    glide_ = StartCoroutine(MoveModel());
}

void GunCanvas::SelectAndGlide(int gunId) {
    selectGunID = gunId;
    isModelMove = true;
    StartGlide();
}

void GunCanvas::ClickItemGun(const std::any& data) {
    if (const int* id = PayloadAs<int>(data, "GunCanvas", GameConfig::M_CLICK_GUNITEM)) {
        selectGunID = *id;
        UpdateCurrentGun();
    }
}

}  // namespace rg::game
