/*
 * Runs one battle from the level number to its verdict. StartUp files the templates, works out
 * life and kill target, subscribes the two handlers, then either lays out level 1 or tries a spawn
 * at intervals until isGameOver. A bullet event goes through DamageEnemyCar, which drops a
 * destroyed enemy from its registry and lets DestroyEnemy count it; that count summons the boss or
 * posts the win. The registries, id pools, creatNumber and the counters in GameData are shared
 * state, and the pools and levelBlood must be filled before anything spawns.
 */
#include "game/battle/enemies/EnemyManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/battle/enemies/EnemyAirPlay.h"
#include "game/battle/enemies/EnemyBoss.h"
#include "game/battle/enemies/EnemyCar.h"
#include "game/battle/enemies/EnemyWorld.h"
#include "game/core/config/GameConfig.h"
#include "game/core/config/PayloadRecords.h"
#include "game/core/events/OrbEvents.h"
#include "game/core/events/PayloadAs.h"
#include "game/core/progress/GameData.h"

namespace rg::game {

namespace {

// Sum over i = 1..n of i * (lv - from - step * (i - 1)), positive terms only.
int64_t RampSum(int64_t lv, int64_t from, int64_t step, int n) {
    int64_t sum = 0;
    for (int i = 1; i <= n; ++i) {
        const int64_t term = i * (lv - from - step * (i - 1));
        // At level 30 with from 20 and step 5 the terms are 10, 10 and 0, then 4 * (10 - 15) =
        // -20; dropping negatives keeps steps not yet reached from lowering the total.
        if (term > 0) sum += term;
    }
    return sum;
}

// Files each template under its id; eligible ids go `proportion` times into
// the pool.
template <class T>
void FileTemplates(const char* folder, const char* debugLine, int level,
                   std::map<int, std::shared_ptr<Template>>& dic, std::vector<int>& pool) {
    for (auto& tmpl : Template::LoadAllWith<T>(folder)) {
        const T* proto = tmpl->template Prototype<T>();
        // Ineligible templates are filed too; the level filters only the pool. A repeated id
        // replaces the earlier template, while pool entries already added stay.
        dic[proto->ID] = tmpl;
        if (level >= proto->LvFrom) {
            // Copies act as weights: proportions 3 and 1 make a pool of four, so an even draw
            // picks the first id three times in four. Zero keeps an id out.
            for (int n = 0; n < proto->proportion; ++n) pool.push_back(proto->ID);
            log::Info("{}{}", debugLine, proto->ID);
        }
    }
}

}  // namespace

// Level 30 gives 13 + 30 + 20 = 63: the base, the small steps up to level 20, and the ramp that
// starts at 20. A level of 0 or below keeps the base 13.
int EnemyManager::LevelBlood(int _lv) {
    const int64_t lv = _lv;
    const int64_t a = std::min<int64_t>(20, lv);
    int64_t result = 13;
    for (int64_t l = 1; l <= a; ++l) result += (l + 9) / 10;  // ceil(l / 10)
    if (lv >= 20) result += RampSum(lv, 20, 5, 10);
    if (lv >= 300) result += RampSum(lv, 300, 10, 10);
    if (lv >= 1000) result += RampSum(lv, 1000, 10, 20);
    return int(std::min<int64_t>(result, 700000));
}

int EnemyManager::EnemyNumber(int _lv) {
    const int64_t lv = _lv;
    // Truncating division and remainder: ceil(2.5 lv) for positive levels.
    const int64_t n = (3 * lv) % 2 + (5 * lv) / 2;
    // Levels 1, 2 and 3 give 3, 5 and 8; the cap of 70 is met at level 28 and holds from there on.
    return int(std::min<int64_t>(n, 70));
}

void EnemyManager::Start() { StartCoroutine(StartUp()); }

void EnemyManager::LoadTemplates() {
    const int level = GameData::Instance().Level();
    // Cars and aircraft share one pool, and CreatEnemy looks among the cars first, so an id used
    // by both kinds would spawn the car.
    FileTemplates<EnemyCar>("Enemy/Car", "出站的车辆:", level, dicCarTemplates, lvEnemyID);
    FileTemplates<EnemyAirPlay>("Enemy/AirPlane", "出站的飞机:", level, dicPlaneTemplates,
                                lvEnemyID);
    FileTemplates<EnemyBoss>("Enemy/Boss", "出站的BOSS:", level, dicBossTemplates, lvBossID);
}

Coroutine EnemyManager::StartUp() {
    GameData& data = GameData::Instance();
    const int level = data.Level();
    isBossLevel = level % 3 == 0;
    dicCarTemplates.clear();
    dicPlaneTemplates.clear();
    dicBossTemplates.clear();
    enemyCars.clear();
    enemyPlanes.clear();
    enemyBosses.clear();
    // Loading only appends to the pools, so a second run without clearing would keep ids and
    // weights from the previous level.
    lvEnemyID.clear();
    lvBossID.clear();
    LoadTemplates();

    co_await Wait::EndOfFrame();

    levelBlood = LevelBlood(level);
    data.EnemyTotal(EnemyNumber(level));
    data.EnemyCurrent(0);
    OrbEvents::Instance().PostEvent(GameConfig::M_UI_UPDATE_LEVELPECENT);
    creatNumber = 0;
    // The loop tests alive <= enemyNumber, so one more than this can live at once: at level 2 the
    // target 5 gives 3, and up to four cars and aircraft are out together.
    enemyNumber = std::max(data.EnemyTotal() / 2, 3);
    OrbEvents::Instance().AddAction(GameConfig::M_BULLET_CAR, this, &EnemyManager::DamageEnemyCar);
    OrbEvents::Instance().AddAction(GameConfig::M_UI_GAME_OVER, this, &EnemyManager::GameOver);
    isGameOver = false;

    if (level == 1) {
        // The tutorial level: three scripted cars and no spawn loop.
        OpenLevelOne();
        co_return;
    }
    // The first attempt comes in this same frame.
    while (!isGameOver) {
        const int alive = int(enemyCars.size() + enemyPlanes.size());
        // On a boss level the last place in the kill target is kept for the boss: at level 3 the
        // target is 8, so the loop creates seven.
        const int limit = isBossLevel ? data.EnemyTotal() - 1 : data.EnemyTotal();
        if (alive <= enemyNumber && creatNumber < limit) {
            const int id = DrawPoolEntry(lvEnemyID);
            if (id == kNoEntry) {
                log::Error(
                    "enemy pool of level {} is empty: no template under Enemy/Car or "
                    "Enemy/AirPlane is eligible",
                    level);
            } else {
                CreatEnemy(id);
            }
        }
        co_await Wait::Seconds(enemyTime);
    }
}

// An empty pool gives kNoEntry, which callers must test for before using the id. The indexing
// relies on the integer Range leaving out its upper bound.
int EnemyManager::DrawPoolEntry(const std::vector<int>& pool) const {
    if (pool.empty()) return kNoEntry;
    return pool[size_t(Random::Range(0, int(pool.size())))];
}

// Places cars at -0.7, 0 and 0.7 of the half-width. EnemyNumber(1) is 3, so winning takes all
// three, which relies on each draw naming a car template. SpawnCar neither places nor registers a
// car, so both happen here and creatNumber stays 0.
void EnemyManager::OpenLevelOne() {
    const Vec3 role = EnemyWorld::RolePosition();
    const float roleSpeed = EnemyWorld::RoleSpeed();
    const float w = EnemyWorld::MoveWidth();
    for (int i = -1; i <= 1; ++i) {
        const int id = DrawPoolEntry(lvEnemyID);
        if (id == kNoEntry) {
            log::Error("enemy pool of level 1 is empty: no car template is eligible");
            return;
        }
        EnemyCar* car = SpawnCar(id);
        if (!car) continue;
        car->UpdatePosition(Vec3(w * float(i) * 0.7f, 0.0f, role.z + roleDistance));
        car->enemyMoveState = EnemyMoveState::TEACHING_MOVE;
        car->preSpeedZ = car->speedZ = roleSpeed;
        car->roleDistance = roleDistance;
        car->closeWaitTime = car->closeRoleWait;
        enemyCars[car->InstanceID()] = car;
    }
}

template <class E>
E* EnemyManager::SpawnFrom(const TemplateMap& templates, int id) {
    auto it = templates.find(id);
    if (it == templates.end()) {
        log::Info("创建敌方车辆预制体不存在:{}", id);
        return nullptr;
    }
    GameObject* obj = Instantiate(it->second, &transform());
    E* enemy = obj ? obj->GetComponent<E>() : nullptr;
    if (!enemy) return nullptr;
    enemy->InitData();
    enemy->UpdateLife(levelBlood);
    return enemy;
}

EnemyCar* EnemyManager::SpawnCar(int id) { return SpawnFrom<EnemyCar>(dicCarTemplates, id); }

template <class E, class Place>
std::optional<E*> EnemyManager::SpawnKind(const TemplateMap& templates, std::map<int, Ref<E>>& live,
                                          int id, Place place) {
    if (!templates.count(id)) return std::nullopt;
    E* enemy = SpawnFrom<E>(templates, id);
    // This returns an engaged optional holding null, not nullopt: the id belongs to this kind, so
    // the caller stops searching even though nothing was created.
    if (!enemy) return nullptr;
    place(*enemy);
    live[enemy->InstanceID()] = enemy;
    // Counted only after success, so a template that fails does not use up one of the level's
    // enemies.
    ++creatNumber;
    return enemy;
}

void EnemyManager::CreatEnemy(int id) {
    const Vec3 role = EnemyWorld::RolePosition();
    const float roleSpeed = EnemyWorld::RoleSpeed();
    const float w = EnemyWorld::MoveWidth();
    const float z = role.z + initDistance;

    // One entry per kind: its templates, its registry of live enemies and
    // where a new one appears (cars on the road, aircraft above it).
    const auto placeCar = [&](EnemyCar& car) {
        car.UpdatePosition(Vec3(Random::Range(-w, w), 0.0f, z));
        car.UpdateSpeed(roleSpeed, roleDistance, false);
    };
    const auto placePlane = [&](EnemyAirPlay& plane) {
        const float x = Random::Range(-w, w);
        const float y = Random::Range(3.5f, 7.0f);
        plane.UpdatePosition(Vec3(x, y, z));
        plane.UpdateSpeed(roleSpeed, roleDistancePlanes);
        plane.UpdateFlyParameter(initDistance);
    };
    const auto placeBoss = [&](EnemyBoss& boss) {
        const bool flying = boss.bOSSTYPE == BOSSTYPE::AIRPLANE;
        boss.UpdatePosition(Vec3(0.0f, flying ? 4.5f : 0.0f, z));
        boss.UpdateSpeed(roleSpeed, roleDistancePlanes);
        if (flying) boss.UpdateFlyParameter(initDistance);
    };

    if (SpawnKind(dicCarTemplates, enemyCars, id, placeCar)) return;
    if (auto plane = SpawnKind(dicPlaneTemplates, enemyPlanes, id, placePlane)) {
        // The first aircraft of a battle is announced.
        if (*plane && !isTipAirPlane) {
            isTipAirPlane = true;
            OrbEvents::Instance().PostEvent(GameConfig::M_SHOW_AIRPLANETIP);
            EnemyWorld::PlayEffect(GameConfig::Effect_airplane, 1.0f);
        }
        return;
    }
    if (SpawnKind(dicBossTemplates, enemyBosses, id, placeBoss)) return;
    log::Info("创建敌方车辆预制体不存在:{}", id);
}

void EnemyManager::CreatBoss() {
    // The call arrives two seconds after it was scheduled, and the battle may have been decided
    // meanwhile.
    if (isGameOver) return;
    const int id = DrawPoolEntry(lvBossID);
    if (id == kNoEntry) {
        // Content fault: a boss level needs a boss template eligible at it.
        log::Error(
            "boss pool of level {} is empty: no template under Enemy/Boss is eligible; "
            "no boss is created",
            GameData::Instance().Level());
        return;
    }
    CreatEnemy(id);
}

template <class E>
std::optional<bool> EnemyManager::DamageIn(std::map<int, Ref<E>>& live,
                                           const BulletCarDamage& hit) {
    auto it = live.find(hit.carIdKey);
    if (it == live.end() || !it->second) return std::nullopt;
    E* enemy = it->second.get();
    // Damage must leave this registry entry in place, because the enemy is read and the iterator
    // erased right after it.
    enemy->Damage(hit.damage);
    if (!enemy->isDie) return false;
    // Erasing at death means a later bullet with the same key finds nothing here, so a kill is
    // counted once.
    live.erase(it);
    return true;
}

void EnemyManager::DamageEnemyCar(const std::any& data) {
    const auto* hit = PayloadAs<BulletCarDamage>(data, "EnemyManager", GameConfig::M_BULLET_CAR);
    if (!hit) return;
    // The hit enemy is looked for among the cars, then aircraft, then bosses.
    std::optional<bool> died = DamageIn(enemyCars, *hit);
    // No value means try the next kind, false means hit but still alive, true means destroyed.
    // Testing died itself only tells whether the enemy was found.
    if (!died) died = DamageIn(enemyPlanes, *hit);
    if (!died) died = DamageIn(enemyBosses, *hit);
    if (!died) {
        log::Info("没有对应的车子~~~~~~");
        return;
    }
    if (*died) {
        DestroyEnemy();
        return;
    }
    EnemyWorld::PlayEffect(GameConfig::Effect_Bullet_Car, 0.3f);
}

void EnemyManager::DestroyEnemy() {
    GameData& data = GameData::Instance();
    // The count and its event come before the isGameOver test, so late kills still show in the
    // progress.
    data.EnemyCurrent(data.EnemyCurrent() + 1);
    OrbEvents::Instance().PostEvent(GameConfig::M_UI_UPDATE_LEVELPECENT);
    // A battle already decided (lost, or won) is not decided again by a
    // late kill.
    if (isGameOver) return;
    if (data.EnemyCurrent() >= data.EnemyTotal()) {
        OrbEvents::Instance().PostEvent(GameConfig::M_UI_GAME_OVER, true);
    } else if (isBossLevel && data.EnemyCurrent() >= data.EnemyTotal() - 1) {
        // At level 3 the seventh kill meets 7 >= 8 - 1 and calls the boss; the boss's own death
        // makes 8 and takes the branch above.
        OrbEvents::Instance().PostEvent(GameConfig::M_SHOW_BOSSTIP);
        CallLater(&EnemyManager::CreatBoss, 2.0f);
    }
}

void EnemyManager::GameOver(const std::any& /*data*/) {
    isGameOver = true;
    for (auto& [key, car] : enemyCars) {
        if (car) car->Stop();
    }
    for (auto& [key, plane] : enemyPlanes) {
        if (plane) plane->isStop = true;
    }
    for (auto& [key, boss] : enemyBosses) {
        if (boss) boss->isStop = true;
    }
}

EnemyCar* EnemyManager::CloseInEnemy() const {
    EnemyCar* best = nullptr;
    float bestZ = std::numeric_limits<float>::infinity();
    for (const auto& [key, ref] : enemyCars) {
        EnemyCar* car = ref.get();
        if (!car || car->isDie) continue;
        const float z = car->transform().position().z;
        if (!best || z < bestZ) {
            best = car;
            bestZ = z;
        }
    }
    return best;
}

Vec3 EnemyManager::EnemyCarPosition() const {
    const EnemyCar* car = CloseInEnemy();
    if (!car) return Vec3(0.0f, 0.5f, 0.0f);
    return car->transform().position() + Vec3(0.0f, 0.5f, 0.0f);
}

bool EnemyManager::EnemyCarPosition(int idKey, Vec3& tPos) const {
    auto it = enemyCars.find(idKey);
    if (it != enemyCars.end() && it->second && !it->second->isDie) {
        tPos = it->second->transform().position();
        return true;
    }
    tPos = Vec3(0.0f);
    return false;
}

int EnemyManager::BossBlood(int _id) const {
    auto it = enemyBosses.find(_id);
    // A destroyed boss has already left the registry, so it reads 0 like an unknown id.
    if (it != enemyBosses.end() && it->second) return it->second->life;
    return 0;
}

}  // namespace rg::game
