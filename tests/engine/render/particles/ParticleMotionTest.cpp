/*
 * Drives a particle system by hand and checks its numbers against plain physics and geometry. The
 * fixture's system emits nothing by itself, so a test sets the fields it needs, calls Emit for a
 * known count, steps time with Simulate and reads the outcome. Simulated state comes from
 * particles(), while billboards show what is drawn, with the emitter's pose and the lifetime
 * curves applied. Tests that run several cases on the one system call Clear before the next Emit,
 * so that front() and the counts belong to the current case.
 */
#include <cmath>

#include "tests/engine/render/particles/ParticleFixture.h"

namespace rg::test {

TEST_F(ParticleFixture, GravityAndDragShapeTheFlight) {
    ps->shape.type = ParticleShapeType::Point;
    ps->gravityModifier = 1;
    ps->Emit(1);
    // A thousand steps of 1 ms make one second. A first-order integrator is then off by about 9.81
    // * 0.001 / 2 = 0.005 in position, which the 0.02 tolerance below takes in.
    for (int i = 0; i < 1000; ++i) ps->Simulate(0.001f);
    const Particle& p = ps->particles().front();
    EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3f);
    EXPECT_NEAR(p.position.y, -0.5f * 9.81f, 0.02f);

    // Drops the falling particle, so that front() below is the one emitted with drag.
    ps->Clear();
    ps->gravityModifier = 0;
    ps->drag = 1;
    ps->startSpeed = 10;
    ps->Emit(1);
    ps->Simulate(1);
    // One step of a whole second must still decay exponentially, to about 3.68. A linear step, v
    // -= drag * v * dt, would stop the particle at 0.
    EXPECT_NEAR(glm::length(ps->particles().front().velocity), 10 * std::exp(-1.0f), 1e-3f);
}

TEST_F(ParticleFixture, SimulationSpaceDecidesWhetherParticlesFollowTheEmitter) {
    ps->shape.type = ParticleShapeType::Point;
    for (ParticleSimulationSpace space :
         {ParticleSimulationSpace::Local, ParticleSimulationSpace::World}) {
        ps->Clear();
        // Has to come before Emit: the first pass leaves the emitter at x = 5, and a world-space
        // particle born there would not be drawn at 0.
        obj->transform().SetPosition({0, 0, 0});
        ps->simulationSpace = space;
        ps->Emit(1);
        // No Simulate follows, so a change in the drawn position can only come from moving the
        // emitter.
        obj->transform().SetPosition({5, 0, 0});
        std::vector<ParticleBillboard> out;
        ps->GetBillboards(out);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_FLOAT_EQ(out[0].position.x, space == ParticleSimulationSpace::Local ? 5 : 0);
    }
}

TEST_F(ParticleFixture, EmitterPoseOrientsAndScalesTheShape) {
    ps->shape.type = ParticleShapeType::Point;
    ps->startSpeed = 1;
    obj->transform().SetLocalEulerAngles({0, 90, 0});  // forward turns to +x
    obj->transform().SetLocalScale({2, 2, 2});
    for (ParticleSimulationSpace space :
         {ParticleSimulationSpace::Local, ParticleSimulationSpace::World}) {
        ps->Clear();
        ps->simulationSpace = space;
        ps->Emit(1);
        ps->Simulate(1);
        std::vector<ParticleBillboard> out;
        ps->GetBillboards(out);
        ASSERT_EQ(out.size(), 1u);
        // Local motion is scaled with the emitter; world motion is not.
        const float expectedX = space == ParticleSimulationSpace::Local ? 2 : 1;
        EXPECT_NEAR(out[0].position.x, expectedX, 1e-4f);
        EXPECT_NEAR(out[0].position.z, 0, 1e-4f);
        // Unlike the distance travelled, the size takes the emitter's scale in both spaces.
        EXPECT_FLOAT_EQ(out[0].size, 2);  // start size 1 times the emitter's scale
    }
}

TEST_F(ParticleFixture, SizeAndColourFollowTheirCurvesOverLife) {
    ps->startLifetime = 2;
    ps->startSize = 3;
    ps->startColor = MinMaxColor(Color(1, 0.5f, 0, 1));
    ps->sizeOverLifetime.enabled = true;  // default curve: 1 -> 0
    ps->colorOverLifetime.enabled = true;
    // At a quarter of the life this gives (0.75, 1, 1, 0.75), which multiplies the start colour
    // (1, 0.5, 0, 1) into (0.75, 0.5, 0, 0.75).
    ps->colorOverLifetime.color = Gradient{{0, Color(1, 1, 1, 1)}, {1, Color(0, 1, 1, 0)}};
    ps->startRotation = 45;
    ps->angularVelocity = 90;
    ps->Emit(1);
    ps->Simulate(0.5f);  // a quarter of its life
    const ParticleBillboard b = ps->Billboard(ps->particles().front());
    EXPECT_NEAR(b.size, 3 * 0.75f, 1e-4f);
    EXPECT_NEAR(b.color.r, 0.75f, 1e-4f);
    EXPECT_NEAR(b.color.g, 0.5f, 1e-4f);
    EXPECT_NEAR(b.color.a, 0.75f, 1e-4f);
    // The start angle plus 90 degrees a second for half a second.
    EXPECT_NEAR(b.rotation, 45 + 45, 1e-3f);
}

