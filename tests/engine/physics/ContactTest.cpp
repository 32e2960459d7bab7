#include <gtest/gtest.h>

#include <functional>

#include "PhysicsFixture.h"
#include "engine/core/Time.h"
#include "tests/support/CaseNames.h"

namespace rg::test {
namespace {

struct FixedDriver : Component {
    std::function<void()> step;
    void FixedUpdate() override {
        if (step) step();
    }
};

// Calls a callback from its contact handlers (to destroy or disable things
// in the middle of delivery, as bullets and missiles do).
struct ContactHook : Component {
    std::function<void(const Contact&)> onContact;
    void OnTriggerEnter(const Contact& c) override {
        if (onContact) onContact(c);
    }
    void OnCollisionEnter(const Contact& c) override {
        if (onContact) onContact(c);
    }
};

class Contacts : public PhysicsTest {
  protected:
    // The player's car: kinematic, driven along -z by MovePosition each step.
    GameObject* DrivingCar(float speed, Vec3 start = {0, 0.5f, 0}) {
        GameObject* car = Box("Player", start, {1, 1, 2});
        car->SetTag("Player");
        Rigidbody* rb = Body(car, true);
        car->AddComponent<FixedDriver>()->step = [rb, speed, target = start]() mutable {
            target.z -= speed * Time::deltaTime();
            rb->MovePosition(target);
        };
        return car;
    }
    GameObject* Marker(const std::string& name, float z) {
        GameObject* m = Box(name, {0, 0.5f, z}, {10, 2, 0.5f});
        m->GetComponent<BoxCollider>()->isTrigger = true;
        return m;
    }
};

TEST_F(Contacts, CarPassingRoadMarkersTriggersOncePerEntry) {
    GameObject* car = DrivingCar(10);
    auto* carLog = car->AddComponent<ContactLog>();
    GameObject* first = Marker("Marker1", -5);
    GameObject* second = Marker("Marker2", -15);
    auto* firstLog = first->AddComponent<ContactLog>();
    auto* secondLog = second->AddComponent<ContactLog>();
    Step(75);  // 15 units: through both markers
    ASSERT_EQ(firstLog->entries.size(), 1u);
    EXPECT_TRUE(firstLog->entries[0].trigger);
    EXPECT_EQ(firstLog->entries[0].otherTag, "Player");
    EXPECT_TRUE(firstLog->entries[0].otherHasBody);
    EXPECT_EQ(secondLog->Count(true, "Player"), 1);
    EXPECT_EQ(carLog->Count(true, "Marker1"), 1);
    EXPECT_EQ(carLog->Count(true, "Marker2"), 1);
    EXPECT_EQ(carLog->entries.size(), 2u);

    // The road recycles: the passed marker moves ahead and is entered again.
    first->transform().SetPosition({0, 0.5f, -25});
    Step(75);
    EXPECT_EQ(firstLog->Count(true, "Player"), 2);
    EXPECT_EQ(carLog->Count(true, "Marker1"), 2);
}

TEST_F(Contacts, StayingInsideATriggerDoesNotBeginAgain) {
    GameObject* zone = Marker("Zone", 0);
    zone->GetComponent<BoxCollider>()->size = {10, 2, 10};
    auto* log = zone->AddComponent<ContactLog>();
    GameObject* car = Box("Car", {0, 0.5f, 0}, {1, 1, 1});
    Rigidbody* rb = Body(car, true);
    Vec3 target = car->transform().position();
    car->AddComponent<FixedDriver>()->step = [&] {
        target.x = 2 * std::sin(float(Time::frameCount()) * 0.3f);
        rb->MovePosition(target);
    };
    Step(100);
    EXPECT_EQ(log->entries.size(), 1u);
}

TEST_F(Contacts, TriggersMeetTheTurnedVolumeNotItsBounds) {
    // A 2 x 2 marker turned 45 degrees about y: a diamond |x| + |z| <= 1.41
    // around its centre, inside a bounding square reaching 1.41 each way.
    GameObject* diamond = Marker("Diamond", -10);
    diamond->GetComponent<BoxCollider>()->size = {2, 2, 2};
    diamond->transform().SetEulerAngles({0, 45, 0});
    auto* log = diamond->AddComponent<ContactLog>();
    // One small car slides along the diamond's face 0.2 clear of it, across
    // the corner of the bounding square; another drives straight through.
    const Vec3 centre{0, 0.5f, -10};
    const Vec3 along = glm::normalize(Vec3(1, 0, -1));
    const float clear = 1 + 0.1f * std::sqrt(2.0f) + 0.2f;  // face, car's half-diagonal, gap
    const Vec3 pastFrom = centre + glm::normalize(Vec3(1, 0, 1)) * clear - along * 4.0f;
    const Vec3 throughFrom{0.7f, 0.5f, -6};
    GameObject* past = Box("Past", pastFrom, {0.2f, 0.2f, 0.2f});
    GameObject* through = Box("Through", throughFrom, {0.2f, 0.2f, 0.2f});
    const std::pair<GameObject*, Vec3> drives[] = {{past, along}, {through, Vec3(0, 0, -1)}};
    for (const auto& [car, dir] : drives) {
        Rigidbody* rb = Body(car, true);
        car->AddComponent<FixedDriver>()->step = [rb, dir,
                                                  at = car->transform().position()]() mutable {
            at += dir * (10 * Time::deltaTime());
            rb->MovePosition(at);
        };
    }
    Step(40);  // 8 units: past the diamond
    EXPECT_GT(past->transform().position().x, 1.5f);
    EXPECT_EQ(log->Count(true, "Past"), 0);
    EXPECT_EQ(log->Count(true, "Through"), 1);
}

TEST_F(Contacts, TriggerBeginsOnceWithEachSolidColliderOfABody) {
    // A truck with a cab and a trailer, each its own collider, through a gate.
    GameObject* truck = engine.CreateObject("Truck");
    truck->transform().SetPosition({0, 0.5f, 0});
    Box("Cab", {0, 0.5f, -1.5f}, {1, 1, 1}, &truck->transform());
    Box("Trailer", {0, 0.5f, 1}, {1, 1, 3}, &truck->transform());
    Rigidbody* rb = Body(truck, true);
    truck->AddComponent<FixedDriver>()->step = [rb, target = Vec3(0, 0.5f, 0)]() mutable {
        target.z -= 10 * Time::deltaTime();
        rb->MovePosition(target);
    };
    auto* truckLog = truck->AddComponent<ContactLog>();
    auto* gateLog = Marker("Gate", -6)->AddComponent<ContactLog>();
    Step(75);
    EXPECT_EQ(gateLog->Count(true, "Cab"), 1);
    EXPECT_EQ(gateLog->Count(true, "Trailer"), 1);
    EXPECT_EQ(gateLog->entries.size(), 2u);
    // The body's object hears for both of its colliders.
    EXPECT_EQ(truckLog->Count(true, "Gate"), 2);
}

TEST_F(Contacts, TriggerContactPointAndNormalFaceEachOther) {
    // A car driving down -z into a zone: the zone is told the car came from
    // +z, the car that the zone lies ahead, and the point is where they meet.
    GameObject* car = DrivingCar(5);
    auto* carLog = car->AddComponent<ContactLog>();
    GameObject* zone = Marker("Zone", -3);
    zone->GetComponent<BoxCollider>()->size = {4, 2, 2};
    auto* zoneLog = zone->AddComponent<ContactLog>();
    Step(40);
    ASSERT_EQ(zoneLog->Count(true, "Player"), 1);
    ASSERT_EQ(carLog->Count(true, "Zone"), 1);
    const ContactLog::Entry& z = zoneLog->entries[0];
    const ContactLog::Entry& c = carLog->entries[0];
    EXPECT_LT(z.normal.z, -0.9f);  // from the car toward the zone
    EXPECT_GT(c.normal.z, 0.9f);   // from the zone toward the car
    // At the zone's near face (z = -2), within the car's width and height.
    EXPECT_NEAR(z.point.z, -2, 0.15f);
    EXPECT_LE(std::abs(z.point.x), 0.5f + 1e-3f);
    EXPECT_NEAR(z.point.y, 0.5f, 0.5f + 1e-3f);
    EXPECT_EQ(c.point, z.point);
}

TEST_F(Contacts, TriggerLeftByAHairAndEnteredAgainBeginsAgain) {
    GameObject* zone = Marker("Zone", 0);
    auto* log = zone->AddComponent<ContactLog>();
    GameObject* car = Box("Car", {0, 0.5f, 1}, {1, 1, 1});
    Rigidbody* rb = Body(car, true);
    // The zone's face is at z = 0.25: the car's back face 0.25 deep in it.
    const float inside = 0.5f;
    float z = inside;
    car->AddComponent<FixedDriver>()->step = [&] { rb->MovePosition({0, 0.5f, z}); };
    Step(5);
    EXPECT_EQ(log->Count(true, "Car"), 1);
    z = 0.4f;  // deeper: still the same touch
    Step(5);
    EXPECT_EQ(log->Count(true, "Car"), 1);
    z = 0.25f + 0.5f + 0.005f;  // backed out, half a hundredth clear
    Step(5);
    z = inside;
    Step(5);
    EXPECT_EQ(log->Count(true, "Car"), 2);
}

// A zone 10 wide, 2 high, 0.5 deep, turned about y, against a unit car held
// still beside it. A quarter turn makes the zone 0.5 wide and 10 deep;
// turned an eighth, it runs along a diagonal and leaves most of its bounds
// empty.
struct TurnedZone {
    const char* what;
    float yaw;
    Vec3 car;
    bool begins;
};
void PrintTo(const TurnedZone& row, std::ostream* os) { *os << row.what; }

class TurnedTrigger : public Contacts, public ::testing::WithParamInterface<TurnedZone> {};

TEST_P(TurnedTrigger, BeginsWhereItsVolumeIsNotWhereItWouldBeUnturned) {
    const TurnedZone& c = GetParam();
    GameObject* zone = Marker("Zone", 0);
    zone->transform().SetEulerAngles({0, c.yaw, 0});
    auto* log = zone->AddComponent<ContactLog>();
    GameObject* car = Box("Car", c.car, {1, 1, 1});
    Body(car, true);
    Step(3);
    EXPECT_EQ(log->Count(true, "Car"), c.begins ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Placements, TurnedTrigger,
    ::testing::Values(
        TurnedZone{
            "quarter turn: beside where the unturned zone would be", 90, {2, 0.5f, 0}, false},
        TurnedZone{"quarter turn: along its new length", 90, {0, 0.5f, 4}, true},
        TurnedZone{"quarter turn: faces meeting", 90, {0.75f, 0.5f, 0}, true},
        TurnedZone{"quarter turn: a hair beyond the face", 90, {0.76f, 0.5f, 0}, false},
        TurnedZone{"unturned: faces meeting", 0, {0, 0.5f, 0.75f}, true},
        TurnedZone{"eighth turn: in its bounds, off its volume", 45, {3.5f, 0.5f, 0}, false},
        TurnedZone{"eighth turn: by its middle", 45, {0.5f, 0.5f, 0.5f}, true}),
    NameByWhat());

TEST_F(Contacts, BeginsOfOneStepComeInTheOrderOfTheirColliders) {
    // Six zones in a row, made in an order unlike their places, and a car
    // made among them, every one touching the car from the first step on.
    // The begins of a step come ordered by the pair's colliders, the one
    // made first before the other: not by place or by how physics found them.
    const float places[] = {4, -2, 0, -4, 2, -6};
    std::vector<std::string> made;
    GameObject* car = nullptr;
    for (int i = 0; i < 6; ++i) {
        if (i == 3) {
            car = Box("Car", {-1, 0.5f, 0}, {12, 1, 1});
            Body(car, true);
        }
        made.push_back("Zone" + std::to_string(i));
        Marker(made.back(), 0)->transform().SetPosition({places[i], 0.5f, 0});
    }
    auto* log = car->AddComponent<ContactLog>();
    Step(3);
    std::vector<std::string> heard;
    for (const ContactLog::Entry& e : log->entries) heard.push_back(e.other);
    EXPECT_EQ(heard, made);
}

TEST_F(Contacts, ColliderBackInTheWorldBeginsAgainAndOthersGoOnTouching) {
    GameObject* car = Box("Car", {0, 0.5f, 0}, {1, 1, 1});
    Body(car, true);
    GameObject* first = Marker("First", 0);
    GameObject* second = Marker("Second", 0.2f);
    auto* firstLog = first->AddComponent<ContactLog>();
    auto* secondLog = second->AddComponent<ContactLog>();
    Step(3);
    ASSERT_EQ(firstLog->Count(true, "Car"), 1);
    ASSERT_EQ(secondLog->Count(true, "Car"), 1);
    // The first marker leaves the world and comes back while the car is in it.
    first->GetComponent<BoxCollider>()->SetEnabled(false);
    Step(3);
    first->GetComponent<BoxCollider>()->SetEnabled(true);
    Step(3);
    EXPECT_EQ(firstLog->Count(true, "Car"), 2);
    EXPECT_EQ(secondLog->Count(true, "Car"), 1);
}

TEST_F(Contacts, ManyPairsAtOnceEachBeginOnce) {
    // A long truck drives through a hundred thin gates a quarter apart, so
    // that it is inside some fifty at a time and leaves one and enters the
    // next nearly every step.
    GameObject* truck = Box("Truck", {0, 0.5f, 0}, {1, 1, 12});
    Rigidbody* rb = Body(truck, true);
    truck->AddComponent<FixedDriver>()->step = [rb, z = 0.0f]() mutable {
        z -= 10 * Time::deltaTime();
        rb->MovePosition({0, 0.5f, z});
    };
    std::vector<ContactLog*> logs;
    for (int i = 0; i < 100; ++i) {
        GameObject* gate = Marker("Gate", -7.0f - 0.25f * float(i));
        gate->GetComponent<BoxCollider>()->size = {10, 2, 0.05f};
        logs.push_back(gate->AddComponent<ContactLog>());
    }
    Step(60);  // 12 units on: inside some forty-five gates
    EXPECT_GT(physics.touchingPairCount(), 40u);
    Step(140);  // 28 more: through them all and out
    for (size_t i = 0; i < logs.size(); ++i) EXPECT_EQ(logs[i]->Count(true, "Truck"), 1) << i;
    EXPECT_EQ(physics.touchingPairCount(), 0u);
}

// Two cars driving nose to tail, a tenth into each other, one of them with
// a trigger box. They drive slowly, then speed up, by more than that tenth a
// step: a broadphase that moves one before the other would part them for a
// moment, but their volumes never part.
struct Convoy {
    const char* what;
    bool triggerAhead;
};
void PrintTo(const Convoy& row, std::ostream* os) { *os << row.what; }

class ConvoyContacts : public Contacts, public ::testing::WithParamInterface<Convoy> {};

TEST_P(ConvoyContacts, CarsDrivingTogetherBeginOnce) {
    const auto drive = [this](const std::string& name, float z, bool trigger) {
        GameObject* car = Box(name, {0, 0.5f, z}, {1, 1, 2});
        car->GetComponent<BoxCollider>()->isTrigger = trigger;
        Rigidbody* rb = Body(car, true);
        car->AddComponent<FixedDriver>()->step = [rb, z, steps = 0]() mutable {
            z -= (++steps < 20 ? 2 : 20) * Time::deltaTime();  // 0.04, then 0.4 a step
            rb->MovePosition({0, 0.5f, z});
        };
        return car;
    };
    const bool ahead = GetParam().triggerAhead;
    GameObject* relay = drive("Relay", ahead ? 0 : 1.9f, true);
    drive("Other", ahead ? 1.9f : 0, false);
    auto* log = relay->AddComponent<ContactLog>();
    Step(50);
    EXPECT_EQ(log->Count(true, "Other"), 1);
    EXPECT_EQ(physics.touchingPairCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Places, ConvoyContacts,
                         ::testing::Values(Convoy{"trigger ahead", true},
                                           Convoy{"trigger behind", false}),
                         NameByWhat());

TEST_F(Contacts, BodyRebuiltInsideATriggerGoesOnTouching) {
    // A car parked inside a zone; it dies (turns dynamic, held in place) and
    // a second collider is added to it: physics takes its body out and puts
    // it back each time, but only the new collider begins.
    GameObject* zone = Marker("Zone", 0);
    zone->GetComponent<BoxCollider>()->size = {10, 2, 10};
    auto* log = zone->AddComponent<ContactLog>();
    GameObject* car = Box("Car", {0, 0.5f, 0}, {1, 1, 2});
    Rigidbody* rb = Body(car, true, false);
    Step(3);
    ASSERT_EQ(log->Count(true, "Car"), 1);
    rb->isKinematic = false;
    rb->constraints = RigidbodyConstraints::FreezeAll;
    Step(3);
    Box("Turret", {0, 1.2f, 0}, {0.5f, 0.5f, 0.5f}, &car->transform());
    Step(3);
    EXPECT_EQ(log->Count(true, "Car"), 1);
    EXPECT_EQ(log->Count(true, "Turret"), 1);
    EXPECT_EQ(physics.touchingPairCount(), 2u);
}

TEST_F(Contacts, BodyOfManyCollidersThroughAGateBeginsOncePerCollider) {
    // A train of forty wagons on one body, more box pairs against the gate
    // than a pair of the broadphase keeps track of itself.
    GameObject* train = engine.CreateObject("Train");
    train->transform().SetPosition({0, 0.5f, 0});
    for (int i = 0; i < 40; ++i) {
        Box("Wagon" + std::to_string(i), {0, 0.5f, 1.2f * float(i)}, {1, 1, 1},
            &train->transform());
    }
    Rigidbody* rb = Body(train, true);
    train->AddComponent<FixedDriver>()->step = [rb, z = 0.0f]() mutable {
        z -= 10 * Time::deltaTime();
        rb->MovePosition({0, 0.5f, z});
    };
    GameObject* gate = Marker("Gate", -3);
    gate->GetComponent<BoxCollider>()->size = {10, 2, 4};
    auto* log = gate->AddComponent<ContactLog>();
    Step(300);  // 60 units: every wagon through, three or four inside at a time
    for (int i = 0; i < 40; ++i) EXPECT_EQ(log->Count(true, "Wagon" + std::to_string(i)), 1) << i;
    EXPECT_EQ(log->entries.size(), 40u);
}

TEST_F(Contacts, DyingCarTouchingTheGroundReportsACollisionToTheCarObject) {
    Ground();
    // The car's collider sits on a child; the body and the car's logic on the root.
    GameObject* car = engine.CreateObject("EnemyCar");
    car->transform().SetPosition({0, 3, 0});
    GameObject* shell = Box("Shell", {0, 3, 0}, {1, 1, 2}, &car->transform());
    Rigidbody* rb = Body(car, false, true);
    rb->constraints = RigidbodyConstraints::FreezeAll;
    auto* carLog = car->AddComponent<ContactLog>();
    auto* shellLog = shell->AddComponent<ContactLog>();
    Step(20);
    EXPECT_TRUE(carLog->entries.empty());  // held at its driving height

    rb->constraints = RigidbodyConstraints::None;
    rb->SetVelocity({3, 2, 0});
    rb->SetAngularVelocity({0, 0, 10});
    Step(100);
    ASSERT_EQ(carLog->Count(false, "Ground"), 1);
    const ContactLog::Entry& e = carLog->entries[0];
    EXPECT_FALSE(e.trigger);
    EXPECT_EQ(e.otherTag, "Ground");
    EXPECT_EQ(e.otherLayer, kGroundLayer);
    EXPECT_FALSE(e.otherHasBody);
    EXPECT_NEAR(e.normal.y, 1.0f, 0.2f);  // from the ground up toward the car
    EXPECT_NEAR(e.point.y, 0.0f, 0.1f);
    EXPECT_EQ(shellLog->Count(false, "Ground"), 1);
}

TEST_F(Contacts, EventsReachEveryComponentOfBothSides) {
    GameObject* ground = Ground();
    auto* g1 = ground->AddComponent<ContactLog>();
    auto* g2 = ground->AddComponent<ContactLog>();
    g2->SetEnabled(false);  // disabled components hear contacts too
    GameObject* crate = Box("Crate", {0, 1, 0}, {1, 1, 1});
    Body(crate, false);
    auto* c1 = crate->AddComponent<ContactLog>();
    Step(40);
    EXPECT_EQ(g1->Count(false, "Crate"), 1);
    EXPECT_EQ(g2->Count(false, "Crate"), 1);
    ASSERT_EQ(c1->Count(false, "Ground"), 1);
    // Each side is told about the other, with the normal facing itself.
    EXPECT_GT(c1->entries[0].normal.y, 0.8f);
    EXPECT_LT(g1->entries[0].normal.y, -0.8f);
}

// Which pairs of body kinds and trigger flags report triggers, collisions
// or nothing: a mover driven into (or placed over) a target.
struct BodyPair {
    const char* what;
    int moverKind;  // 0 none (static), 1 kinematic, 2 dynamic
    bool moverTrigger;
    int targetKind;
    bool targetTrigger;
    int triggers;  // events expected on the target
    int collisions;
};
void PrintTo(const BodyPair& row, std::ostream* os) { *os << row.what; }

class PairReports : public Contacts, public ::testing::WithParamInterface<BodyPair> {};

TEST_P(PairReports, TriggersAndCollisionsOnTheTarget) {
    const BodyPair& c = GetParam();
    GameObject* target = Box("Target", {0, 0, 0}, {2, 2, 2});
    target->GetComponent<BoxCollider>()->isTrigger = c.targetTrigger;
    if (c.targetKind) Body(target, c.targetKind == 1, false);
    auto* log = target->AddComponent<ContactLog>();
    GameObject* mover = Box("Mover", {0, 0, c.moverKind ? 3.0f : 0.5f}, {1, 1, 1});
    mover->GetComponent<BoxCollider>()->isTrigger = c.moverTrigger;
    if (c.moverKind == 1) {
        Rigidbody* rb = Body(mover, true);
        mover->AddComponent<FixedDriver>()->step = [rb, z = 3.0f]() mutable {
            z -= 5 * Time::deltaTime();
            rb->MovePosition({0, 0, z});
        };
    } else if (c.moverKind == 2) {
        Body(mover, false, false)->SetVelocity({0, 0, -5});
    }
    Step(40);
    EXPECT_EQ(log->Count(true, "Mover"), c.triggers);
    EXPECT_EQ(log->Count(false, "Mover"), c.collisions);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, PairReports,
    ::testing::Values(BodyPair{"kinematic into static trigger", 1, false, 0, true, 1, 0},
                      BodyPair{"kinematic trigger into static solid", 1, true, 0, false, 1, 0},
                      BodyPair{"kinematic trigger into kinematic trigger", 1, true, 1, true, 1, 0},
                      BodyPair{"kinematic into static solid", 1, false, 0, false, 0, 0},
                      BodyPair{"kinematic into kinematic", 1, false, 1, false, 0, 0},
                      BodyPair{"dynamic into static solid", 2, false, 0, false, 0, 1},
                      BodyPair{"dynamic into kinematic", 2, false, 1, false, 0, 1},
                      BodyPair{"dynamic trigger into static solid", 2, true, 0, false, 1, 0},
                      BodyPair{"static trigger over static solid", 0, true, 0, false, 0, 0}),
    NameByWhat());

TEST_F(Contacts, InactiveOrDestroyedObjectsProduceNoEvents) {
    GameObject* car = DrivingCar(10);
    auto* carLog = car->AddComponent<ContactLog>();
    GameObject* hidden = Marker("Hidden", -3);
    hidden->SetActive(false);
    GameObject* doomed = Marker("Doomed", -3);
    int doomedHeard = 0;
    doomed->AddComponent<ContactHook>()->onContact = [&](const Contact&) { ++doomedHeard; };
    Destroy(doomed);  // gone at the end of this frame, before any step sees it
    Step(20);
    EXPECT_TRUE(carLog->entries.empty());
    EXPECT_EQ(doomedHeard, 0);

    // Reactivated, the hidden marker takes part again.
    hidden->transform().SetPosition({0, 0.5f, -8});
    hidden->SetActive(true);
    Step(30);
    EXPECT_EQ(carLog->Count(true, "Hidden"), 1);
}

TEST_F(Contacts, ObjectDestroyedByAHandlerIsSkippedByLaterStepsOfTheFrame) {
    // A long frame runs many steps; the car destroys itself on its first
    // contact (as a dying car does on the ground) and must not meet the
    // second marker in the later steps of that frame.
    GameObject* car = DrivingCar(10);
    auto* hook = car->AddComponent<ContactHook>();
    std::vector<std::string> seen;
    hook->onContact = [&](const Contact& c) {
        seen.push_back(c.gameObject->name());
        Destroy(car);
    };
    Marker("A", -1.5f);
    auto* bLog = Marker("B", -3.5f)->AddComponent<ContactLog>();
    engine.Tick(0.3f);  // 15 steps in one frame
    EXPECT_EQ(seen, std::vector<std::string>{"A"});
    EXPECT_TRUE(bLog->entries.empty());
}

TEST_F(Contacts, HandlerRemovingColliderOrObjectMidDeliveryIsSafe) {
    GameObject* wall = Box("Wall", {0, 0.5f, -3}, {10, 2, 0.5f});
    wall->GetComponent<BoxCollider>()->isTrigger = true;
    auto* wallLog = wall->AddComponent<ContactLog>();
    // A bullet: a dynamic body with a trigger box that clears its body on contact.
    GameObject* bullet = Box("Bullet", {0, 0.5f, 0}, {0.2f, 0.2f, 0.2f});
    bullet->GetComponent<BoxCollider>()->isTrigger = true;
    Rigidbody* rb = Body(bullet, false, false);
    rb->SetVelocity({0, 0, -30});
    auto* hook = bullet->AddComponent<ContactHook>();
    int hits = 0;
    hook->onContact = [&](const Contact&) {
        ++hits;
        // ClearBody: the physics body and the trigger volume go at once.
        bullet->GetComponent<BoxCollider>()->SetEnabled(false);
        rb->SetEnabled(false);
    };
    auto* late = bullet->AddComponent<ContactLog>();
    Step(20);
    EXPECT_EQ(hits, 1);
    // The side created first hears first; delivery to the bullet's later
    // components stopped once its collider left the world.
    EXPECT_EQ(wallLog->Count(true, "Bullet"), 1);
    EXPECT_TRUE(late->entries.empty());
    const Vec3 at = bullet->transform().position();
    Step(10);
    EXPECT_EQ(bullet->transform().position(), at);
}

}  // namespace
}  // namespace rg::test
