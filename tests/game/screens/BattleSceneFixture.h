#pragma once
// The authored battle scene loaded as the game loads it (level 4, 100 coins,
// the named layers, a physics world), with helpers to find objects by path
// and tap them through the event system.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/ContentTypes.h"
#include "engine/assets/ProjectSettings.h"
#include "engine/assets/SceneLoader.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Input.h"
#include "tests/game/screens/ScreensFixture.h"
#include "tests/support/Taps.h"

namespace rg::game::test {

class BattleSceneScreens : public ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        app::RegisterContentTypes();
        std::string settingsError;
        ASSERT_TRUE(ProjectSettings::Apply(&settingsError)) << settingsError;  // the named layers
        physics = std::make_unique<PhysicsWorld>(*engine);
        // The authored battle scene in place of the fixture's.
        engine->scenes().Register(GameConfig::S_GAME, "battle", [this](Scene&) {
            loads.push_back("battle");
            std::string error;
            const bool ok = SceneLoader::Load("Scenes/Battle", &error);
            EXPECT_TRUE(ok) << error;
            return ok;
        });
        SignIn();
        GameData::Instance().UserCoin(100);
        GameData::Instance().Level(4);
        ASSERT_TRUE(engine->scenes().LoadSceneNow(GameConfig::S_GAME));
        Frame(3);
        con = GameCon::Instance();
        ASSERT_NE(con, nullptr);
        ASSERT_NE(con->gameOverUI, nullptr);
        over = con->gameOverUI.get();
        loads.clear();
    }
    void TearDown() override {
        Input::BeginFrame();
        // The scene goes first, then the physics world it lived in.
        if (engine) engine->scenes().LoadSceneNow(GameConfig::S_MAIN);
        physics.reset();
        ScreensTest::TearDown();
    }

    GameObject* Find(const std::string& path) {
        for (GameObject* g : engine->AllObjects(true)) {
            std::string p = g->name();
            for (Transform* t = g->transform().parent(); t; t = t->parent())
                p = t->gameObject().name() + "/" + p;
            if (p == path) return g;
        }
        return nullptr;
    }
    void Tap(const std::string& path) {
        GameObject* obj = Find(path);
        ASSERT_NE(obj, nullptr) << path;
        ASSERT_TRUE(Shown(obj)) << path;
        rg::test::TapAt(rg::test::ScreenCentreOf(*obj), [this] { Frame(); });
    }
    // Ends the level as lost and waits for the panel.
    void EndLost() {
        OrbEvents::Instance().PostEvent(GameConfig::M_UI_GAME_OVER, false);
        Seconds(1);
        ASSERT_TRUE(over->IsShowing());
    }

    static constexpr const char* kBox = "HUD/BattleUI/GameOverUI/Box/";
    std::unique_ptr<PhysicsWorld> physics;
};

}  // namespace rg::game::test
