// The desktop video overlay drawn through a real GL context: a dark cover
// over the whole screen, a light close button in the top-right corner, a
// white countdown line; all of it gone once the video is closed.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/gl/UIOverlay.h"
#include "game/services/ads/DesktopAdOverlay.h"
#include "game/services/ads/DesktopMobileAds.h"
#include "game/services/ui/OverlayWidgets.h"
#include "tests/support/gl/GLTestContext.h"
#include "tests/support/gl/PixelProbes.h"

namespace rg::game {
namespace {

constexpr int kW = 540, kH = 960;

bool Light(Color c) { return c.r > 0.75f && c.g > 0.75f && c.b > 0.75f; }
bool Dark(Color c) { return c.r < 0.12f && c.g < 0.12f && c.b < 0.15f; }

TEST(DesktopAdOverlayRender, CoverButtonAndCountdownAreDrawnUntilClosed) {
    testsupport::GLTestContext context(kW, kH);
    ASSERT_TRUE(context.backend) << context.error;
    Screen::SetSize(kW, kH);

    Engine engine;
    engine.scenes().Register(0, "empty", nullptr);
    ASSERT_TRUE(engine.scenes().LoadSceneNow(0));
    auto rs = std::make_unique<RenderSystem>(std::move(context.backend));
    engine.AddSystem(rs.get());
    ui::gl::InstallUIOverlay(*rs);

    DesktopAdSettings settings;
    settings.loadDelaySeconds = 0;
    DesktopRewardBasedVideo video(settings);
    video.LoadAd({}, "unit");
    video.Pump(0);
    video.Show();
    DesktopAdOverlay* overlay = DesktopAdOverlay::Open(video);
    engine.Tick(1.0f / 60);
    engine.Tick(1.0f / 60);
    ASSERT_TRUE(
        rs->SaveScreenshot((std::filesystem::current_path() / "desktop-ad-overlay.png").string()));
    auto frame = rs->CaptureFrame();
    ASSERT_TRUE(frame);
    auto at = [&](int x, int y) { return frame->GetPixel(x, y).ToColor(); };

    EXPECT_TRUE(Dark(at(20, 20)));
    EXPECT_TRUE(Dark(at(kW / 2, kH / 4)));
    // The overlay is laid out in units of a 1080-wide screen.
    const float unit = float(kW) / overlay::kReference.x;
    const int buttonX = kW - int((140 + 95) * unit),
              buttonY = kH - int(90 * unit);  // the button's grey, beside its label
    EXPECT_TRUE(Light(at(buttonX, buttonY)));
    // The countdown line has white ink somewhere across the screen's middle.
    int ink = 0;
    for (int x = 0; x < kW; ++x) {
        for (int dy = -20; dy <= 20; dy += 4)
            ink += Light(at(x, kH / 2 + int(20 * unit) + dy)) ? 1 : 0;
    }
    EXPECT_GT(ink, 20) << overlay->caption();

    video.PressClose();
    frame = testsupport::DrawFrames(engine, *rs, 2);
    ASSERT_TRUE(frame);
    EXPECT_FALSE(Light(at(buttonX, buttonY)));
    EXPECT_EQ(engine.FindObjectOfType<DesktopAdOverlay>(), nullptr);
    engine.RemoveSystem(rs.get());
}

}  // namespace
}  // namespace rg::game
