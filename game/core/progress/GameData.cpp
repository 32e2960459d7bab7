#include "game/core/progress/GameData.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/prefs/Prefs.h"
#include "game/core/audio/OrbAudioManager.h"
#include "game/core/config/DeploymentConfig.h"
#include "game/core/config/GameConfig.h"
#include "game/core/events/OrbEvents.h"
#include "game/core/progress/PlayerServices.h"

namespace rg::game {

namespace {
constexpr const char* kPlayerCoins = "PlayerCoins";
constexpr const char* kPlayerEarnCoins = "PlayerEarnCoins";
constexpr const char* kPlayerConsumeCoins = "PlayerConsumeCoins";
constexpr const char* kPlayerGunID = "PlayerGunID";
constexpr const char* kPlayerLevel = "PlayerLevel";
constexpr const char* kAmingSpeedSlow = "AmingSpeedSlow";
constexpr const char* kLevel3Failure = "Level3Failure";

std::string GunKey(const char* format, int gunId) { return fmt::format(fmt::runtime(format), gunId); }

}  // namespace

const std::string& GameData::Rank_Level() { return DeploymentConfig::Current().rankLevel; }
const std::string& GameData::Rank_EarnCoin() { return DeploymentConfig::Current().rankEarnCoin; }
const std::string& GameData::Rank_ConsumeCoin() { return DeploymentConfig::Current().rankConsumeCoin; }

GameData::GameData() {
    ReloadStoredValues();
    Input::SetMultiTouchEnabled(false);
    Application::SetTargetFrameRate(60);
    // The audio manager is a scene component: without an engine (plain unit
    // tests) there is none to start.
    if (OrbAudioManager* audio = OrbAudioManager::Instance()) audio->Initial();
    if (playerServices) playerServices->Start();
    log::Info("游戏gamedata初始化~~~~~~~~~~~~~~~~~~");
}

void GameData::ReloadStoredValues() {
    userEarnCoin = Prefs::GetInt(kPlayerEarnCoins, 0);
    userConsumeCoin = Prefs::GetInt(kPlayerConsumeCoins, 0);
    userCoin = Prefs::GetInt(kPlayerCoins, 0);
    gunID = Prefs::GetInt(kPlayerGunID, 1);
    level = Prefs::GetInt(kPlayerLevel, 1);
    isAmingSlow = Prefs::GetBool(kAmingSpeedSlow, true);
}

void GameData::UserCoin(int value) {
    userCoin = value;
    Prefs::SetInt(kPlayerCoins, value);
}

void GameData::GunID(int value) {
    gunID = value;
    Prefs::SetInt(kPlayerGunID, value);
}

void GameData::Level(int value) {
    level = value;
    Prefs::SetInt(kPlayerLevel, value);
}

void GameData::IsAmingSlow(bool value) {
    isAmingSlow = value;
    Prefs::SetBool(kAmingSpeedSlow, value);
}

void GameData::ReportScore(const std::string& board, int total) {
    if (playerServices) playerServices->ReportScore(board, static_cast<int64_t>(total));
}

void GameData::AddCoins(int _num, bool _updateUI) {
    UserCoin(UserCoin() + _num);
    if (_updateUI) OrbEvents::Instance().PostEvent(GameConfig::M_UI_UPDATE_COIN);
    userEarnCoin += _num;
    Prefs::SetInt(kPlayerEarnCoins, userEarnCoin);
    ReportScore(Rank_EarnCoin(), userEarnCoin);
}

bool GameData::CosumeCons(int _num, bool _updateUI) {
    if (userCoin < _num) return false;
    UserCoin(userCoin - _num);
    if (_updateUI) OrbEvents::Instance().PostEvent(GameConfig::M_UI_UPDATE_COIN);
    userConsumeCoin += _num;
    Prefs::SetInt(kPlayerConsumeCoins, userConsumeCoin);
    ReportScore(Rank_ConsumeCoin(), userConsumeCoin);
    return true;
}

bool GameData::IsGunUnlock(int _gunID) const {
    if (_gunID == 1) return true;
    return Prefs::GetInt(GunKey("Gun_{0}", _gunID), 0) > 0;
}

void GameData::UnlockGun(int _gunID) { Prefs::SetInt(GunKey("Gun_{0}", _gunID), 1); }

int GameData::GetGunDmageLv(int _gunID) const { return Prefs::GetInt(GunKey("Gun_Damge_{0}", _gunID), 1); }
void GameData::SavaGunDmageLv(int _gunID, int _lv) { Prefs::SetInt(GunKey("Gun_Damge_{0}", _gunID), _lv); }
int GameData::GetGunHuanDanLv(int _gunID) const { return Prefs::GetInt(GunKey("Gun_HuanDan_{0}", _gunID), 1); }
void GameData::SavaGunHuanDanLv(int _gunID, int _lv) { Prefs::SetInt(GunKey("Gun_HuanDan_{0}", _gunID), _lv); }
int GameData::GetGunDanJiaLv(int _gunID) const { return Prefs::GetInt(GunKey("Gun_DanJia_{0}", _gunID), 1); }
void GameData::SavaGunDanJiaLv(int _gunID, int _lv) { Prefs::SetInt(GunKey("Gun_DanJia_{0}", _gunID), _lv); }
int GameData::GetGunSheJiLv(int _gunID) const { return Prefs::GetInt(GunKey("Gun_SheJi_{0}", _gunID), 1); }
void GameData::SavaGunSheJiLv(int _gunID, int _lv) { Prefs::SetInt(GunKey("Gun_SheJi_{0}", _gunID), _lv); }
int GameData::GetGunBullet(int _gunID) const { return Prefs::GetInt(GunKey("Gun_Bullet_{0}", _gunID), 100); }
void GameData::SavaGunBullet(int _gunID, int _num) { Prefs::SetInt(GunKey("Gun_Bullet_{0}", _gunID), _num); }

void GameData::Level3Failure() { Prefs::SetInt(kLevel3Failure, Level3FailureNumber() + 1); }

int GameData::Level3FailureNumber() const { return Prefs::GetInt(kLevel3Failure, 0); }

}  // namespace rg::game
