#include "game/battle/player/GunManager.h"

#include <string>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "game/core/config/GameConfig.h"
#include "game/core/events/OrbEvents.h"
#include "game/core/guns/GunParameter.h"
#include "game/core/progress/GameData.h"

namespace rg::game {

float GunManager::AspectFactor(float width, float height) {
    return (width / height - kTallAspect) / kAspectRange;
}

int GunManager::BulleNumber() const { return gunParameter ? gunParameter->bulletAdd : 0; }

int GunManager::BullePrice() const { return gunParameter ? gunParameter->bulletPrice : 0; }

void GunManager::Start() { StartCoroutine(LoadGun()); }

void GunManager::FitScreen() {
    const int w = Screen::width();
    const int h = Screen::height();
    if (w <= 0 || h <= 0) {
        // No screen yet (a headless run without a size): keep the authored pose.
        log::Warn("GunManager: no screen size ({}x{}); the gun mount keeps its authored pose", w,
                  h);
        return;
    }
    const float e = AspectFactor(float(w), float(h));
    Transform& t = transform();
    Vec3 p = t.localPosition();
    p.x = gunPosX_Min + e * (gunPosX_Max - gunPosX_Min);
    t.SetLocalPosition(p);
    Vec3 r = t.localEulerAngles();
    r.z = gunRotationZ_Min + e * (gunRotationZ_Max - gunRotationZ_Min);
    t.SetLocalEulerAngles(r);
}

namespace {
std::string GunPath(int id) { return "Gun/Gun" + std::to_string(id); }
}  // namespace

Coroutine GunManager::LoadGun() {
    FitScreen();

    GameData& data = GameData::Instance();
    int id = data.ExperienceGunID() > 0 ? data.ExperienceGunID() : data.GunID();
    auto tmpl = Resources::Load<Template>(GunPath(id));
    // A stored id that names no gun (a hand-edited or damaged store) gives
    // way: the lent gun to the player's own, that one to gun 1.
    if (!tmpl && id == data.ExperienceGunID()) {
        log::Warn("GunManager: stored 'ExperienceGunID' = {} names no gun; the lend ends", id);
        data.ExperienceGunID(0);
        id = data.GunID();
        tmpl = Resources::Load<Template>(GunPath(id));
    }
    if (!tmpl && id != 1) {
        log::Warn("GunManager: stored 'PlayerGunID' = {} names no gun; gun 1 plays", id);
        id = 1;
        tmpl = Resources::Load<Template>(GunPath(id));
    }
    if (!tmpl) {
        log::Warn("GunManager: no gun template at \"{}\"; the battle has no gun", GunPath(id));
        co_return;
    }

    if (GameObject* style1 = miaozhun1.get()) style1->SetActive(id < 9);
    if (GameObject* style2 = miaozhun2.get()) style2->SetActive(id > 8);
    GameObject* gun = Instantiate(tmpl, &transform());
    if (!gun) co_return;
    gunParameter = gun->GetComponentInChildren<GunParameter>(true);
    if (!gunParameter) {
        log::Warn("GunManager: the gun \"{}\" carries no GunParameter", GunPath(id));
        co_return;
    }

    // The gun copy's own components and the rest of the scene have started
    // and registered their handlers by the end of this frame.
    co_await Wait::EndOfFrame();
    if (!gunParameter) co_return;

    GunBattleValues values;
    if (id == data.ExperienceGunID()) {
        // A lent gun plays one battle at full upgrade.
        values = BattleValuesAtMax(*gunParameter);
        data.ExperienceGunID(0);
    } else {
        values = BattleValues(*gunParameter, data.GetGunDmageLv(id), data.GetGunHuanDanLv(id),
                              data.GetGunDanJiaLv(id), data.GetGunSheJiLv(id));
    }
    danjiaNum = values.danJia;

    OrbEvents& bus = OrbEvents::Instance();
    bus.PostEvent(GameConfig::M_UPDATE_BULLET_DAMAGE, int(values.damage));
    bus.PostEvent(GameConfig::M_UPDATE_HUANDAN_TIME, values.huanDanSeconds);
    bus.PostEvent(GameConfig::M_UPDATE_DANJIA_NUMBER, int(danjiaNum));
    bus.PostEvent(GameConfig::M_UPDATE_SHEJI_TIME, values.shotTimeSeconds);
}

}  // namespace rg::game
