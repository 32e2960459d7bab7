#pragma once
// The player's progress: coins, level, chosen gun, the gun lent for the
// next battle, per-gun unlocks, upgrade levels and bullet stock, and the
// aiming setting. Values live in memory and every change is written
// straight through to the preferences store; there is no save step. It also carries the counters of
// the running battle, which are never stored.
//
// One logical change is one commit: coins with their running totals, a
// purchase with what it bought, a reward with the marker that it was given.
// When the commit fails nothing changes in memory either, the call returns
// false and the player is told (once, until a commit succeeds again);
// messages and leaderboard reports follow only a successful commit. Values
// read back from the store are brought into the range the game can use
// (with a log line naming the key), and coin arithmetic saturates.
//
// Created on first use (GameData::Instance()); its construction also starts
// the services: multi-touch off, 60 fps, then Initial() of the audio
// manager, the advert service, analytics and leaderboards, in that order.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>

#include "engine/prefs/PrefsStore.h"
#include "game/core/events/OrbSingleton.h"

namespace rg::game {

class PlayerServices;
// The four upgradable parameters of a gun.
enum class GunStat { Damage, HuanDan, DanJia, SheJi };

class GameData : public OrbSingleton<GameData> {
  public:
    // Highest values the game accepts from the store; beyond any real play.
    static constexpr int kMaxLevel = 100000;
    static constexpr int kMaxUpgradeLevel = 1000;
    static constexpr int kMaxBulletStock = 10000000;

    GameData();

    // Shows the player a sentence about the store (a toast); installed by
    // the app. Without one the sentence is only logged.
    static void SetNoticeShower(std::function<void(const std::string&)> show);

    // Leaderboard ids (deployment configuration).
    static const std::string& Rank_Level();
    static const std::string& Rank_EarnCoin();
    static const std::string& Rank_ConsumeCoin();

    // The services layer's view of the outside services (not owned; null
    // for none). Set before the store is first built.
    static void UseServices(PlayerServices* services) { playerServices = services; }

    // Stored properties: setting one writes its key at once.
    // Each setter returns false (memory unchanged) when the write failed.
    int UserCoin() const { return userCoin; }
    bool UserCoin(int value);
    int GunID() const { return gunID; }
    bool GunID(int value);
    int Level() const { return level; }
    bool Level(int value);
    // The level together with other changes of the same outcome.
    bool Level(int value, PrefsBatch with);
    bool IsAmingSlow() const { return isAmingSlow; }
    bool IsAmingSlow(bool value);
    // The gun lent for the next battle (0: none); stored, so a prize won
    // before a crash or a restart is still lent.
    int ExperienceGunID() const { return experienceGunID; }
    bool ExperienceGunID(int value);
    // Lends `_gunID` for the next battle, paying `price` coins (0: nothing to
    // pay) in the same commit as the lend and `with`; false changes nothing.
    bool LendGun(int _gunID, int price, PrefsBatch with = {});

    // Memory-only properties.
    int EnemyTotal() const { return enemyTotal; }
    void EnemyTotal(int value) { enemyTotal = value; }
    int EnemyCurrent() const { return enemyCurrent; }
    void EnemyCurrent(int value) { enemyCurrent = value; }
    int BulletUse() const { return bulletUse; }
    void BulletUse(int value) { bulletUse = value; }
    int LevelRewardCoin() const { return lvRewardCoin; }
    void LevelRewardCoin(int value) { lvRewardCoin = value; }
    bool IsCurGunPowerMax() const { return isCurGunPowerMax; }
    void IsCurGunPowerMax(bool value) { isCurGunPowerMax = value; }
    bool IsCurGunSpeedMax() const { return isCurGunSpeedMax; }
    void IsCurGunSpeedMax(bool value) { isCurGunSpeedMax = value; }
    bool IsCurGunBulletMax() const { return isCurGunBulletMax; }
    void IsCurGunBulletMax(bool value) { isCurGunBulletMax = value; }
    bool IsCurGunReloadMax() const { return isCurGunReloadMax; }
    void IsCurGunReloadMax(bool value) { isCurGunReloadMax = value; }
    bool IsCurGunMaxBullets() const { return isCurGunMaxBullets; }
    void IsCurGunMaxBullets(bool value) { isCurGunMaxBullets = value; }

