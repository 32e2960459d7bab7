#include "game/menu/GunModelScale.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace rg::game {

void GunModelScale::Start() { baseScale = 0.9f * transform().localScale(); }

float GunModelScale::CentreDistance() const {
    float parentX = 0;
    if (Transform* parent = transform().parent()) {
        // The strip is a UI rectangle centred in its parent: its x is its
        // anchored position (its Transform follows only when laid out).
        auto* rect = parent->gameObject().GetComponent<ui::RectTransform>();
        parentX = rect ? rect->anchoredPosition.x : parent->localPosition().x;
    }
    const float x = transform().localPosition().x + parentX;
    return std::min(std::fabs(x), kFarDistance) / kFarDistance;
}

void GunModelScale::Update() {
    const float d = CentreDistance();
    transform().SetLocalScale(baseScale * (1 - 0.5f * d));
    Vec3 p = transform().localPosition();
    p.y = kHighY + (kLowY - kHighY) * d;
    transform().SetLocalPosition(p);
}

}  // namespace rg::game
