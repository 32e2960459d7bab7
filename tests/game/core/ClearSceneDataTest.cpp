/*
 * Follows a level change that passes through an intermediate clearing scene before the target
 * scene becomes active. The fixture's test uses tiny scenes and a temporary content folder to
 * watch the asset cache, the active scene and the event handlers. The second test loads the real
 * clearing scene and checks its spinner and its loading text. Both request the change with
 * LoadLevel and then tick the engine, because the scenes change during ticks. Content roots,
 * events and the language override are shared beyond a single engine, so the tests set them up and
 * put them back themselves.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/assets/SceneLoader.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITypes.h"
#include "game/core/CoreTypes.h"
#include "game/core/config/GameConfig.h"
#include "game/core/events/OrbEvents.h"
#include "game/core/scenes/ClearSceneData.h"
#include "game/core/text/LocalText.h"
#include "game/services/GameState.h"
#include "game/uikit/ActionRotation.h"
#include "game/uikit/UikitTypes.h"

namespace rg::game {
namespace {

struct Blob {
    std::string text;
};

// Writes its tag into the fixture's list whenever the coin message arrives, which shows which
// scene's handlers are still alive. It keeps only a reference to the list, so the list must exist
// whenever a message is posted.
class Listener : public Component {
  public:
    explicit Listener(std::vector<std::string>& heard, std::string tag)
        : heard_(heard), tag_(std::move(tag)) {}
    // The handler is registered in Start, not on construction, so a scene needs a tick after
    // loading before its listener can hear anything. The action is bound to this component, which
    // ties it to the component's life.
    void Start() override {
        OrbEvents::Instance().AddAction(GameConfig::M_UI_UPDATE_COIN,
                                        PelAction::Bind(this, [this] { heard_.push_back(tag_); }));
    }

  private:
    std::vector<std::string>& heard_;
    std::string tag_;
};

struct ClearSceneDataTest : ::testing::Test {
    Engine engine;
    std::vector<std::string> heard;
    // The process id keeps test processes that run at the same time from sharing, and deleting,
    // one folder.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("clearscene_" + std::to_string(::getpid()));
    void SetUp() override {
        ResetGameState();
        std::filesystem::create_directories(dir / "Blobs");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a load looks for it.
        std::ofstream(dir / "Blobs" / "a.blob") << "x";
        Resources::SetContentRoots({dir});
        // The loader builds the blob from the request's path and ignores the file's content; the
        // file only has to exist under the content root.
        Resources::RegisterLoader<Blob>(".blob", [](const Resources::LoadRequest& r) {
            return std::make_shared<Blob>(Blob{r.resourcePath});
        });
        engine.scenes().Register(GameConfig::S_MAIN, "main", [this](Scene&) {
            CreateObject("garage")->AddComponent<Listener>(heard, "garage");
            return true;
        });
        engine.scenes().Register(GameConfig::S_GAME, "battle", [this](Scene&) {
            CreateObject("battle")->AddComponent<Listener>(heard, "battle");
            return true;
        });
        engine.scenes().Register(GameConfig::S_Clear, "clear", [](Scene&) {
            CreateObject("ClearScene")->AddComponent<ClearSceneData>();
            return true;
        });
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        ResetGameState();
    }
};

TEST_F(ClearSceneDataTest, LoadLevelGoesThroughTheClearingSceneAndReleasesUnusedAssets) {
    ASSERT_TRUE(engine.scenes().LoadSceneNow(GameConfig::S_MAIN));
    engine.Tick(1.0f / 60);
    ASSERT_NE(Resources::Load<Blob>("Blobs/a"),
              nullptr);  // dropped at once: held by the cache only
    // Taken while the blob is still cached. The later check only asks for a smaller count, so
    // other cached assets do not disturb it.
    const size_t cachedBefore = Resources::cachedCount();

    // LoadLevel notes the target in nextScene at once, but the clearing scene is the one that is
    // active after the next tick.
    ClearSceneData::LoadLevel(GameConfig::S_GAME);
    EXPECT_EQ(ClearSceneData::nextScene, GameConfig::S_GAME);
    engine.Tick(1.0f / 60);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), GameConfig::S_Clear);
    EXPECT_LT(Resources::cachedCount(), cachedBefore) << "unreferenced assets released on start";

    bool sawClearing = false;
    // The limit of ten ticks turns a hand-over that never happens into a failed assertion instead
    // of an endless loop. The object is looked up before each tick, since that tick may already
    // replace the scene.
    for (int i = 0; i < 10 && engine.scenes().activeSceneIndex() != GameConfig::S_GAME; ++i) {
        sawClearing |= engine.FindObjectByName("ClearScene") != nullptr;
        engine.Tick(1.0f / 60);
    }
    EXPECT_TRUE(sawClearing);
    ASSERT_EQ(engine.scenes().activeSceneIndex(), GameConfig::S_GAME);
    EXPECT_EQ(engine.FindObjectByName("ClearScene"), nullptr);
    EXPECT_EQ(engine.FindObjectOfType<ClearSceneData>(), nullptr);

    // This tick lets the battle listener's Start register its handler. The message must then add
    // exactly one entry; a surviving garage handler would add "garage" as well.
    engine.Tick(1.0f / 60);
    OrbEvents::Instance().PostEvent(GameConfig::M_UI_UPDATE_COIN);
    EXPECT_EQ(heard, (std::vector<std::string>{"battle"})) << "the garage's handlers are dead";
}

// The clearing scene as authored: a spinning wheel and a localised
// "loading" line while the next scene loads.
TEST(ClearingSceneContent, BuildsAndHandsOverToTheNextScene) {
    // The fixture above points the content roots at a temporary folder, while this test needs the
    // default ones to find Scenes/Clear.
    Resources::SetContentRoots(Resources::DefaultContentRoots());
    RegisterRenderTypes(TypeRegistry::Global());
    RegisterRenderAssets();
    ui::RegisterUITypes(TypeRegistry::Global());
    ui::RegisterUILoaders();
    RegisterGameCoreTypes(TypeRegistry::Global());
    RegisterGameUikitTypes(TypeRegistry::Global());
    // Fixes the language so that the expected loading text does not depend on the machine running
    // the test.
    DeviceLanguage::SetOverride(SystemLanguage::ChineseSimplified);

    Engine engine;
    std::string error;
    // These two scenes need no content, as only their indices are checked, so they are registered
    // without a builder.
    engine.scenes().Register(GameConfig::S_MAIN, "main", nullptr);
    engine.scenes().Register(GameConfig::S_GAME, "battle", nullptr);
    // The builder runs later, during a tick, and captures error by reference so that the assertion
    // after the tick can print why loading failed.
    engine.scenes().Register(GameConfig::S_Clear, "clear",
                             [&](Scene&) { return SceneLoader::Load("Scenes/Clear", &error); });
    ASSERT_TRUE(engine.scenes().LoadSceneNow(GameConfig::S_MAIN));
    ClearSceneData::LoadLevel(GameConfig::S_GAME);
    engine.Tick(1.0f / 60);
    ASSERT_EQ(engine.scenes().activeSceneIndex(), GameConfig::S_Clear) << error;
    ASSERT_NE(engine.FindObjectOfType<ClearSceneData>(), nullptr);
    auto* spinner = engine.FindObjectOfType<ActionRotation>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_EQ(spinner->rotationType, ActionRotation::RotationType::LOOP);
    auto* loading = engine.FindObjectOfType<LocalText>();
    ASSERT_NE(loading, nullptr);
    ASSERT_NE(loading->localText.get(), nullptr);
    EXPECT_EQ(loading->localText->text, "加载中...");

    for (int i = 0; i < 10 && engine.scenes().activeSceneIndex() != GameConfig::S_GAME; ++i)
        engine.Tick(1.0f / 60);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), GameConfig::S_GAME);
    EXPECT_EQ(engine.FindObjectOfType<ClearSceneData>(), nullptr);
    // The override is not tied to this engine and would otherwise reach tests that run later.
    DeviceLanguage::ClearOverride();
}

}  // namespace
}  // namespace rg::game