TEST_F(ParticleFixture, ShapesPlaceAndAimParticles) {
    struct Case {
        const char* name;
        ParticleShape shape;
        std::function<void(const Particle&)> check;
    };
    auto shape = [](ParticleShapeType t) {
        ParticleShape s;
        s.type = t;
        return s;
    };
    ParticleShape sphere = shape(ParticleShapeType::Sphere);
    sphere.radius = 2;
    ParticleShape shell = sphere;
    // With no thickness only the surface is left, so its check can ask for a distance of 2 where
    // the full sphere only has an upper bound.
    shell.radiusThickness = 0;
    ParticleShape cone = shape(ParticleShapeType::Cone);
    cone.radius = 0.5f;
    cone.angle = 30;
    ParticleShape narrow = shape(ParticleShapeType::Cone);
    // Radius and angle of zero collapse the cone to one ray along z. A NaN from normalising a zero
    // offset would fail the check too.
    narrow.radius = 0;
    narrow.angle = 0;
    ParticleShape box = shape(ParticleShapeType::Box);
    // Full edge lengths: the check allows half of each, 1, 2 and 3, on either side of the centre.
    box.boxSize = {2, 4, 6};
    ParticleShape scatter = shape(ParticleShapeType::Point);
    scatter.randomDirection = true;

    const std::vector<Case> cases = {
        {"point", shape(ParticleShapeType::Point),
         [](const Particle& p) {
             EXPECT_EQ(p.position, Vec3(0));
             EXPECT_NEAR(p.velocity.z, 1, 1e-5f);
         }},
        {"sphere", sphere,
         [](const Particle& p) {
             EXPECT_LE(glm::length(p.position), 2 + 1e-4f);
             // Outward: velocity parallel to the position.
             EXPECT_NEAR(glm::length(glm::cross(p.velocity, glm::normalize(p.position))), 0, 1e-4f);
             // The cross product also vanishes for opposite directions, so the sign of the dot
             // product is what rules out inward motion.
             EXPECT_GT(glm::dot(p.velocity, p.position), 0);
         }},
        {"shell", shell, [](const Particle& p) { EXPECT_NEAR(glm::length(p.position), 2, 1e-4f); }},
        {"cone", cone,
         [](const Particle& p) {
             EXPECT_NEAR(p.position.z, 0, 1e-6f);
             EXPECT_LE(glm::length(Vec2(p.position)), 0.5f + 1e-5f);
             // At speed 1 the velocity is a unit vector and its z is the cosine of the lean. The
             // clamp keeps a rounded value just above 1 from turning acos into NaN.
             const float lean = std::acos(std::clamp(p.velocity.z, -1.0f, 1.0f)) * kRad2Deg;
             EXPECT_LE(lean, 30 + 1e-3f);
             // Leaning outward, the way the particle's spot on the disc points.
             EXPECT_GE(glm::dot(Vec2(p.velocity), Vec2(p.position)), -1e-5f);
         }},
        {"narrow cone", narrow, [](const Particle& p) { EXPECT_NEAR(p.velocity.z, 1, 1e-5f); }},
        {"box", box,
         [](const Particle& p) {
             EXPECT_LE(std::abs(p.position.x), 1 + 1e-5f);
             EXPECT_LE(std::abs(p.position.y), 2 + 1e-5f);
             EXPECT_LE(std::abs(p.position.z), 3 + 1e-5f);
             EXPECT_NEAR(p.velocity.z, 1, 1e-5f);
         }},
        {"random direction", scatter,
         [](const Particle& p) { EXPECT_NEAR(glm::length(p.velocity), 1, 1e-4f); }},
    };
    ps->startSpeed = 1;
    ps->maxParticles = 100000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ps->Clear();
        ps->shape = c.shape;
        ps->Emit(200);
        ASSERT_EQ(ps->particleCount(), 200);
        for (const Particle& p : ps->particles()) c.check(p);
    }
    // Random directions cover both hemispheres.
    ps->Clear();
    ps->shape = scatter;
    ps->Emit(200);
    int backward = 0;
    for (const Particle& p : ps->particles()) backward += p.velocity.z < 0;
    // About 100 of 200 even directions point backward, with a standard deviation near 7, so these
    // bounds leave wide room for chance.
    EXPECT_GT(backward, 50);
    EXPECT_LT(backward, 150);
}

}  // namespace rg::test
