// The gift buttons and panels each play the button effect once per press,
// heard through the recording audio backend. Needs the synthesised clips.
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "tests/game/menu/RewardsFixture.h"
#include "tests/support/EffectsPlayed.h"

namespace rg::game::test {
namespace {

class GiftSoundTest : public Rewards {
  protected:
    void SetUp() override {
        // The base fixture comes first because the audio system attaches to its engine, and the
        // audio is attached before the gift screens start.
        Rewards::SetUp();
        audio = std::make_unique<AudioSystem>(std::make_unique<NullAudioBackend>());
        audio->Attach(*engine);
        GameData::Instance().UserCoin(5000);
        StartRewards();
        OrbAudioManager* manager = OrbAudioManager::Instance();
        ASSERT_NE(manager, nullptr);
        if (!manager->GetEffectClip(GameConfig::EffectBtn))
            GTEST_SKIP() << "the synthesised effect clips are not built";
    }
    void TearDown() override {
        // The base goes down first, while the audio system attached to its engine is still alive.
        Rewards::TearDown();
        audio.reset();
    }
    // Taking the effects also empties the record, so each call returns only what was played since
    // the last one.
    std::vector<std::string> Played() { return rg::test::TakeEffectsPlayed(*audio->nullBackend()); }
    std::unique_ptr<AudioSystem> audio;
};

TEST_F(GiftSoundTest, EachGiftControlPlaysTheButtonEffect) {
    struct Case {
        const char* name;
        std::function<void()> act;
    };
    // The order of the rows matters: each press works on the panel state left by the row before,
    // and the last one leaves the wheel spinning for the check after the loop.
    const Case cases[] = {
        {"check-in button", [&] { gifts->OnClickCheckIn(); }},
        {"check in", [&] { checkIn->OnClickCheckIn(); }},
        {"check-in panel again", [&] { gifts->OnClickCheckIn(); }},
        {"check-in close", [&] { checkIn->OnClickClose(); }},
        {"wheel button", [&] { gifts->OnClickTurnTable(); }},
        {"wheel close", [&] { wheel->OnClickClose(); }},
        {"coin spin",
         [&] {
             gifts->OnClickTurnTable();
             // Opening the wheel plays an effect of its own, which is thrown away here so that
             // only the spin's press is counted.
             Played();
             wheel->OnClickCoinTurn();
         }},
    };
    // Drops whatever was played while the screens started.
    Played();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        Frames(1);
        EXPECT_EQ(Played(), std::vector<std::string>{GameConfig::EffectBtn});
    }
    // Pressed during the spin: ignored, silent.
    wheel->OnClickFreeTurn();
    wheel->OnClickClose();
    Frames(1);
    EXPECT_TRUE(Played().empty());
}

}  // namespace
}  // namespace rg::game::test
