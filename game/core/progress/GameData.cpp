/*
 * Keeps the player's progress in members that mirror the stored preferences: coin balance and
 * totals, gun ids, level and the aiming setting. ReloadStoredValues fills them, and a setter
 * commits its batch first and changes the member only on success, so a failed write leaves memory
 * as it was. Several methods accept an extra batch, which lets a purchase and its payment share
 * one commit. Unlocks, upgrade levels, bullets and the failure count have no member here and are
 * read from the store on each call. Failed commits reach the player through ShowStoreNotice.
 */
#include "game/core/progress/GameData.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>

#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/Prefs.h"
#include "game/core/audio/OrbAudioManager.h"
#include "game/core/config/DeploymentConfig.h"
#include "game/core/config/GameConfig.h"
#include "game/core/events/OrbEvents.h"
#include "game/core/progress/PlayerServices.h"
#include "game/core/text/PlayerLanguage.h"

namespace rg::game {

namespace {
// These strings are the saved key names, odd spellings included. Changing one makes the value
// already saved under it read as absent, so the fallback takes over.
constexpr const char* kPlayerCoins = "PlayerCoins";
constexpr const char* kPlayerEarnCoins = "PlayerEarnCoins";
constexpr const char* kPlayerConsumeCoins = "PlayerConsumeCoins";
constexpr const char* kPlayerGunID = "PlayerGunID";
constexpr const char* kPlayerLevel = "PlayerLevel";
constexpr const char* kAmingSpeedSlow = "AmingSpeedSlow";
constexpr const char* kLevel3Failure = "Level3Failure";
constexpr const char* kExperienceGunID = "ExperienceGunID";
constexpr const char* kUnpaidLevelCoins = "UnpaidLevelCoins";

std::string GunKey(const char* format, int gunId) {
    // The pattern is chosen at run time, which fmt's compile-time check cannot accept, hence
    // fmt::runtime. "Gun_{0}" with gun 3 gives "Gun_3".
    return fmt::format(fmt::runtime(format), gunId);
}

const char* StatKeyFormat(GunStat stat) {
    switch (stat) {
        case GunStat::Damage:
            return "Gun_Damge_{0}";
        case GunStat::HuanDan:
            return "Gun_HuanDan_{0}";
        case GunStat::DanJia:
            return "Gun_DanJia_{0}";
        case GunStat::SheJi:
            return "Gun_SheJi_{0}";
    }
    return "Gun_Damge_{0}";
}

// Coin totals stop at the 32-bit limit instead of wrapping round.
int SaturatingAdd(int a, int b) {
    // The sum is formed in 64 bits before clamping: 2147483600 + 100 gives 2147483647, where an
    // int addition would overflow.
    return static_cast<int>(std::clamp<std::int64_t>(std::int64_t{a} + b, INT_MIN, INT_MAX));
}

std::function<void(const std::string&)>& NoticeShower() {
    static std::function<void(const std::string&)> show;
    return show;
}

// What the player reads about the store (short enough for a toast), in
// the player's language; null when there is nothing to say.
const char* NoticeText(PrefsStore::Notice notice) {
    const bool zh = PlayerReadsChinese();
    switch (notice) {
        case PrefsStore::Notice::None:
            return nullptr;
        case PrefsStore::Notice::Damaged:
            return zh ? "存档已损坏：已保留一份副本" : "Save was damaged: a copy was kept";
        case PrefsStore::Notice::ReadOnly:
            return zh ? "存档只读：进度无法保存" : "Save is read-only: progress not kept";
        case PrefsStore::Notice::NotKept:
            return zh ? "此处无法保存进度" : "Progress cannot be saved here";
        case PrefsStore::Notice::WriteFailed:
            return zh ? "保存失败：没有任何改动" : "Could not save: nothing changed";
    }
    return nullptr;
}
}  // namespace

const std::string& GameData::Rank_Level() { return DeploymentConfig::Current().rankLevel; }
const std::string& GameData::Rank_EarnCoin() { return DeploymentConfig::Current().rankEarnCoin; }
const std::string& GameData::Rank_ConsumeCoin() {
    return DeploymentConfig::Current().rankConsumeCoin;
}

GameData::GameData() {
    ReloadStoredValues();
    ShowStoreNotice();  // damage or a read-only store found when it was opened
    Input::SetMultiTouchEnabled(false);
    Application::SetTargetFrameRate(60);
    // The audio manager is a scene component: without an engine (plain unit
    // tests) there is none to start.
    if (OrbAudioManager* audio = OrbAudioManager::Instance()) audio->Initial();
    if (playerServices) playerServices->Start();
    // Has to come after ReloadStoredValues: AddCoins adds to the balance in memory and stores the
    // sum, so an earlier call would overwrite the saved balance.
    PayUnpaidLevelCoins();
    log::Info("游戏gamedata初始化~~~~~~~~~~~~~~~~~~");
}

void GameData::PayUnpaidLevelCoins() {
    const int coins = UnpaidLevelCoins();
    // The credit and the removal of the unpaid entry share one batch, so the coins are not paid
    // twice: with a balance of 200 and 50 unpaid, 250 is stored as the entry goes. After a failed
    // commit no message is shown.
    if (coins <= 0 || !AddCoins(coins, false, StoredUnpaidLevelCoins(0))) return;
    const std::string text = PlayerReadsChinese()
                                 ? fmt::format("上一场战斗的金币已到账：+{}", coins)
                                 : fmt::format("Coins from your last battle: +{}", coins);
    log::Info("progress: paid {} coins of the last battle, left uncollected", coins);
    if (NoticeShower()) NoticeShower()(text);
}

int GameData::UnpaidLevelCoins() const { return StoredInRange(kUnpaidLevelCoins, 0, 0, INT_MAX); }

PrefsBatch GameData::StoredUnpaidLevelCoins(int coins) {
    PrefsBatch batch;
    if (coins > 0) return batch.SetInt(kUnpaidLevelCoins, coins);
    return batch.DeleteKey(kUnpaidLevelCoins);
}

void GameData::SetNoticeShower(std::function<void(const std::string&)> show) {
    NoticeShower() = std::move(show);
}

int GameData::StoredInRange(const std::string& key, int fallback, int lo, int hi) const {
    const int stored = Prefs::GetInt(key, fallback);
    const int value = std::clamp(stored, lo, hi);
    // insert().second is true only for a key not reported yet, so a bad value warns once until
    // ReloadStoredValues clears the set. Only the result is clamped, the store is not corrected: a
    // saved level of 0 is read as 1.
    if (value != stored && reportedKeys_.insert(key).second) {
        log::Warn("progress: stored '{}' = {} is outside [{}, {}]; using {}", key, stored, lo, hi,
                  value);
    }
    return value;
}

void GameData::ReloadStoredValues() {
    reportedKeys_.clear();
    userEarnCoin = StoredInRange(kPlayerEarnCoins, 0, 0, INT_MAX);
    userConsumeCoin = StoredInRange(kPlayerConsumeCoins, 0, 0, INT_MAX);
    // Relies on the two totals read just above: 500 earned and 180 spent restore a balance of 320.
    // A new player has neither key, takes the other branch and starts at 0 without the warning.
    if (!Prefs::HasKey(kPlayerCoins) && Prefs::HasKey(kPlayerEarnCoins)) {
        // The balance was lost (a damaged row) but its totals were not; they
        // always move with it, so the balance follows from them.
        userCoin = std::max(0, userEarnCoin - userConsumeCoin);
        log::Warn("progress: no stored '{}'; {} from the earned and spent totals", kPlayerCoins,
                  userCoin);
    } else {
        userCoin = StoredInRange(kPlayerCoins, 0, 0, INT_MAX);
    }
    gunID = StoredInRange(kPlayerGunID, 1, 1, INT_MAX);
    level = StoredInRange(kPlayerLevel, 1, 1, kMaxLevel);
    isAmingSlow = Prefs::GetBool(kAmingSpeedSlow, true);
    experienceGunID = StoredInRange(kExperienceGunID, 0, 0, INT_MAX);
}

void GameData::ShowStoreNotice() {
    const char* text = NoticeText(Prefs::Store().TakeNotice());
    if (!text) return;
    log::Warn("progress: told the player: {}", text);
    if (NoticeShower()) NoticeShower()(text);
}

bool GameData::Commit(const PrefsBatch& batch) {
    const bool ok = Prefs::Commit(batch);
    if (!ok) ShowStoreNotice();
    return ok;
}

bool GameData::UserCoin(int value) {
    if (!Commit(PrefsBatch().SetInt(kPlayerCoins, value))) return false;
    userCoin = value;
    return true;
}

bool GameData::GunID(int value) {
    if (!Commit(PrefsBatch().SetInt(kPlayerGunID, value))) return false;
    gunID = value;
    return true;
}

bool GameData::Level(int value) { return Level(value, {}); }

bool GameData::Level(int value, PrefsBatch with) {
    // Clamped before the commit so that the store and the member receive the same value; 0 becomes
    // 1.
    value = std::clamp(value, 1, kMaxLevel);
    if (!Commit(with.SetInt(kPlayerLevel, value))) return false;
    level = value;
    return true;
}

bool GameData::IsAmingSlow(bool value) {
    if (!Commit(PrefsBatch().SetBool(kAmingSpeedSlow, value))) return false;
    isAmingSlow = value;
    return true;
}

bool GameData::ExperienceGunID(int value) {
    value = std::max(0, value);
    PrefsBatch lend;
    // Zero stands for no lent gun. Deleting the key means the same, because ReloadStoredValues
    // falls back to 0.
    value > 0 ? lend.SetInt(kExperienceGunID, value) : lend.DeleteKey(kExperienceGunID);
    if (!Commit(lend)) return false;
    experienceGunID = value;
    return true;
}

bool GameData::LendGun(int _gunID, int price, PrefsBatch with) {
    if (_gunID <= 0) return false;
    with.SetInt(kExperienceGunID, _gunID);
    // The loan is already in the batch, so CosumeCons commits it together with the payment, or
    // writes neither when the coins fall short. A price of 0 or less skips the coin path, with its
    // event and score report.
    if (!(price > 0 ? CosumeCons(price, true, std::move(with)) : Commit(with))) return false;
    experienceGunID = _gunID;
    return true;
}

void GameData::ReportScore(const std::string& board, int total) {
    if (playerServices) playerServices->ReportScore(board, static_cast<int64_t>(total));
}

bool GameData::AddCoins(int _num, bool _updateUI, PrefsBatch with) {
    const int coins = std::max(0, SaturatingAdd(userCoin, _num));
    const int earned = std::max(0, SaturatingAdd(userEarnCoin, _num));
    if (!Commit(with.SetInt(kPlayerCoins, coins).SetInt(kPlayerEarnCoins, earned))) return false;
    userCoin = coins;
    userEarnCoin = earned;
    // Posted after the members have changed, so a handler that reads the balance gets the new one.
    if (_updateUI) OrbEvents::Instance().PostEvent(GameConfig::M_UI_UPDATE_COIN);
    ReportScore(Rank_EarnCoin(), userEarnCoin);
    return true;
}

bool GameData::CosumeCons(int _num, bool _updateUI, PrefsBatch item) {
    // A negative amount would pass the balance test below and raise the balance: spending -50 from
    // 100 would leave 150.
    if (_num < 0) {
        log::Warn("progress: refused to spend a negative amount ({})", _num);
        return false;
    }
    // Spending the exact balance is allowed and leaves 0; past this test the subtraction below
    // cannot go negative.
    if (userCoin < _num) return false;
    const int spent = SaturatingAdd(userConsumeCoin, _num);
    if (!Commit(item.SetInt(kPlayerCoins, userCoin - _num).SetInt(kPlayerConsumeCoins, spent)))
        return false;
    userCoin -= _num;
    userConsumeCoin = spent;
    if (_updateUI) OrbEvents::Instance().PostEvent(GameConfig::M_UI_UPDATE_COIN);
    ReportScore(Rank_ConsumeCoin(), userConsumeCoin);
    return true;
}

// This and the next two builders only fill a batch. Nothing is saved until it is committed, for
// instance as the extra batch of CosumeCons.
PrefsBatch GameData::StoredUnlock(int _gunID) {
    return PrefsBatch().SetInt(GunKey("Gun_{0}", _gunID), 1);
}

PrefsBatch GameData::StoredGunLevel(GunStat stat, int _gunID, int _lv) {
    return PrefsBatch().SetInt(GunKey(StatKeyFormat(stat), _gunID), _lv);
}

// Clamps to the range that GetGunBullet accepts, so a stock written through here does not set off
// its warning.
PrefsBatch GameData::StoredBullets(int _gunID, int _num) {
    return PrefsBatch().SetInt(GunKey("Gun_Bullet_{0}", _gunID),
                               std::clamp(_num, 0, kMaxBulletStock));
}

bool GameData::IsGunUnlock(int _gunID) const {
    // Gun 1 needs no stored unlock, which matches the fallback gun id of 1 in ReloadStoredValues.
    if (_gunID == 1) return true;
    return Prefs::GetInt(GunKey("Gun_{0}", _gunID), 0) > 0;
}

bool GameData::UnlockGun(int _gunID) { return Commit(StoredUnlock(_gunID)); }

int GameData::GetGunLevel(GunStat stat, int _gunID) const {
    return StoredInRange(GunKey(StatKeyFormat(stat), _gunID), 1, 1, kMaxUpgradeLevel);
}

int GameData::GetGunBullet(int _gunID) const {
    // The 100 applies only to a gun with no stored stock; a stored 0 stays 0, so a used-up gun is
    // not refilled.
    return StoredInRange(GunKey("Gun_Bullet_{0}", _gunID), 100, 0, kMaxBulletStock);
}

bool GameData::Level3Failure(PrefsBatch with) {
    // The count is read back from the store and raised by one, staying at INT_MAX once there; the
    // caller's entries go into the same commit.
    return Commit(with.SetInt(kLevel3Failure, SaturatingAdd(Level3FailureNumber(), 1)));
}

int GameData::Level3FailureNumber() const { return StoredInRange(kLevel3Failure, 0, 0, INT_MAX); }

}  // namespace rg::game
