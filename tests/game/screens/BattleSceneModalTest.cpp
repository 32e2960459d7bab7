// Every panel of the battle that dims the screen takes every tap outside
// itself: no HUD control under it (fire, reload, pause, aim speed) stays
// pressable.
#include <gtest/gtest.h>

#include "tests/game/screens/BattleSceneFixture.h"
#include "tests/support/Modality.h"

namespace rg::game::test {
namespace {

class BattleSceneModal : public BattleSceneScreens,
                         public ::testing::WithParamInterface<const char*> {};

TEST_P(BattleSceneModal, EveryDimmingPanelTakesTheTapsOfTheHudUnderIt) {
    const char* name = GetParam();
    GameObject* panel = Find(std::string("HUD/BattleUI/") + name);
    ASSERT_NE(panel, nullptr);
    panel->SetActive(true);
    Frame();
    EXPECT_EQ(rg::test::ControlsReachableAround(*panel), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Panels, BattleSceneModal,
                         ::testing::Values("ContinuePanel", "TipNoBulletUI", "PauseUI",
                                           "GameOverUI"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
}  // namespace rg::game::test
