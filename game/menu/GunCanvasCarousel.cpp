// The garage's carousel: the gun models set out for looking at, dragging
// the strip of them, the glide to the nearest (or next) gun, and picking a
// gun from elsewhere.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/player/RoleGun.h"
#include "game/core/config/GameConfig.h"
#include "game/core/events/PayloadAs.h"
#include "game/menu/GunCanvas.h"
#include "game/menu/MenuCommon.h"

namespace rg::game {

void GunCanvas::ShowAsModel(GunParameter& gun) {
    // The carousel's copies are for looking at: their firing side (casings,
    // tracer, muzzle) stays off. Their Start has not run yet: the screen is
    // created before its children, so it starts first.
    for (RoleGun* role : gun.gameObject().GetComponentsInChildren<RoleGun>(true))
        role->SetEnabled(false);
    // The templates put their origin at the grip, where the battle mounts
    // them; the carousel turns and places each model about its middle.
    Bounds box;
    bool any = false;
    const Mat4 toGun = gun.transform().worldToLocalMatrix();
    for (MeshFilter* filter : gun.gameObject().GetComponentsInChildren<MeshFilter>(true)) {
        if (!filter->mesh) continue;
        const Bounds b = filter->mesh->bounds();
        const Mat4 m = toGun * filter->transform().localToWorldMatrix();
        for (int i = 0; i < 8; ++i) {
            const Vec3 corner(i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y,
                              i & 4 ? b.max().z : b.min().z);
            const Vec3 local = Vec3(m * Vec4(corner, 1));
            if (!any)
                box = Bounds{local, Vec3(0)};
            else
                box.Encapsulate(local);
            any = true;
        }
    }
    if (!any) return;
    for (Transform* child : gun.transform().children()) {
        child->SetLocalPosition(child->localPosition() - box.center);
    }
}

void GunCanvas::DragModelBegin(ui::PointerEventData&) {}

void GunCanvas::DragModel(ui::PointerEventData& data) {
    if (isModelMove || !modelRect) return;
    modelRect->anchoredPosition.x += kDragFactor * data.delta.x;
}

void GunCanvas::DragModelEnd(ui::PointerEventData& data) {
    if (isModelMove || !modelRect || dic_gunParas.empty()) return;
    const float stripX = modelRect->anchoredPosition.x;
    int nearest = selectGunID;  // kept when no model is left
    float best = INFINITY;
    for (const Ref<GunParameter>& ref : dic_gunParas) {
        GunParameter* gun = ref.get();
        if (!gun) continue;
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
    while (ui::RectTransform* strip = modelRect.get()) {
        Vec2& p = strip->anchoredPosition;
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
