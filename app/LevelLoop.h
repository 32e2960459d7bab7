#pragma once
// --levels N: follows the game loop (garage, clearing scene, battle, level
// end, garage ...) and prints one summary line per level when its battle
// scene is left, then, once N levels have ended and the garage is back on
// screen, the closing line
//   total levels=N won=W coins=C gun=G
// (C the coin balance at the end, G the chosen gun) and stops the run. A
// battle left before its end (pause, then the garage) is not a level played.
#include <memory>
#include <optional>
#include <string>

#include "app/BattleReport.h"
#include "app/BattleSummary.h"

namespace rg {
class Engine;
}

namespace rg::app {

std::string FormatTotalLine(int levels, int won, int coins, int gun);

class LevelLoop {
  public:
    // Frames the garage runs after the last level before the run stops, so
    // that what it does on arrival (gifts, the unlock tip) has happened.
    static constexpr int kGarageFrames = 30;

    LevelLoop(Engine& engine, int levels);

    // --report: each ended battle also becomes a row of `report` (kept by the caller).
    void SetReport(BattleReport* report) { state_->report = report; }

    // Called before every frame.
    void BeforeTick();
    int played() const { return state_->played; }
    int won() const { return state_->won; }
    bool done() const { return state_->played >= state_->levels; }
    // Prints a last ended but unprinted level and the closing line; returns
    // false when fewer than N levels ended.
    bool Finish();

  private:
    struct State {
        int levels = 0;
        int played = 0;
        int won = 0;
        std::unique_ptr<BattleSummary> battle;
        // The battle's figures as they stood on its last frame.
        std::optional<BattleResult> last;
        int garageFrames = 0;  // frames in the garage once done
        BattleReport* report = nullptr;
        int videos = 0;  // rewarded videos closed since the last battle ended
    };
    static void SceneLoaded(State& s, const std::string& scene);
    static void CloseBattle(State& s);

    Engine& engine_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace rg::app
