#pragma once
// A perspective camera looking along its transform's forward axis, with
// left-handed view and projection matrices (depth to [-1, 1] as GL wants).
//
// Coordinate spaces of the conversions:
//  - screen: pixels, origin at the bottom-left of the camera's pixel rect's
//    target (the screen), y up; z is the distance in world units in front of
//    the camera, measured along its forward axis;
//  - viewport: (0, 0) bottom-left to (1, 1) top-right of the camera's rect,
//    z as for screen points.
// The target size is the screen's (Screen::width/height) unless set with
// SetTargetSize (offscreen renders, tests).
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"
#include "engine/platform/Screen.h"

namespace rg {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
  public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    float depth = 0;             // cameras draw in increasing depth
    Rect rect{0, 0, 1, 1};       // normalised part of the target it draws into
    unsigned cullingMask = ~0u;  // bit per object layer

    // The camera tagged "MainCamera", else the first enabled one; null if none.
    static Camera* main();

    void SetTargetSize(int width, int height);
    void ClearTargetSize();
    Rect pixelRect() const;
    int pixelWidth() const { return int(pixelRect().width); }
    int pixelHeight() const { return int(pixelRect().height); }
    float aspect() const;

    Mat4 worldToCameraMatrix() const;
    Mat4 projectionMatrix() const;
    Mat4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;
    // Rays start on the near plane and point away from the camera.
    Ray ViewportPointToRay(Vec3 viewport) const;
    Ray ScreenPointToRay(Vec3 screen) const;
    Ray ScreenPointToRay(Vec2 screen) const { return ScreenPointToRay(Vec3(screen, 0)); }

  private:
    int targetWidth_ = 0, targetHeight_ = 0;  // 0: the screen's
};

}  // namespace rg
