// Every fixed text of the battle's HUD and panels fits its box in English
// and in Chinese.
#include <gtest/gtest.h>

#include "game/core/text/SystemLanguage.h"
#include "tests/game/menu/TextFit.h"
#include "tests/game/screens/BattleSceneFixture.h"

namespace rg::game::test {
namespace {

class BattleSceneTextFit : public BattleSceneScreens,
                           public ::testing::WithParamInterface<SystemLanguage> {
  protected:
    void SetUp() override {
        DeviceLanguage::SetOverride(GetParam());
        BattleSceneScreens::SetUp();
    }
    void TearDown() override {
        BattleSceneScreens::TearDown();
        DeviceLanguage::ClearOverride();
    }
};

TEST_P(BattleSceneTextFit, EveryTextFitsItsBox) {
    const TextFitResult r = MeasureTexts(*engine);
    EXPECT_EQ(r.misfits, std::vector<std::string>{});
    EXPECT_GT(r.measured, 40) << "the battle's texts were measured";
}

INSTANTIATE_TEST_SUITE_P(Languages, BattleSceneTextFit,
                         ::testing::Values(SystemLanguage::English,
                                           SystemLanguage::ChineseSimplified));

}  // namespace
}  // namespace rg::game::test
