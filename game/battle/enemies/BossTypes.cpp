/*
 * Connects authored content to the battle code: each entry pairs a type name with a C++ component,
 * and each field name with the member that receives the value. One call covers the scrolling and
 * particle effects, the wreck marker, both flying and ground enemies, the missiles and the camera
 * helpers. Members that only hold battle state are mostly left out, because the components fill
 * them at run time. The battle effects are handed on to RegisterEffectTypes, so a caller of this
 * function gets those too.
 */
#include "game/battle/enemies/BossTypes.h"

#include "engine/assets/Reflection.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/effects/EffectTypes.h"
#include "game/battle/effects/ParticleEffect.h"
#include "game/battle/effects/UVMove.h"
#include "game/battle/enemies/BossBoomPoint.h"
#include "game/battle/enemies/EnemyAirPlay.h"
#include "game/battle/enemies/EnemyBoss.h"
#include "game/battle/enemies/EnemyCarCollision.h"
#include "game/battle/enemies/MissleCon.h"
#include "game/battle/enemies/MissleManager.h"
#include "game/battle/enemies/MissleTank.h"
#include "game/battle/player/CameraFollowBullet.h"
#include "game/battle/player/CameraShake.h"

namespace rg::game {

// The quoted strings are the names content uses, and the member pointers are the C++ side. A
// member can be renamed freely while its string stays; changing a string breaks the link to
// content that uses the old one.
void RegisterBossTypes(TypeRegistry& reg) {
    // Also registered with the enemy types; the boss templates read it
    // whichever of the two a program calls.
    RegisterEnum<BOSSTYPE>(reg, "BOSSTYPE")
        .Value("AIRPLANE", BOSSTYPE::AIRPLANE)
        .Value("TANK", BOSSTYPE::TANK);

    // The accumulated offsets deltX and deltY are not listed, since they are running totals that
    // start at 0. An empty material is allowed: UVMove::Start then takes the one from the object's
    // renderer.
    RegisterComponent<UVMove>(reg, "UVMove")
        .Field("SpeedX", &UVMove::SpeedX)
        .Field("SpeedY", &UVMove::SpeedY)
        .Field("material", &UVMove::material);
    // No fields here: the component collects its particle systems itself, at start or on the first
    // PlayEffect.
    RegisterComponent<ParticleEffect>(reg, "ParticleEffect");
    // The other battle effects: bullet marks, spotlight holes, decorations.
    RegisterEffectTypes(reg);
    // EnemyBoss::BreakApart finds this marker by its type and reads only its position, so there is
    // no field to fill.
    RegisterComponent<BossBoomPoint>(reg, "BossBoomPoint");

    // Values given for life and lifeInit last only until UpdateLife, which overwrites both from
    // lifeScale and the level's life.
    RegisterComponent<EnemyAirPlay>(reg, "EnemyAirPlay")
        .Field("ID", &EnemyAirPlay::ID)
        .Field("lifeScale", &EnemyAirPlay::lifeScale)
        .Field("proportion", &EnemyAirPlay::proportion)
        .Field("lifeInit", &EnemyAirPlay::lifeInit)
        .Field("life", &EnemyAirPlay::life)
        .Field("LvFrom", &EnemyAirPlay::LvFrom)
        .Field("speedX", &EnemyAirPlay::speedX)
        .Field("colseSpeed", &EnemyAirPlay::colseSpeed)
        .Field("initDeltaSpeed", &EnemyAirPlay::initDeltaSpeed)
        .Field("collisionScript", &EnemyAirPlay::collisionScript)
        .Field("bloodImage", &EnemyAirPlay::bloodImage)
        .Field("bloodRed", &EnemyAirPlay::bloodRed)
        .Field("bloodGreen", &EnemyAirPlay::bloodGreen)
        .Field("meshRenderer", &EnemyAirPlay::meshRenderer)
        .Field("shootTimeMin", &EnemyAirPlay::shootTimeMin)
        .Field("shootTimeMax", &EnemyAirPlay::shootTimeMax)
        .Field("missleID", &EnemyAirPlay::missleID)
        .Field("minPosY", &EnemyAirPlay::minPosY);

    // Life, lifeScale and the shooting interval are absent, unlike for the aircraft: EnemyBoss
    // works them out from the player's level in UpdateLife and InitData.
    RegisterComponent<EnemyBoss>(reg, "EnemyBoss")
        .Field("ID", &EnemyBoss::ID)
        .Field("proportion", &EnemyBoss::proportion)
        .Field("LvFrom", &EnemyBoss::LvFrom)
        .Field("speedX", &EnemyBoss::speedX)
        .Field("colseSpeed", &EnemyBoss::colseSpeed)
        .Field("initDeltaSpeed", &EnemyBoss::initDeltaSpeed)
        .Field("collisionScript", &EnemyBoss::collisionScript)
        .Field("bloodImage", &EnemyBoss::bloodImage)
        .Field("bloodRed", &EnemyBoss::bloodRed)
        .Field("bloodGreen", &EnemyBoss::bloodGreen)
        .Field("meshRenderer", &EnemyBoss::meshRenderer)
        .Field("bOSSTYPE", &EnemyBoss::bOSSTYPE)
        .Field("bloodText", &EnemyBoss::bloodText)
        .Field("missleID", &EnemyBoss::missleID)
        .Field("moveDeltaTimeMin", &EnemyBoss::moveDeltaTimeMin)
        .Field("moveDeltaTimeMax", &EnemyBoss::moveDeltaTimeMax)
        .Field("minPosY", &EnemyBoss::minPosY)
        .Field("tankMissleTran", &EnemyBoss::tankMissleTran)
        .Field("meshRendererTankTop", &EnemyBoss::meshRendererTankTop)
        .Field("tanklvDai", &EnemyBoss::tanklvDai)
        .Field("tankPaoDanEffect", &EnemyBoss::tankPaoDanEffect)
        .Field("boomObjects", &EnemyBoss::boomObjects)
        .Field("boomHideObjects", &EnemyBoss::boomHideObjects);

    RegisterComponent<MissleCon>(reg, "MissleCon")
        .Field("ID", &MissleCon::ID)
        .Field("modelTran", &MissleCon::modelTran);
    // Lists no fields of its own; the base named here is the type whose ID and modelTran are
    // registered just above.
    RegisterComponent<MissleTank>(reg, "MissleTank").Base<MissleCon>();
    RegisterComponent<MissleManager>(reg, "MissleManager");

    RegisterComponent<CameraFollowBullet>(reg, "CameraFollowBullet");
    RegisterComponent<CameraShake>(reg, "CameraShake")
        .Field("CamerShakeAnimator", &CameraShake::CamerShakeAnimator);
}

}  // namespace rg::game
