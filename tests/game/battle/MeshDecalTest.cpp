// Bullet marks: polygons clipped to the mark's box, the mark mesh cut from
// the hit surface, and the manager that places marks, caps how many live and
// lets them go with the object they sit on.
#include <gtest/gtest.h>

#include <any>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTypes.h"
#include "game/battle/effects/CollisionChecker.h"
#include "game/battle/effects/DecalUV.h"
#include "game/battle/effects/EffectTypes.h"
#include "game/battle/effects/LookAtCamera.h"
#include "game/battle/effects/MeshDecal.h"
#include "game/battle/effects/MeshDecalManager.h"
#include "game/battle/effects/RotationAxis.h"
#include "game/battle/player/BulletCon.h"
#include "game/battle/player/BulletTargetPoint.h"
#include "game/core/config/PayloadRecords.h"
#include "game/core/events/OrbEvents.h"
#include "tests/support/CaseNames.h"

namespace rg::game::test {
namespace {

// Tests bullet marks from the inside out: first the clipping of single polygons, then the mesh one
// mark cuts from given renderers, then marks placed through the event bus, and last the small
// components that decorate them. The clipping tests need no engine; the others share a fixture
// that makes a new one for each test. Surface tests call GetTargetObjects on a mark directly,
// while manager tests go through AddManager and then PostDecal, in that order. Clipped points are
// in the mark's local space, where its box runs from -0.5 to 0.5 on each axis, whatever the mark's
// world size.
bool InsideBox(Vec3 p, float slack = 1e-5f) {
    return std::abs(p.x) <= 0.5f + slack && std::abs(p.y) <= 0.5f + slack &&
           std::abs(p.z) <= 0.5f + slack;
}

// ---- Clipping ----------------------------------------------------------

struct ClipCase {
    const char* what;
    std::vector<Vec3> polygon;
    // Zero means the clipping left the polygon empty.
    size_t expectedPoints;
};

class ClipTest : public ::testing::TestWithParam<ClipCase> {};

TEST_P(ClipTest, ClipsPolygonsToTheUnitBox) {
    const ClipCase& c = GetParam();
    // CheckCollision rewrites the list it is given, so the shared case data is copied first.
    std::vector<Vec3> poly = c.polygon;
    CollisionChecker::CheckCollision(poly);
    EXPECT_EQ(poly.size(), c.expectedPoints);
    // An emptied polygon passes this loop without a check, so for those cases the count above is
    // the real test.
    for (const Vec3& p : poly) EXPECT_TRUE(InsideBox(p));
}

// In the one-corner case the point at x = 0.8 is replaced by two cut points at x = 0.5, one at z =
// 0 and one at z = 0.3 * 0.3 / 0.8 = 0.1125, which makes four. The covering triangle is still
// about 1.83 wide on either side at z = 0.5, so its own corners all go and the square's four
// remain.
INSTANTIATE_TEST_SUITE_P(
    Polygons, ClipTest,
    ::testing::Values(
        ClipCase{"inside stays as it is", {{-0.2f, 0, -0.2f}, {0.2f, 0, -0.2f}, {0, 0, 0.2f}}, 3},
        ClipCase{"outside vanishes", {{2, 0, 0}, {3, 0, 0}, {2, 0, 1}}, 0},
        ClipCase{"behind one face vanishes", {{0, 0.6f, 0}, {0.1f, 0.7f, 0}, {0, 0.9f, 0.1f}}, 0},
        // One corner pokes out of the right face: the corner is cut off.
        ClipCase{"one corner out makes a quad", {{0, 0, 0}, {0.8f, 0, 0}, {0, 0, 0.3f}}, 4},
        // A big triangle covering the box's middle slice becomes its square.
        ClipCase{"covering triangle becomes the square", {{-3, 0, -3}, {3, 0, -3}, {0, 0, 6}}, 4}),
    rg::test::NameByWhat());

TEST(CollisionChecker, CutPointLiesOnThePlane) {
    // The plane whose normal points left (the fifth) is the box's right
    // face: x < 0.5 is kept.
    const CollisionChecker::Plane right = CollisionChecker::planList[4];
    // Stops the test if the order of the list changes, since the numbers below hold for this face
    // alone.
    ASSERT_EQ(right.normal, Vec3(-1, 0, 0));
    std::vector<Vec3> poly = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    CollisionChecker::CheckCollision(right, poly);
    // The corner at x = 1 gives way to a cut point on each of its two edges, (0.5, 0, 0) and (0.5,
    // 0, 0.5). They must take its place in the list, because the order of points carries the
    // winding of the triangles made from them.
    ASSERT_EQ(poly.size(), 4u);
    EXPECT_EQ(poly[0], Vec3(0, 0, 0));
    EXPECT_NEAR(poly[1].x, 0.5f, 1e-6f);
    EXPECT_NEAR(poly[1].z, 0.0f, 1e-6f);
    EXPECT_NEAR(poly[2].x, 0.5f, 1e-6f);
    EXPECT_NEAR(poly[2].z, 0.5f, 1e-6f);
    EXPECT_EQ(poly[3], Vec3(0, 0, 1));
}

// ---- Fixture -----------------------------------------------------------

class MeshDecalTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TypeRegistry& reg = TypeRegistry::Global();
        RegisterRenderTypes(reg);
        RegisterEffectTypes(reg);
        engine = std::make_unique<Engine>();
        // A fixed seed makes draws from the engine's random source repeat from run to run.
        engine->random().Seed(11);
    }
    void TearDown() override { engine.reset(); }

