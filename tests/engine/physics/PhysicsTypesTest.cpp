/*
 * Checks that physics components can be built from authored JSON through the type registry.
 * RegisterPhysicsTypes fills a local registry, and Authored looks a type up there, creates it,
 * reads each JSON key through the matching field's reader and hands the component to a game
 * object. The test then casts the result back to its concrete type and compares the members with
 * the JSON.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "engine/assets/Reflection.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsTypes.h"

namespace rg::test {
namespace {

// Makes a component by its authored name and reads `fields` into it, as the
// content loader does.
Component* Authored(GameObject& g, const TypeRegistry& reg, const char* type, const char* fields) {
    const TypeInfo* info = reg.Find(type);
    EXPECT_NE(info, nullptr) << type;
    // EXPECT does not leave the function, and ASSERT cannot be used in one that returns a value,
    // so null is handled by hand; the caller's cast of nullptr then fails its ASSERT_TRUE.
    if (!info || !info->create) return nullptr;
    std::unique_ptr<Component> c = info->create();
    ReadContext ctx(reg, "test.json");
    const Json j = Json::parse(fields);
    for (auto it = j.begin(); it != j.end(); ++it) {
        const FieldInfo* f = info->FindField(it.key());
        EXPECT_NE(f, nullptr) << type << "." << it.key();
        // An unknown key fails the test, but the remaining keys are still read.
        if (f) f->read(info->fromComponent(c.get()), it.value(), ctx);
    }
    // Ownership passes to the object only after the fields are filled in.
    return g.AddComponent(std::move(c));
}

TEST_F(PhysicsTest, ComponentsReadTheirAuthoredFields) {
    TypeRegistry reg;
    RegisterPhysicsTypes(reg);
    GameObject* car = engine.CreateObject("Car");
    auto* rb = dynamic_cast<Rigidbody*>(Authored(*car, reg, "Rigidbody", R"({
        "mass": 30, "drag": 0.5, "angularDrag": 2, "useGravity": false,
        "isKinematic": true, "constraints": "FreezeAll"})"));
    auto* box = dynamic_cast<BoxCollider*>(Authored(*car, reg, "BoxCollider", R"({
        "isTrigger": true, "center": [0, 0.5, 0], "size": [2, 1, 4]})"));
    ASSERT_TRUE(rb && box);
    EXPECT_EQ(rb->mass, 30);
    // 0.5 is exact in binary, so plain equality holds without a tolerance.
    EXPECT_EQ(rb->drag, 0.5f);
    EXPECT_EQ(rb->angularDrag, 2);
    EXPECT_FALSE(rb->useGravity);
    EXPECT_TRUE(rb->isKinematic);
    EXPECT_EQ(rb->constraints, RigidbodyConstraints::FreezeAll);
    EXPECT_TRUE(box->isTrigger);
    EXPECT_EQ(box->center, Vec3(0, 0.5f, 0));
    EXPECT_EQ(box->size, Vec3(2, 1, 4));

    // A combination of flags is authored as its number.
    auto* other = dynamic_cast<Rigidbody*>(
        Authored(*engine.CreateObject("Other"), reg, "Rigidbody", R"({"constraints": 10})"));
    ASSERT_TRUE(other);
    // 10 is 8 + 2, one bit for each of the two flags.
    EXPECT_EQ(other->constraints,
              RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ);
    auto* hull = dynamic_cast<MeshCollider*>(
        Authored(*engine.CreateObject("Piece"), reg, "MeshCollider", R"({"isTrigger": true})"));
    ASSERT_TRUE(hull);
    EXPECT_TRUE(hull->isTrigger);
}

}  // namespace
}  // namespace rg::test
