/*
 * Turns the player's car entering the marker into one message without payload, which GroundManager
 * answers by moving a segment.
 */
#include "game/battle/player/GroundTrigger.h"

#include "engine/physics/Contact.h"
#include "game/core/config/GameConfig.h"
#include "game/core/events/OrbEvents.h"

namespace rg::game {

void GroundTrigger::OnTriggerEnter(const Contact& contact) {
    if (!contact.gameObject || !contact.CompareTag("Player")) return;
    OrbEvents::Instance().PostEvent(GameConfig::M_CAR_GROUND_TRIGGER);
}

}  // namespace rg::game
