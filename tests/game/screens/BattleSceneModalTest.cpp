// Every panel of the battle that dims the screen takes every tap outside
// itself: no HUD control under it (fire, reload, pause, aim speed) stays
// pressable.
#include <gtest/gtest.h>

#include "tests/game/screens/BattleSceneFixture.h"
#include "tests/support/Modality.h"

namespace rg::game::test {
namespace {

TEST_F(BattleSceneScreens, EveryDimmingPanelTakesTheTapsOfTheHudUnderIt) {
    for (const char* name : {"ContinuePanel", "TipNoBulletUI", "PauseUI", "GameOverUI"}) {
        SCOPED_TRACE(name);
        GameObject* panel = Find(std::string("HUD/BattleUI/") + name);
        ASSERT_NE(panel, nullptr);
        panel->SetActive(true);
        Frame();
        EXPECT_EQ(rg::test::ControlsReachableAround(*panel), std::vector<std::string>{});
        panel->SetActive(false);
        Frame();
    }
}

}  // namespace
}  // namespace rg::game::test