    // Position and rotation are world values even when a parent is given, so a child that sits at
    // its parent's place is passed the parent's position again.
    GameObject* AddTarget(const char* name, std::shared_ptr<Mesh> mesh, Vec3 position,
                          Quat rotation = Quat(1, 0, 0, 0), Transform* parent = nullptr) {
        GameObject* obj = engine->CreateObject(name, parent);
        obj->transform().SetPosition(position);
        obj->transform().SetRotation(rotation);
        obj->AddComponent<MeshFilter>(std::move(mesh));
        obj->AddComponent<MeshRenderer>();
        return obj;
    }

    // A bare mark of the given world size, placed on a hit as the manager
    // places it.
    MeshDecal* AddMark(Vec3 position, Vec3 normal, float size) {
        GameObject* obj = engine->CreateObject("Mark");
        obj->AddComponent<MeshFilter>();
        obj->AddComponent<MeshRenderer>();
        MeshDecal* mark = obj->AddComponent<MeshDecal>();
        obj->transform().SetLocalScale(Vec3(size));
        obj->transform().SetPosition(position);
        // Turning about this axis takes the up axis onto the normal. For a normal of (0, 0, 1) the
        // axis is (1, 0, 0) and the angle acos(0), a quarter turn.
        const Vec3 axis = glm::cross(kUp, normal);
        // When the normal is parallel to up the cross product vanishes and normalizing it would
        // divide by zero. A normal along up needs no turn; one pointing down gets a half turn
        // about the forward axis.
        if (glm::length(axis) > 1e-6f)
            obj->transform().SetRotation(
                glm::angleAxis(std::acos(glm::dot(kUp, normal)), glm::normalize(axis)));
        else if (glm::dot(kUp, normal) < 0)
            obj->transform().SetRotation(glm::angleAxis(glm::pi<float>(), kForward));
        return mark;
    }

    static std::vector<Ref<MeshRenderer>> RenderersOf(std::initializer_list<GameObject*> objs) {
        std::vector<Ref<MeshRenderer>> out;
        for (GameObject* o : objs) out.emplace_back(o->GetComponent<MeshRenderer>());
        return out;
    }

