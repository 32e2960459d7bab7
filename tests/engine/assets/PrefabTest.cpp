// Templates from files: every field kind survives load -> write -> load,
// nested templates with overrides, references remapped to the copies, and
// copies of live objects.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/Instantiate.h"
#include "engine/assets/ObjectWriter.h"
#include "engine/assets/Template.h"
#include "tests/engine/assets/ContentFixture.h"

namespace rg::test {
namespace {

// Equal JSON, numbers within `eps` (rotations are renormalised on read).
bool Near(const Json& a, const Json& b, double eps = 1e-5) {
    // Comes before the type check because JSON integers and floats are different types: 2 and 2.0
    // have to match here.
    if (a.is_number() && b.is_number()) return std::fabs(a.get<double>() - b.get<double>()) <= eps;
    // Equal sizes let the object branch look up keys in one direction only: if both have three
    // keys and each of a's is in b, the key sets are the same.
    if (a.type() != b.type() || a.size() != b.size()) return false;
    if (a.is_array()) {
        for (size_t i = 0; i < a.size(); ++i) {
            if (!Near(a[i], b[i], eps)) return false;
        }
        return true;
    }
    if (a.is_object()) {
        for (auto it = a.begin(); it != a.end(); ++it) {
            // The lookup comes first because indexing a const object with a missing key is
            // undefined.
            if (!b.contains(it.key()) || !Near(it.value(), b[it.key()], eps)) return false;
        }
        return true;
    }
    return a == b;
}

// Reference paths start with the root's own name, as in Root/Child/Leaf. The values mix the
// accepted spellings: scale as one number, rotation as three angles or four quaternion parts,
// colour as hex or as an array, and enum entries by name or by number.
constexpr const char* kEverything = R"({
  "name": "Root", "tag": "Enemy", "layer": "EnemyCar",
  "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2},
  "components": [
    {"type": "Everything",
     "i": -42, "byte": 200, "f": 1.5, "d": 0.25, "b": true, "s": "hello",
     "kind": 7, "v2": [1, 2], "v3": [1, 2, 3], "v4": [1, 2, 3, 4],
     "q": {"euler": [10, 20, 30]}, "color": "#FF8000", "color32": [1, 2, 3],
     "ints": [3, 1, 2], "flags": [true, false, true], "grid": [[1], [], [2, 3]],
     "kinds": ["Plane", 0],
     "outer": {"label": "L", "inner": {"level": 3, "step": -0.5, "target": "Root/Child"},
               "list": [{"level": 1}, {"target": "Root"}]},
     "object": "Root/Child/Leaf", "xform": "Root/Child", "rawXform": "Root/Child/Leaf",
     "marker": "Root/Child", "rawMarker": "Root/Child", "objects": ["Root", null, "Root/Child"],
     "blob": "Data/One", "blobs": ["Data/One", null, "Data/Two"], "hidden": 9},
    {"type": "Marker", "enabled": false, "id": 5}
  ],
  "children": [
    {"name": "Child", "active": false,
     "components": [{"type": "Marker", "id": 1, "buddy": "Root/Child/Leaf"}],
     "children": [{"name": "Leaf", "transform": {"rotation": [0, 0, 0, 1]}}]}
  ]
})";

class Prefab : public ContentFixture {
  protected:
    // The base constructor has already made the content root, so files can be written here. The
    // blobs must exist before a template that names them is loaded.
    void SetUp() override {
        Write("Data/One.blob", "one");
        Write("Data/Two.blob", "two");
    }
};

