#include "app/BattleSummary.h"

#include <fmt/format.h>

#include <algorithm>
#include <any>

#include "engine/core/Time.h"
#include "game/battle/GameCon.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/core/config/GameConfig.h"
#include "game/core/events/OrbEvents.h"
#include "game/core/progress/GameData.h"

namespace rg::app {

std::string FormatSummaryLine(const BattleResult& r) {
    return fmt::format("level={} result={} time={:.1f} kills={}/{} bullets={} coins={}", r.level,
                       r.won ? "won" : "lost", r.seconds, r.kills, r.quota, r.bullets, r.coins);
}

BattleSummary::BattleSummary(int level) : level_(level), startTime_(Time::time()) {
    const game::GameData& data = game::GameData::Instance();
    gun_ = data.GunID();
    upgrades_[0] = data.GetGunDmageLv(gun_);
    upgrades_[1] = data.GetGunHuanDanLv(gun_);
    upgrades_[2] = data.GetGunDanJiaLv(gun_);
    upgrades_[3] = data.GetGunSheJiLv(gun_);
    game::OrbEvents::Instance().AddAction(
        game::GameConfig::M_SHOW_BOSSTIP,
        game::PelAction::Bind(this,
                              [state = state_](const std::any&) { state->bossWarned = true; }));
    // Only the first end of a battle counts (a loss posted after the win is
    // ignored, as the level end screen does).
    game::OrbEvents::Instance().AddAction(
        game::GameConfig::M_UI_GAME_OVER,
        game::PelAction::Bind(this, [this, state = state_](const std::any& won) {
            if (state->ended) return;
            state->ended = true;
            const bool* b = std::any_cast<bool>(&won);
            state->won = b && *b;
            state->endTime = Time::time();
            state->counters = Counters();
        }));
}

BattleResult BattleSummary::Counters() const {
    const game::GameData& data = game::GameData::Instance();
    BattleResult r;
    r.kills = data.EnemyCurrent();
    r.quota = data.EnemyTotal();
    r.bullets = data.BulletUse();
    r.coins = data.LevelRewardCoin();
    r.coinsAfter = data.UserCoin();
    r.gun = gun_;
    std::copy(std::begin(upgrades_), std::end(upgrades_), r.upgrades);
    r.longestEmpty = longestEmpty_;
    return r;
}

void BattleSummary::Sample() {
    if (state_->ended) return;
    game::GameCon* con = game::GameCon::Instance();
    const game::EnemyManager* enemies = con ? con->enemyManager.get() : nullptr;
    if (!enemies) return;
    const size_t live =
        enemies->enemyCars.size() + enemies->enemyPlanes.size() + enemies->enemyBosses.size();
    const double now = Time::time();
    if (live > 0) {
        spawned_ = true;
        // A gap that held the boss warning is the boss's lead-in, not idle road.
        if (emptySince_ >= 0 && !state_->bossWarned)
            longestEmpty_ = std::max(longestEmpty_, now - emptySince_);
        emptySince_ = -1;
        state_->bossWarned = false;
    } else if (spawned_ && emptySince_ < 0) {
        emptySince_ = now;
    }
}

BattleResult BattleSummary::Result() const {
    // The counters of the battle that ended, even when the game has moved on
    // to another battle (which starts them afresh) before the line is written.
    BattleResult r = state_->ended ? state_->counters : Counters();
    // The balance, though, is read now: the level end pays the level's coins
    // (or three times them) after the battle has ended.
    r.coinsAfter = game::GameData::Instance().UserCoin();
    r.level = level_;
    r.won = state_->won;
    r.seconds = state_->endTime - startTime_;
    return r;
}

}  // namespace rg::app
