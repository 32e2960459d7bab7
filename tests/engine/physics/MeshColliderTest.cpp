#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace rg::test {
namespace {

// A square pyramid: base 2 x 2 at y = 0, apex at y = 3.
std::shared_ptr<Mesh> Pyramid() {
    auto m = std::make_shared<Mesh>();
    m->vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}, {0, 3, 0}};
    m->triangles = {0, 1, 2, 0, 2, 3, 0, 4, 1, 1, 4, 2, 2, 4, 3, 3, 4, 0};
    m->RecalculateBounds();
    return m;
}

using MeshColliders = PhysicsTest;

TEST_F(MeshColliders, HullFromTheMeshFilterRestsOnTheGround) {
    Ground();
    // A wreck piece modelled away from its pivot, as parts cut from a boss are.
    auto mesh = Mesh::Box({1, 2, 1});
    for (Vec3& v : mesh->vertices) v += Vec3(3, 0, 0);
    mesh->MarkModified();
    GameObject* piece = engine.CreateObject("Piece");
    piece->transform().SetPosition({0, 4, 0});
    piece->AddComponent<MeshFilter>(mesh);
    piece->AddComponent<MeshCollider>();
    Rigidbody* rb = Body(piece, false);
    rb->mass = 30;
    EXPECT_NEAR(glm::length(rb->worldCenterOfMass() - Vec3(3, 4, 0)), 0, 1e-3f);
    Step(150);
    // Resting on its 1 x 1 face: the centre 1 unit (plus the hull margin) up.
    EXPECT_NEAR(rb->worldCenterOfMass().y, 1.0f, 0.05f);
    // Where it fell (a hull around the pivot would be near x = 0); the
    // impact may shove it a little.
    EXPECT_NEAR(rb->worldCenterOfMass().x, 3.0f, 0.2f);
}

TEST_F(MeshColliders, PyramidHullMeetsRaysOnItsFacesAndIsScaled) {
    GameObject* g = engine.CreateObject("Pyramid");
    g->SetLayer(kEnemyCarLayer);
    g->AddComponent<MeshCollider>(Pyramid());
    const LayerMask mask = LayerMask::GetMask({"EnemyCar"});
    RaycastHit hit;
    // Straight down onto the apex, and beside it onto a sloping face (the
    // hull's thin margin lies a hair outside the faces).
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 150, mask, hit));
    EXPECT_NEAR(hit.point.y, 3, 0.05f);
    ASSERT_TRUE(Physics::Raycast({0.5f, 10, 0}, {0, -1, 0}, 150, mask, hit));
    EXPECT_NEAR(hit.point.y, 1.5f, 0.05f);
    EXPECT_GT(hit.normal.x, 0.5f);
    // Near the top the pyramid is narrow: a box around the mesh would be
    // hit here, the hull is not.
    EXPECT_FALSE(Physics::Raycast({0.5f, 2.5f, -10}, {0, 0, 1}, 150, mask));
    EXPECT_TRUE(Physics::Raycast({0.5f, 0.5f, -10}, {0, 0, 1}, 150, mask));

    // Scaling the object rebuilds the hull at the new size.
    g->transform().SetLocalScale({2, 2, 2});
    Step();
    ASSERT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 150, mask, hit));
    EXPECT_NEAR(hit.point.y, 6, 0.05f);
}

TEST_F(MeshColliders, DynamicHullsCollideWithEachOther) {
    Ground();
    GameObject* bottom = engine.CreateObject("Bottom");
    bottom->transform().SetPosition({0, 0, 0});
    bottom->AddComponent<MeshCollider>(Mesh::Box({2, 1, 2}));
    Body(bottom, false);
    GameObject* top = engine.CreateObject("Top");
    top->transform().SetPosition({0, 3, 0});
    top->AddComponent<MeshCollider>(Mesh::Box({1, 1, 1}));
    Body(top, false);
    auto* log = top->AddComponent<ContactLog>();
    Step(150);
    EXPECT_NEAR(bottom->transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(top->transform().position().y, 1.5f, 0.08f);
    EXPECT_EQ(log->Count(false, "Bottom"), 1);
}

TEST_F(MeshColliders, WithoutMeshNothingCollidesUntilOneIsGiven) {
    GameObject* g = engine.CreateObject("Empty");
    g->SetLayer(kEnemyCarLayer);
    auto* filter = g->AddComponent<MeshFilter>();
    g->AddComponent<MeshCollider>();
    const LayerMask mask = LayerMask::GetMask({"EnemyCar"});
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 150, mask));
    filter->mesh = Pyramid();
    Step();
    EXPECT_TRUE(Physics::Raycast({0, 10, 0}, {0, -1, 0}, 150, mask));
}

}  // namespace
}  // namespace rg::test
