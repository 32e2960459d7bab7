/*
 * Blends the scene's ambient colour and sun from a saved state toward the fill. BeginFill saves
 * that state once, Update works out each frame's blend from it, and OnDestroy writes it back.
 */
#include "game/battle/player/LastBulletFill.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/core/config/GameConfig.h"
#include "game/core/events/OrbEvents.h"

namespace rg::game {

namespace {

Light* Sun() { return Engine::Current().FindObjectOfType<Light>(); }

}  // namespace

void LastBulletFill::Start() {
    OrbEvents::Instance().AddAction(GameConfig::M_CAMERA_FOLLOW_BULLET, this,
                                    &LastBulletFill::BeginFill);
}

void LastBulletFill::BeginFill() {
    RenderSettings* settings = RenderSettings::Current();
    // A repeated message must not save again, or the half-blended light would be taken for the
    // scene's own.
    if (filling_ || !settings) return;
    filling_ = true;
    elapsed_ = 0;
    sceneAmbient_ = settings->ambientLight;
    if (Light* sun = Sun()) {
        sceneSun_ = sun->transform().rotation();
        sceneIntensity_ = sun->intensity;
    }
}

void LastBulletFill::Update() {
    RenderSettings* settings = RenderSettings::Current();
    if (!filling_ || !settings) return;
    elapsed_ += Time::unscaledDeltaTime();
    // With fadeSeconds at 0.4, 0.1 s gives t = 0.25, and an intensity going from 1 to 1.2 stands
    // at 1.05. The writes go on after t reaches 1, so the sun keeps following this object's
    // rotation.
    const float t = fadeSeconds > 0 ? std::min(elapsed_ / fadeSeconds, 1.0f) : 1.0f;
    settings->ambientLight = Color::Lerp(sceneAmbient_, fillAmbient, t);
    if (Light* sun = Sun()) {
        sun->transform().SetRotation(glm::slerp(sceneSun_, transform().rotation(), t));
        sun->intensity = sceneIntensity_ + (fillIntensity - sceneIntensity_) * t;
    }
}

void LastBulletFill::OnDestroy() {
    // Before a fill the saved values are only defaults and must not reach the scene.
    if (!filling_) return;
    if (RenderSettings* settings = RenderSettings::Current())
        settings->ambientLight = sceneAmbient_;
    if (Light* sun = Sun()) {
        sun->transform().SetRotation(sceneSun_);
        sun->intensity = sceneIntensity_;
    }
}

}  // namespace rg::game
