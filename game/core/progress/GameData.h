#pragma once
// The player's progress: coins, level, chosen gun, per-gun unlocks, upgrade
// levels and bullet stock, and the aiming setting. Values live in memory and
// every change is written straight through to the preferences store; there
// is no save step. It also carries the counters of the running battle,
// which are never stored.
//
// Created on first use (GameData::Instance()); its construction also starts
// the services: multi-touch off, 60 fps, then Initial() of the audio
// manager, the advert service, analytics and leaderboards, in that order.
#include <cstdint>
#include <string>

#include "game/core/events/OrbSingleton.h"

namespace rg::game {

class PlayerServices;

class GameData : public OrbSingleton<GameData> {
public:
    GameData();

    // Leaderboard ids (deployment configuration).
    static const std::string& Rank_Level();
    static const std::string& Rank_EarnCoin();
    static const std::string& Rank_ConsumeCoin();

    // The services layer's view of the outside services (not owned; null
    // for none). Set before the store is first built.
    static void UseServices(PlayerServices* services) { playerServices = services; }

    // Stored properties: setting one writes its key at once.
    int UserCoin() const { return userCoin; }
    void UserCoin(int value);
    int GunID() const { return gunID; }
    void GunID(int value);
    int Level() const { return level; }
    void Level(int value);
    bool IsAmingSlow() const { return isAmingSlow; }
    void IsAmingSlow(bool value);

    // Memory-only properties.
    int ExperienceGunID() const { return experienceGunID; }
    void ExperienceGunID(int value) { experienceGunID = value; }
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

    void AddCoins(int _num, bool _updateUI);
    // True when paid; with too few coins nothing changes and nothing is posted.
    bool CosumeCons(int _num, bool _updateUI);

    bool IsGunUnlock(int _gunID) const;
    void UnlockGun(int _gunID);
    int GetGunDmageLv(int _gunID) const;
    void SavaGunDmageLv(int _gunID, int _lv);
    int GetGunHuanDanLv(int _gunID) const;
    void SavaGunHuanDanLv(int _gunID, int _lv);
    int GetGunDanJiaLv(int _gunID) const;
    void SavaGunDanJiaLv(int _gunID, int _lv);
    int GetGunSheJiLv(int _gunID) const;
    void SavaGunSheJiLv(int _gunID, int _lv);
    int GetGunBullet(int _gunID) const;
    void SavaGunBullet(int _gunID, int _num);
    void Level3Failure();
    int Level3FailureNumber() const;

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

    // The running battle (never stored).
    int experienceGunID = 0;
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

    static inline PlayerServices* playerServices = nullptr;
};

}  // namespace rg::game
