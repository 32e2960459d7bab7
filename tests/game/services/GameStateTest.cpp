// ResetGameState puts every piece of process-wide state back: each row sets
// one piece away from its start and says whether it is at its start again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemDate.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/ParticleDrawing.h"
#include "engine/render/particles/ParticleSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UITypes.h"
#include "game/core/Foundation.h"
#include "game/core/audio/OrbAudioManager.h"
#include "game/core/config/DeploymentConfig.h"
#include "game/core/config/OrbConfig.h"
#include "game/core/events/OrbEvents.h"
#include "game/core/global/OrbGlobal.h"
#include "game/core/progress/GameData.h"
#include "game/core/scenes/ClearSceneData.h"
#include "game/core/text/SystemLanguage.h"
#include "game/services/GameState.h"
#include "game/services/OrbAdmob.h"
#include "game/services/Services.h"
#include "game/services/analytics/TestAnalytics.h"
#include "game/services/native/DesktopToasts.h"

namespace rg::game {
namespace {

// One row of the table: a named piece of state with a way to move it and a way to tell whether it
// has moved. The test runs the rows in three rounds, so both functions must work when called
// repeatedly.
struct Piece {
    const char* name;
    std::function<void()> set;      // moves the piece away from its start
    std::function<bool()> atStart;  // may touch the piece (make a singleton)
};

// A scene-component singleton is at its start when a new engine gets one;
// after its engine has gone it stays switched off until a reset.
template <class T>
Piece SceneSingleton(const char* name) {
    return {name,
            [] {
                // The engine is local, so it is destroyed when set returns. That leaves the
                // singleton switched off, which is the moved state of this row.
                Engine engine;
                // ASSERT_NE returns from the enclosing function, so this lambda has to return
                // void.
                ASSERT_NE(T::Instance(), nullptr);
            },
            [] {
                Engine engine;
                // Gives null while the singleton is still switched off by the earlier engine, even
                // though a new engine exists.
                return T::Instance() != nullptr;
            }};
}

// The material a particle system is drawn with, in a frame of a new engine.
std::shared_ptr<Material> ParticleMaterial() {
    EnableParticleDrawing();
    Engine engine;
    engine.CreateObject("Camera")->AddComponent<Camera>();
    GameObject* go = engine.CreateObject("Effect");
    // Ten units along +z puts the effect in front of the camera, so that it gets drawn.
    go->transform().SetPosition({0, 0, 10});
    auto* ps = go->AddComponent<ParticleSystem>();
    // Nothing is emitted by itself; the single particle comes from the Emit call below.
    ps->playOnAwake = false;
    // The tick passes no time and comes before the particle is emitted, so the particle is not
    // aged by it.
    engine.Tick(0);
    ps->Emit(1);
    RenderFrame frame;
    FrameBuilder().Build(engine, 100, 100, frame);
    // Null means nothing was drawn. The caller's check treats that as not being at the start.
    if (frame.passes.empty() || frame.passes[0].batches.empty()) return nullptr;
    // The shared pointer keeps the material alive after the engine here is gone.
    return frame.passes[0].batches[0].material;
}

// A content folder whose deployment file names values the real one does not.
std::filesystem::path OtherContent() {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const auto dir =
        std::filesystem::temp_directory_path() / ("rg-gamestate-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "Config");
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before the folder is handed out. The caller deletes the folder.
    std::ofstream(dir / "Config" / "Deployment.json")
        << R"({"AppID": "other.app", "StorePageFormat": "{0}", "TestDeviceID": "",
              "Rank_Level": "other-board", "Rank_EarnCoin": "", "Rank_ConsumeCoin": ""})";
    return dir;
}

// Builds the rows in the order in which they are set and checked. The order matters: rows that
// read from the other content must follow the row that switches to it.
std::vector<Piece> Pieces(const std::filesystem::path& other) {
    // Shared by the two functions of the particle row. Holding the old material alive means a new
    // one cannot get the same address, so comparing pointers is reliable. It is null in the first
    // round, when any material counts as new.
    auto drawnWith = std::make_shared<std::shared_ptr<Material>>();
    return {
        // First: later rows make the progress store, which opens one.
        {"preferences store", [] { Prefs::Use(PrefsStore::OpenInMemory()); },
         [] { return !Prefs::IsOpen(); }},
        {"content roots", [other] { Resources::SetContentRoots({other}); },
         [] { return Resources::ContentRoots() == Resources::DefaultContentRoots(); }},
        // Read from the other content, which the row above switched to.
        {"deployment values", [] { DeploymentConfig::Current(); },
         [] { return DeploymentConfig::Current().rankLevel != "other-board"; }},
        {"store settings", [] { OrbConfig::AppID(); },
         [] { return OrbConfig::AppID() != "other.app"; }},
        {"layer names", [] { Layers::SetName(9, "Scratch"); },
         [] { return Layers::NameToLayer("Scratch") == -1; }},
        {"screen",
         [] {
             Screen::SetSize(100, 200);
             Screen::SetDpi(300);
             Screen::SetSafeAreaInsets(1, 2, 3, 4);
         },
         [] {
             // With no insets, the safe area is the whole 540 by 960 screen.
             return Screen::width() == 540 && Screen::height() == 960 &&
                    Screen::dpi() == Screen::kFallbackDpi &&
                    Screen::safeArea() == Rect{0, 0, 540, 960};
         }},
        {"application wishes",
         [] {
             Application::SetTargetFrameRate(30);
             Application::Quit();
         },
         [] { return Application::targetFrameRate() == 60 && !Application::isQuitRequested(); }},
        {"input",
         [] {
             // A press without a release, so a touch is still held when the row is checked.
             Input::Push({PointerEvent::Kind::Down, 3, {5, 5}});
             Input::SetMultiTouchEnabled(false);
             Input::PressBack();
             Input::PushText("a");
         },
         [] {
             return Input::pointerEvents().empty() && Input::touchCount() == 0 &&
                    Input::multiTouchEnabled() && !Input::backPressedThisFrame() &&
                    Input::textInput().empty();
         }},
        {"pinned date", [] { SystemDate::SetToday(2001, 2, 3); },
         [] {
             // The real date differs from run to run, so the check rules out the pinned day
             // instead of expecting a certain one.
             const LocalDate d = SystemDate::Today();
             return !(d.year == 2001 && d.month == 2 && d.day == 3);
         }},
        // Looked up in the other content, which has no cut bold font.
        {"content's bold font", [] { ui::Font::DefaultCJKBold(); },
         [] { return ui::Font::DefaultCJKBold() != ui::Font::DefaultCJK(); }},
        {"particle materials", [drawnWith] { *drawnWith = ParticleMaterial(); },
         [drawnWith] {
             // A material must have been drawn and must not be the one kept from the earlier
             // round.
             const auto now = ParticleMaterial();
             return now && now != *drawnWith;
         }},
        {"clip decoding", [] { AudioClip::SetDecodeOnFirstUse(true); },
         [] { return !AudioClip::decodesOnFirstUse(); }},
        {"picture decoding", [] { ui::Sprite::SetDecodeOnFirstUse(true); },
         [] { return !ui::Sprite::decodesOnFirstUse(); }},
        {"message bus", [] { OrbEvents::Instance().AddAction("Scratch", PelAction::Free([] {})); },
         [] { return OrbEvents::Instance().handlerCount() == 0; }},
        {"progress store", [] { GameData::Instance().EnemyTotal(20); },
         [] { return GameData::Instance().EnemyTotal() == 0; }},
        SceneSingleton<OrbGlobal>("foundation singleton"),
        SceneSingleton<OrbAudioManager>("audio manager"),
        SceneSingleton<OrbAdmob>("advert service"),
        {"service backends", [] { Services::Analytics().LogEvent("Scratch"); },
         [] {
             // The start is the test backend with no events; another backend makes the cast null
             // and the check false.
             auto* analytics = dynamic_cast<TestAnalytics*>(&Services::Analytics());
             return analytics && analytics->events.empty();
         }},
        {"toasts", [] { DesktopToasts::Show("Scratch"); },
         [] { return DesktopToasts::All().empty(); }},
        {"launch settings",
         [] {
             ConfigureFoundation(
                 {.lang = "de", .dataFolder = "/tmp/rg-scratch", .developerPanel = true});
         },
         [] {
             // Without a language in the launch settings, the current language must equal the
             // detected one.
             const LaunchSettings& s = LaunchSettings::Current();
             return !s.developerPanel && s.dataFolder.empty() && s.lang.empty() &&
                    DeviceLanguage::Current() == DeviceLanguage::Detect();
         }},
        {"next scene", [] { ClearSceneData::nextScene = 2; },
         [] { return ClearSceneData::nextScene == 0; }},
    };
}

TEST(GameStateReset, PutsEveryPieceBackToItsStart) {
    ui::RegisterUILoaders();  // fonts among them
    const auto other = OtherContent();
    const std::vector<Piece> pieces = Pieces(other);
    // Earlier tests in the same process may have left state behind, so the first round starts from
    // a reset as well.
    ResetGameState();
    for (const Piece& p : pieces) EXPECT_TRUE(p.atStart()) << p.name << " starts at its start";

    // The checks themselves create singletons and load fonts, so another reset is needed before
    // the pieces are set.
    ResetGameState();
    // Everything is moved before anything is checked, so one reset later has to deal with all of
    // it at once.
    for (const Piece& p : pieces) p.set();
    // The checks can fail: every piece reads as moved once set.
    for (const Piece& p : pieces) EXPECT_FALSE(p.atStart()) << p.name << " is moved";

    ResetGameState();
    for (const Piece& p : pieces) EXPECT_TRUE(p.atStart()) << p.name << " is back at its start";

    // Clears what the last checks created before the content folder is deleted.
    ResetGameState();
    std::filesystem::remove_all(other);
}

}  // namespace
}  // namespace rg::game
