/*
 * Runs the guided battle tutorial as one of three coroutine sequences. Teaching3 shows a hint that
 * the first touch on the aim pad removes. Teaching pauses the battle, points a marker at an enemy
 * car and hands over to Update, which moves teachState from AIMING through SHOOT to END. Teaching2
 * does its waiting inside the coroutine and leaves teachState at BEGIN, so Update stays idle for
 * it. The latter two share flags set by bus handlers and unlock the HUD's switches step by step.
 */
#include "game/screens/TeachUI.h"

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "game/battle/GameCon.h"
#include "game/battle/enemies/EnemyManager.h"
#include "game/battle/player/BulletManager.h"
#include "game/core/config/GameConfig.h"
#include "game/core/events/OrbEvents.h"
#include "game/core/global/OrbGlobal.h"
#include "game/screens/BattleUI.h"
#include "game/screens/ScreenCommon.h"

namespace rg::game {

using screens::SetShown;

namespace {

// Without an OrbGlobal instance the answer is false, so the tips fall back to English.
bool IsChinese() {
    OrbGlobal* global = OrbGlobal::Instance();
    return global && global->IsChinese();
}

void Post(const char* name) { OrbEvents::Instance().PostEvent(name); }

// Does the gun's line of fire rest on an enemy car?
bool GunOnEnemyCar() {
    GameCon* con = GameCon::Instance();
    return con && con->bulletManager && con->bulletManager->IsAmingEnemyCar();
}

}  // namespace

const char* TeachUI::Teaching3Text(bool chinese) {
    return chinese ? "敌方车辆正在公路上追杀你\n按住移动,瞄准高速行驶中的敌方车辆\n自动射击"
                   : "AIM AT ENEMY,AUTOMATIC SHOOTING";
}

const char* TeachUI::Teaching2Text(bool chinese) {
    return chinese ? "瞄准敌方车辆,自动射击" : "Aiming at enemy vehicles, automatic shooting";
}

void TeachUI::StartTeaching() { StartCoroutine(Teaching3()); }

bool TeachUI::StartSequence(const std::string& name) {
    if (name == "Teaching")
        StartCoroutine(Teaching());
    else if (name == "Teaching2")
        StartCoroutine(Teaching2());
    else if (name == "Teaching3")
        StartCoroutine(Teaching3());
    else
        return false;
    return true;
}

void TeachUI::SetTip(const char* text) {
    if (tipText) tipText->SetText(text);
}

void TeachUI::ListenForAimAndShot() {
    if (listening_) return;  // one set of handlers for the life of the scene
    listening_ = true;
    OrbEvents& bus = OrbEvents::Instance();
    bus.AddAction(GameConfig::M_OPERATION_ROTATION,
                  PelAction::Bind(this, [this] { isPlayeAiming = true; }));
    bus.AddAction(GameConfig::M_OPERATION_SHOT, PelAction::Bind(this, [this](const std::any& on) {
                      if (screens::AnyBool(on)) isPlayeShoot = true;
                  }));
}

Coroutine TeachUI::Teaching3() {
    // The manual reload stays off for the whole tutorial level.
    if (battleUI) battleUI->isEnableHunDan = false;
    SetShown(aimingObj.get(), true);
    SetTip(Teaching3Text(IsChinese()));
    // The first finger on the aim pad ends the hint.
    OrbEvents::Instance().AddAction(
        GameConfig::M_OPERATION_ROTATION_BEGIN,
        PelAction::Bind(this, [this] { gameObject().SetActive(false); }));
    co_await Wait::EndOfFrame();
}

Coroutine TeachUI::Teaching() {
    teachState = TeachState::BEGIN;
    if (BattleUI* hud = battleUI.get()) {
        hud->isEnbaleAiming = false;
        hud->isEnableShot = false;
        hud->isEnableHunDan = false;
    }
    ListenForAimAndShot();
    co_await Wait::Seconds(3.5);

    GameCon* con = GameCon::Instance();
    if (con) con->PauseGame();
    // Read once, after the pause, and kept: Update projects this stored point each frame and
    // doesn't ask for the car again. Without a controller or enemy manager, the point (0, 0.5, 0)
    // stands in.
    targetPos =
        (con && con->enemyManager) ? con->enemyManager->EnemyCarPosition() : Vec3(0, 0.5f, 0);
    PlaceMarker();
    SetShown(aimingObj.get(), true);
    if (battleUI) battleUI->isEnbaleAiming = true;
    teachState = TeachState::AIMING;
    SetTip("Aiming them!");
}

Coroutine TeachUI::Teaching2() {
    teachState = TeachState::BEGIN;
    if (BattleUI* hud = battleUI.get()) {
        hud->isEnbaleAiming = false;
        hud->isEnableShot = false;
        hud->isEnableHunDan = false;
    }
    ListenForAimAndShot();
    SetTip(Teaching2Text(IsChinese()));
    co_await Wait::Seconds(2);
    // Aiming is off, so only the gun's automatic sweep can find a car.
    co_await Wait::Until([] { return GunOnEnemyCar(); });

    if (GameCon* con = GameCon::Instance()) con->PauseGame();
    SetTip("TAP TO SHOOT");
    SetShown(fireObj2.get(), true);
    // The handler has been listening since the sequence began, so an earlier shot message may have
    // set the flag; left set, it would end the wait below before the player taps.
    isPlayeShoot = false;
    if (battleUI) battleUI->isEnableShot = true;
    co_await Wait::Until([this] { return isPlayeShoot; });

    if (BattleUI* hud = battleUI.get()) {
        hud->isEnbaleAiming = true;
        hud->isEnableShot = true;
        hud->isEnableHunDan = true;
    }
    if (GameCon* con = GameCon::Instance()) con->ResumeGame();
    SetShown(fireObj2.get(), false);
    SetTip("GOOD JOB! START YOUR BATTLE.");
    // Both delays count from here: the M_RESUME_AUTO_ROTATIONX message goes out after 1.2 seconds,
    // 0.8 before the overlay hides at 2.0.
    CallLater(&TeachUI::HideTeaching, 2.0f);
    Post(GameConfig::M_PAUSE_AUTO_ROTATIONX);
    co_await Wait::Seconds(1.2);
    Post(GameConfig::M_RESUME_AUTO_ROTATIONX);
}

void TeachUI::HideTeaching() { gameObject().SetActive(false); }

// Projects targetPos to the screen, moves the marker there in its parent's coordinates and returns
// the screen point for Update's distance check. The point is returned even when there is no marker
// to move. Without a main camera it is zero, and Update tests for the camera itself before using
// the result.
Vec2 TeachUI::PlaceMarker() {
    Camera* cam = Camera::main();
    if (!cam) return Vec2(0);
    const Vec3 sp = cam->WorldToScreenPoint(targetPos);
    const Vec2 screen(sp.x, sp.y);
    ui::RectTransform* marker = animingImage.get();
    if (!marker) return screen;
    ui::RectTransform* parent = marker->parentRect();
    Vec2 local;
    // When the point cannot be brought into the canvas the marker stays put.
    if (parent && ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                      *parent, screen, uiCamera.get(), local))
        marker->SetAnchoredPosition(local);
    return screen;
}

