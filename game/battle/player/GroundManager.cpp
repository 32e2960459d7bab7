/*
 * Lays a set of road segments once and then keeps the road going by moving them, creating no more.
 * Start picks the look, lights the scene, builds the road and only then listens for the marker
 * message. BuildRoad and CarGroundTrigger share groundInfos and must both keep it ordered from +z
 * to -z, since the front is taken as the oldest segment and the back as the newest.
 */
#include "game/battle/player/GroundManager.h"

#include <algorithm>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/battle/player/GroundInfo.h"
#include "game/core/config/GameConfig.h"
#include "game/core/events/OrbEvents.h"

namespace rg::game {

void GroundManager::Start() {
    groundInfos.clear();
    // One of the four looks, 1..4.
    const int n = Random::Range(1, kLookCount + 1);
    look_ = n;
    ApplyLook(n);
    BuildRoad(n);
    OrbEvents::Instance().AddAction(GameConfig::M_CAR_GROUND_TRIGGER, this,
                                    &GroundManager::CarGroundTrigger);
}

void GroundManager::ApplyLook(int n) {
    const size_t i = size_t(n - 1);
    // Looks count from 1, the lists from 0. All three lists are checked before anything is
    // written, so a look that lacks one leaves the scene's lighting as it was. An n of 0 wraps to
    // a huge index and ends here too.
    if (sceneLightColor.size() <= i || skyBoxs.size() <= i || lightQiangdu.size() <= i) {
        log::Warn("GroundManager: look {} has no light colour, sky or intensity authored", n);
        return;
    }
    RenderSettings* settings = RenderSettings::Current();
    Light* light = sceneLight.get();
    if (light) light->color = sceneLightColor[i];
    if (settings) {
        settings->skybox = skyBoxs[i];
        // The ambient takes the light's new colour, so the whole scene is
        // tinted by the look.
        settings->ambientLight = light ? light->color : sceneLightColor[i];
        if (i < sceneFogColor.size()) settings->fogColor = sceneFogColor[i];
    }
    if (light) light->intensity = lightQiangdu[i];
}

void GroundManager::BuildRoad(int n) {
    const std::string folder = "Ground/Scene" + std::to_string(n);
    auto templates = Template::LoadAllWith<GroundInfo>(folder);
    std::stable_sort(templates.begin(), templates.end(), [](const auto& a, const auto& b) {
        return a->template Prototype<GroundInfo>()->groundIndex <
               b->template Prototype<GroundInfo>()->groundIndex;
    });
    const int s = int(templates.size());
    if (s == 0) {
        log::Warn("GroundManager: no road segment templates under {}", folder);
        return;
    }
    // Two copies of every segment: the first laid farthest toward +z, each
    // later one a segment length nearer -z.
    for (int i = 0; i < 2 * s; ++i) {
        GameObject* obj = Instantiate(templates[size_t(i % s)], &transform());
        if (!obj) continue;
        GroundInfo* info = obj->GetComponent<GroundInfo>();
        if (!info) continue;
        // When the sorted groundIndex values run 0, 1, 2 the last two terms cancel and z is the
        // length times 2s - i: three segments of length 30 lie at 180, 150, 120, 90, 60 and 30.
        // Indexes starting at 1 shift the whole road one length toward -z.
        const float z = info->groundLength * float((2 * s - i) + (i % s) - info->groundIndex);
        obj->transform().SetPosition({0, 0, z});
        groundInfos.emplace_back(info);
        moveWidth = info->groundWidth;
    }
}

void GroundManager::CarGroundTrigger() {
    // A segment destroyed under the road leaves the rotation.
    std::erase_if(groundInfos, [](const Ref<GroundInfo>& g) { return !g; });
    // Once the front is taken out, back() must still name another segment.
    if (groundInfos.size() < 2) return;
    Ref<GroundInfo> taken = std::move(groundInfos.front());
    groundInfos.erase(groundInfos.begin());
    const GroundInfo& last = *groundInfos.back();
    // With the newest at z 30 and 30 long, the recycled segment goes to 0.
    taken->transform().SetPosition(last.transform().position() - Vec3(0, 0, last.groundLength));
    groundInfos.push_back(std::move(taken));
}

}  // namespace rg::game
