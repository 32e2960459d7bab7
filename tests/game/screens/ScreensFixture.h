#pragma once
// The battle's screens built in code as a registered "battle" scene: a
// battle controller, a HUD with a working coin counter (flying icons from a
// small template), the level end panel, the pause panel and the
// out-of-ammunition prompt, and a gun manager whose sold bullets the test
// sets. "main" and "clear" scenes record their loads (the clearing scene is
// the real one, so it goes on to its target). Test service backends, an
// in-memory progress store, a recording audio backend with the effects the
// screens play, and a recorder of bus messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITypes.h"
#include "game/battle/GameCon.h"
#include "game/battle/player/CoinsCon.h"
#include "game/battle/player/GunManager.h"
#include "game/core/CoreTypes.h"
#include "game/core/audio/OrbAudioManager.h"
#include "game/core/config/GameConfig.h"
#include "game/core/events/OrbEvents.h"
#include "game/core/guns/GunParameter.h"
#include "game/core/progress/GameData.h"
#include "game/core/scenes/ClearSceneData.h"
#include "game/core/text/LocalText.h"
#include "game/menu/MenuTypes.h"
#include "game/screens/BattleUI.h"
#include "game/screens/GameOverUI.h"
#include "game/screens/PauseUI.h"
#include "game/screens/TipNoBulletUI.h"
#include "game/services/OrbAdmob.h"
#include "game/services/OrbGameCenter.h"
#include "game/services/Services.h"
#include "game/services/ads/TestMobileAds.h"
#include "game/services/analytics/TestAnalytics.h"
#include "game/services/games/TestGamesService.h"
#include "game/services/native/RecordingJavaBridge.h"
#include "game/services/native/UrlHandler.h"
#include "tests/game/services/ServiceFixture.h"
#include "tests/support/EffectsPlayed.h"

namespace rg::game::test {

class ScreensTest : public ::testing::Test {
  protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        ResetGameState();
        Prefs::Use(PrefsStore::OpenInMemory());
        Screen::SetSize(1080, 1920);
        ui::RegisterUITypes(TypeRegistry::Global());
        // The controller creates the shop panel from its template.
        RegisterGameCoreTypes(TypeRegistry::Global());
        RegisterMenuTypes(TypeRegistry::Global());
        engine = std::make_unique<Engine>();
        audio = AudioSystem::Create(AudioSystem::Backend::Null);
        audio->Attach(*engine);
        services = Services::InstallTest();
        ClearSceneData::nextScene = 0;
        loads.clear();
        posts.clear();
        engine->scenes().Register(GameConfig::S_MAIN, "main", [this](Scene&) {
            loads.push_back("main");
            return true;
        });
        engine->scenes().Register(GameConfig::S_GAME, "battle", [this](Scene&) {
            loads.push_back("battle");
            BuildBattle();
            return true;
        });
        engine->scenes().Register(GameConfig::S_Clear, "clear", [this](Scene&) {
            loads.push_back("clear");
            engine->CreateObject("Clear")->AddComponent<ClearSceneData>();
            return true;
        });
        GameData& data = GameData::Instance();  // starts the services
        PcmData pcm;
        pcm.samples.assign(441, 0);
        for (const char* clip : {GameConfig::EffectBtn, GameConfig::Effect_Game_Win,
                                 GameConfig::Effect_Game_Failure, GameConfig::E_Coin})
            OrbAudioManager::Instance()->dicEffect.Add(std::make_shared<AudioClip>(clip, pcm));
        (void)data;
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        engine.reset();
        audio.reset();
        ResetGameState();
    }

