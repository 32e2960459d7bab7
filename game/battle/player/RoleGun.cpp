/*
 * Turns gun messages into effects: GunShot, the reload handlers and the tracer each drive
 * whichever effects the gun has, and skip absent ones. Start finds the animator, subscribes,
 * announces the muzzle and then builds the tracer. The reload time arrives in its own message and
 * is kept, because the later reload message uses it to time the sound.
 */
#include "game/battle/player/RoleGun.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/anim/Animator.h"
#include "engine/render/particles/ParticleSystem.h"
#include "game/core/audio/OrbAudioManager.h"
#include "game/core/config/GameConfig.h"
#include "game/core/events/OrbEvents.h"
#include "game/core/events/PayloadAs.h"

namespace rg::game {

void RoleGun::Start() {
    gunAni = gameObject().GetComponentInChildren<Animator>(true);
    OrbEvents& bus = OrbEvents::Instance();
    bus.AddAction(GameConfig::M_GUN_SHOT, this, &RoleGun::GunShot);
    bus.AddAction(GameConfig::M_UPDATE_HUANDAN_TIME, this, &RoleGun::UpdateHuanDanTime);
    bus.AddAction(GameConfig::M_ANI_HUANDAN, this, &RoleGun::AniHuanDan);

    bus.PostEvent(GameConfig::M_UPDATE_BULLET_INIT_TRAN, bulletInit.get());
    CreateTracer();
}

void RoleGun::CreateTracer() {
    Transform* muzzle = bulletInit.get();
    if (!muzzle) {
        log::Warn("RoleGun: gun '{}' has no muzzle; it shows no tracer", gameObject().name());
        return;
    }
    auto tmpl = Resources::Load<Template>(kTracerTemplate);
    if (!tmpl) return;
    // The line becomes a sibling of the muzzle, so it follows the gun, and its position has to be
    // given in the parent's frame.
    GameObject* line = Instantiate(tmpl, muzzle->parent());
    if (!line) return;
    // In the muzzle's parent frame: a little way out along the barrel.
    const Vec3 along = muzzle->localRotation() * kForward;
    line->transform().SetLocalPosition(muzzle->localPosition() + kTracerOffset * along);
    tracer_ = line;
}

void RoleGun::GunShot() {
    if (danKeTemplate) Instantiate(danKeTemplate, danKeObjTran.get());
    if (ParticleSystem* flash = shotFire.get()) flash->Play();
    // Playing the state from time 0 restarts the recoil even if the previous shot's animation is
    // still running.
    if (gunAni) gunAni->Play(kShotState, 0, 0.0f);
    if (OrbAudioManager* audio = OrbAudioManager::Instance()) audio->PlayEffect(effectName, 1.0f);
}

// A reload of 2 s gives a playback speed of 0.5. A time of 0 or less is stored but leaves the
// speed alone, which avoids dividing by zero.
void RoleGun::UpdateHuanDanTime(const std::any& data) {
    const float* seconds = PayloadAs<float>(data, "RoleGun", GameConfig::M_UPDATE_HUANDAN_TIME);
    if (!seconds) return;
    huandanTime = *seconds;
    // A reload clip authored one second long then lasts the reload time.
    if (gunAni && huandanTime > 0) gunAni->SetFloat(kReloadSpeed, 1.0f / huandanTime);
}

void RoleGun::AniHuanDan() {
    if (gunAni) gunAni->Play(kReloadState, 0, 0.0f);
    // With a 2 s reload the sound comes 0.6 s in. The time used is the last one announced, or 1 s
    // before any message.
    CallLater(&RoleGun::HuanDanEffect, kReloadSoundAt * huandanTime);
}

void RoleGun::HuanDanEffect() {
    if (OrbAudioManager* audio = OrbAudioManager::Instance())
        audio->PlayEffect(GameConfig::Effect_Bullet_Change, 1.0f);
}

}  // namespace rg::game
