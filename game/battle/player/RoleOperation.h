#pragma once
// The turret pivot of the player's gun: the object whose local rotation
// points the gun. Turns the player's drags into pitch and yaw within limits,
// sweeps the yaw from one road edge to the other and pulls the pitch toward
// an enemy car the sweep ray finds, optionally homes on the nearest car, and
// every frame decides whether the gun fires: one M_GUN_SHOT per released
// bullet at the fire interval, the magazine and stock counted here, the
// reload asked for when the magazine is empty and the out-of-ammunition offer
// when everything is spent. The stock of the chosen gun is written back to
// the progress store when the battle scene goes.
//
// Input reaches it only through the HUD's operation messages; the magazine
// size and the fire interval through the gun manager's messages.
#include <any>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/prefs/PrefsStore.h"

namespace rg {
class GameObject;
class Transform;
}  // namespace rg

namespace rg::game {

class EnemyCar;

class RoleOperation : public Component {
  public:
    // Turn per drag pixel on a 264 dpi screen, degrees; denser screens turn
    // less per pixel so a drag of one physical length turns the same angle.
    static constexpr float kDragDegreesPerPixel = 0.2f;
    static constexpr float kReferenceDpi = 264.0f;
    // Share of the vertical drag that reaches the pitch.
    static constexpr float kPitchDragShare = 0.8f;
    // Share of the way toward the dragged rotation per drag event.
    static constexpr float kDragSlerp = 0.25f;
    // Length of the sweep probe's ray.
    static constexpr float kProbeDistance = 150.0f;

    // Angles in degrees (local Euler angles of this pivot); times in seconds.
    float rotationDeltaX = 10;  // authored: pitch range either side of the start
    float rotationDeltaY = 30;  // authored: yaw range either side of the start
    float rotationMinX = 0;
    float rotationMaxX = 0;
    float rotationMinY = 0;  // while the sweep runs also its turning points
    float rotationMaxY = 0;
    Vec3 targetRotation{0, 0, 0};  // wanted local Euler angles (pitch, yaw, roll)
    bool isInShot = false;         // the gun is firing
    float curShotTime = 0;         // time left until the next shot may leave
    float shotDelatTime = 0;       // fire interval
    int danjiaNumber = 0;          // magazine capacity
    int curBullets = 0;            // bullets in the magazine
    int totalBullets = 0;          // bullets in stock outside the magazine
    bool isAutoShoot = true;       // fire is decided every frame
    bool isAutoAiming = false;     // authored: home on the nearest enemy car
    bool isAutoRotationX = true;   // authored start value: the sweep runs
    bool isTurnLeft = true;        // sweep toward larger yaw
    float turnSpeed = 20;          // sweep speed, degrees per second
    Ref<Transform> amingTran;      // authored: carrier of the road-edge markers
    Ref<Transform> amingLeft;      // authored: marker at the left road edge
    Ref<Transform> amingRight;     // authored: marker at the right road edge
    Ref<Transform> checkEnemy;     // authored: probe whose forward is the sweep ray
    bool isGameOver = false;
    Ref<EnemyCar> tEnemy;          // current homing target
    bool isRotation = false;       // the finger is down on the aim pad
    Ref<GameObject> miaozhunquan;  // authored: the aiming reticle

    void Shot(const std::any& data);
    void Shot(bool data) { isInShot = data; }
    void UpdateAmingSpeed();
    void RotationBegin();
    void RotationEnd();
    void RotationView(const std::any& data);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The bullet stock as it stands, for the commit of the level's outcome;
    // empty until the stock was read from the store.
    PrefsBatch StoredStock() const;

  private:
    void UpdateDanJiaNumber(const std::any& data);
    void UpdateSheJiTime(const std::any& data);
    void ChangeDanJiaEnd();
    void GameOver();
    void PauseAutoRotationX();
    void ResumeAutoRotationX();
    void LastBulletBegin();

    void ReleaseShot();
    void Homing();
    void Sweep(float dt);
    void ShowBulletNumber() const;
    bool stockLoaded_ = false;  // the stock was read; only then is it written back
};

}  // namespace rg::game
