// Every fixed text of the garage, its panels and the shop fits its box in
// English and in Chinese, and the numbers of a gun's rows keep apart.
#include <algorithm>
#include <cmath>

#include "engine/assets/SceneLoader.h"
#include "engine/core/GameObject.h"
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

// Every gun at every level: the texts side by side in a parameter row (the
// value, the next level's step, the price) leave a gap a reader sees, so
// "1540ms" and "-40ms" never run into one word.
TEST_P(MainSceneTextFit, TheTextsOfAParameterRowKeepApartAtEveryLevel) {
    auto* canvas = engine->FindObjectOfType<GunCanvas>();
    ASSERT_NE(canvas, nullptr);
    std::vector<GameObject*> rows;
    for (GameObject* g : engine->AllObjects(true)) {
        const Transform* parent = g->transform().parent();
        if (parent && ObjectPath(parent->gameObject()) == "GarageCanvas/GunCanvas/Params")
            rows.push_back(g);
    }
    ASSERT_EQ(rows.size(), 5u) << "the garage's four parameter rows and its bullets row";
    // Two texts on one line: their middles closer than half the lower one.
    auto onOneLine = [](ui::Text& a, ui::Text& b) {
        const auto ca = a.gameObject().GetComponent<ui::RectTransform>()->GetWorldCorners();
        const auto cb = b.gameObject().GetComponent<ui::RectTransform>()->GetWorldCorners();
        const float lower = std::min(ca[2].y - ca[0].y, cb[2].y - cb[0].y);
        return std::abs((ca[0].y + ca[2].y) - (cb[0].y + cb[2].y)) / 2 < lower / 2;
    };
    // A text hung on another (the refill's "+" and its count) reads as one.
    auto nested = [](ui::Text& a, ui::Text& b) {
        return a.transform().IsChildOf(b.transform()) || b.transform().IsChildOf(a.transform());
    };
    const float unit = canvas->transform().lossyScale().x;  // pixels per layout unit
    const float minGap = 20;                                // layout units
    int compared = 0;
    GameData& data = GameData::Instance();
    for (const Ref<GunParameter>& ref : canvas->dic_gunParas) {
        const GunParameter* gun = ref.get();
        ASSERT_NE(gun, nullptr);
        for (int lv = 1; lv <= 10; ++lv) {
            data.SavaGunDmageLv(gun->gunID, std::min(lv, gun->damage.maxLv));
            data.SavaGunHuanDanLv(gun->gunID, std::min(lv, gun->huanDan.maxLv));
            data.SavaGunDanJiaLv(gun->gunID, std::min(lv, gun->DanJia.maxLv));
            data.SavaGunSheJiLv(gun->gunID, std::min(lv, gun->shotTime.maxLv));
            canvas->selectGunID = gun->gunID;
            canvas->UpdateCurrentGun();
            for (GameObject* row : rows) {
                std::vector<ui::Text*> shown;
                for (ui::Text* t : row->GetComponentsInChildren<ui::Text>()) {
                    if (!t->text.empty()) shown.push_back(t);
                }
                for (size_t i = 0; i < shown.size(); ++i) {
                    for (size_t j = i + 1; j < shown.size(); ++j) {
                        ui::Text &a = *shown[i], &b = *shown[j];
                        if (!onOneLine(a, b) || nested(a, b)) continue;
                        const auto sa = DrawnSpan(a), sb = DrawnSpan(b);
                        const float gap = std::max(sb[0] - sa[1], sa[0] - sb[1]) / unit;
                        ++compared;
                        EXPECT_GE(gap, minGap) << gun->gunName << " at level " << lv << ": "
                                               << ObjectPath(a.gameObject()) << " \"" << a.text
                                               << "\" and " << b.gameObject().name() << " \""
                                               << b.text << "\" are " << gap << " units apart";
                    }
                }
            }
        }
    }
    EXPECT_GT(compared, 100) << "texts side by side were compared";
}

INSTANTIATE_TEST_SUITE_P(Languages, MainSceneTextFit,
                         ::testing::Values(SystemLanguage::English,
                                           SystemLanguage::ChineseSimplified));

}  // namespace
}  // namespace rg::game::test