    // The scale is on the root while the MeshDecal sits on a child, so the mark takes its size
    // from its parent. Manager tests therefore step up one parent from the MeshDecal to reach the
    // root of the copy.
    std::shared_ptr<Template> MarkTemplate(float scale) {
        const std::string text = R"({"name": "Mark", "transform": {"scale": [)" +
                                 std::to_string(scale) + "," + std::to_string(scale) + "," +
                                 std::to_string(scale) + R"(]}, "children": [{"name": "Quad",
            "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer"},
                           {"type": "MeshDecal"}]}]})";
        return Template::FromText(text, "Mark.prefab.json", "Test/Mark");
    }

    // Returns a manager that is ready for PostDecal. The template and the cap are set before the
    // tick that starts it, and marks may be posted only after that tick.
    MeshDecalManager* AddManager(float markScale, int maxDecals) {
        GameObject* obj = engine->CreateObject("MeshDecalManager");
        auto* manager = obj->AddComponent<MeshDecalManager>();
        manager->decalTemplate = MarkTemplate(markScale);
        manager->maxDecals = maxDecals;
        engine->Tick(0.02f);  // starts: registers its handler
        return manager;
    }

    // The hit object becomes the mark's parent, but the renderers to cut may belong to other
    // objects, as RenderersToMark chooses them. The manager handles the event within PostEvent, so
    // callers can check the live count straight away without a tick.
    static void PostDecal(GameObject& hit, Vec3 point, Vec3 normal) {
        DecalInfo info;
        info.listRenderers = MeshDecalManager::RenderersToMark(hit);
        info.normalDir = normal;
        info.position = point;
        info.parentTran = &hit.transform();
        OrbEvents::Instance().PostEvent(MeshDecalManager::M_ADD_DECAL, info);
    }

    // Sums half the cross product of two edges for each triangle. Vertices go to world space first
    // so that the mark's scale counts: a full 1 x 1 local square on a mark of size 0.5 gives 0.25.
    static double WorldArea(const MeshDecal& mark) {
        const Mesh& m = *mark.currMesh;
        const Mat4 w = mark.transform().localToWorldMatrix();
        double area = 0;
        for (size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
            const Vec3 a = Vec3(w * Vec4(m.vertices[m.triangles[i]], 1));
            const Vec3 b = Vec3(w * Vec4(m.vertices[m.triangles[i + 1]], 1));
            const Vec3 c = Vec3(w * Vec4(m.vertices[m.triangles[i + 2]], 1));
            area += 0.5 * glm::length(glm::cross(b - a, c - a));
        }
        return area;
    }

    std::unique_ptr<Engine> engine;
};

// ---- The cut mesh ------------------------------------------------------

struct SurfaceCase {
    const char* what;
    Quat targetRotation;  // of a 2 x 2 x 2 cube at the origin
    Vec3 hitPoint;
    Vec3 normal;  // outward normal of the hit face, world space
};

// The fixture already derives from the test base class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in that base a second time.
class MeshDecalSurfaceTest : public MeshDecalTest,
                             public ::testing::WithParamInterface<SurfaceCase> {};

