/*
 * Ties the components and their authored members to the strings by which the content loader knows
 * them. One call covers the whole family, from aiming and the gun mount to bullets, the last-shot
 * light and the reticle. Each field entry pairs a string with a member pointer, so a member can be
 * renamed in code while its string must stay as the content spells it.
 */
#include "game/battle/player/GunTypes.h"

#include "engine/assets/Reflection.h"
#include "engine/assets/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/anim/Animation.h"
#include "engine/render/particles/ParticleSystem.h"
#include "game/battle/player/BulletCon.h"
#include "game/battle/player/BulletLine.h"
#include "game/battle/player/BulletManager.h"
#include "game/battle/player/BulletTargetPoint.h"
#include "game/battle/player/GunManager.h"
#include "game/battle/player/LastBulletFill.h"
#include "game/battle/player/ReticleInView.h"
#include "game/battle/player/RoleGun.h"
#include "game/battle/player/RoleOperation.h"

namespace rg::game {

void RegisterGunTypes(TypeRegistry& reg) {
    RegisterComponent<RoleOperation>(reg, "RoleOperation")
        .Field("rotationDeltaX", &RoleOperation::rotationDeltaX)
        .Field("rotationDeltaY", &RoleOperation::rotationDeltaY)
        .Field("isAutoAiming", &RoleOperation::isAutoAiming)
        .Field("isAutoRotationX", &RoleOperation::isAutoRotationX)
        .Field("amingTran", &RoleOperation::amingTran)
        .Field("amingLeft", &RoleOperation::amingLeft)
        .Field("amingRight", &RoleOperation::amingRight)
        .Field("checkEnemy", &RoleOperation::checkEnemy)
        .Field("miaozhunquan", &RoleOperation::miaozhunquan);
    // gunParameter and danjiaNum are left out because LoadGun fills them for the battle. Each Min
    // and Max pair is blended by aspect ratio: 1080 by 1920 gives (0.5625 - 0.4618) / 0.2882,
    // about 0.35, so the mount stands 35 percent of the way from Min to Max. A screen wider than
    // 0.75 goes past Max.
    RegisterComponent<GunManager>(reg, "GunManager")
        .Field("gunPosX_Min", &GunManager::gunPosX_Min)
        .Field("gunPosX_Max", &GunManager::gunPosX_Max)
        .Field("gunRotationZ_Min", &GunManager::gunRotationZ_Min)
        .Field("gunRotationZ_Max", &GunManager::gunRotationZ_Max)
        .Field("miaozhun1", &GunManager::miaozhun1)
        .Field("miaozhun2", &GunManager::miaozhun2);
    RegisterComponent<RoleGun>(reg, "RoleGun")
        .Field("danKeTemplate", &RoleGun::danKeTemplate)
        .Field("danKeObjTran", &RoleGun::danKeObjTran)
        .Field("shotFire", &RoleGun::shotFire)
        .Field("handObj", &RoleGun::handObj)
        .Field("effectName", &RoleGun::effectName)
        .Field("bulletInit", &RoleGun::bulletInit);
    RegisterComponent<BulletManager>(reg, "BulletManager")
        .Field("bulletTemplate", &BulletManager::bulletTemplate)
        .Field("bulletTargetTemplate", &BulletManager::bulletTargetTemplate)
        .Field("metalHitEffect", &BulletManager::metalHitEffect)
        .Field("bulletOriginTran", &BulletManager::bulletOriginTran)
        .Field("bulletEndTran", &BulletManager::bulletEndTran)
        .Field("miaoZhunAni", &BulletManager::miaoZhunAni);
    RegisterComponent<BulletCon>(reg, "BulletCon")
        .Field("carEffect", &BulletCon::carEffect)
        .Field("groundEffect", &BulletCon::groundEffect)
        .Field("speed", &BulletCon::speed)
        .Field("bulletRigid", &BulletCon::bulletRigid)
        .Field("bulletCollider", &BulletCon::bulletCollider)
        .Field("modelTran", &BulletCon::modelTran)
        .Field("modelScale", &BulletCon::modelScale);
    // This type and the next are registered by name alone, with no field to author.
    RegisterComponent<BulletLine>(reg, "BulletLine");
    RegisterComponent<BulletTargetPoint>(reg, "BulletTargetPoint");
    // The saved scene light and the elapsed time are not listed, as they are set when the fill
    // begins. A fadeSeconds of 0 or less completes the fill in its first Update.
    RegisterComponent<LastBulletFill>(reg, "LastBulletFill")
        .Field("fillAmbient", &LastBulletFill::fillAmbient)
        .Field("fillIntensity", &LastBulletFill::fillIntensity)
        .Field("fadeSeconds", &LastBulletFill::fadeSeconds);
    // A distance of 0 or less turns the reticle's placement off. The margin is a share of the view
    // at each edge: 0.1 accepts view coordinates from 0.1 to 0.9.
    RegisterComponent<ReticleInView>(reg, "ReticleInView")
        .Field("distance", &ReticleInView::distance)
        .Field("margin", &ReticleInView::margin);
}

}  // namespace rg::game
