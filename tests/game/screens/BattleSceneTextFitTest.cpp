// Every fixed text of the battle's HUD and panels fits its box in English
// and in Chinese, and a caption hung beside its button stays clear of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Button.h"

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

// A caption that hangs outside its button (the aim button's "AIM" under
// it) is read beside the button, not half under its edge.
TEST_P(BattleSceneTextFit, CaptionsBesideAButtonStayClearOfIt) {
    auto box = [](const GameObject& g) {
        const auto c = g.GetComponent<ui::RectTransform>()->GetWorldCorners();
        return std::array<float, 4>{c[0].x, c[0].y, c[2].x, c[2].y};  // left, bottom, right, top
    };
    int captions = 0;
    Frame();  // the HUD laid out on the screen
    for (ui::Button* button : engine->FindObjectsOfType<ui::Button>()) {
        const auto b = box(button->gameObject());
        for (ui::Text* text : button->gameObject().GetComponentsInChildren<ui::Text>()) {
            const auto t = box(text->gameObject());
            const bool inside = t[0] >= b[0] - 0.5f && t[1] >= b[1] - 0.5f && t[2] <= b[2] + 0.5f &&
                                t[3] <= b[3] + 0.5f;
            if (inside || text->text.empty()) continue;
            ++captions;
            const bool overlap = t[0] < b[2] && b[0] < t[2] && t[1] < b[3] && b[1] < t[3];
            EXPECT_FALSE(overlap) << ObjectPath(text->gameObject()) << " \"" << text->text
                                  << "\" runs " << (b[1] < t[3] ? t[3] - b[1] : 0)
                                  << " pixels into its button";
        }
    }
    EXPECT_GE(captions, 1) << "the aim button's caption hangs outside it";
}

// What the player reads while driving (the HUD outside its panels: level
// count, life, aim speed, bullets, reload, warnings) is set at 42 units at
// least: 14 CSS pixels on a 360-pixel-wide phone, where the 1080-unit
// layout spans the width, a third of a CSS pixel per unit.
TEST_P(BattleSceneTextFit, TheHudReadsAtFourteenCssPixelsOnA360PixelPhone) {
    const std::vector<std::string> panels = {"ContinuePanel", "TipNoBulletUI", "PauseUI",
                                             "GameOverUI"};
    auto inPanel = [&](const ui::Text& text) {
        for (const Transform* t = &text.transform(); t; t = t->parent()) {
            const std::string& name = t->gameObject().name();
            if (std::find(panels.begin(), panels.end(), name) != panels.end()) return true;
        }
        return false;
    };
    int read = 0;
    for (ui::Text* text : engine->FindObjectsOfType<ui::Text>(true)) {
        const std::string path = ObjectPath(text->gameObject());
        if (path.rfind("HUD/BattleUI/", 0) != 0 || inPanel(*text)) continue;
        ++read;
        EXPECT_GE(text->fontSize, 42) << path << " \"" << text->text << "\"";
    }
    EXPECT_GT(read, 10) << "the HUD's texts were looked at";
}

// The HUD's numbers at their widest (a full magazine of the largest gun
// over a stock past the garage's limit, a two-digit enemy count) still fit.
TEST_P(BattleSceneTextFit, TheHudsNumbersFitAtTheirWidest) {
    const std::pair<const char*, const char*> widest[] = {
        {"HUD/BattleUI/Ammo/Text", "107/1119"},       {"HUD/BattleUI/LevelBar/Count", "88/88"},
        {"HUD/BattleUI/LifeBar/Percent", "100%"},     {"HUD/BattleUI/LevelBar/CurLv/Text", "888"},
        {"HUD/BattleUI/LevelBar/NextLv/Text", "888"},
    };
    for (const auto& [path, value] : widest) {
        GameObject* g = Find(path);
        ASSERT_NE(g, nullptr) << path;
        auto* text = g->GetComponent<ui::Text>();
        ASSERT_NE(text, nullptr) << path;
        text->SetText(value);
    }
    const TextFitResult r = MeasureTexts(*engine);
    EXPECT_EQ(r.misfits, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Languages, BattleSceneTextFit,
                         ::testing::Values(SystemLanguage::English,
                                           SystemLanguage::ChineseSimplified));

}  // namespace
}  // namespace rg::game::test