TEST_P(MeshDecalSurfaceTest, MarkLiesInItsBoxOnTheHitFaceFacingTheNormal) {
    const SurfaceCase& c = GetParam();
    GameObject* target = AddTarget("Cube", Mesh::Box(Vec3(2)), Vec3(0), c.targetRotation);
    MeshDecal* mark = AddMark(c.hitPoint, c.normal, 0.5f);
    mark->GetTargetObjects(RenderersOf({target}));

    ASSERT_TRUE(mark->currMesh);
    const Mesh& mesh = *mark->currMesh;
    // A rectangle needs at least two triangles; there may be more, because each triangle of the
    // cube's face is clipped separately.
    ASSERT_GE(mesh.triangleCount(), 2u);
    EXPECT_TRUE(mesh.IsValid());
    EXPECT_EQ(mark->GetComponent<MeshFilter>()->mesh, mark->currMesh) << "shown in the slot";
    EXPECT_TRUE(mark->vertices.empty() && mark->indices.empty()) << "lists emptied";

    const Mat4 toWorld = mark->transform().localToWorldMatrix();
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vec3 local = mesh.vertices[i];
        // The lift moves points off the surface they were cut from, so they may end up that far
        // outside the box.
        EXPECT_TRUE(InsideBox(local, MeshDecal::kLift + 1e-5f)) << "vertex " << i;
        // On the hit face: the lift is 0.001 local = 0.0005 world here.
        const Vec3 world = Vec3(toWorld * Vec4(local, 1));
        // The dot product is the signed height above the hit face, so a mark sunk below the
        // surface fails as well as one floating too high.
        EXPECT_NEAR(glm::dot(world - c.hitPoint, c.normal), 0.0005f, 1e-4f) << "vertex " << i;
        EXPECT_NEAR(mesh.normals[i].y, 1.0f, 1e-4f) << "normal along the mark's up axis";
        EXPECT_GE(mesh.uv[i].x, 0.0f);
        EXPECT_LE(mesh.uv[i].x, 1.0f);
    }
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const Vec3 a = Vec3(toWorld * Vec4(mesh.vertices[mesh.triangles[t]], 1));
        const Vec3 b = Vec3(toWorld * Vec4(mesh.vertices[mesh.triangles[t + 1]], 1));
        const Vec3 cc = Vec3(toWorld * Vec4(mesh.vertices[mesh.triangles[t + 2]], 1));
        // The cross product follows the winding, so a triangle wound the wrong way gives about -1.
        // One with no area gives NaN, which fails the comparison too.
        EXPECT_GT(glm::dot(glm::normalize(glm::cross(b - a, cc - a)), c.normal), 0.999f)
            << "triangle " << t / 3 << " faces the hit normal";
    }
    // The whole face under the box is covered: 0.5 x 0.5.
    EXPECT_NEAR(WorldArea(*mark), 0.25, 1e-3);
}

// The turned cube is turned 45 degrees about y: its +x face looks along
// (sqrt(1/2), 0, -sqrt(1/2)).
INSTANTIATE_TEST_SUITE_P(
    Faces, MeshDecalSurfaceTest,
    ::testing::Values(SurfaceCase{"top face", Quat(1, 0, 0, 0), {0.3f, 1, 0.2f}, {0, 1, 0}},
                      SurfaceCase{"back face", Quat(1, 0, 0, 0), {0.1f, -0.2f, 1}, {0, 0, 1}},
                      SurfaceCase{"turned side face", AngleAxis(45, kUp),
                                  Vec3(std::sqrt(0.5f), 0.2f, -std::sqrt(0.5f)),
                                  Vec3(std::sqrt(0.5f), 0, -std::sqrt(0.5f))}),
    rg::test::NameByWhat());

TEST_F(MeshDecalTest, SharedEdgesWeldWithAveragedNormals) {
    // A roof: two triangles meeting along the z axis at 90 degrees, wound
    // so both face up and outwards.
    auto roof = std::make_shared<Mesh>();
    // Vertices 0 and 1 are the ridge. The second triangle has edges (0, 0, 2) and (1, -1, 1),
    // whose cross product (2, 2, 0) points up and to the right; the first gives (-2, 2, 0). Their
    // average is straight up.
    roof->vertices = {{0, 0, -1}, {0, 0, 1}, {-1, -1, 0}, {1, -1, 0}};
    roof->triangles = {0, 2, 1, 0, 1, 3};
    roof->MarkModified();
    GameObject* target = AddTarget("Roof", roof, Vec3(0));
    // The box reaches from y = -0.4 to 0.2 and 0.3 to each side. The slopes have dropped to y =
    // -0.3 where they leave its sides, so the ridge and both slopes are cut without touching the
    // top or bottom.
    MeshDecal* mark = AddMark(Vec3(0, -0.1f, 0), kUp, 0.6f);
    mark->GetTargetObjects(RenderersOf({target}));

    ASSERT_TRUE(mark->currMesh);
    const Mesh& mesh = *mark->currMesh;
    const Vec3 left = glm::normalize(
        glm::cross(roof->vertices[2] - roof->vertices[0], roof->vertices[1] - roof->vertices[0]));
    const Vec3 right = glm::normalize(Vec3(1, 1, 0));
    ASSERT_NEAR(left.x, -right.x, 1e-5f) << "fixture: the two faces mirror each other";
    // Points on the ridge (x = 0) are shared by both faces, once each.
    int ridge = 0;
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        if (std::abs(mesh.vertices[i].x) > 1e-4f) continue;
        ++ridge;
        EXPECT_NEAR(mesh.normals[i].x, 0.0f, 1e-4f) << "averaged across the ridge";
        EXPECT_NEAR(mesh.normals[i].y, 1.0f, 1e-4f);
    }
    // Each face is clipped on its own and brings both ridge ends, so without welding there would
    // be four points here.
    EXPECT_EQ(ridge, 2) << "the ridge's two ends, welded";
    // Compares each pair once, which shows that no two points were left close enough to weld
    // anywhere in the mesh, not just on the ridge.
    for (size_t i = 0; i < mesh.vertices.size(); ++i)
        for (size_t j = i + 1; j < mesh.vertices.size(); ++j)
            EXPECT_GE(glm::distance(mesh.vertices[i], mesh.vertices[j]), MeshDecal::kWeldDistance);
}

