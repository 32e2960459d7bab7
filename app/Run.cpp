#include "app/Run.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "app/BattleSession.h"
#include "app/ContentTypes.h"
#include "app/FrameLoop.h"
#include "engine/assets/ContentCheck.h"
#include "engine/assets/Resources.h"
#include "engine/assets/SceneFile.h"
#include "engine/assets/SceneList.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/prefs/DataDir.h"
#include "engine/prefs/DataDirLock.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UIDump.h"
#include "game/core/Foundation.h"
#include "game/core/progress/GameData.h"
#include "game/core/trace/MessageTrace.h"
#include "game/services/Services.h"
#include "game/services/native/PelAndroidNative.h"

namespace rg::app {

namespace {

// A seed of its own for each launch: the device's entropy mixed with the clock.
unsigned long long LaunchSeed() {
    std::random_device device;
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    return (static_cast<unsigned long long>(device()) << 32 ^ device()) ^
           static_cast<unsigned long long>(now);
}

// The index of the scene the run starts in: the one --scene names (-1 when
// no scene has that name), the battle with --level (the first scene when the
// content has none), else the first scene, the garage.
int StartSceneIndex(const Options& options, const std::vector<SceneEntry>& scenes) {
    const std::string name = !options.scene.empty() ? options.scene : options.level ? "battle" : "";
    for (const SceneEntry& s : scenes) {
        if (!name.empty() && s.name == name) return s.index;
    }
    return options.scene.empty() ? 0 : -1;
}

// Reads and checks the file of scene `index` and the templates it names,
// so that loading the scene later only builds its objects.
void ReadSceneFile(int index, const std::vector<SceneEntry>& scenes) {
    for (const SceneEntry& s : scenes) {
        std::string error;  // a broken file is reported when the scene loads
        if (s.index == index) Resources::Load<SceneFile>(s.file, &error);
    }
}

// Opens what the run records (the message trace) and drives (the session),
// then builds the scene the run starts in; returns 0, or the exit code when
// one of them fails, having said why.
int OpenFirstScene(const Options& session, int startScene, Engine& engine,
                   std::unique_ptr<game::MessageTrace>& trace,
                   std::optional<BattleSession>& battle) {
    trace = game::OpenMessageTrace(session.trace);
    if (trace && !trace->isOpen()) return 1;
    if (!battle.emplace(session, engine).ok()) return 2;
    if (startScene < 0) {
        std::fprintf(stderr, "rearguard: unknown scene '%s'\n", session.scene.c_str());
        return 2;
    }
    if (!engine.scenes().LoadSceneNow(startScene)) return 1;
    // The garage screen touches the progress store first; doing it here too
    // keeps the services starting in every scene (the second touch is a no-op).
    game::GameData::Instance().Initial();
    return 0;
}

// Runs `work` on a thread beside `meanwhile` and returns when both are
// done. The browser build has no threads: there `meanwhile` runs first,
// since `work` may wait for what it tells.
void Alongside(const std::function<void()>& work, const std::function<void()>& meanwhile) {
#ifdef __EMSCRIPTEN__
    meanwhile();
    work();
#else
    std::thread worker(work);
    meanwhile();
    worker.join();
#endif
}

}  // namespace

int Run(const Options& options) {
    log::Configure();
    // The content tree is chosen before anything reads from it: the services'
    // deployment configuration and OrbConfig come from its Config folder.
    if (std::string error; !UseContentDir(options.contentDir, &error)) {
        std::fprintf(stderr, "rearguard: --content: %s\n", error.c_str());
        return 2;
    }
    // Held until the game exits: two games on one data folder would
    // overwrite each other's progress. A content check touches no progress.
    std::optional<DataDirLock> lock;
    if (!options.checkContent) {
        lock.emplace(ResolveDataDir(options.dataDir));
        if (lock->state() == DataDirLock::State::HeldElsewhere) {
            std::fprintf(
                stderr,
                "rearguard: another copy of the game is already running with the data folder '%s'; "
                "close it first\n",
                ResolveDataDir(options.dataDir).string().c_str());
            return 4;
        }
    }
    // Without a window nobody can close a video; a replay closes its videos
    // the way the recorded run did (by itself, or by the recorded tap).
    const bool unattended =
        options.unattended.value_or(options.headless || !sdl::SdlWindow::DisplayAvailable());
    // Nothing is drawn: read a picture's pixels only if something asks for them.
    ui::Sprite::SetDecodeOnFirstUse(GameDisplay::PlannedMode(options) ==
                                    GameDisplay::Mode::Headless);

    // The display (window or GL context: loading the GL driver, the longest
    // step before the first frame) opens while the game is set up beside it,
    // up to the first scene's file read and checked; neither needs anything
    // of the other. Once the window is open the screen is known, and the
    // first scene is built beside the renderer's start (compiling its GL
    // programs), which touches nothing of the game.
    std::optional<GameDisplay> display;
    std::promise<bool> displayOpened;  // and so the screen is known
    std::optional<Engine> engine;
    std::optional<PhysicsWorld> physics;  // steps inside the engine's fixed steps
    std::unique_ptr<AudioSystem> audio;
    // Declared after the engine, so it is closed (and flushed) before the engine goes.
    std::unique_ptr<game::MessageTrace> trace;
    std::optional<BattleSession> battle;  // --level, --levels, --input, --autoplay, the summary
    std::string contentError;
    int setUpExit = 0;  // the exit code when the game could not be set up
    Alongside(
        [&] {
            if (options.checkContent) {
                Prefs::Use(PrefsStore::OpenInMemory());
            } else {
                Prefs::Open(ResolveDataDir(options.dataDir));  // a fresh store waits on the disk
            }
            // What the player is told about the store (damage, read-only, a
            // failed save) shows as a toast.
            game::GameData::SetNoticeShower([](const std::string& text) {
                game::PelAndroidNative::Instance().MakeToast(text);
            });
            game::ConfigureFoundation({.lang = options.lang,
                                       .dataFolder = ResolveDataDir(options.dataDir).string(),
                                       .developerPanel = options.dev});
            game::StartServices(options.services, ResolveDataDir(options.dataDir), unattended);
            RegisterContentTypes();
            if (options.checkContent) return;
            engine.emplace();
            physics.emplace(*engine);
            // Only a window has someone to listen: runs without one (headless,
            // offscreen screenshots) keep the null backend and never load the
            // mixer. A window's game opens the device once its first frame is
            // on screen.
            audio = AudioSystem::Create(AudioSystem::Backend::Null);
            audio->Attach(*engine);
            // Until the device opens nothing is heard: a clip is read and
            // decoded when it first plays or something asks its length.
            AudioClip::SetDecodeOnFirstUse(true);
            // --seed replays a run exactly; otherwise every launch draws its
            // own (the garage's free-coin offer, the battles' spawns), logged
            // for replay.
            const unsigned long long seed = options.seed ? *options.seed : LaunchSeed();
            engine->random().Seed(seed);
            if (!options.seed) log::Info("random seed {} (replay with --seed {})", seed, seed);
            if (!SetUpContent(*engine, options.contentDir, &contentError)) return;
            const std::vector<SceneEntry> scenes = SceneList::Read(nullptr);
            const int startScene = StartSceneIndex(options, scenes);
            ReadSceneFile(startScene, scenes);
            if (!displayOpened.get_future().get()) return;  // nothing to build for
            // The session is told the seed and the services' mode in use, so
            // that a recording holds them even when the run chose them itself.
            Options session = options;
            session.seed = seed;
            session.unattended = unattended;
            setUpExit = OpenFirstScene(session, startScene, *engine, trace, battle);
        },
        [&] {
            if (!options.checkContent) {
                display.emplace(options);
                if (display->mode() != GameDisplay::PlannedMode(options)) {
                    ui::Sprite::SetDecodeOnFirstUse(display->mode() == GameDisplay::Mode::Headless);
                }
            }
            displayOpened.set_value(display && display->ok());
            if (display) display->StartRenderer();
        });
    // Every content type is registered above this line.
    if (options.checkContent) return ContentCheck::Run(options.contentDir);
    if (!display->ok()) return 3;
    if (!contentError.empty()) {
        std::fprintf(stderr, "rearguard: %s\n", contentError.c_str());
        return 1;
    }
    if (setUpExit != 0) return setUpExit;

    FrameLoopHooks hooks = battle->Hooks(*engine);
    if (display->mode() == GameDisplay::Mode::Window) {
        hooks.afterFirstFrame.push_back([&audio] {
            // Clips loaded from now on are decoded as they load, so that
            // playing them never waits for a file.
            if (audio->OpenDevice()) AudioClip::SetDecodeOnFirstUse(false);
        });
    }
    bool dumped = true;
    if (!options.dumpUi.empty()) {
        hooks.afterRun.push_back([&] { dumped = ui::WriteUIDump(options.dumpUi); });
    }
    int exitCode = battle->Finish(RunFrameLoop(*engine, *display, battle->LoopOptions(), hooks));
    if (!dumped && exitCode == 0) exitCode = 1;
    log::Info("ran {} frames ({:.1f} game seconds) in scene '{}'", engine->time().frameCount,
              engine->time().time, engine->scenes().activeSceneName());
    return exitCode;
}

}  // namespace rg::app
