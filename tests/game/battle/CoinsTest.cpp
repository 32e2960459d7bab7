// The coin counter's fly-in (real time, announced counts, totals that move
// during the flight) and the floating "+N" of a kill.
#include <memory>

#include "engine/assets/Template.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/anim/Animation.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/player/CoinsCon.h"
#include "game/battle/player/GlodTip.h"
#include "game/battle/player/GlodTipItem.h"
#include "game/core/config/PayloadRecords.h"
#include "tests/game/battle/RoadFixture.h"
#include "tests/support/CaseNames.h"

namespace rg::game::test {
namespace {

// Real seconds per frame; the frame counts below are sixtieths of a second.
constexpr float kFrame = 1.0f / 60.0f;

// Fixture for the counter and the tips: a portrait screen of known size, an audio backend that
// only records what is played, and builders for the UI objects. The builders wire up by hand the
// fields the components need, so a test can read the same objects directly.
class Coins : public RoadBattle {
  protected:
    void SetUp() override {
        RoadBattle::SetUp();
        // The screen size is global, so the old one is kept and put back in TearDown.
        oldW = Screen::width();
        oldH = Screen::height();
        Screen::SetSize(1080, 1920);
        audio = AudioSystem::Create(AudioSystem::Backend::Null);
        audio->Attach(*engine);
        GameData::Instance();  // starts the audio manager
        PcmData pcm;
        pcm.samples.assign(4410, 0);
        // A silent clip under the coin effect's name, which is what CoinSounds looks for among the
        // recorded plays. The manager must already be running when it is added.
        OrbAudioManager::Instance()->dicEffect.Add(
            std::make_shared<AudioClip>(GameConfig::E_Coin, pcm));
    }
    void TearDown() override {
        // The audio system is attached to the engine, so it is released before the base fixture is
        // torn down.
        audio.reset();
        RoadBattle::TearDown();
        Screen::SetSize(oldW, oldH);
    }

    ui::RectTransform* UiObject(const std::string& name, Transform* parent, Vec2 size) {
        GameObject* g = engine->CreateObject(name, parent);
        auto* rt = g->AddComponent<ui::RectTransform>();
        // This is the object's real size only while its two anchors coincide; for stretched
        // anchors it is added to the parent's size.
        rt->sizeDelta = size;
        return rt;
    }
    ui::RectTransform* Canvas() {
        GameObject* g = engine->CreateObject("Canvas");
        auto* rt = g->AddComponent<ui::RectTransform>();
        g->AddComponent<ui::Canvas>();
        return rt;
    }
    // Anchors on opposite corners with no extra size make the rect as large as its parent,
    // whatever size it was created with.
    static ui::RectTransform* Stretch(ui::RectTransform* rt) {
        rt->anchorMin = {0, 0};
        rt->anchorMax = {1, 1};
        rt->sizeDelta = {0, 0};
        return rt;
    }

    // A counter at the top right of the screen with a full-screen fly layer.
    CoinsCon* MakeCounter() {
        // A starting total has to be in GameData before this is called, as CoinsFlight does, for
        // the counter to open on it. The frame before InitData lets the new components start.
        ui::RectTransform* canvas = Canvas();
        ui::RectTransform* bar = UiObject("Coins", &canvas->transform(), {300, 100});
        bar->anchorMin = bar->anchorMax = {1, 1};
        bar->anchoredPosition = {-200, -100};
        auto* con = bar->gameObject().AddComponent<CoinsCon>();
        ui::RectTransform* icon = UiObject("Icon", &bar->transform(), {80, 80});
        icon->anchoredPosition = {-100, 0};
        con->coinsImage = icon->gameObject().AddComponent<ui::Image>();
        con->coinScaleAni = icon->gameObject().AddComponent<Animation>();
        con->coinsText =
            UiObject("Number", &bar->transform(), {200, 80})->gameObject().AddComponent<ui::Text>();
        // Flying coins are created under this layer, so its child count tells how many coin
        // objects still exist.
        con->tipCoinParent = Stretch(UiObject("Fly", &canvas->transform(), {0, 0}));
        con->tipCoinTemplate = Template::FromText(R"({
          "name": "TipCoin",
          "components": [{"type": "RectTransform", "sizeDelta": [64, 64]},
                         {"type": "Image", "color": [1, 0.8, 0.2]}]
        })",
                                                  "TipCoin.prefab.json", "Test/TipCoin");
        Frames(1);
        con->InitData(nullptr);
        return con;
    }