TEST_F(MeshDecalTest, SkipsMarksFarRenderersAndRenderersWithoutMesh) {
    GameObject* near = AddTarget("Near", Mesh::Box(Vec3(2)), Vec3(0));
    GameObject* far = AddTarget("Far", Mesh::Box(Vec3(2)), Vec3(10, 0, 0));
    GameObject* empty = engine->CreateObject("Empty");
    empty->AddComponent<MeshRenderer>();
    MeshDecal* older = AddMark(Vec3(0, 1, 0), kUp, 0.5f);
    // The older mark is cut first so that it has a mesh lying inside the next mark's box. Distance
    // or a missing mesh can then not be the reason it is skipped.
    older->GetTargetObjects(RenderersOf({near}));
    ASSERT_TRUE(older->currMesh);

    // A second mark on the same spot: only the cube is cut, not the older
    // mark, the far cube (bounds apart) or the renderer without a mesh.
    MeshDecal* mark = AddMark(Vec3(0, 1, 0), kUp, 0.5f);
    mark->GetTargetObjects(RenderersOf({near, far, empty, &older->gameObject()}));
    ASSERT_TRUE(mark->currMesh);
    // Cutting the older mark as well would lay a second layer over the first and double the area
    // to 0.5.
    EXPECT_NEAR(WorldArea(*mark), 0.25, 1e-3);
    EXPECT_EQ(mark->currMesh->triangleCount(), older->currMesh->triangleCount());

    // Nothing under the box: an empty mark, no failure.
    MeshDecal* miss = AddMark(Vec3(0, 5, 0), kUp, 0.5f);
    miss->GetTargetObjects(RenderersOf({near, far}));
    // The mesh still exists when nothing was cut, so code that wants to know whether a mark is
    // empty has to look at its triangles, not at the pointer.
    ASSERT_TRUE(miss->currMesh);
    EXPECT_EQ(miss->currMesh->triangleCount(), 0u);
}

// ---- The manager -------------------------------------------------------

