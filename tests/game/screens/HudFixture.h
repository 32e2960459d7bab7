/*
 * Gives a test a battle HUD whose objects are created and wired by hand. SetUp resets the game
 * state and installs fresh preferences before it creates the engine and the services. A test then
 * calls Build, which stores the level, creates the objects in one batch and runs a frame; until
 * then con, ui and teach are null. Names passed to Record gather in posts as the messages arrive,
 * and Count reads them from there.
 */
#pragma once
// A battle HUD built in code (the displays it writes, the continue panel,
// the tutorial overlay) under a battle controller, with the test service
// backends, an in-memory progress store and a recorder of bus messages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/anim/Animation.h"
#include "engine/render/anim/AnimationClip.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/GameCon.h"
#include "game/core/audio/OrbAudioManager.h"
#include "game/core/config/GameConfig.h"
#include "game/core/events/OrbEvents.h"
#include "game/core/progress/GameData.h"
#include "game/screens/BattleUI.h"
#include "game/screens/TeachUI.h"
#include "game/services/OrbAdmob.h"
#include "game/services/Services.h"
#include "game/services/ads/TestMobileAds.h"
#include "tests/game/services/ServiceFixture.h"
#include "tests/support/EngineSteps.h"

namespace rg::game::test {

class HudTest : public ::testing::Test, public rg::test::EngineSteps {
  protected:
    void SetUp() override {
        ResetGameState();
        Prefs::Use(PrefsStore::OpenInMemory());
        Screen::SetSize(1080, 1920);
        engine = std::make_unique<Engine>();
        services = Services::InstallTest();
    }
    // The time scale is set through a static call and not through the engine, so it is put back to
    // 1 here; otherwise a test that changed it could hand its value on to the next one.
    void TearDown() override {
        Time::SetTimeScale(1);
        engine.reset();
        ResetGameState();
    }

    // Without a parent the object is created at the root. T can't be deduced from the arguments,
    // so callers name it.
    template <class T>
    T* Add(const char* name, GameObject* parent = nullptr) {
        GameObject* g = engine->CreateObject(name, parent ? &parent->transform() : nullptr);
        return g->AddComponent<T>();
    }
    // The parent is dereferenced, so unlike in Add it must not be null.
    GameObject* Obj(const char* name, GameObject* parent) {
        return engine->CreateObject(name, &parent->transform());
    }

    // The battle scene's HUD at `level`; one frame runs so that it starts.
    void Build(int level) {
        GameData::Instance().Level(level);
        // The fields are assigned after AddComponent has returned, so the batch encloses the
        // wiring as well as the creation.
        engine->BeginCreationBatch();
        con = Add<GameCon>("GameCon");
        GameObject* hudObj = engine->CreateObject("HUD");
        ui = hudObj->AddComponent<BattleUI>();
        ui->bloodImage = Add<ui::Image>("Blood", hudObj);
        ui->bloodPercentText = Add<ui::Text>("BloodText", hudObj);
        ui->curLvText = Add<ui::Text>("CurLv", hudObj);
        ui->nextLvText = Add<ui::Text>("NextLv", hudObj);
        ui->bulletText = Add<ui::Text>("Bullets", hudObj);
        ui->huandanImage = Add<ui::Image>("Reload", hudObj);
        ui->huandanImage->gameObject().SetActive(false);
        ui->pauseObj = Obj("Pause", hudObj);
        ui->continueObj = Obj("Continue", hudObj);
        ui->continueObj->SetActive(false);
        ui->continueCancleBtn = Obj("Cancel", ui->continueObj.get());
        ui->continueProgress = Add<ui::Image>("Ring", ui->continueObj.get());
        ui->continueProgressText = Add<ui::Text>("Seconds", ui->continueObj.get());
        ui->continueWaitTime = 3;
        ui->noDamageTip = Obj("NoDamage", hudObj);
        ui->noDamageTip->SetActive(false);
        ui->redTip = Add<Animation>("RedTip", hudObj);
        // The clips are default-constructed; what is set up here is the names under which they can
        // be found.
        for (const char* clip : {"RedTip", "RedTipLoop", "RedTipHide"})
            ui->redTip->AddClip(std::make_shared<AnimationClip>(), clip);
        teach = Add<TeachUI>("Teach", hudObj);
        // The two components refer to each other: teach gets the HUD here, and the HUD gets teach
        // as its helpObj below.
        teach->battleUI = ui;
        teach->aimingObj = Obj("AimingHint", &teach->gameObject());
        teach->aimingObj->SetActive(false);
        teach->fireObj = Obj("Fire", &teach->gameObject());
        teach->fireObj->SetActive(false);
        teach->tipText = Add<ui::Text>("Tip", &teach->gameObject());
        ui->helpObj = teach;
        engine->EndCreationBatch();
        Frame();
    }

    void Frame(int count = 1) { Frames(count); }

    // Records the names of these messages, in posting order, from now on.
    void Record(std::initializer_list<const char*> names) {
        for (const char* n : names) {
            // The handler runs long after this loop has ended, so it holds its own copy of the
            // name.
            std::string name = n;
            OrbEvents::Instance().AddAction(
                n, PelAction::Free([this, name] { posts.push_back(name); }));
        }
    }
    // Gives 0 for a message that was posted but never passed to Record.
    int Count(const std::string& name) const {
        return int(std::count(posts.begin(), posts.end(), name));
    }

    // A failed ASSERT returns from this helper only; the calling test carries on.
    void LoadVideo() {
        GameData::Instance();  // starts the advert service
        services.ads->video.CompleteLoad();
        Frame();
        ASSERT_TRUE(OrbAdmob::Instance()->IsVedioLoaded());
    }

    std::unique_ptr<Engine> engine;
    TestServices services;
    GameCon* con = nullptr;
    BattleUI* ui = nullptr;
    TeachUI* teach = nullptr;
    std::vector<std::string> posts;
};

}  // namespace rg::game::test
