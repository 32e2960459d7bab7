// Every fixed text of the garage, its panels and the shop fits its box in
// English and in Chinese.
#include "engine/assets/SceneLoader.h"
#include "engine/platform/Screen.h"
#include "game/core/text/SystemLanguage.h"
#include "tests/game/menu/GarageFixture.h"
#include "tests/game/menu/TextFit.h"

namespace rg::game::test {
namespace {

class MainSceneTextFit : public Garage, public ::testing::WithParamInterface<SystemLanguage> {
  protected:
    void SetUp() override {
        DeviceLanguage::SetOverride(GetParam());
        Garage::SetUp();
        Screen::SetSize(540, 960);
        std::string error;
        ASSERT_TRUE(SceneLoader::Load("Scenes/Main", &error)) << error;
        Frames(2);
    }
    void TearDown() override {
        Garage::TearDown();
        DeviceLanguage::ClearOverride();
    }
};

TEST_P(MainSceneTextFit, EveryTextFitsItsBox) {
    const TextFitResult r = MeasureTexts(*engine);
    EXPECT_EQ(r.misfits, std::vector<std::string>{});
    EXPECT_GT(r.measured, 100) << "the garage's texts were measured";
}

INSTANTIATE_TEST_SUITE_P(Languages, MainSceneTextFit,
                         ::testing::Values(SystemLanguage::English,
                                           SystemLanguage::ChineseSimplified));

}  // namespace
}  // namespace rg::game::test