    void RealFrames(int n) {
        // Passes real time to the engine, so these frames go on at time scale 0 too, where game
        // time stands still.
        for (int i = 0; i < n; ++i) engine->Tick(kFrame);
    }
    int CoinSounds() {
        int n = 0;
        // Counts the plays since SetUp, so a second flight in the same test adds to the first.
        for (const AudioRecord& r : audio->nullBackend()->Plays())
            n += r.clip == GameConfig::E_Coin;
        return n;
    }
    int Shown(CoinsCon* con) { return std::stoi(con->coinsText->text); }
    // Runs frames until the fly-in ends, noting every number the counter shows.
    std::vector<int> RunFlight(CoinsCon* con, int maxFrames = 1200) {
        // The list opens with the number shown before the flight, and a number is added only when
        // it differs from the last. Two coins landing in one frame therefore leave one entry, not
        // two.
        std::vector<int> shown{Shown(con)};
        // Both conditions must clear: the animation flag and the list of coins. The limit of 1200
        // frames, 20 real seconds, ends the loop if a flight never finishes.
        for (int f = 0; f < maxFrames && (con->isInAnimation || !con->listTipCoins.empty()); ++f) {
            RealFrames(1);
            if (Shown(con) != shown.back()) shown.push_back(Shown(con));
        }
        return shown;
    }

    std::unique_ptr<AudioSystem> audio;
    int oldW = 0, oldH = 0;
};

TEST_F(Coins, AnUnannouncedUpdateShowsTheNewTotalAtOnce) {
    CoinsCon* con = MakeCounter();
    EXPECT_EQ(con->coinsText->text, "0");
    Watch({GameConfig::M_COINS_TIP_FLY_FINISH});
    GameData::Instance().AddCoins(50, true);
    EXPECT_EQ(con->coinsText->text, "50");
    // 30 frames are half a second, as long as the longest wait before a coin flies, so a swarm
    // started by mistake would not go unseen.
    RealFrames(30);
    EXPECT_EQ(con->tipCoinParent->transform().childCount(), 0);
    EXPECT_EQ(CoinSounds(), 0);
    EXPECT_TRUE(posts.empty());
}

// Announced coins fly in while the game is paused: the counter steps once
// per landing and ends exactly on the total, with one sound per coin and one
// finish message.
struct FlightCase {
    const char* what;
    // The coins promised by the message, the total before the reward, and the amount the reward
    // adds.
    int announced, start, added;
    // Every number the counter passes through, the starting total included.
    std::vector<int> shown;
};

class CoinsFlight : public Coins, public ::testing::WithParamInterface<FlightCase> {};

