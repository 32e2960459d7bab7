// Which effect each garage control plays, heard through the recording
// audio backend. Needs the build's synthesised effect clips.
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "game/menu/GunItem.h"
#include "tests/game/menu/GarageFixture.h"
#include "tests/support/EffectsPlayed.h"

namespace rg::game::test {
namespace {

// The backend records what it is asked to play, so a test reads clips back instead of listening
// for them. A test works in steps: act, run a frame, take what was played.
class SoundTest : public Garage {
  protected:
    void SetUp() override {
        // The base set-up comes first because the audio system attaches to its engine. Both
        // precede BuildAndStart(), so audio is in place when the screen's objects start.
        Garage::SetUp();
        audio = std::make_unique<AudioSystem>(std::make_unique<NullAudioBackend>());
        audio->Attach(*engine);
        GameData::Instance().UserCoin(5000);
        BuildAndStart();
        OrbAudioManager* manager = OrbAudioManager::Instance();
        ASSERT_NE(manager, nullptr);
        // A missing clip means an incomplete build and skips the test, while a missing manager
        // fails it.
        if (!manager->GetEffectClip(GameConfig::EffectBtn))
            GTEST_SKIP() << "the synthesised effect clips are not built";
    }
    void TearDown() override {
        Garage::TearDown();  // the engine goes first, then its audio
        audio.reset();
    }
    // Clips started on effect channels since the last call.
    std::vector<std::string> Played() { return rg::test::TakeEffectsPlayed(*audio->nullBackend()); }
    std::unique_ptr<AudioSystem> audio;
};

TEST_F(SoundTest, EachControlPlaysItsEffect) {
    GunItem* locked = root->AddComponent<GunItem>();
    locked->gunID = 3;
    GunItem* owned = Child(root, "Item")->AddComponent<GunItem>();
    owned->gunID = 1;
    owned->UpdateUnLock(true, 1);
    struct Case {
        const char* name;
        std::function<void()> act;
        const char* clip;
    };
    // The cases share one garage and run top to bottom, so the close of the shop and of the
    // settings must stay below the case that opens it.
    const Case cases[] = {
        {"upgrade", [&] { canvas->OnClickUpDamage(); }, GameConfig::Effect_Btn_LvUp},
        {"refill", [&] { canvas->OnClickAddZiDan(); }, GameConfig::Effect_Btn_LvUp},
        {"shop", [&] { canvas->OnClickShop(); }, GameConfig::Effect_BtnShop},
        {"shop close", [&] { canvas->shopUI->OnClickClose(); }, GameConfig::EffectBtn},
        {"free coins", [&] { canvas->OnClickAdsReward(); }, GameConfig::EffectBtn},
        {"settings", [&] { canvas->OnClickSet(); }, GameConfig::EffectBtn},
        {"settings close", [&] { settingUI->OnClickClose(); }, GameConfig::EffectBtn},
        {"notice close", [&] { canvas->OnClickHideNoBulletTip(); }, GameConfig::EffectBtn},
        {"gift", [&] { gift->OnClickGet(); }, GameConfig::EffectBtn},
        {"locked item", [&] { locked->OnClickItem(); }, GameConfig::Effect_BtnGunLock},
        {"owned item", [&] { owned->OnClickItem(); }, GameConfig::Effect_BtnGun},
        {"glide end",
         [&] {
             OrbEvents::Instance().PostEvent(GameConfig::M_TEACH_CHANGE_GUN, 2);
             Glide();
         },
         GameConfig::E_GunUIMoveEnd},
        {"large button", [&] { canvas->OnClickStartGame(); }, GameConfig::EffectBtn_start},
    };
    // Discards what the garage played while starting, which would otherwise be counted against the
    // first case.
    Played();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        Frames(1);
        // The whole list is compared, so silence or a second clip fails just as a wrong clip does.
        EXPECT_EQ(Played(), std::vector<std::string>{c.clip});
    }
}

}  // namespace
}  // namespace rg::game::test