TEST_F(MeshDecalTest, ManagerPlacesMarkUnderHitObjectAtSameWorldSize) {
    MeshDecalManager* manager = AddManager(0.4f, 10);
    // An enemy as the templates build it: the model and the collision box
    // are siblings under the car, and the car is scaled 2x.
    GameObject* car = engine->CreateObject("Car");
    car->transform().SetLocalScale(Vec3(2));
    car->transform().SetPosition(Vec3(0, 0, 20));
    // The 1 x 1 x 1 box becomes 2 wide under the scaled car, which puts its front face at z = 20 -
    // 1 = 19.
    AddTarget("Body", Mesh::Box(Vec3(1)), Vec3(0, 0, 20), Quat(1, 0, 0, 0), &car->transform());
    GameObject* collision = engine->CreateObject("Collision", &car->transform());

    // Shot from the front along +z: hits the face at z = 19.
    PostDecal(*collision, Vec3(0.2f, 0.1f, 19), Vec3(0, 0, -1));
    ASSERT_EQ(manager->LiveDecalCount(), 1);
    MeshDecal* mark = collision->GetComponentInChildren<MeshDecal>();
    ASSERT_NE(mark, nullptr);
    // Size and pose are checked on the root because that is the object the manager places; the
    // child follows it.
    Transform& root = *mark->transform().parent();  // the template's root
    EXPECT_EQ(root.parent(), &collision->transform());
    EXPECT_NEAR(root.localScale().x, 0.2f, 1e-5f) << "half the template's scale on a 2x parent";
    EXPECT_NEAR(root.lossyScale().x, 0.4f, 1e-5f);
    const Vec3 pos = root.position();
    EXPECT_NEAR(glm::distance(pos, Vec3(0.2f, 0.1f, 19)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(root.up(), Vec3(0, 0, -1)), 1.0f, 1e-5f);
    ASSERT_TRUE(mark->currMesh);
    EXPECT_NEAR(WorldArea(*mark), 0.16, 1e-3) << "a 0.4 x 0.4 mark cut from the body";
}

TEST_F(MeshDecalTest, LiveMarksAreCappedOldestFirst) {
    MeshDecalManager* manager = AddManager(0.3f, 3);
    GameObject* wall = AddTarget("Wall", Mesh::Box(Vec3(10, 10, 1)), Vec3(0, 0, 5));
    std::vector<Ref<GameObject>> marks;
    for (int i = 0; i < 5; ++i) {
        // The marks land at x = -2 to 2, one apart and 0.3 wide, so they never overlap.
        PostDecal(*wall, Vec3(float(i) - 2, 0, 4.5f), Vec3(0, 0, -1));
        // The newest mark was added to the wall last, so it comes last in this list, even if an
        // older one waiting for destruction is still found.
        auto all = wall->GetComponentsInChildren<MeshDecal>();
        ASSERT_FALSE(all.empty());
        // The MeshDecal sits on the template's child; the copy's root is
        // its parent.
        marks.emplace_back(&all.back()->transform().parent()->gameObject());
        // The cap has to hold right after each post. Whether the older objects are gone is checked
        // after the tick below, which lets their destruction finish.
        EXPECT_LE(manager->LiveDecalCount(), 3);
    }
    engine->Tick(0.02f);
    EXPECT_EQ(manager->LiveDecalCount(), 3);
    // With a cap of 3 the fourth post pushes out mark 0 and the fifth mark 1.
    EXPECT_FALSE(marks[0]) << "oldest gone";
    EXPECT_FALSE(marks[1]);
    for (int i = 2; i < 5; ++i) EXPECT_TRUE(marks[i]) << "mark " << i;
}

TEST_F(MeshDecalTest, MarkGoesWithTheObjectItSitsOn) {
    MeshDecalManager* manager = AddManager(0.3f, 10);
    GameObject* car = AddTarget("Car", Mesh::Box(Vec3(2)), Vec3(0));
    GameObject* other = AddTarget("Other", Mesh::Box(Vec3(2)), Vec3(6, 0, 0));
    PostDecal(*car, Vec3(0, 1, 0), kUp);
    PostDecal(*other, Vec3(6, 1, 0), kUp);
    ASSERT_EQ(manager->LiveDecalCount(), 2);
    // Held as a Ref because the mark is tested again after its object has been destroyed.
    Ref<MeshDecal> onCar = car->GetComponentInChildren<MeshDecal>();
    ASSERT_TRUE(onCar);

    engine->Destroy(car);
    engine->Tick(0.02f);
    EXPECT_FALSE(onCar) << "destroyed with the car";
    // The test tells the manager nothing about the car, so the count must drop because the mark
    // itself is gone. A count kept only by adding on each post would still say 2.
    EXPECT_EQ(manager->LiveDecalCount(), 1);
    EXPECT_TRUE(other->GetComponentInChildren<MeshDecal>());

    // A hit whose box reaches no surface leaves no empty mark behind.
    PostDecal(*other, Vec3(6, 3, 0), kUp);
    engine->Tick(0.02f);
    EXPECT_EQ(manager->LiveDecalCount(), 1);
    EXPECT_EQ(other->GetComponentsInChildren<MeshDecal>().size(), 1u);

    // A mark posted for an object already gone makes nothing.
    DecalInfo late;
    // The parent is the one thing the manager can tell this from, as no renderers are listed
    // either; it must return before using it.
    late.parentTran = nullptr;
    OrbEvents::Instance().PostEvent(MeshDecalManager::M_ADD_DECAL, late);
    EXPECT_EQ(manager->LiveDecalCount(), 1);
}

TEST_F(MeshDecalTest, RenderersToMarkClimbsFromAnEmptyCollisionBox) {
    GameObject* car = engine->CreateObject("Car");
    GameObject* body = AddTarget("Body", Mesh::Box(), Vec3(0), Quat(1, 0, 0, 0), &car->transform());
    GameObject* wheel =
        AddTarget("Wheel", Mesh::Cylinder(), Vec3(1, 0, 0), Quat(1, 0, 0, 0), &car->transform());
    GameObject* collision = engine->CreateObject("Collision", &car->transform());
    auto list = MeshDecalManager::RenderersToMark(*collision);
    // The search moves up to the car, where both models are found. They come in the order in which
    // they were added as children.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].get(), body->GetComponent<MeshRenderer>());
    EXPECT_EQ(list[1].get(), wheel->GetComponent<MeshRenderer>());
    // An object with its own renderers keeps to them.
    auto own = MeshDecalManager::RenderersToMark(*wheel);
    ASSERT_EQ(own.size(), 1u);
    EXPECT_EQ(own[0].get(), wheel->GetComponent<MeshRenderer>());
}

// What has to be ignored is told by its components: the sphere hangs under a BulletTargetPoint and
// the bullet's model under a BulletCon. If they counted, the search would stop at the collision
// box and the mark would be cut from the marker or the bullet instead of the hull.
TEST_F(MeshDecalTest, RenderersToMarkLooksPastWhatTheHitHungOnTheObject) {
    // A boss: the collision box is a sibling of the model; the last bullet's
    // target marker (a small sphere) and the bullet itself hang under the box.
    GameObject* boss = engine->CreateObject("Boss");
    GameObject* hull =
        AddTarget("Hull", Mesh::Box(), Vec3(0), Quat(1, 0, 0, 0), &boss->transform());
    GameObject* collision = engine->CreateObject("Collision", &boss->transform());
    GameObject* marker = engine->CreateObject("TargetPoint", &collision->transform());
    marker->AddComponent<BulletTargetPoint>();
    AddTarget("Dot", Mesh::Sphere(), Vec3(0), Quat(1, 0, 0, 0), &marker->transform());
    GameObject* bullet = engine->CreateObject("Bullet", &collision->transform());
    bullet->AddComponent<BulletCon>();
    AddTarget("Model", Mesh::Box(), Vec3(0), Quat(1, 0, 0, 0), &bullet->transform());

    auto list = MeshDecalManager::RenderersToMark(*collision);
    // The boss's own subtree contains the sphere and the bullet's model too, so they must be left
    // out after the climb as well as before it.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].get(), hull->GetComponent<MeshRenderer>());
}

// ---- Decorations -------------------------------------------------------

TEST_F(MeshDecalTest, DecalUVShowsEachTileOfTheSheetEvenly) {
    // Exact floats work as keys here because 0, 0.25, 0.5 and 0.75 have no rounding error in
    // binary.
    std::map<std::pair<float, float>, int> seen;
    const int runs = 1600;
    for (int i = 0; i < runs; ++i) {
        GameObject* obj = engine->CreateObject("Mark");
        obj->AddComponent<MeshRenderer>(Material::Create("transparent"));
        auto* uv = obj->AddComponent<DecalUV>();
        // The grid is set before the tick, when the component picks its tile. Four columns and two
        // rows give a scale of 1/4 by 1/2 and eight possible offsets.
        uv->columNumber = 4;
        uv->rowNumber = 2;
        engine->Tick(0.02f);
        ASSERT_TRUE(uv->material);
        EXPECT_EQ(uv->material->GetTextureScale("_MainTex"), Vec2(0.25f, 0.5f));
        const Vec2 off = uv->material->GetTextureOffset("_MainTex");
        ++seen[{off.x, off.y}];
        // Removed at once so that objects do not pile up and get ticked in later rounds. The
        // offset was copied out before, as uv must not be used after this line.
        engine->DestroyImmediate(obj);
    }
    ASSERT_EQ(seen.size(), 8u);
    for (const auto& [offset, count] : seen) {
        EXPECT_TRUE(offset.first == 0 || offset.first == 0.25f || offset.first == 0.5f ||
                    offset.first == 0.75f);
        EXPECT_TRUE(offset.second == 0 || offset.second == 0.5f);
        // An even spread gives 1600 / 8 = 200 per tile. The standard deviation is about 13, so a
        // band of 60 tolerates chance but not a tile that is clearly favoured.
        EXPECT_NEAR(count, runs / 8, 60) << offset.first << "," << offset.second;
    }
}

struct SpinCase {
    int fps;
    // Both cases come from 0.2 degrees per frame: 60 frames make 12 degrees and 30 frames make 6.
    // A turn scaled by frame time would give the same angle for both.
    float degreesAfterOneSecond;
};

class RotationAxisTest : public MeshDecalTest, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(RotationAxisTest, TurnsPerFrameNotPerSecond) {
    const SpinCase& c = GetParam();
    GameObject* obj = engine->CreateObject("Spinner");
    obj->transform().SetRotation(AngleAxis(30, kRight));  // tilted: its own up axis
    obj->AddComponent<RotationAxis>();
    const Quat start = obj->transform().rotation();
    // The frame lengths add up to one second in each case, so the number of frames is what
    // differs.
    for (int f = 0; f < c.fps; ++f) engine->Tick(1.0f / float(c.fps));
    const Quat turned = obj->transform().rotation();
    EXPECT_NEAR(Angle(start, turned), c.degreesAfterOneSecond, 0.05f);
    // A turn about an object's own up axis leaves that axis where it was. Because of the tilt, a
    // turn about the world's up axis would swing it and fail here.
    EXPECT_NEAR(glm::dot(obj->transform().up(), start * kUp), 1.0f, 1e-5f)
        << "about its own up axis";
}

INSTANTIATE_TEST_SUITE_P(FrameRates, RotationAxisTest,
                         ::testing::Values(SpinCase{60, 12.0f}, SpinCase{30, 6.0f}),
                         [](const ::testing::TestParamInfo<SpinCase>& info) {
                             // Gives names such as 60Fps; test names have to be unique and made of
                             // letters and digits.
                             return std::to_string(info.param.fps) + "Fps";
                         });

TEST_F(MeshDecalTest, LookAtCameraTurnsByTheFrameTimeTowardTheCamera) {
    GameObject* cam = engine->CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>();
    cam->transform().SetPosition(Vec3(0, 0, 0));
    GameObject* label = engine->CreateObject("Label");
    label->transform().SetPosition(Vec3(10, 0, 0));
    label->transform().SetRotation(LookAlong(Vec3(0, 0, 1)));  // 90 degrees off
    label->AddComponent<LookAtCamera>();
    const Quat facing = LookAlong(Vec3(1, 0, 0));  // forward from the camera to the label

    engine->Tick(0.25f);  // a quarter of the way
    // The frame time is used as the fraction of the remaining angle, so 0.25 takes a quarter off
    // 90 degrees and leaves 67.5.
    EXPECT_NEAR(Angle(label->transform().rotation(), facing), 67.5f, 1.0f);
    // Each tick leaves three quarters of what remained, so the label closes in without a fixed
    // arrival time. After 40 more ticks 67.5 * 0.75^40 is below 0.001 degrees, far inside the
    // tolerance.
    for (int i = 0; i < 40; ++i) engine->Tick(0.25f);
    EXPECT_NEAR(Angle(label->transform().rotation(), facing), 0.0f, 0.1f);
}

}  // namespace
}  // namespace rg::game::test