TEST_P(CoinsFlight, AnnouncedCoinsFlyInOnRealTimeAndStepTheCounterToTheExactTotal) {
    const FlightCase& c = GetParam();
    GameData::Instance().UserCoin(c.start);
    CoinsCon* con = MakeCounter();
    Watch({GameConfig::M_COINS_TIP_FLY_FINISH});
    // With game time stopped, the flight can only finish if waits, movement and landings run on
    // real time.
    Time::SetTimeScale(0);
    // The announcement must come before the reward: it only sets how many coins will fly, and the
    // update of the total then sends them off.
    Post(GameConfig::M_COINS_TIP_NUMBER, c.announced);
    GameData::Instance().AddCoins(c.added, true);
    // The swarm exists as soon as the reward is posted, before a frame has run, so its starting
    // places and waits can be checked untouched.
    ASSERT_EQ(int(con->listTipCoins.size()), c.announced);
    EXPECT_EQ(con->tipCoinParent->transform().childCount(), c.announced);
    for (const CoinsCon::TipConin& coin : con->listTipCoins) {
        const Vec2 p = coin.rect->AnchoredPosition();
        EXPECT_LE(std::fabs(p.x), 350);
        EXPECT_LE(std::fabs(p.y), 500);
        EXPECT_GE(coin.delay, 0.2f);
        EXPECT_LE(coin.delay, 0.5f);
    }
    // Stagger the waits so that every landing has a frame of its own and
    // each step of the counter can be seen.
    for (size_t k = 0; k < con->listTipCoins.size(); ++k) {
        // Waits of 0.2, 1.2, 2.2 seconds and so on replace the ones checked above; the first stays
        // at the shortest wait allowed.
        con->listTipCoins[k].delay = 0.2f + 1.0f * float(k);
    }
    // Nothing flies before the shortest wait.
    RealFrames(11);
    // 11 frames are 0.183 seconds, just short of the first coin's 0.2.
    EXPECT_EQ(Shown(con), c.start);
    EXPECT_EQ(CoinSounds(), 0);

    EXPECT_EQ(RunFlight(con), c.shown);
    EXPECT_EQ(CountOf(GameConfig::M_COINS_TIP_FLY_FINISH), 1);
    EXPECT_FALSE(con->isInAnimation);
    EXPECT_EQ(con->tipCoinNum, 0);
    EXPECT_EQ(con->curCoinNumber, c.start + c.added);
    RealFrames(2);
    EXPECT_EQ(CoinSounds(), c.announced);
    EXPECT_EQ(con->tipCoinParent->transform().childCount(), 0) << "landed coins are gone";
    Time::SetTimeScale(1);
}