    // Adds coins and the earned total in one commit, with `with` (the
    // marker that a one-time reward was given); true once stored.
    bool AddCoins(int _num, bool _updateUI, PrefsBatch with = {});
    // Pays coins and adds the spent total in one commit with `item`, what
    // they bought. True when paid; with too few coins, or when the commit
    // fails, nothing changes and nothing is posted.
    bool CosumeCons(int _num, bool _updateUI, PrefsBatch item = {});

    // The coins a level's end offers and the player has not collected yet,
    // stored with the level's outcome (none for 0); collecting them, or
    // leaving the level end screen without them, commits what was stored
    // before that level's end. A game stopped in between (an app swiped
    // away, a closed browser tab) pays them at its next start, telling the
    // player; so does one whose collect could not be stored.
    static PrefsBatch StoredUnpaidLevelCoins(int coins);
    // What is stored as unpaid now: 0, unless a collect of this run failed
    // to store its payment.
    int UnpaidLevelCoins() const;

    // The stored form of what a purchase delivers, for CosumeCons.
    static PrefsBatch StoredUnlock(int _gunID);
    static PrefsBatch StoredGunLevel(GunStat stat, int _gunID, int _lv);
    static PrefsBatch StoredBullets(int _gunID, int _num);

    bool IsGunUnlock(int _gunID) const;
    bool UnlockGun(int _gunID);
    int GetGunLevel(GunStat stat, int _gunID) const;
    int GetGunDmageLv(int _gunID) const { return GetGunLevel(GunStat::Damage, _gunID); }
    bool SavaGunDmageLv(int _gunID, int _lv) {
        return Commit(StoredGunLevel(GunStat::Damage, _gunID, _lv));
    }
    int GetGunHuanDanLv(int _gunID) const { return GetGunLevel(GunStat::HuanDan, _gunID); }
    bool SavaGunHuanDanLv(int _gunID, int _lv) {
        return Commit(StoredGunLevel(GunStat::HuanDan, _gunID, _lv));
    }
    int GetGunDanJiaLv(int _gunID) const { return GetGunLevel(GunStat::DanJia, _gunID); }
    bool SavaGunDanJiaLv(int _gunID, int _lv) {
        return Commit(StoredGunLevel(GunStat::DanJia, _gunID, _lv));
    }
    int GetGunSheJiLv(int _gunID) const { return GetGunLevel(GunStat::SheJi, _gunID); }
    bool SavaGunSheJiLv(int _gunID, int _lv) {
        return Commit(StoredGunLevel(GunStat::SheJi, _gunID, _lv));
    }
    int GetGunBullet(int _gunID) const;
    bool SavaGunBullet(int _gunID, int _num) { return Commit(StoredBullets(_gunID, _num)); }
    // Counts a loss of level 3, in one commit with `with`.
    bool Level3Failure(PrefsBatch with = {});
    int Level3FailureNumber() const;

    // Commits changes of the store that are not held in memory, telling the
    // player when it fails.
    bool Commit(const PrefsBatch& batch);
    // A stored value brought into [lo, hi] (`fallback` when missing); a
    // value out of range is logged once per key, naming it.
    int StoredInRange(const std::string& key, int fallback, int lo, int hi) const;

    // Reads the stored values into memory again (after the store was
    // cleared by the developer panel, so memory and store agree).
    void ReloadStoredValues();

    // Stored values, as read at construction and kept up to date.
    int userCoin = 0;
    int userEarnCoin = 0;
    int userConsumeCoin = 0;
    int gunID = 1;
    int level = 1;
    bool isAmingSlow = true;
    int experienceGunID = 0;

    // The running battle (never stored).
    int enemyTotal = 0;
    int enemyCurrent = 0;
    int bulletUse = 0;
    int lvRewardCoin = 0;
    bool isCurGunPowerMax = false;
    bool isCurGunSpeedMax = false;
    bool isCurGunBulletMax = false;
    bool isCurGunReloadMax = false;
    bool isCurGunMaxBullets = false;
    int failureLevel = 0;
    int failureLevelNumber = 0;

  private:
    void ReportScore(const std::string& board, int total);
    void PayUnpaidLevelCoins();

    // Not owned: the services layer keeps it for the run once its backends
    // are installed.
    static inline PlayerServices* playerServices = nullptr;
    void ShowStoreNotice();

    mutable std::unordered_set<std::string> reportedKeys_;
};

}  // namespace rg::game
