/*
 * Steps a physics world in fixed steps and compares where bodies end up, and how fast they move,
 * with values worked out by hand. Most tests build a box, give it a body, set velocities or
 * constraints, run a number of steps and read the result back through the transform and the
 * Rigidbody. Kinematic bodies are steered from a FixedDriver callback, so targets change inside
 * the fixed step. The arithmetic takes 50 steps as one second, so kStep is 0.02. Later tests cover
 * the time scale, compound shapes, and adding, removing or outliving parts of the world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "PhysicsFixture.h"
#include "engine/core/Time.h"
#include "tests/support/CaseNames.h"

namespace rg::test {
namespace {

// Runs a callback in every FixedUpdate of its object, as game components
// that steer bodies do.
struct FixedDriver : Component {
    // May be left empty: calling an empty std::function would throw, so FixedUpdate checks it
    // first.
    std::function<void()> step;
    // Counted before the callback runs, so it tells how many fixed steps reached the object even
    // when no step is set.
    int calls = 0;
    void FixedUpdate() override {
        ++calls;
        if (step) step();
    }
};

// Compares component by component, so each axis may be off by tol. A failure is reported at these
// lines, not at the caller's.
void ExpectNear(Vec3 a, Vec3 b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

using Kinematic = PhysicsTest;

// A kinematic body has to land on the requested position itself, not near it, so positions are
// compared with ==. The target moves 12.5 * 0.02 = 0.25 toward -z each step while x swings on a
// sine, so a lag of one step would show at once.
TEST_F(Kinematic, MovedEveryStepReachesEachTargetExactly) {
    GameObject* car = Box("Car", {0.3f, 0.5f, 0}, {1, 1, 2});
    Rigidbody* rb = Body(car, true);
    Vec3 target = car->transform().position();
    auto* driver = car->AddComponent<FixedDriver>();
    // Captures target and rb by reference; both live until the test body ends, which covers every
    // Step below.
    driver->step = [&] {
        target.z += -12.5f * Time::deltaTime();
        target.x = std::sin(float(Time::frameCount()) * 0.1f);
        rb->MovePosition(target);
        rb->MoveRotation(AngleAxis(float(Time::frameCount()), kUp));
    };
    for (int i = 0; i < 60; ++i) {
        Step();
        // ASSERT stops at the first step that misses, so one early error does not repeat 60 times.
        ASSERT_EQ(car->transform().position(), target) << "step " << i;
    }
    EXPECT_EQ(driver->calls, 60);
    // The frame count still has the value the last callback saw, so this rebuilds the last angle
    // requested. Rotation gets a tolerance because it goes through quaternion arithmetic.
    EXPECT_LT(Angle(car->transform().rotation(), AngleAxis(float(Time::frameCount()), kUp)), 1e-2f);
}

// The car covers 5 * 0.02 = 0.1 per step, so 3 units in 30 steps. The boxes start with 0.5 between
// their faces and meet after about five steps. Touching centres are 1 apart; the check below asks
// for 0.9, which leaves 0.1 for overlap in the solver.
TEST_F(Kinematic, SweepsDynamicBodiesOutOfItsWay) {
    GameObject* car = Box("Car", {0, 0.5f, 0}, {1, 1, 1});
    Rigidbody* rb = Body(car, true);
    GameObject* crate = Box("Crate", {0, 0.5f, -1.5f}, {1, 1, 1});
    Rigidbody* crateBody = Body(crate, false, false);
    Vec3 target = car->transform().position();
    car->AddComponent<FixedDriver>()->step = [&] {
        target.z -= 5 * Time::deltaTime();
        rb->MovePosition(target);
    };
    Step(30);
    // Pushed ahead of the car (toward -z), not passed through.
    EXPECT_LT(crate->transform().position().z, target.z - 0.9f);
    // The crate must carry real speed from the push, not just be shifted out of the overlap.
    EXPECT_LT(crateBody->velocity().z, -1.0f);
}

// The jump is about 4.12 units long. Treated as a move within one 0.02 s step it would mean a
// speed of some 206 units per second, which would fling anything it touched.
TEST_F(Kinematic, FollowsItsTransformWhenCodeMovesIt) {
    GameObject* car = Box("Car", {0, 3, 0}, {1, 1, 1});
    Rigidbody* rb = Body(car, true);
    Step();
    car->transform().SetPosition({4, 3, 1});
    Step();
    EXPECT_EQ(car->transform().position(), Vec3(4, 3, 1));
    EXPECT_EQ(rb->position(), Vec3(4, 3, 1));
    // A jump set by code is a teleport: it gives the body no velocity.
    EXPECT_LT(glm::length(rb->velocity()), 1e-4f);
}

using Dynamic = PhysicsTest;

// For 50 steps the formula gives 9.81 * 0.0004 * 1275, about 5.003. The continuous g*t^2/2 would
// give 4.905, which the 0.01 tolerance rejects, so the test also pins down the integration order.
TEST_F(Dynamic, FallsUnderGravityOnlyWhenGravityIsOn) {
    struct Case {
        bool gravity;
        float expectedDrop;  // after one second
    };
    // The integrator adds g*dt to the velocity, then moves by it: over n steps
    // the drop is g*dt^2*n(n+1)/2.
    const float drop = 9.81f * kStep * kStep * 50 * 51 / 2;
    for (const Case& c : {Case{true, drop}, Case{false, 0.0f}}) {
        GameObject* g =
            Box(c.gravity ? "Falling" : "Floating", {c.gravity ? 0.0f : 5.0f, 10, 0}, {1, 1, 1});
        Rigidbody* rb = Body(g, false, c.gravity);
        Step(50);
        SCOPED_TRACE(g->name());
        EXPECT_NEAR(g->transform().position().y, 10 - c.expectedDrop, 1e-2f);
        EXPECT_NEAR(rb->velocity().y, c.gravity ? -9.81f : 0.0f, 1e-2f);
        Destroy(g);
        Step();
    }
}

// After 25 steps the body falls at about 4.9; SetVelocity replaces that speed instead of adding to
// it. The 50 steps without gravity last one second, so the displacement equals the velocity.
TEST_F(Dynamic, GravitySwitchedOffMidFlightKeepsTheVelocity) {
    GameObject* g = Box("Missile", {0, 20, 0}, {0.2f, 0.2f, 1});
    Rigidbody* rb = Body(g, false, true);
    Step(25);
    rb->useGravity = false;
    rb->SetVelocity({0, -2, -10});
    const Vec3 start = g->transform().position();
    Step(50);
    ExpectNear(rb->velocity(), {0, -2, -10}, 1e-3f);
    ExpectNear(g->transform().position(), start + Vec3(0, -2, -10), 1e-2f);
    rb->useGravity = true;
    Step(10);
    // Ten steps of gravity add about 1.96 to the downward speed. Asking for more than nine steps'
    // worth, about 1.77, leaves room for rounding.
    EXPECT_LT(rb->velocity().y, -2.0f - 9.81f * kStep * 9);
}

TEST_F(Dynamic, ThrownWreckMovesAndSpinsAsTold) {
    GameObject* g = Box("Wreck", {0, 5, 0}, {1, 1, 2});
    Rigidbody* rb = Body(g, false, false);
    // Any angular drag would slow the spin and make both the final rate and the final angle fall
    // short.
    rb->angularDrag = 0;
    const Vec3 v{6, 7, 0};
    const Vec3 w = kForward * -30.0f;  // radians per second about the car's forward axis
    rb->SetVelocity(v);
    rb->SetAngularVelocity(w);
    // Five steps are 0.1 s: the body moves by (0.6, 0.7, 0) and turns 3 radians, just under half a
    // turn. The spin axis is the box's long axis, a principal axis, so it does not wobble.
    Step(5);
    const float t = 5 * kStep;
    ExpectNear(g->transform().position(), Vec3(0, 5, 0) + v * t, 1e-3f);
    ExpectNear(rb->velocity(), v, 1e-3f);
    ExpectNear(rb->angularVelocity(), w, 1e-2f);
    // Spin follows the engine's rotation convention: about -z by 30 rad/s * t.
    const Quat expected = glm::angleAxis(30.0f * t, -kForward);
    EXPECT_LT(Angle(g->transform().rotation(), expected), 0.5f);
}

// Ten steps carry the body to z = 0.2 before code sets z back to 0. One more step must give z =
// 0.02; a body still using its old position would show 0.22.
TEST_F(Dynamic, CodeMovingTheTransformTeleportsTheBody) {
    GameObject* g = Box("Crate", {0, 10, 0}, {1, 1, 1});
    Rigidbody* rb = Body(g, false, false);
    rb->SetVelocity({0, 0, 1});
    Step(10);
    g->transform().SetPosition({5, 2, 0});
    Step();
    // Goes on from where code put it, with the velocity it had.
    ExpectNear(g->transform().position(), {5, 2, kStep}, 1e-4f);
    ExpectNear(rb->velocity(), {0, 0, 1}, 1e-4f);
}

// The new position is readable from the body at once, before a step has run; the transform is
// checked after the step. With no gravity and no velocity, nothing moves the body away in between.
TEST_F(Dynamic, MovePositionOnADynamicBodyPlacesItThere) {
    GameObject* g = Box("Bullet", {0, 1, 0}, {0.1f, 0.1f, 0.1f});
    Rigidbody* rb = Body(g, false, false);
    rb->MovePosition({3, 4, 5});
    EXPECT_EQ(rb->position(), Vec3(3, 4, 5));
    Step();
    ExpectNear(g->transform().position(), {3, 4, 5}, 1e-5f);
}

// Falling 2.5 units takes about 0.7 s, and 150 steps last 3 s, which leaves time to settle. The
// centre rests half a box above the ground's top at y = 0.
TEST_F(Dynamic, LandsAndRestsOnTheGround) {
    Ground();
    GameObject* g = Box("Crate", {0, 3, 0}, {1, 1, 1});
    Body(g, false);
    Step(150);
    EXPECT_NEAR(g->transform().position().y, 0.5f, 0.03f);
}

using Constraints = PhysicsTest;

// A body launched with both velocities under one set of frozen axes, for
// one second with gravity on.
struct FrozenAxes {
    // Names the row in the object, in printed parameters and in the test's own name.
    const char* what;
    RigidbodyConstraints constraints;
    Vec3 velocity;
    Vec3 angularVelocity;
    Vec3 expectedMove;  // after 1 s, apart from the fall
    bool falls;         // gravity moves it down as well
    // Also true for a row that sets no spin, as "position y" does: its rotation stays put with no
    // axis frozen.
    bool rotationHeld;
};
// GoogleTest finds this by argument-dependent lookup and prints the name instead of the struct's
// raw bytes.
void PrintTo(const FrozenAxes& row, std::ostream* os) { *os << row.what; }

// PhysicsTest is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class FrozenBody : public PhysicsTest, public ::testing::WithParamInterface<FrozenAxes> {};

TEST_P(FrozenBody, HoldsPositionAndRotationOnItsFrozenAxes) {
    const FrozenAxes& c = GetParam();
    GameObject* g = Box(c.what, {0, 50, 0}, {1, 1, 1});
    Rigidbody* rb = Body(g, false, true);
    rb->angularDrag = 0;
    rb->constraints = c.constraints;
    rb->SetVelocity(c.velocity);
    rb->SetAngularVelocity(c.angularVelocity);
    const Vec3 start = g->transform().position();
    // One second, so expectedMove equals the launch velocity on the free axes. The fall is about 5
    // units, far less than the starting height of 50.
    Step(50);
    // A signed displacement, about -5.003, that is added to the expected move.
    const float fall = -9.81f * kStep * kStep * 50 * 51 / 2;
    ExpectNear(g->transform().position() - start, c.expectedMove + Vec3(0, c.falls ? fall : 0, 0),
               2e-2f);
    if (c.rotationHeld) {
        // Quat takes w first, so this is the identity, the rotation the box started with.
        EXPECT_LT(Angle(g->transform().rotation(), Quat(1, 0, 0, 0)), 1e-3f);
    } else {
        EXPECT_GT(Angle(g->transform().rotation(), Quat(1, 0, 0, 0)), 1.0f);
    }
}

// Rows: name, frozen axes, velocity, angular velocity, the move apart from
// the fall, whether it falls, whether its rotation is held.
INSTANTIATE_TEST_SUITE_P(
    Axes, FrozenBody,
    ::testing::Values(
        FrozenAxes{
            "none", RigidbodyConstraints::None, {1, 0, 0}, {0, 3, 0}, {1, 0, 0}, true, false},
        FrozenAxes{"position y",
                   RigidbodyConstraints::FreezePositionY,
                   {1, 4, 0},
                   {0, 0, 0},
                   {1, 0, 0},
                   false,
                   true},
        FrozenAxes{"position",
                   RigidbodyConstraints::FreezePosition,
                   {1, 4, 2},
                   {0, 3, 0},
                   {0, 0, 0},
                   false,
                   false},
        FrozenAxes{"rotation",
                   RigidbodyConstraints::FreezeRotation,
                   {0, 0, 2},
                   {5, 3, 30},
                   {0, 0, 2},
                   true,
                   true},
        FrozenAxes{
            "all", RigidbodyConstraints::FreezeAll, {3, 4, 5}, {5, 3, 30}, {0, 0, 0}, false, true}),
    NameByWhat());

// The ram closes a gap of 2 units at 0.2 per step and hits after about ten of the 30 steps. No
// ground is made here, so the frozen axes also hold the car up against gravity.
TEST_F(Constraints, FrozenCarIsNotPushedAndFliesOnceReleased) {
    GameObject* car = Box("EnemyCar", {0, 0.5f, 0}, {1, 1, 2});
    Rigidbody* rb = Body(car, false, true);
    rb->constraints = RigidbodyConstraints::FreezeAll;
    GameObject* ram = Box("Ram", {3, 0.5f, 0}, {1, 1, 1});
    Rigidbody* ramBody = Body(ram, false, false);
    ramBody->SetVelocity({-10, 0, 0});
    Step(30);
    EXPECT_EQ(car->transform().position(), Vec3(0, 0.5f, 0));
    EXPECT_LT(Angle(car->transform().rotation(), Quat(1, 0, 0, 0)), 1e-4f);

    // Death: constraints released, then thrown up and sideways.
    rb->constraints = RigidbodyConstraints::None;
    rb->SetVelocity({-6, 7, 0});
    // In these 0.2 s the car rises by 1.4 less a fall of about 0.22, to roughly y = 1.68, and
    // drifts about 1.2 toward -x, away from the ram.
    Step(10);
    EXPECT_GT(car->transform().position().y, 1.5f);
    EXPECT_LT(car->transform().position().x, -0.5f);
}

TEST_F(PhysicsTest, TimeScaleZeroFreezesEverything) {
    GameObject* falling = Box("Falling", {0, 10, 0}, {1, 1, 1});
    Rigidbody* fallingBody = Body(falling, false, true);
    GameObject* car = Box("Car", {5, 0.5f, 0}, {1, 1, 1});
    Rigidbody* carBody = Body(car, true);
    Vec3 target = car->transform().position();
    auto* driver = car->AddComponent<FixedDriver>();
    driver->step = [&] {
        target.z -= 10 * Time::deltaTime();
        carBody->MovePosition(target);
    };
    Step(10);
    const Vec3 fallingAt = falling->transform().position();
    const Vec3 carAt = car->transform().position();
    const Vec3 velocity = fallingBody->velocity();
    const int calls = driver->calls;

    Time::SetTimeScale(0);
    // Half a second of frames, which would hold 25 fixed steps at normal scale. At scale 0 not one
    // may run, so the snapshots are compared exactly and the driver's count must stand still.
    for (int i = 0; i < 30; ++i) engine.Tick(1.0f / 60);
    EXPECT_EQ(falling->transform().position(), fallingAt);
    EXPECT_EQ(car->transform().position(), carAt);
    EXPECT_EQ(fallingBody->velocity(), velocity);
    EXPECT_EQ(driver->calls, calls);

    // The time scale is static state, so it has to go back to 1 before Step can move anything
    // again.
    Time::SetTimeScale(1);
    Step();
    EXPECT_LT(falling->transform().position().y, fallingAt.y);
    EXPECT_LT(car->transform().position().z, carAt.z);
}

using BodyShape = PhysicsTest;

TEST_F(BodyShape, ChildCollidersMoveWithTheBodyAroundTheirCentreOfMass) {
    GameObject* root = engine.CreateObject("Boss");
    root->transform().SetPosition({0, 10, 0});
    Box("Small", {-1, 10, 0}, {1, 1, 1}, &root->transform());
    Box("Large", {2, 10, 0}, {2, 2, 2}, &root->transform());
    Rigidbody* rb = Body(root, false, false);
    // Volumes 1 and 8: the centre of mass lies 8/9 of the way to the large box.
    const float comX = (-1 * 1 + 2 * 8) / 9.0f;
    ExpectNear(rb->centerOfMass(), {comX, 0, 0}, 1e-4f);
    ExpectNear(rb->worldCenterOfMass(), {comX, 10, 0}, 1e-4f);

    // Spinning about the centre of mass: the pivot circles around it.
    rb->angularDrag = 0;
    rb->SetAngularVelocity({0, glm::pi<float>(), 0});  // half a turn per second
    Step(50);
    ExpectNear(rb->worldCenterOfMass(), {comX, 10, 0}, 1e-2f);
    // Half a turn carries the pivot from x = 0 to the far side of the centre of mass, 2 * 1.667 =
    // 3.333. An error in the angle is scaled by that 1.667 radius, hence the wider tolerance.
    ExpectNear(root->transform().position(), {2 * comX, 10, 0}, 5e-2f);
}

TEST_F(BodyShape, AddingAndRemovingAtRunTime) {
    Ground();
    // A wreck piece: a collider first (static), then a body (it falls).
    GameObject* piece = Box("Piece", {0, 4, 0}, {1, 1, 1});
    Step(5);
    EXPECT_EQ(piece->transform().position(), Vec3(0, 4, 0));
    Rigidbody* rb = piece->AddComponent<Rigidbody>();
    rb->mass = 30;
    rb->SetVelocity({0, 5, 0});
    // Thrown up at 5, the piece peaks near y = 5.27 and lands after about 1.5 s, half of the time
    // given. Its mass does not change the fall.
    Step(150);
    EXPECT_NEAR(piece->transform().position().y, 0.5f, 0.05f);

    // Without its collider the body falls through the ground.
    Destroy(piece->GetComponent<BoxCollider>());
    Step(50);
    EXPECT_LT(piece->transform().position().y, -2.0f);
    // The collider left is the ground's, and the body left is the piece's, which outlives its
    // collider.
    EXPECT_EQ(physics.colliderCount(), 1u);
    EXPECT_EQ(physics.bodyCount(), 1u);

    // A deactivated body leaves the world and comes back where it was.
    piece->SetActive(false);
    // Deactivating takes effect at once: the count drops before another step runs.
    EXPECT_EQ(physics.bodyCount(), 0u);
    const Vec3 at = piece->transform().position();
    Step(20);
    EXPECT_EQ(piece->transform().position(), at);
    piece->SetActive(true);
    Step(1);
    EXPECT_LT(piece->transform().position().y, at.y);

    Destroy(piece);
    Step();
    EXPECT_EQ(physics.bodyCount(), 0u);
}

// The shelf's top is at 2 + 0.1 = 2.1, so a unit crate rests with its centre at 2.6. The crate
// landing there shows that the collider still works after its body is gone.
TEST_F(BodyShape, RemovingTheBodyLeavesAStaticCollider) {
    GameObject* shelf = Box("Shelf", {0, 2, 0}, {4, 0.2f, 4});
    Rigidbody* shelfBody = Body(shelf, true);
    GameObject* crate = Box("Crate", {0, 4, 0}, {1, 1, 1});
    Body(crate, false);
    Destroy(shelfBody);
    Step(120);
    EXPECT_NEAR(crate->transform().position().y, 2.6f, 0.05f);
    EXPECT_EQ(shelf->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
}

TEST_F(PhysicsTest, WorldDestroyedBeforeItsObjectsLeavesThemSafe) {
    // A separate engine and world, so that the world can be destroyed first without upsetting the
    // fixture's own pair.
    auto engine2 = std::make_unique<Engine>();
    auto world2 = std::make_unique<PhysicsWorld>(*engine2);
    GameObject* g = engine2->CreateObject("Crate");
    g->AddComponent<BoxCollider>();
    Rigidbody* rb = g->AddComponent<Rigidbody>();
    engine2->Tick(kStep);
    world2.reset();
    // The object still belongs to engine2, so rb stays valid. With no world behind it, the
    // component itself must keep the velocity and give it back.
    rb->SetVelocity({1, 0, 0});
    EXPECT_EQ(rb->velocity(), Vec3(1, 0, 0));
    EXPECT_EQ(rb->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
    // Destroys the object after its world; passing means this teardown does not reach into the
    // dead world. g and rb dangle from here on.
    engine2.reset();
}

}  // namespace
}  // namespace rg::test
