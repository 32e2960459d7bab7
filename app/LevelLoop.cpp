#include "app/LevelLoop.h"

#include <fmt/format.h>

#include <any>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/Screen.h"
#include "game/core/config/GameConfig.h"
#include "game/core/events/OrbEvents.h"
#include "game/core/progress/GameData.h"

namespace rg::app {

namespace {
constexpr const char* kBattleScene = "battle";
constexpr const char* kMainScene = "main";

void PrintLine(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}
}  // namespace

std::string FormatTotalLine(int levels, int won, int coins, int gun) {
    return fmt::format("total levels={} won={} coins={} gun={}", levels, won, coins, gun);
}

LevelLoop::LevelLoop(Engine& engine, int levels) : engine_(engine) {
    state_->levels = levels;
    // The state is shared: the scene manager keeps its listeners.
    engine.scenes().AddLoadedListener([weak = std::weak_ptr<State>(state_)](Scene& scene) {
        if (auto s = weak.lock()) SceneLoaded(*s, scene.name());
    });
    game::OrbEvents::Instance().AddAction(
        game::ForeignMessages::M_ADMOB_CLOSE_REWARD,
        game::PelAction::Free([weak = std::weak_ptr<State>(state_)](const std::any&) {
            if (auto s = weak.lock()) ++s->videos;
        }));
}

void LevelLoop::SceneLoaded(State& s, const std::string& scene) {
    CloseBattle(s);
    if (s.played >= s.levels) return;
    // A new battle (also a replay or the next level reloading the scene).
    if (scene != kBattleScene) return;
    const int level = game::GameData::Instance().Level();
    // The bus's registrations are logged so that a long run shows they stay flat.
    log::Info("levels: battle {} of {} starts at level {} ({} bus handlers)", s.played + 1,
              s.levels, level, game::OrbEvents::Instance().handlerCount());
    s.battle = std::make_unique<BattleSummary>(level);
}

void LevelLoop::CloseBattle(State& s) {
    if (!s.battle) return;
    if (s.battle->ended() && s.played < s.levels) {
        BattleResult r = s.last ? *s.last : s.battle->Result();
        r.videos = s.videos;
        s.videos = 0;
        PrintLine(FormatSummaryLine(r));
        if (s.report) s.report->Write(s.played + 1, r);
        ++s.played;
        if (r.won) ++s.won;
    }
    s.battle.reset();
    s.last.reset();
}

void LevelLoop::BeforeTick() {
    State& s = *state_;
    const std::string& scene = engine_.scenes().activeSceneName();
    // Snapshots before this frame's tick, which may leave the battle and
    // start the next one (whose controller resets the level's coins).
    if (s.battle && scene == kBattleScene) {
        s.battle->Sample();
        if (s.battle->ended()) s.last = s.battle->Result();
    }
    if (!done()) return;
    // Back in the garage the run lets it settle first; anywhere else (the
    // last level left by next or replay) there is nothing more to wait for.
    if (scene == kMainScene && ++s.garageFrames < kGarageFrames) return;
    Application::Quit();
}

bool LevelLoop::Finish() {
    CloseBattle(*state_);
    const game::GameData& data = game::GameData::Instance();
    PrintLine(FormatTotalLine(played(), won(), data.UserCoin(), data.GunID()));
    if (!done()) {
        log::Error("levels: {} of {} levels ended within the run", played(), state_->levels);
        return false;
    }
    return true;
}

}  // namespace rg::app
