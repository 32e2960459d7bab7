#include "app/BattleSummary.h"

#include <fmt/format.h>

#include <any>

#include "engine/core/Time.h"
#include "game/core/config/GameConfig.h"
#include "game/core/events/OrbEvents.h"
#include "game/core/progress/GameData.h"

namespace rg::app {

std::string FormatSummaryLine(const BattleResult& r) {
    return fmt::format("level={} result={} time={:.1f} kills={}/{} bullets={} coins={}", r.level,
                       r.won ? "won" : "lost", r.seconds, r.kills, r.quota, r.bullets, r.coins);
}

BattleSummary::BattleSummary(int level) : level_(level), startTime_(Time::time()) {
    // Only the first end of a battle counts (a loss posted after the win is
    // ignored, as the level end screen does).
    game::OrbEvents::Instance().AddAction(game::GameConfig::M_UI_GAME_OVER,
                                          game::PelAction::Bind(this, [state = state_](const std::any& won) {
                                              if (state->ended) return;
                                              state->ended = true;
                                              const bool* b = std::any_cast<bool>(&won);
                                              state->won = b && *b;
                                              state->endTime = Time::time();
                                          }));
}

BattleResult BattleSummary::Result() const {
    const game::GameData& data = game::GameData::Instance();
    BattleResult r;
    r.level = level_;
    r.won = state_->won;
    r.seconds = state_->endTime - startTime_;
    r.kills = data.EnemyCurrent();
    r.quota = data.EnemyTotal();
    r.bullets = data.BulletUse();
    r.coins = data.LevelRewardCoin();
    return r;
}

}  // namespace rg::app
