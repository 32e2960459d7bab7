#pragma once
// Turns the player's level into a battle: which enemy kinds may appear, how
// much life they get, how many must be destroyed, whether a boss ends the
// level. Spawns enemies on a timer around the player's car, keeps the
// registry of live enemies by key (the instance id of each enemy's collision
// relay), routes every bullet hit to the enemy that was hit, counts kills,
// summons the boss and declares the level won.
#include <any>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rg {
class Template;
}

namespace rg::game {

class EnemyCar;
class EnemyAirPlay;
class EnemyBoss;
struct BulletCarDamage;

class EnemyManager : public Component {
  public:
    int enemyNumber = 3;            // alive threshold for spawning
    float enemyTime = 2.5f;         // authored: seconds between spawn attempts
    float roleDistance = 12;        // authored: closing distance of every car
    float roleDistancePlanes = 14;  // authored: closing distance of flying kinds
    std::map<int, std::shared_ptr<Template>> dicCarTemplates;
    std::map<int, std::shared_ptr<Template>> dicPlaneTemplates;
    float initDistance = 40;  // authored: spawn offset behind the player
    std::map<int, Ref<EnemyCar>> enemyCars;
    std::map<int, Ref<EnemyAirPlay>> enemyPlanes;
    std::vector<int> lvEnemyID;  // weighted pool of car and aircraft ids
    int creatNumber = 0;         // enemies created in this battle
    int levelBlood = 0;          // LevelBlood(level)
    bool isGameOver = false;
    bool isBossLevel = true;
    std::map<int, std::shared_ptr<Template>> dicBossTemplates;
    std::map<int, Ref<EnemyBoss>> enemyBosses;
    std::vector<int> lvBossID;  // weighted pool of boss ids
    bool isTipAirPlane = false;

    // --- queries ---------------------------------------------------------
    // The live, not dying car with the smallest z (first found on ties).
    EnemyCar* CloseInEnemy() const;
    // Position of the car with the smallest z raised by 0.5; (0, 0.5, 0)
    // with no car.
    Vec3 EnemyCarPosition() const;
    // The registered, not dying car's position under `idKey`.
    bool EnemyCarPosition(int idKey, Vec3& tPos) const;
    // Current life of the boss filed under `_id`, or 0.
    int BossBlood(int _id) const;

    // --- handlers ----------------------------------------------------------
    void DamageEnemyCar(const std::any& data);
    void GameOver(const std::any& data);

    // --- level numbers -----------------------------------------------------
    static int LevelBlood(int _lv);
    static int EnemyNumber(int _lv);

    // Creates the enemy template `id` (cars, then aircraft, then bosses).
    void CreatEnemy(int id);
    void CreatBoss();
    void DestroyEnemy();

    void Start() override;

  private:
    static constexpr int kNoEntry = std::numeric_limits<int>::min();
    using TemplateMap = std::map<int, std::shared_ptr<Template>>;

    Coroutine StartUp();
    Coroutine SpawnLoop();
    void LoadTemplates();
    void OpenLevelOne();
    EnemyCar* SpawnCar(int id);
    // The steps every kind shares. SpawnFrom: instantiate template `id`
    // with the level's life. SpawnKind: nullopt when `id` is not of this
    // kind, else the new enemy placed and registered (nullptr when its
    // template failed). DamageIn: nullopt when the hit enemy is not of this
    // kind, else whether the hit destroyed it.
    template <class E>
    E* SpawnFrom(const TemplateMap& templates, int id);
    template <class E, class Place>
    std::optional<E*> SpawnKind(const TemplateMap& templates, std::map<int, Ref<E>>& live, int id,
                                Place place);
    template <class E>
    static std::optional<bool> DamageIn(std::map<int, Ref<E>>& live, const BulletCarDamage& hit);
    int DrawPoolEntry(const std::vector<int>& pool) const;
};

}  // namespace rg::game
