#include "tools/gunicons/GunIconShot.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace rg::tools {

namespace {

constexpr float kFieldOfView = 18;  // narrow: close to a flat side view
constexpr float kFill = 0.86f;      // share of the picture the gun spans

// Only the model is wanted: the gun's behaviour (firing, reloading, the
// tracer it makes) must not start in a scene with no battle around it.
void KeepOnlyTheLooks(GameObject& root) {
    for (Component* c : root.GetComponentsInChildren<Component>(true)) {
        if (dynamic_cast<Renderer*>(c) || dynamic_cast<MeshFilter*>(c)) continue;
        c->SetEnabled(false);
    }
}

}  // namespace

std::shared_ptr<Texture> GunIconShot::Frame(bool whiteBackground) {
    Camera* cam = Camera::main();
    cam->backgroundColor = whiteBackground ? Color(1, 1, 1, 1) : Color(0, 0, 0, 1);
    engine_.Tick(1.0f / 60);
    return rs_.CaptureFrame();
}

std::shared_ptr<Texture> GunIconShot::Shoot(const Template& gun, std::string* error) {
    GameObject* camObj = engine_.CreateObject("Camera");
    camObj->SetTag("MainCamera");
    auto* cam = camObj->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->fieldOfView = kFieldOfView;
    cam->farClipPlane = 200;
    GameObject* sun = engine_.CreateObject("Sun");
    sun->transform().SetEulerAngles({40, 60, 0});
    sun->AddComponent<Light>()->intensity = 1.1f;

    engine_.BeginCreationBatch();
    GameObject* model = Instantiate(gun);
    if (model) KeepOnlyTheLooks(*model);
    engine_.EndCreationBatch();
    auto cleanUp = [&] {
        for (GameObject* g : {model, camObj, sun})
            if (g) engine_.Destroy(g);
        engine_.Tick(1.0f / 60);
    };
    if (!model) {
        if (error) *error = "the template did not instantiate";
        cleanUp();
        return nullptr;
    }
    // Barrel to the right, seen a little from above and in front.
    model->transform().SetEulerAngles({0, 90, 0});
    model->transform().SetPosition({0, 0, 0});

    Bounds box;
    bool any = false;
    for (Renderer* r : model->GetComponentsInChildren<Renderer>()) {
        const Bounds b = r->bounds();
        if (!any) {
            box = b;
        } else {
            box.Encapsulate(b.min());
            box.Encapsulate(b.max());
        }
        any = true;
    }
    if (!any) {
        if (error) *error = "the template has no model to draw";
        cleanUp();
        return nullptr;
    }
    const Vec3 view = glm::normalize(Vec3(0.25f, -0.3f, 1));  // the camera's forward
    const float radius = glm::length(box.extents);
    const float distance = radius / std::sin(glm::radians(kFieldOfView / 2) * kFill);
    camObj->transform().SetPosition(box.center - view * distance);
    camObj->transform().SetForward(view);
    // The sphere round the box is generous for a long thin gun: move in
    // until the box's corners span the wanted share of the picture.
    float spread = 0;
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner =
            box.center + box.extents * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        const Vec3 v = cam->WorldToViewportPoint(corner);
        spread = std::max({spread, std::fabs(v.x - 0.5f), std::fabs(v.y - 0.5f)});
    }
    if (spread > 0)
        camObj->transform().SetPosition(box.center - view * (distance * spread / (0.5f * kFill)));

    const auto black = Frame(false);
    const auto white = Frame(true);
    cleanUp();
    if (!black || !white || black->width() != white->width() ||
        black->height() != white->height()) {
        if (error) *error = "the frames could not be read back";
        return nullptr;
    }
    // On black a pixel shows c·a, on white c·a + (1 − a): their difference
    // is 1 − a, and c follows from the black frame.
    std::vector<Color32> out(black->pixels().size());
    for (size_t i = 0; i < out.size(); ++i) {
        const Color32 b = black->pixels()[i], w = white->pixels()[i];
        const int diff = ((w.r - b.r) + (w.g - b.g) + (w.b - b.b)) / 3;
        const int a = std::clamp(255 - diff, 0, 255);
        const auto unmix = [a](int v) { return uint8_t(a > 0 ? std::min(255, v * 255 / a) : 0); };
        out[i] = Color32{unmix(b.r), unmix(b.g), unmix(b.b), uint8_t(a)};
    }
    return std::make_shared<Texture>(black->width(), black->height(), std::move(out));
}

}  // namespace rg::tools
