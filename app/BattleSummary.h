#pragma once
// The one line a battle run ends with:
//   level=L result=won|lost time=SECONDS kills=K/Q bullets=B coins=C
// It listens for the level's end on the message bus (the outcome and the
// game time of that moment), measures the battle's length from the moment it
// was made, and reads the battle's counters from the progress store when the
// line is written. Sampled once a frame, it also measures the longest
// stretch of the battle without a live enemy on the road (from the first
// spawn to the end, leaving out the boss warning's lead-in).
#include <memory>
#include <string>

#include "engine/core/Ref.h"

namespace rg::app {

struct BattleResult {
    int level = 0;
    bool won = false;
    double seconds = 0;  // game seconds from the battle's start to its end
    int kills = 0;
    int quota = 0;
    int bullets = 0;
    int coins = 0;  // the level's reward
    // For the balance report:
    int coinsAfter = 0;  // the balance once the level's coins are paid
    int gun = 0;         // the battle's gun and its damage, reload, magazine and interval levels
    int upgrades[4] = {0, 0, 0, 0};
    int videos = 0;           // rewarded videos closed since the previous battle ended
    double longestEmpty = 0;  // game seconds
};

std::string FormatSummaryLine(const BattleResult& r);

class BattleSummary {
  public:
    // Starts listening and the battle's clock; `level` is the level the
    // battle was started at.
    explicit BattleSummary(int level);
    // Its bus handler is dropped with it (see lifeToken()).
    ~BattleSummary() { token_->alive = false; }
    BattleSummary(const BattleSummary&) = delete;
    BattleSummary& operator=(const BattleSummary&) = delete;

    bool ended() const { return state_->ended; }
    // The result, with the counters as they were at the end (or are now)
    // and the coin balance as it is now.
    BattleResult Result() const;
    // The owner token of its bus handler: a run of many levels makes one
    // summary per battle, and the bus drops the handlers of those gone.
    const LifeTokenPtr& lifeToken() const { return token_; }
    // Called once a frame while the battle scene runs.
    void Sample();

  private:
    // Kills, quota, bullets and coins as the progress store holds them now.
    BattleResult Counters() const;
    // Shared with the bus handler, which outlives this object.
    struct State {
        bool ended = false;
        bool won = false;
        double endTime = 0;
        bool bossWarned = false;  // the boss warning came since the road last held an enemy
        BattleResult counters;    // taken at the end
    };
    int level_;
    double startTime_;
    int gun_ = 0;
    int upgrades_[4] = {0, 0, 0, 0};
    bool spawned_ = false;
    double emptySince_ = -1;  // game time the road emptied, or -1
    double longestEmpty_ = 0;
    std::shared_ptr<State> state_ = std::make_shared<State>();
    LifeTokenPtr token_ = std::make_shared<LifeToken>();
};

}  // namespace rg::app
