#pragma once
// The battle tutorial overlay. On level 1 the HUD starts the short hint
// (Teaching3): one line of text over the aim pad, gone at the first touch of
// the pad, the manual reload disabled for the level. Two guided sequences
// can be started by name: Teaching pauses the battle, marks an enemy car and
// waits until the player has aimed at it (within 15 pixels) and fired;
// Teaching2 waits until the gun's own sweep finds a car, then asks for a tap.
// Both gate the player's input through the HUD's three enable flags.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/screens/TeachState.h"

namespace rg {
class Camera;
class Transform;
namespace ui {
class RectTransform;
class Text;
}  // namespace ui
}  // namespace rg

namespace rg::game {

class BattleUI;

class TeachUI : public Component {
  public:
    // The aim point must come this close to the marker, screen pixels.
    static constexpr float kAimTolerance = 15.0f;

    TeachState teachState = TeachState::BEGIN;
    Ref<BattleUI> battleUI;
    Ref<Camera> uiCamera;
    Ref<GameObject> aimingObj;
    Ref<ui::RectTransform> animingImage;
    Ref<GameObject> fireObj;
    Vec3 targetPos{0, 0, 0};
    Ref<Transform> playAimingImage;
    bool isPlayeAiming = false;
    bool isPlayeShoot = false;
    Ref<ui::Text> tipText;
    Ref<GameObject> fireObj2;

    // Starts the short hint of level 1 (Teaching3).
    void StartTeaching();
    // Starts a guided sequence by name ("Teaching", "Teaching2",
    // "Teaching3"); false for another name.
    bool StartSequence(const std::string& name);

    Coroutine Teaching();
    Coroutine Teaching2();
    Coroutine Teaching3();
    void HideTeaching();

    void Update() override;

    // The texts, by language.
    static const char* Teaching3Text(bool chinese);
    static const char* Teaching2Text(bool chinese);

  private:
    // Places the marker over targetPos; returns targetPos's screen point.
    Vec2 PlaceMarker();
    void SetTip(const char* text);
    void ListenForAimAndShot();
    bool listening_ = false;
};

}  // namespace rg::game