// The numbers follow start + added * k / announced after the k-th landing, cut to an integer. For
// 10 in four coins from 25 the shares are 2, 5, 7 and 10, giving 27, 30, 32 and 35. Adding a fixed
// 2 per coin would show 29 and 31 on the way and jump at the end.
INSTANTIATE_TEST_SUITE_P(
    Announced, CoinsFlight,
    ::testing::Values(
        FlightCase{"ten for 100", 10, 0, 100, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
        // Integer parts, then the exact total.
        FlightCase{"three for 10", 3, 0, 10, {0, 3, 6, 10}},
        FlightCase{"four for 10 from 25", 4, 25, 10, {25, 27, 30, 32, 35}}),
    rg::test::NameByWhat());

TEST_F(Coins, ASecondRewardDuringTheFlightMovesTheEndWithoutASecondSwarm) {
    CoinsCon* con = MakeCounter();
    Watch({GameConfig::M_COINS_TIP_FLY_FINISH});
    Post(GameConfig::M_COINS_TIP_NUMBER, 10);
    GameData::Instance().AddCoins(100, true);
    while (con->listTipCoins.size() > 7) RealFrames(1);
    // No new count is announced, so this reward joins the flight under way and only its final
    // total changes.
    GameData::Instance().AddCoins(50, true);
    // Several coins can land in one frame, so fewer than seven may be left; more than seven would
    // mean new ones were sent.
    EXPECT_LE(con->listTipCoins.size(), 7u);
    EXPECT_LE(con->tipCoinParent->transform().childCount(), 10);
    const std::vector<int> shown = RunFlight(con);
    EXPECT_EQ(shown.back(), 150);
    RealFrames(2);
    // Ten sounds and one finish message show that the second reward was not treated as a flight of
    // its own.
    EXPECT_EQ(CoinSounds(), 10);
    EXPECT_EQ(CountOf(GameConfig::M_COINS_TIP_FLY_FINISH), 1);
}

TEST_F(Coins, ResetDuringAFlightClearsItAndTheNextRewardFliesAgain) {
    CoinsCon* con = MakeCounter();
    Post(GameConfig::M_COINS_TIP_NUMBER, 5);
    GameData::Instance().AddCoins(40, true);
    // A third of a second in: past the shortest wait of 0.2 but before the longest of 0.5.
    RealFrames(20);
    ASSERT_FALSE(con->listTipCoins.empty());
    con->RestData();
    EXPECT_TRUE(con->listTipCoins.empty());
    // The reset skips the remaining steps and shows the full total at once, while the coin objects
    // are counted only after another frame.
    EXPECT_EQ(con->coinsText->text, "40");
    RealFrames(1);
    EXPECT_EQ(con->tipCoinParent->transform().childCount(), 0);

    Post(GameConfig::M_COINS_TIP_NUMBER, 2);
    GameData::Instance().AddCoins(10, true);
    EXPECT_EQ(con->listTipCoins.size(), 2u);
    // The new flight starts from 40, so nothing of the cancelled one is left in the steps.
    EXPECT_EQ(RunFlight(con), (std::vector<int>{40, 45, 50}));
}

// The "+N" of a kill appears where the point 3 units above the road at the
// kill's x (within 4) and z projects, whatever the kill's height, rises and
// removes itself after a second.
class CoinTip : public Coins {
  protected:
    GlodTip* MakeLayer() {
        GameObject* camObj = engine->CreateObject("Main Camera");
        // The tag makes this the camera the layer falls back on when its own is gone.
        camObj->SetTag("MainCamera");
        camObj->transform().SetPosition({0, 6, -8});
        camObj->transform().SetEulerAngles({12, 0, 0});
        cam = camObj->AddComponent<Camera>();
        // The same size as the screen, so points projected by this camera can be compared directly
        // with positions on the overlay canvas.
        cam->SetTargetSize(1080, 1920);
        ui::RectTransform* canvas = Canvas();
        ui::RectTransform* layer = Stretch(UiObject("GlodTip", &canvas->transform(), {0, 0}));
        auto* tip = layer->gameObject().AddComponent<GlodTip>();
        tip->worldCamera = cam;
        // The item names its parts by path from the template's root, so renaming "Tip" or "Label"
        // means changing those paths too. The "+0" is replaced by the kill's amount.
        tip->glodTipTemplate = Template::FromText(R"({
          "name": "Tip",
          "components": [{"type": "RectTransform", "sizeDelta": [200, 80]},
                         {"type": "ActionMove"},
                         {"type": "GlodTipItem", "actionMove": "Tip", "numberText": "Tip/Label"}],
          "children": [{"name": "Label", "components": [
              {"type": "RectTransform", "sizeDelta": [200, 80]},
              {"type": "Text", "text": "+0", "fontSize": 48, "alignment": "MiddleCenter"}]}]
        })",
                                                  "Tip.prefab.json", "Test/Tip");
        Frames(1);
        return tip;
    }
    Camera* cam = nullptr;
};

class CoinTipHeight : public CoinTip, public ::testing::WithParamInterface<float> {};

TEST_P(CoinTipHeight, ShowsPlusNAtHeightThreeOverTheKillThenRisesAndGoes) {
    const float killHeight = GetParam();
    GlodTip* layer = MakeLayer();
    const Vec3 kill{1.5f, killHeight, 30};
    Post(GameConfig::M_ENEMY_COINS, CoinsTip(kill, 12));
    Transform& parent = layer->transform();
    ASSERT_EQ(parent.childCount(), 1);
    Transform* item = parent.GetChild(0);
    auto* rect = item->gameObject().GetComponent<ui::RectTransform>();
    // No frame has run since the tip was made, so its layout is applied by hand before the
    // position is read.
    rect->ApplyLayout();
    const Vec3 at = item->position();  // screen pixels on an overlay canvas
    // The tip's x may vary, so it is checked against a range: for a kill at x 1.5 the projections
    // of -2.5 and 5.5 at the same depth.
    const Vec3 lo = cam->WorldToScreenPoint({kill.x - 4, 3, kill.z});
    const Vec3 hi = cam->WorldToScreenPoint({kill.x + 4, 3, kill.z});
    EXPECT_NEAR(at.y, lo.y, 1.0f);
    EXPECT_GE(at.x, lo.x - 0.5f);
    EXPECT_LE(at.x, hi.x + 0.5f);
    EXPECT_EQ(item->gameObject().GetComponentInChildren<ui::Text>()->text, "+12");

    RealFrames(30);
    rect->ApplyLayout();
    EXPECT_GT(item->position().y, at.y) << "rising";
    EXPECT_NEAR(item->position().x, at.x, 1e-3f);
    // With the 30 frames before, 62 frames or 1.03 seconds have passed, just over the tip's life.
    RealFrames(32);
    EXPECT_EQ(parent.childCount(), 0) << "gone after its second";
}