    // Loads the battle at `level` with `coinsEarned` already earned in it
    // (as kills would have added them) and runs one frame so that it starts.
    void StartBattle(int level, int coinsEarned = 0, int bulletsFired = 0) {
        GameData::Instance().Level(level);
        ASSERT_TRUE(engine->scenes().LoadSceneNow(GameConfig::S_GAME));
        Frame();
        Earn(coinsEarned, bulletsFired);
    }
    // The battle's own counters; the controller resets the reward when the
    // scene is created.
    void Earn(int coins, int bullets = 0) {
        GameData::Instance().LevelRewardCoin(coins);
        GameData::Instance().BulletUse(bullets);
    }

    template <class T>
    T* Add(const char* name, GameObject* parent) {
        return engine->CreateObject(name, &parent->transform())->AddComponent<T>();
    }
    ui::RectTransform* Rect(const char* name, GameObject* parent, Vec2 size = {100, 100}) {
        ui::RectTransform* rt = Add<ui::RectTransform>(name, parent);
        rt->sizeDelta = size;
        return rt;
    }
    GameObject* Obj(const char* name, GameObject* parent, bool active = true) {
        GameObject* g = engine->CreateObject(name, &parent->transform());
        g->SetActive(active);
        return g;
    }
    ui::Text* TextOf(const char* name, GameObject* parent) {
        return Rect(name, parent)->gameObject().AddComponent<ui::Text>();
    }
    LocalText* Localised(const char* name, GameObject* parent, const char* pattern) {
        ui::Text* t = TextOf(name, parent);
        auto* lt = t->gameObject().AddComponent<LocalText>();
        lt->localStrings = {{SystemLanguage::English, pattern, nullptr}};
        lt->defaultLanguage = SystemLanguage::English;
        return lt;
    }