TEST_F(Prefab, EveryFieldKindReadsAndSurvivesAWriteBack) {
    Write("Test/Everything.prefab.json", kEverything);
    std::string error;
    // The resource path leaves out the content root and the .prefab.json ending.
    auto tmpl = Resources::Load<Template>("Test/Everything", &error);
    ASSERT_TRUE(tmpl) << error;
    GameObject* root = Instantiate(*tmpl);
    ASSERT_NE(root, nullptr);
    // Children keep the order of the file. These pointers serve below to check references by
    // identity rather than by name.
    GameObject* child = &root->transform().GetChild(0)->gameObject();
    GameObject* leaf = &child->transform().GetChild(0)->gameObject();

    EXPECT_EQ(root->tag(), "Enemy");
    // The fixture named layer 8 EnemyCar, so this shows the name being looked up.
    EXPECT_EQ(root->layer(), 8);
    EXPECT_FALSE(child->activeSelf());
    // A single number for scale spreads to all three axes.
    EXPECT_EQ(root->transform().localScale(), Vec3(2));
    EXPECT_NEAR(root->transform().localEulerAngles().y, 90, 1e-3);

    auto* e = root->GetComponent<Everything>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->i, -42);
    EXPECT_EQ(e->byte, 200);
    EXPECT_EQ(e->kind, Kind::Boss);
    EXPECT_EQ(e->flags, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(e->grid.size(), 3u);
    // The file gives three parts, and alpha is filled in as 255.
    EXPECT_EQ(e->color32, Color32(1, 2, 3, 255));
    // The green part of #FF8000 is hex 80, which is 128, so the channel is 128 / 255, about 0.502.
    EXPECT_NEAR(e->color.g, 128 / 255.0f, 1e-6);
    // The field holds a quaternion, so the angles are worked back from it and match only within a
    // tolerance.
    const Vec3 euler = EulerFromQuat(e->q);
    EXPECT_NEAR(euler.x, 10, 1e-3);
    EXPECT_NEAR(euler.z, 30, 1e-3);
    EXPECT_EQ(e->outer.inner.target.get(), child);
    EXPECT_EQ(e->outer.list[1].target.get(), root);
    EXPECT_EQ(e->object.get(), leaf);
    EXPECT_EQ(e->xform.get(), &child->transform());
    EXPECT_EQ(e->rawXform, &leaf->transform());
    EXPECT_EQ(e->marker.get(), child->GetComponent<Marker>());
    EXPECT_EQ(e->rawMarker, child->GetComponent<Marker>());
    ASSERT_EQ(e->objects.size(), 3u);
    EXPECT_EQ(e->objects[1].get(), nullptr);
    ASSERT_TRUE(e->blob);
    EXPECT_EQ(e->blob->text, "one");
    EXPECT_EQ(e->blobs[0], e->blob);  // one cached asset
    EXPECT_EQ(e->blobs[2]->text, "two");
    EXPECT_EQ(e->hidden, 9);
    EXPECT_FALSE(root->GetComponents<Marker>()[0]->enabled());
    EXPECT_EQ(child->GetComponent<Marker>()->buddy.get(), leaf);

    // Written back and loaded again, the tree writes the same file.
    const Json first = ObjectWriter::Write(*root);
    auto again = Template::FromJson(first, "again.prefab.json", "again");
    GameObject* copy = Instantiate(*again);
    ASSERT_NE(copy, nullptr);
    const Json second = ObjectWriter::Write(*copy);
    EXPECT_TRUE(Near(first, second)) << first.dump(1) << "\n---\n" << second.dump(1);
    // The file gave the second entry as 0; it is written back by name, so a file may change its
    // spelling while keeping its value.
    EXPECT_EQ(first["components"][0]["kinds"], Json::parse(R"(["Plane", "Car"])"));
    EXPECT_EQ(first["components"][0]["blob"], "Data/One");
    EXPECT_EQ(first["children"][0]["components"][0]["buddy"], "Root/Child/Leaf");
}

// Turret and Spare come from the same Gun file under new names, and the car is instantiated twice.
// A reference that leaked between the two guns or the two cars would therefore show up as a wrong
// pointer.
TEST_F(Prefab, NestedTemplatesTakeOverridesAndEveryCopyPointsAtItself) {
    Write("Test/Gun.prefab.json", R"({
      "name": "Gun", "transform": {"position": [0, 0, 5]},
      "components": [{"type": "Marker", "id": 10, "buddy": "Gun/Barrel"}],
      "children": [{"name": "Barrel", "components": [{"type": "Marker", "id": 11}]}]
    })");
    Write("Test/Car.prefab.json", R"({
      "name": "Car",
      "components": [{"type": "Everything", "object": "Car/Turret/Barrel", "marker": "Car/Turret",
                      "objects": ["Car/Spare"]}],
      "children": [
        {"template": "Test/Gun", "name": "Turret", "transform": {"position": [1, 2, 3]},
         "components": [{"type": "Everything", "i": 3}],
         "children": [{"name": "Sight"}]},
        {"template": "Test/Gun", "name": "Spare", "active": false}
      ]
    })");
    std::string error;
    auto car = Resources::Load<Template>("Test/Car", &error);
    ASSERT_TRUE(car) << error;
    GameObject* a = Instantiate(car);
    GameObject* b = Instantiate(car);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    Transform* turret = a->transform().Find("Turret");
    ASSERT_NE(turret, nullptr);
    // The Gun's own position is (0, 0, 5); adding the two would have given (1, 2, 8).
    EXPECT_EQ(turret->localPosition(), Vec3(1, 2, 3));  // override replaces the template's own
    EXPECT_NE(turret->Find("Sight"), nullptr);          // added child
    EXPECT_EQ(turret->gameObject().GetComponent<Everything>()->i, 3);  // added component
    Transform* spare = a->transform().Find("Spare");
    ASSERT_NE(spare, nullptr);
    EXPECT_FALSE(spare->gameObject().activeSelf());

    auto* e = a->GetComponent<Everything>();
    // Paths in the car's file use the overriding name Turret, yet reach Barrel, which exists only
    // in the nested file.
    EXPECT_EQ(e->object.get(), &turret->Find("Barrel")->gameObject());
    EXPECT_EQ(e->marker.get(), turret->gameObject().GetComponent<Marker>());
    EXPECT_EQ(e->objects[0].get(), &spare->gameObject());
    // The nested file's own reference resolves inside its own copy.
    EXPECT_EQ(turret->gameObject().GetComponent<Marker>()->buddy.get(),
              &turret->Find("Barrel")->gameObject());
    // The same template gave b, so its reference must land in b's tree and not in a's.
    auto* eb = b->GetComponent<Everything>();
    EXPECT_EQ(eb->object.get(), &b->transform().Find("Turret/Barrel")->gameObject());

    // OnCreate ran for the active parts of both trees before Instantiate returned;
    // the inactive spare gun waits for activation.
    EXPECT_EQ(Marker::totalCreated, 2 * 2);
    // Each active turret brought two Markers, its own and its barrel's, making 4 for two cars.
    // Waking this spare adds its two, giving 6, while the spare in b stays asleep.
    spare->gameObject().SetActive(true);
    EXPECT_EQ(Marker::totalCreated, 2 * 2 + 2);
}

