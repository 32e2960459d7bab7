/*
 * Recomputes the camera's position and clip planes from the current screen size.
 */
#include "game/menu/GarageCamera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

namespace rg::game {

float GarageCamera::PlaneDistance(float screenHeight, float fieldOfViewDegrees) {
    // For a height of 1000 and 90 degrees this gives 500 / tan(45 degrees) = 500.
    const float half = fieldOfViewDegrees * kDeg2Rad * 0.5f;
    return screenHeight * 0.5f / std::tan(half);
}

void GarageCamera::Fit() {
    Camera* camera = GetComponent<Camera>();
    if (!camera) return;
    const float w = float(Screen::width());
    const float h = float(Screen::height());
    const float d = PlaneDistance(h, camera->fieldOfView);
    transform().SetPosition(Vec3(w * 0.5f, h * 0.5f, -d));
    transform().SetRotation(Quat(1, 0, 0, 0));
    // Both planes scale with d, keeping the canvas between them at any screen size.
    camera->nearClipPlane = d * 0.05f;
    camera->farClipPlane = d * 4;
}

}  // namespace rg::game