    // The objects of the battle scene (built inside the scene's load).
    void BuildBattle() {
        con = engine->CreateObject("GameCon")->AddComponent<GameCon>();
        GameObject* canvas = engine->CreateObject("HUD");
        canvas->AddComponent<ui::RectTransform>();
        canvas->AddComponent<ui::Canvas>();
        hud = Add<BattleUI>("BattleUI", canvas);
        hud->pauseObj = Obj("PauseBtn", &hud->gameObject());
        hud->continueObj = Obj("ContinuePanel", &hud->gameObject(), false);
        hud->continueCancleBtn = Obj("Cancel", hud->continueObj.get(), false);

        // The coin counter, with its own fly layer.
        ui::RectTransform* bar = Rect("Coins", &hud->gameObject(), {300, 100});
        bar->anchorMin = bar->anchorMax = {1, 1};
        bar->anchoredPosition = {-200, -100};
        coins = bar->gameObject().AddComponent<CoinsCon>();
        ui::RectTransform* icon = Rect("Icon", &bar->gameObject(), {80, 80});
        coins->coinsImage = icon->gameObject().AddComponent<ui::Image>();
        coins->coinsText = TextOf("Number", &bar->gameObject());
        ui::RectTransform* fly = Rect("Fly", canvas, {0, 0});
        fly->anchorMin = {0, 0};
        fly->anchorMax = {1, 1};
        coins->tipCoinParent = fly;
        coins->tipCoinTemplate = Template::FromText(
            R"({"name": "TipCoin", "components": [{"type": "RectTransform", "sizeDelta": [64, 64]},
                                                  {"type": "Image"}]})",
            "TipCoin.prefab.json", "Test/TipCoin");
        hud->coinsCon = coins;

        // The level end panel.
        GameObject* end = Obj("GameOverUI", &hud->gameObject(), false);
        over = end->AddComponent<GameOverUI>();
        over->levelText = Localised("Level", end, "LEVEL {0}");
        over->levelFailText = Localised("LevelFail", end, "LEVEL {0} FAILED");
        over->bulletText = TextOf("Bullets", end);
        over->coinsText = TextOf("Coins", end);
        over->coinsLevelText = TextOf("CollectLabel", end);
        over->vedioObj = Obj("VideoBtn", end, false);
        over->vedioText = TextOf("VideoLabel", over->vedioObj.get());
        over->winObj = Obj("Win", end, false);
        over->failureObj = Obj("Failure", end, false);
        over->tipNormal = Obj("TipNormal", over->failureObj.get(), false);
        over->tipFailure = Obj("TipFailure", over->failureObj.get(), false);

        pause = Obj("PauseUI", &hud->gameObject(), false)->AddComponent<PauseUI>();

        GameObject* tipObj = Obj("TipNoBulletUI", &hud->gameObject(), false);
        tip = tipObj->AddComponent<TipNoBulletUI>();
        tip->tipBuy = Localised("Offer", tipObj, "Buy {0} bullets?");
        tip->coinNum = TextOf("Price", tipObj);

        // The gun mount stays inactive (no gun is loaded); the test gives the
        // controller the gun's sold bullets.
        GameObject* mount = engine->CreateObject("GunMount");
        mount->SetActive(false);
        gun = mount->AddComponent<GunManager>();
        gunParameter =
            engine->CreateObject("Gun", &mount->transform())->AddComponent<GunParameter>();
        gun->gunParameter = gunParameter;
        gun->danjiaNum = 12;
        pendingGun = true;
    }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            engine->Tick(kDt);
            // The controller looks for active managers only; the inactive
            // mount is handed over after the scene has been created.
            if (pendingGun && con) {
                con->gunManager = gun;
                pendingGun = false;
            }
        }
    }
    void Seconds(float s) { Frame(int(s / kDt + 0.5f)); }
    // Seconds of frames until the end panel shows, at most `limit`.
    float SecondsUntilShown(float limit) {
        float s = 0;
        while (!Shown(&over->gameObject()) && s < limit) {
            Frame();
            s += kDt;
        }
        return s;
    }

    // Records these messages, in posting order, with the time scale at the
    // moment of posting.
    struct Posted {
        std::string name;
        std::any payload;
        float timeScale;
    };
    void Record(std::initializer_list<const char*> names) {
        for (const char* n : names) {
            std::string name = n;
            OrbEvents::Instance().AddAction(n, PelAction::Free([this, name](const std::any& p) {
                                                posts.push_back({name, p, Time::timeScale()});
                                            }));
        }
    }
    int Count(const std::string& name) const {
        return int(std::count_if(posts.begin(), posts.end(),
                                 [&](const Posted& p) { return p.name == name; }));
    }
    std::vector<std::string> PostNames() const {
        std::vector<std::string> out;
        for (const Posted& p : posts) out.push_back(p.name);
        return out;
    }

    void LoadVideo() {
        services.ads->video.CompleteLoad();
        Frame();
        ASSERT_TRUE(OrbAdmob::Instance()->IsVedioLoaded());
    }
    void SignIn() {
        services.games->CompleteAuthentication(true);
        Frame();
    }

    // Effect clips played since the last call.
    std::vector<std::string> Played() { return rg::test::TakeEffectsPlayed(*audio->nullBackend()); }
    bool HasEvent(const std::string& name, const std::string& para, int value) const {
        for (const TestAnalytics::Event& e : services.analytics->events) {
            if (e.name == name && e.parameter == para && e.value == value) return true;
        }
        return false;
    }
    static bool Shown(const GameObject* g) { return g && g->activeInHierarchy(); }
    static std::string Str(ui::Text* t) { return t ? t->text : std::string("<none>"); }
    const std::string& ActiveScene() const { return engine->scenes().activeSceneName(); }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<AudioSystem> audio;
    TestServices services;
    std::vector<std::string> loads;
    std::vector<Posted> posts;
    GameCon* con = nullptr;
    BattleUI* hud = nullptr;
    CoinsCon* coins = nullptr;
    GameOverUI* over = nullptr;
    PauseUI* pause = nullptr;
    TipNoBulletUI* tip = nullptr;
    GunManager* gun = nullptr;
    GunParameter* gunParameter = nullptr;
    bool pendingGun = false;
};

}  // namespace rg::game::test
