/*
 * Turns each launch event into a missile made from the template with the requested id, and tracks
 * it by instance id. The missile reports back through colGround, both on exploding and on flying
 * off, and is then dropped from dicMissles; the missile destroys its own object.
 */
#include "game/battle/enemies/MissleManager.h"

#include "engine/assets/Instantiate.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/battle/enemies/MissleCon.h"
#include "game/core/config/GameConfig.h"
#include "game/core/config/PayloadRecords.h"
#include "game/core/events/OrbEvents.h"
#include "game/core/events/PayloadAs.h"

namespace rg::game {

void MissleManager::Start() {
    missleTemplates.clear();
    dicMissles.clear();
    // A later template with the same id replaces an earlier one.
    for (auto& tmpl : Template::LoadAllWith<MissleCon>(kFolder)) {
        missleTemplates[tmpl->Prototype<MissleCon>()->ID] = tmpl;
    }
    // Subscribed after loading, so the first launch already finds its template.
    OrbEvents::Instance().AddAction(GameConfig::M_ADD_MISSLE, this, &MissleManager::AddMissle);
}

void MissleManager::AddMissle(const std::any& data) {
    const auto* info = PayloadAs<MissleInfo>(data, "MissleManager", GameConfig::M_ADD_MISSLE);
    if (!info) return;
    auto it = missleTemplates.find(info->id);
    if (it == missleTemplates.end()) {
        log::Info("no missile template with id {}", info->id);
        return;
    }
    GameObject* obj = Instantiate(it->second, &transform());
    MissleCon* missle = obj ? obj->GetComponent<MissleCon>() : nullptr;
    if (!missle) return;
    missle->InitData(info->pos);
    // The callback captures this, so the manager must outlive any missile that can still report.
    missle->colGround = [this](int insID) { MissleCollisionGround(insID); };
    dicMissles[missle->InstanceID()] = missle;
}

void MissleManager::MissleCollisionGround(int _insID) {
    // Erasing only forgets the missile; an unknown id is logged and changes nothing.
    if (dicMissles.erase(_insID) == 0)
        log::Info("no missile in flight under instance id {}", _insID);
}

}  // namespace rg::game