TEST_F(Prefab, CopyOfALiveObjectKeepsItsStateAndRemapsInsideReferencesOnly) {
    Write("Test/Everything.prefab.json", kEverything);
    auto tmpl = Resources::Load<Template>("Test/Everything");
    ASSERT_TRUE(tmpl);
    // Lives outside the copied tree, to tell references that must be kept from those that must be
    // remapped.
    GameObject* outside = CreateObject("Outside");
    GameObject* root = Instantiate(*tmpl);
    ASSERT_NE(root, nullptr);
    auto* e = root->GetComponent<Everything>();
    e->i = 77;                          // state changed at run time is copied
    e->outer.list[0].target = outside;  // a reference leaving the tree stays
    root->transform().SetLocalPosition({9, 9, 9});
    GameObject* parent = CreateObject("Parent");
    // Moved away from the origin so that local and world positions differ: the copy keeps (9, 9,
    // 9) relative to its new parent.
    parent->transform().SetPosition({100, 0, 0});

    // Instantiating the original has already raised the counter; clearing it leaves just the
    // copy's creations to count.
    Marker::totalCreated = 0;
    GameObject* copy = Instantiate(*root, &parent->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().parent(), &parent->transform());
    EXPECT_EQ(copy->transform().localPosition(), Vec3(9, 9, 9));
    auto* c = copy->GetComponent<Everything>();
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c, e);
    EXPECT_EQ(c->i, 77);
    EXPECT_EQ(c->outer.list[0].target.get(), outside);
    GameObject* copyChild = &copy->transform().GetChild(0)->gameObject();
    // The original field points at the original Child, so the copy has to point at its own Child
    // instead.
    EXPECT_EQ(c->outer.inner.target.get(), copyChild);
    EXPECT_EQ(c->marker.get(), copyChild->GetComponent<Marker>());
    EXPECT_EQ(c->rawXform, &copyChild->transform().GetChild(0)->gameObject().transform());
    // Assets are shared between original and copy, not duplicated.
    EXPECT_EQ(c->blob, e->blob);
    EXPECT_FALSE(copyChild->activeSelf());
    EXPECT_EQ(Marker::totalCreated, 1);  // the root's disabled Marker; the child is inactive

    // Copying by component hands back the copy's counterpart.
    Marker* m = root->GetComponent<Marker>();
    // The whole object is copied along with the component, which is why the result sits on a
    // different object but keeps id 5.
    Marker* mc = Instantiate(*m);
    ASSERT_NE(mc, nullptr);
    EXPECT_NE(mc, m);
    EXPECT_EQ(mc->id, 5);
    EXPECT_NE(&mc->gameObject(), root);
}

// The files are written in the order 2, 1, 3 but come back sorted by resource path: Gun/Deep/Gun3,
// Gun/Gun1, Gun/Gun2.
TEST_F(Prefab, TemplatesAreFoundByTheComponentTheirRootCarries) {
    Write("Gun/Gun2.prefab.json", R"({"name": "G2", "components": [{"type": "Marker", "id": 2}]})");
    Write("Gun/Gun1.prefab.json", R"({"name": "G1", "components": [{"type": "Marker", "id": 1}]})");
    Write("Gun/Deep/Gun3.prefab.json",
          R"({"name": "G3", "components": [{"type": "Marker", "id": 3}]})");
    // Its Marker is on a child, so the search by component passes it over, while loading all
    // templates still counts it as the fourth.
    Write("Gun/Plain.prefab.json",
          R"({"name": "P", "children": [{"components": [{"type": "Marker"}]}]})");
    // Plain .json without the .prefab part is not taken as a template, so it adds to neither
    // count.
    Write("Gun/Notes.json", R"({"not": "a template"})");
    auto guns = Template::LoadAllWith<Marker>("Gun");
    ASSERT_EQ(guns.size(), 3u);
    EXPECT_EQ(guns[0]->resourcePath(), "Gun/Deep/Gun3");
    EXPECT_EQ(guns[1]->Prototype<Marker>()->id, 1);
    EXPECT_EQ(guns[2]->Prototype<Marker>()->id, 2);
    EXPECT_EQ(Resources::LoadAll<Template>("Gun").size(), 4u);
    EXPECT_EQ(ObjectCount(), 0u);  // checking and prototypes build nothing that stays
    EXPECT_EQ(Marker::totalCreated, 0);
}

}  // namespace
}  // namespace rg::test
