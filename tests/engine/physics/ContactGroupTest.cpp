#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/core/Time.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "tests/support/CaseNames.h"

namespace rg::test {
namespace {

struct Mover : Component {
    Rigidbody* rb = nullptr;
    Vec3 target{0, 0, 0};
    void FixedUpdate() override {
        target.z -= 10 * Time::deltaTime();
        rb->MovePosition(target);
    }
};

// How a zone and the car driving through it are grouped.
struct Grouping {
    const char* what;
    std::string zoneGroup;
    std::vector<std::string> zoneIgnores;
    std::string carGroup;
    std::vector<std::string> carIgnores;
    bool meet;
};
void PrintTo(const Grouping& row, std::ostream* os) { *os << row.what; }

class ContactGroups : public PhysicsTest, public ::testing::WithParamInterface<Grouping> {
  protected:
    // A trigger zone at z = -5, with its own kinematic body as an enemy's
    // relay has.
    GameObject* Zone() {
        GameObject* zone = Box("Zone", {0, 0.5f, -5}, {10, 2, 1});
        zone->GetComponent<BoxCollider>()->isTrigger = true;
        Body(zone, true);
        return zone;
    }
    // A kinematic car at the origin that drives down -z at 10 units/s.
    GameObject* Car(const std::string& name = "Car") {
        GameObject* car = Box(name, {0, 0.5f, 0}, {1, 1, 1});
        auto* mover = car->AddComponent<Mover>();
        mover->rb = Body(car, true);
        mover->target = car->transform().position();
        return car;
    }
    static void Group(GameObject* g, std::string group, std::vector<std::string> ignores) {
        auto* c = g->GetComponent<BoxCollider>();
        c->contactGroup = std::move(group);
        c->ignoresContactGroups = std::move(ignores);
    }
};

TEST_P(ContactGroups, DecideWhetherATriggerPairEverBegins) {
    const Grouping& row = GetParam();
    GameObject* zone = Zone();
    GameObject* car = Car();
    Group(zone, row.zoneGroup, row.zoneIgnores);
    Group(car, row.carGroup, row.carIgnores);
    auto* zoneLog = zone->AddComponent<ContactLog>();
    auto* carLog = car->AddComponent<ContactLog>();
    Step(20);  // 4 units: into the zone and on inside it
    EXPECT_EQ(zoneLog->Count(true, "Car"), row.meet ? 1 : 0);
    EXPECT_EQ(carLog->Count(true, "Zone"), row.meet ? 1 : 0);
    EXPECT_EQ(physics.touchingPairCount(), row.meet ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ContactGroups,
    ::testing::Values(
        Grouping{"both in the default group", "", {}, "", {}, true},
        Grouping{"zone ignores the car's group", "Relay", {"Body"}, "Body", {}, false},
        Grouping{"car ignores the zone's group", "Relay", {}, "Body", {"Relay"}, false},
        Grouping{"zone ignores only other groups", "Relay", {"Relay", "Wreck"}, "Body", {}, true},
        Grouping{"the default group ignored by its empty name", "Relay", {""}, "", {}, false},
        Grouping{"a group that ignores itself", "Relay", {"Relay"}, "Relay", {}, false}),
    NameByWhat());

TEST_F(ContactGroups, BodyMeetsATriggerThroughTheSolidsItDoesNotIgnore) {
    // A truck whose cab the zone ignores and whose trailer it does not: the
    // pair stays, and only the trailer begins.
    GameObject* truck = engine.CreateObject("Truck");
    GameObject* cab = Box("Cab", {0, 0.5f, -1.5f}, {1, 1, 1}, &truck->transform());
    Box("Trailer", {0, 0.5f, 1}, {1, 1, 3}, &truck->transform());
    Group(cab, "Cab", {});
    auto* mover = truck->AddComponent<Mover>();
    mover->rb = Body(truck, true);
    GameObject* zone = Zone();
    Group(zone, "Relay", {"Cab"});
    auto* zoneLog = zone->AddComponent<ContactLog>();
    Step(50);  // 10 units: cab and trailer both through the zone
    EXPECT_EQ(zoneLog->Count(true, "Cab"), 0);
    EXPECT_EQ(zoneLog->Count(true, "Trailer"), 1);
}

TEST_F(ContactGroups, IgnoredSolidsFallThroughEachOther) {
    // No push either: a box dropped on a ground that ignores it falls through.
    GameObject* ground = Ground();
    Group(ground, "Ground", {"Ghost"});
    GameObject* ghost = Box("Ghost", {0, 2, 0}, {1, 1, 1});
    Group(ghost, "Ghost", {});
    Body(ghost, false);
    GameObject* crate = Box("Crate", {3, 2, 0}, {1, 1, 1});
    Body(crate, false);
    Step(100);
    EXPECT_LT(ghost->transform().position().y, -1.0f);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.05f);
}

TEST_F(ContactGroups, RaysStillHitCollidersThatIgnoreEverything) {
    GameObject* zone = Zone();
    zone->SetLayer(kEnemyCarLayer);
    Group(zone, "Relay", {"", "Relay"});
    GameObject* car = Car();
    car->SetLayer(kEnemyCarLayer);
    Group(car, "Relay", {"", "Relay"});
    Step(1);
    const LayerMask mask = LayerMask::GetMask({"EnemyCar"});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 0.5f, -20), Vec3(0, 0, 1), 50, mask, hit));
    EXPECT_EQ(hit.gameObject, zone);
    ASSERT_TRUE(Physics::Raycast(car->transform().position() + Vec3(3, 0, 0), Vec3(-1, 0, 0), 50,
                                 mask, hit));
    EXPECT_EQ(hit.gameObject, car);
}

}  // namespace
}  // namespace rg::test
