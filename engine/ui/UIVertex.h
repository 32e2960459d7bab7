#pragma once
// One vertex of a UI mesh: what graphics build and mesh effects rewrite.
#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace rg::ui {

struct UIVertex {
    Vec3 position{0, 0, 0};
    Vec3 normal{0, 0, -1};
    Vec4 tangent{1, 0, 0, -1};
    Color32 color{255, 255, 255, 255};
    Vec2 uv0{0, 0};
    Vec2 uv1{0, 0};
    Vec2 uv2{0, 0};
    Vec2 uv3{0, 0};

    static UIVertex Make(Vec2 pos, Color32 c, Vec2 uv) {
        UIVertex v;
        v.position = {pos.x, pos.y, 0};
        v.color = c;
        v.uv0 = uv;
        return v;
    }
};

}  // namespace rg::ui