// One kill below and one above the fixed height of 3; both must give the same screen height.
INSTANTIATE_TEST_SUITE_P(Kill, CoinTipHeight, ::testing::Values(0.0f, 7.0f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             return std::string(info.param == 0 ? "OnTheRoad" : "InTheAir");
                         });

TEST_F(CoinTip, ABattleCameraThatIsGoneGivesWayToTheMainCamera) {
    GlodTip* layer = MakeLayer();
    GameObject* other = engine->CreateObject("BattleCamera");
    // Far from the main camera's place, so a tip still projected from here would not match the
    // height expected below.
    other->transform().SetPosition({0, 20, -30});
    auto* battleCam = other->AddComponent<Camera>();
    battleCam->SetTargetSize(1080, 1920);
    layer->worldCamera = battleCam;
    engine->Destroy(other);
    Frames(1);
    EXPECT_FALSE(layer->worldCamera);

    const Vec3 kill{0, 0, 30};
    Post(GameConfig::M_ENEMY_COINS, CoinsTip(kill, 3));
    ASSERT_EQ(layer->transform().childCount(), 1);
    Transform* item = layer->transform().GetChild(0);
    item->gameObject().GetComponent<ui::RectTransform>()->ApplyLayout();
    EXPECT_NEAR(item->position().y, cam->WorldToScreenPoint({kill.x, 3, kill.z}).y, 1.0f);
}

class CoinTipSide : public CoinTip, public ::testing::WithParamInterface<float> {};

TEST_P(CoinTipSide, AKillBesideTheScreenShowsItsNumberWholeAtTheEdge) {
    const float side = GetParam();
    GlodTip* layer = MakeLayer();
    Post(GameConfig::M_ENEMY_COINS, CoinsTip({side * 40.0f, 0, 30}, 7));
    // The newest child is the tip just posted.
    Transform* item = layer->transform().GetChild(layer->transform().childCount() - 1);
    auto* rect = item->gameObject().GetComponent<ui::RectTransform>();
    rect->ApplyLayout();
    const auto c = rect->GetWorldCorners();  // screen pixels on an overlay canvas
    // Corner 0 is the bottom left and corner 2 the top right, so the outer edge of the number is
    // compared with the screen edge it was pushed back to.
    EXPECT_NEAR(side < 0 ? c[0].x : c[2].x, side < 0 ? 0.0f : 1080.0f, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Beside, CoinTipSide, ::testing::Values(-1.0f, 1.0f),
                         [](const ::testing::TestParamInfo<float>& info) {
                             return std::string(info.param < 0 ? "Left" : "Right");
                         });

TEST_F(CoinTip, StandsStillWhileTheGameIsPaused) {
    GlodTip* layer = MakeLayer();
    Post(GameConfig::M_ENEMY_COINS, CoinsTip({0, 0, 25}, 5));
    Transform* item = layer->transform().GetChild(0);
    auto* rect = item->gameObject().GetComponent<ui::RectTransform>();
    Time::SetTimeScale(0);
    // Two real seconds, twice the tip's life; it must survive them because its time runs on game
    // time.
    RealFrames(120);
    rect->ApplyLayout();
    const float y = item->position().y;
    RealFrames(10);
    rect->ApplyLayout();
    EXPECT_EQ(item->position().y, y);
    EXPECT_EQ(layer->transform().childCount(), 1);
    Time::SetTimeScale(1);
    // The paused frames did not count, so the tip needs its whole second from here: 62 frames are
    // 1.03 seconds.
    RealFrames(62);
    EXPECT_EQ(layer->transform().childCount(), 0);
}

}  // namespace
}  // namespace rg::game::test