void TeachUI::Update() {
    if (teachState == TeachState::AIMING) {
        const Vec2 target = PlaceMarker();
        Camera* cam = Camera::main();
        Transform* aimPoint = playAimingImage.get();
        if (!cam || !aimPoint) return;
        const Vec3 aim = cam->WorldToScreenPoint(aimPoint->position());
        // Both points are in screen coordinates, so the tolerance is a screen distance. Being
        // close isn't enough: a rotation message must have come too, so a gun that happens to
        // start on target doesn't complete the step.
        if (glm::distance(target, Vec2(aim.x, aim.y)) < kAimTolerance && isPlayeAiming) {
            if (BattleUI* hud = battleUI.get()) {
                hud->isEnbaleAiming = false;
                hud->isEnableShot = true;
            }
            SetShown(aimingObj.get(), false);
            SetShown(fireObj.get(), true);
            teachState = TeachState::SHOOT;
            SetTip("Shoot them!");
            // Cleared on entering SHOOT so that a shot message from an earlier stage doesn't
            // finish this one on the next frame.
            isPlayeShoot = false;
        }
    } else if (teachState == TeachState::SHOOT) {
        if (!isPlayeShoot) return;
        if (BattleUI* hud = battleUI.get()) {
            hud->isEnbaleAiming = true;
            hud->isEnableShot = true;
            hud->isEnableHunDan = true;
        }
        if (GameCon* con = GameCon::Instance()) con->ResumeGame();
        // END matches neither branch of Update, so the resume and the delayed hide run once for
        // this sequence.
        teachState = TeachState::END;
        SetShown(fireObj.get(), false);
        SetTip("Good job! Start your battle.");
        CallLater(&TeachUI::HideTeaching, 2.0f);
    }
}

}  // namespace rg::game
