/*
 * Combines the player's drags, the automatic sweep and the fire decision into one gun pivot. Drags
 * and the sweep share targetRotation as the wanted angles, while Homing turns the pivot directly.
 * Each Update first decides whether the gun fires, then releases a shot if the interval has run
 * out, and turns the pivot last. Ammunition is split into magazine and stock: shots take from the
 * magazine, a finished reload moves bullets across, and the sum goes back to the progress data
 * when the object is destroyed.
 */
#include "game/battle/player/RoleOperation.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Screen.h"
#include "game/battle/BattleScreens.h"
#include "game/battle/GameCon.h"
#include "game/battle/enemies/EnemyCar.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/player/BulletManager.h"
#include "game/core/config/GameConfig.h"
#include "game/core/events/OrbEvents.h"
#include "game/core/events/PayloadAs.h"
#include "game/core/progress/GameData.h"

namespace rg::game {

namespace {

// Yaw or pitch of the rotation that looks from `from` to `to` (world up), as
// read back from a rotation: in [0, 360).
Vec3 LookEuler(Vec3 from, Vec3 to) {
    const Vec3 d = to - from;
    // Two coinciding points give no direction to look along, so the answer is zero angles.
    if (glm::dot(d, d) < 1e-12f) return Vec3(0);
    return EulerFromQuat(LookAlong(d, kUp));
}

BulletManager* Bullets() {
    GameCon* con = GameCon::Instance();
    return con ? con->bulletManager.get() : nullptr;
}

EnemyManager* Enemies() {
    GameCon* con = GameCon::Instance();
    return con ? con->enemyManager.get() : nullptr;
}

}  // namespace

void RoleOperation::Start() {
    OrbEvents& bus = OrbEvents::Instance();
    bus.AddAction(GameConfig::M_OPERATION_ROTATION_BEGIN, this, &RoleOperation::RotationBegin);
    bus.AddAction(GameConfig::M_OPERATION_ROTATION_END, this, &RoleOperation::RotationEnd);
    bus.AddAction(GameConfig::M_OPERATION_ROTATION, this, &RoleOperation::RotationView);
    // Shot has two overloads, so a plain member pointer would be ambiguous; the lambda picks the
    // one that takes the message payload.
    bus.AddAction(GameConfig::M_OPERATION_SHOT,
                  PelAction::Bind(this, [this](const std::any& data) { Shot(data); }));

    // The pose at start is the centre of the drag range: a start yaw of 0 with a delta of 30
    // allows -30 to 30. The sweep later replaces the yaw limits with the road edges.
    targetRotation = transform().localEulerAngles();
    rotationMinX = targetRotation.x - rotationDeltaX;
    rotationMaxX = targetRotation.x + rotationDeltaX;
    rotationMinY = targetRotation.y - rotationDeltaY;
    rotationMaxY = targetRotation.y + rotationDeltaY;

    isInShot = false;
    curShotTime = 0;
    // The count of bullets used starts over with each battle.
    GameData::Instance().BulletUse(0);

    bus.AddAction(GameConfig::M_UPDATE_DANJIA_NUMBER, this, &RoleOperation::UpdateDanJiaNumber);
    bus.AddAction(GameConfig::M_UPDATE_SHEJI_TIME, this, &RoleOperation::UpdateSheJiTime);
    bus.AddAction(GameConfig::M_UI_CHANGE_DANJIA_END, this, &RoleOperation::ChangeDanJiaEnd);
    bus.AddAction(GameConfig::M_UI_GAME_OVER, this, &RoleOperation::GameOver);
    bus.AddAction(GameConfig::M_UPDATE_AMING_SPEED, this, &RoleOperation::UpdateAmingSpeed);
    bus.AddAction(GameConfig::M_PAUSE_AUTO_ROTATIONX, this, &RoleOperation::PauseAutoRotationX);
    bus.AddAction(GameConfig::M_RESUME_AUTO_ROTATIONX, this, &RoleOperation::ResumeAutoRotationX);
    bus.AddAction(GameConfig::M_BOSS_LAST_BULLET_BEGIN, this, &RoleOperation::LastBulletBegin);
    isGameOver = false;
    UpdateAmingSpeed();
    isRotation = false;
}

void RoleOperation::Shot(const std::any& data) {
    if (const bool* b = PayloadAs<bool>(data, "RoleOperation", GameConfig::M_OPERATION_SHOT))
        Shot(*b);
}

void RoleOperation::UpdateAmingSpeed() {
    turnSpeed = GameData::Instance().IsAmingSlow() ? 20.0f : 40.0f;
}

void RoleOperation::RotationBegin() { isRotation = true; }

void RoleOperation::RotationEnd() { isRotation = false; }

void RoleOperation::RotationView(const std::any& data) {
    const Vec2* drag = PayloadAs<Vec2>(data, "RoleOperation", GameConfig::M_OPERATION_ROTATION);
    if (!drag) return;
    float dpi = Screen::dpi();
    if (!(dpi > 0)) dpi = Screen::kFallbackDpi;
    // Vertical drag becomes pitch, with its sign flipped, and horizontal drag becomes yaw. A
    // sideways drag of 100 pixels turns 20 degrees at 264 dpi and 10 degrees at 528.
    const Vec2 v = Vec2(-drag->y, drag->x) * kDragDegreesPerPixel * (kReferenceDpi / dpi);
    targetRotation.x += v.x * kPitchDragShare;
    targetRotation.y += v.y;
    targetRotation.x = std::clamp(targetRotation.x, rotationMinX, rotationMaxX);
    targetRotation.y = std::clamp(targetRotation.y, rotationMinY, rotationMaxY);
    Transform& t = transform();
    // Covers a quarter of the remaining turn per drag event. While the sweep is on, its next step
    // writes the full target angles over this.
    t.SetLocalRotation(Slerp(t.localRotation(), QuatFromEuler(targetRotation), kDragSlerp));
}

void RoleOperation::UpdateDanJiaNumber(const std::any& data) {
    const int* n = PayloadAs<int>(data, "RoleOperation", GameConfig::M_UPDATE_DANJIA_NUMBER);
    if (!n) return;
    GameData& data_ = GameData::Instance();
    danjiaNumber = *n;
    const int stock = data_.GetGunBullet(data_.GunID());
    // The magazine is filled from the stored stock: capacity 30 with 100 stored gives 30 loaded
    // and 70 outside, while 12 stored gives 12 and 0.
    curBullets = std::min(*n, stock);
    totalBullets = stock - curBullets;
    stockLoaded_ = true;
    ShowBulletNumber();
}

void RoleOperation::UpdateSheJiTime(const std::any& data) {
    if (const float* f = PayloadAs<float>(data, "RoleOperation", GameConfig::M_UPDATE_SHEJI_TIME))
        shotDelatTime = *f;
}

void RoleOperation::ChangeDanJiaEnd() {
    // Moves bullets without changing their sum: capacity 30 with 4 loaded and 70 outside moves 26,
    // leaving 30 and 44. With only 10 outside, all 10 move and the magazine holds 14.
    const int a = std::min(danjiaNumber - curBullets, totalBullets);
    curBullets += a;
    totalBullets -= a;
    ShowBulletNumber();
}

void RoleOperation::GameOver() {
    isRotation = false;
    isGameOver = true;
}

void RoleOperation::PauseAutoRotationX() { isAutoRotationX = false; }

void RoleOperation::ResumeAutoRotationX() { isAutoRotationX = true; }

void RoleOperation::LastBulletBegin() {
    // Cleared along with the shot flag; otherwise Update would decide on fire again in the next
    // frame and could set the flag back.
    isAutoShoot = false;
    Shot(false);
    if (GameObject* reticle = miaozhunquan.get()) reticle->SetActive(false);
}

void RoleOperation::ShowBulletNumber() const {
    if (GameCon* con = GameCon::Instance(); con && con->screens)
        con->screens->UpdateBulletNumber(curBullets, totalBullets);
}

void RoleOperation::Update() {
    if (isGameOver) return;
    const float dt = Time::deltaTime();

    if (curShotTime > 0) curShotTime -= dt;

    if (isAutoShoot) {
        // Automatic fire needs three things at once: the finger down, no reload running and an
        // enemy car in the aim. Lifting the finger stops fire in the same frame.
        if (!isRotation) {
            Shot(false);
        } else {
            bool reloading = false;
            if (GameCon* con = GameCon::Instance(); con && con->screens)
                reloading = con->screens->IsInHuanDan();
            if (!reloading) {
                BulletManager* bullets = Bullets();
                Shot(bullets && bullets->IsAmingEnemyCar());
            }
        }
    }

    // numeric_limits<float>::min() is the smallest positive normal float, not a negative number,
    // so this amounts to "no time left". An interval of 0.1 s at 0.03 s per frame therefore fires
    // on every fourth frame, since the surplus is not carried over.
    if (isInShot && curShotTime < std::numeric_limits<float>::min()) ReleaseShot();
    // Order matters when both are on: Sweep writes the local angles last, so its result replaces
    // the turn made by Homing.
    if (isAutoAiming) Homing();
    if (isAutoRotationX) Sweep(dt);
}

void RoleOperation::ReleaseShot() {
    OrbEvents& bus = OrbEvents::Instance();
    if (curBullets <= 0) {
        if (totalBullets <= 0) {
            bus.PostEvent(GameConfig::M_SHOW_NOBULLETTIP);
            // Dropping the held finger keeps automatic fire from asking again each frame; a new
            // press is needed before the tip can be posted that way again.
            isRotation = false;
        } else {
            bus.PostEvent(GameConfig::M_UI_CHANGE_DANJIA_BEGIN);
        }
        // With the flag cleared, an empty magazine posts one request per attempt to fire.
        Shot(false);
        return;
    }
    // Counted before the shot is posted: a shot that kills the level's last
    // enemy ends the battle inside the post, and the end screen reads the
    // count there.
    GameData& data = GameData::Instance();
    data.BulletUse(data.BulletUse() + 1);
    bus.PostEvent(GameConfig::M_GUN_SHOT);
    curShotTime = shotDelatTime;
    curBullets -= 1;
    ShowBulletNumber();
}

void RoleOperation::Homing() {
    EnemyCar* target = tEnemy.get();
    // A missing or dead target costs this frame: the nearest car is only picked here, and turning
    // toward it begins with the next call.
    if (!target || target->isDie) {
        EnemyManager* enemies = Enemies();
        tEnemy = enemies ? enemies->CloseInEnemy() : nullptr;
        return;
    }
    Transform& t = transform();
    const Vec3 aim = target->transform().position() - Vec3(0, 0.3f, 0);
    const Vec3 d = aim - t.position();
    if (glm::dot(d, d) < 1e-12f) return;
    // Each call closes a fifth of the remaining angle: 10 degrees off becomes 8, then 6.4.
    t.SetRotation(Slerp(t.rotation(), LookAlong(d, kUp), 0.2f));
}

void RoleOperation::Sweep(float dt) {
    Transform& t = transform();
    const Vec3 pivot = t.position();
    // Moved before the markers are read. The carrier sits at x = 0 whatever the car's x, so the
    // edge angles are measured to the road and not to the weaving car.
    if (Transform* carrier = amingTran.get()) carrier->SetPosition(Vec3(0, 0, pivot.z + 2));

    // Yaw is read back in [0, 360), so a left edge at 330 has to become -30 to lie below a right
    // edge at 30. Without the shift the minimum would exceed the maximum.
    if (Transform* left = amingLeft.get())
        rotationMinY = LookEuler(pivot, left->position()).y - 360;
    if (Transform* right = amingRight.get()) rotationMaxY = LookEuler(pivot, right->position()).y;

    // The direction flips only once the yaw is past a limit and is otherwise kept, so the sweep
    // may overshoot an edge by up to a step before it turns back.
    if (rotationMaxY < targetRotation.y) {
        isTurnLeft = false;
    } else if (targetRotation.y < rotationMinY) {
        isTurnLeft = true;
    }

    float step = (isTurnLeft ? 1.0f : -1.0f) * turnSpeed * dt;
    if (t.localEulerAngles().y > 45) step *= 1.5f;

    if (Transform* probe = checkEnemy.get()) {
        // The probe takes the yaw alone, so the gun's current pitch does not tilt the ray and the
        // search does not depend on how high the gun points.
        probe->SetLocalEulerAngles(Vec3(0, targetRotation.y, 0));
        RaycastHit hit;
        EnemyManager* enemies = Enemies();
        // The order of the tests matters: hit is filled by the raycast and may be read only after
        // it succeeds.
        if (enemies &&
            Physics::Raycast(probe->position(), probe->forward(), kProbeDistance,
                             LayerMask::GetMask({"EnemyCar"}), hit) &&
            hit.gameObject->CompareTag("Enemy")) {
            Vec3 carPos{0};
            if (enemies->EnemyCarPosition(hit.gameObject->GetInstanceID(), carPos)) {
                const float p = LookEuler(pivot, carPos - Vec3(0, 0.2f, 0)).x;
                // Pulls the pitch 30 % of the way per frame: from 2 toward a car at 12 it goes to
                // 5, then 7.1. The rest is left for later frames, which keeps the gun from
                // jumping.
                targetRotation.x = targetRotation.x + (p - targetRotation.x) * 0.3f;
            }
        }
    }

    targetRotation.y += step;
    t.SetLocalEulerAngles(targetRotation);
}

PrefsBatch RoleOperation::StoredStock() const {
    // Only a stock that was read from the store is written back: a battle
    // whose gun never announced its magazine must not wipe the stock.
    if (!stockLoaded_) return {};
    const GameData& data = GameData::Instance();
    // Magazine and stock are stored as one number, so 30 loaded and 44 outside are saved as 74.
    // Adding in 64 bits and capping at INT_MAX keeps the sum from overflowing an int.
    return GameData::StoredBullets(
        data.GunID(), int(std::min<int64_t>(int64_t{curBullets} + totalBullets, INT_MAX)));
}

void RoleOperation::OnDestroy() {
    // Stored with the level's outcome already, unless the battle was left
    // before it ended.
    GameData::Instance().Commit(StoredStock());
}

}  // namespace rg::game
