// A world-space canvas (a health bar floating over a car) is drawn where the
// main camera sees it, and not at all while it is behind the camera.
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIBatch.h"
#include "tests/engine/ui/UITestScene.h"

namespace rg::ui::test {
namespace {

struct WorldBar {
    UITestScene s{540, 960};
    Camera* camera = nullptr;
    Transform* bar = nullptr;

    WorldBar() {
        GameObject* cam = s.engine.CreateObject("Camera");
        camera = cam->AddComponent<Camera>();  // at the origin, looking along +z
        GameObject* root = s.engine.CreateObject("Bar");
        auto* rt = root->AddComponent<RectTransform>();
        rt->sizeDelta = {100, 20};
        root->AddComponent<Canvas>()->renderMode = RenderMode::WorldSpace;
        root->AddComponent<Image>();
        root->transform().SetLocalScale(Vec3(0.01f));
        bar = &root->transform();
    }
    RectTransform* rt() { return bar->gameObject().GetComponent<RectTransform>(); }
    // The screen box of the batch's vertices (the bar is the only graphic).
    std::pair<Vec2, Vec2> Drawn(size_t* count) {
        UIBatch batch;
        UIBatcher::Build(batch);
        Vec2 lo(1e9f), hi(-1e9f);
        for (const auto& v : batch.vertices) {
            lo = glm::min(lo, Vec2(v.x, v.y));
            hi = glm::max(hi, Vec2(v.x, v.y));
        }
        *count = batch.vertices.size();
        return {lo, hi};
    }
};

TEST(WorldCanvas, IsDrawnWhereTheCameraSeesItAndNotFromBehind) {
    WorldBar w;
    const struct {
        Vec3 at;
        bool shown;
    } cases[] = {{{0, 0, 10}, true}, {{1, 0.5f, 8}, true}, {{0, 0, -10}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at.z);
        w.rt()->anchoredPosition = Vec2(c.at);
        w.bar->SetLocalPosition(c.at);
        size_t count = 0;
        const auto [lo, hi] = w.Drawn(&count);
        if (!c.shown) {
            EXPECT_EQ(count, 0u);
            continue;
        }
        ASSERT_EQ(count, 4u);
        const Vec3 centre = w.camera->WorldToScreenPoint(c.at);
        EXPECT_NEAR((lo.x + hi.x) / 2, centre.x, 0.5f);
        EXPECT_NEAR((lo.y + hi.y) / 2, centre.y, 0.5f);
        // One world unit wide at the bar's distance, as the camera shows it.
        const float oneUnit = w.camera->WorldToScreenPoint(c.at + Vec3(0.5f, 0, 0)).x -
                              w.camera->WorldToScreenPoint(c.at - Vec3(0.5f, 0, 0)).x;
        EXPECT_NEAR(hi.x - lo.x, oneUnit, 0.5f);
    }
}

}  // namespace
}  // namespace rg::ui::test
