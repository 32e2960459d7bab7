// The authored references between an enemy's parts (its collision relay,
// health bar, renderers, a boss's treads and wreck pieces) follow the copy:
// a copy of a template, and a copy of that live copy, each name their own
// parts and never those of the object they were copied from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/effects/ParticleEffect.h"
#include "game/battle/effects/UVMove.h"
#include "game/battle/enemies/EnemyCarCollision.h"
#include "tests/game/battle/BossBattleFixture.h"

namespace rg::game::test {
namespace {

using EnemyCopiesTest = BossBattle;

// The objects the enemy's authored reference fields name (empty ones left out).
template <class E>
std::vector<const GameObject*> AuthoredParts(const E& e) {
    std::vector<const GameObject*> out;
    auto add = [&out](const auto& ref) {
        if (ref) out.push_back(&ref->gameObject());
    };
    add(e.collisionScript);
    add(e.bloodImage);
    add(e.meshRenderer);
    if constexpr (std::is_same_v<E, EnemyBoss>) {
        add(e.bloodText);
        add(e.tankMissleTran);
        add(e.meshRendererTankTop);
        add(e.tankPaoDanEffect);
        for (const auto& tread : e.tanklvDai) add(tread);
        for (const auto& piece : e.boomObjects) add(piece);
        for (const Ref<GameObject>& hidden : e.boomHideObjects) {
            if (hidden) out.push_back(hidden.get());
        }
    }
    return out;
}

template <class E>
void ExpectPartsInside(const std::string& path, size_t atLeast) {
    SCOPED_TRACE(path);
    auto tmpl = Resources::Load<Template>(path);
    ASSERT_TRUE(tmpl);
    GameObject* copy = Instantiate(tmpl);
    ASSERT_TRUE(copy);
    GameObject* again = Instantiate(*copy);
    ASSERT_TRUE(again);
    size_t first = 0;
    for (GameObject* root : {copy, again}) {
        const E* enemy = root->GetComponent<E>();
        ASSERT_TRUE(enemy);
        const std::vector<const GameObject*> parts = AuthoredParts(*enemy);
        EXPECT_GE(parts.size(), atLeast) << "the template's references resolved";
        if (root == copy) first = parts.size();
        EXPECT_EQ(parts.size(), first) << "copying the live copy keeps every reference";
        for (const GameObject* part : parts) {
            EXPECT_TRUE(part == root || part->transform().IsChildOf(root->transform()))
                << part->name() << " lies outside its own copy";
        }
    }
}

TEST_F(EnemyCopiesTest, EveryEnemyCopyNamesItsOwnParts) {
    ExpectPartsInside<EnemyCar>("Enemy/Car/Truck", 3);
    ExpectPartsInside<EnemyCar>("Enemy/Car/SportsCar", 3);
    ExpectPartsInside<EnemyAirPlay>("Enemy/AirPlane/Bomber", 3);
    ExpectPartsInside<EnemyBoss>("Enemy/Boss/Gunship", 11);
    ExpectPartsInside<EnemyBoss>("Enemy/Boss/Tank", 14);
}

}  // namespace
}  // namespace rg::game::test
