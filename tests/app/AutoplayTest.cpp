/*
 * Checks that a path lookup which has failed succeeds as soon as the object tree changes to
 * satisfy it. Each table row builds a tree where the path is broken, then applies one kind of
 * change: creation, renaming, reparenting, destruction or reordering. One parameterised test runs
 * them all, with a new engine for each row.
 */
#include <gtest/gtest.h>

#include "app/Autoplay.h"
#include "engine/core/Engine.h"
#include "tests/support/CaseNames.h"

namespace rg::app {
namespace {

constexpr const char* kPath = "Top/Mid/Leaf";

// A tree in which kPath leads nowhere, and a change after which it leads to
// the object the change returns.
struct PathAppears {
    // Labels the row in failure output.
    const char* what;
    // Plain function pointers, so the lambdas cannot capture; a change finds the objects made by
    // build again by name.
    void (*build)(Engine& engine);
    GameObject* (*change)(Engine& engine);
};
void PrintTo(const PathAppears& row, std::ostream* os) { *os << row.what; }

GameObject* Child(Engine& engine, GameObject* parent, const char* name) {
    return engine.CreateObject(name, &parent->transform());
}
GameObject* Named(Engine& engine, const char* name) { return engine.FindObjectByName(name); }

// The first child of a name is the one followed: a second "Mid" holding
// the leaf is reached once the first is gone or comes after it.
void TwoMidsTheSecondHolding(Engine& e) {
    // The first Mid stays empty and hides the second, so Top/Mid/Leaf fails although a Leaf exists
    // under a Mid.
    GameObject* top = e.CreateObject("Top");
    Child(e, top, "Mid");
    Child(e, Child(e, top, "Mid"), "Leaf");
}

const PathAppears kPathAppears[] = {
    {"the last object is made", [](Engine& e) { Child(e, e.CreateObject("Top"), "Mid"); },
     [](Engine& e) { return Child(e, Named(e, "Mid"), "Leaf"); }},
    {"an object is renamed",
     [](Engine& e) { Child(e, Child(e, e.CreateObject("Top"), "Mid"), "Other"); },
     [](Engine& e) {
         GameObject* leaf = Named(e, "Other");
         leaf->SetName("Leaf");
         return leaf;
     }},
    {"the root is renamed",
     [](Engine& e) { Child(e, Child(e, e.CreateObject("Tip"), "Mid"), "Leaf"); },
     [](Engine& e) {
         Named(e, "Tip")->SetName("Top");
         return Named(e, "Leaf");
     }},
    {"an object moves under the parent",
     [](Engine& e) {
         Child(e, e.CreateObject("Top"), "Mid");
         e.CreateObject("Leaf");
     },
     [](Engine& e) {
         GameObject* leaf = Named(e, "Leaf");
         leaf->transform().SetParent(&Named(e, "Mid")->transform());
         return leaf;
     }},
    {"the first of two same-named children is freed", TwoMidsTheSecondHolding,
     [](Engine& e) {
         // Child 0 is the empty Mid. It is destroyed immediately because the lookup follows
         // without a frame in between.
         e.DestroyImmediate(&Named(e, "Top")->transform().GetChild(0)->gameObject());
         return Named(e, "Leaf");
     }},
    {"the same-named child holding it moves first", TwoMidsTheSecondHolding,
     [](Engine& e) {
         // Child 1 is the Mid with the leaf; at index 0 it becomes the one followed.
         Named(e, "Top")->transform().GetChild(1)->SetSiblingIndex(0);
         return Named(e, "Leaf");
     }},
};

class FindPathAfterAMiss : public ::testing::TestWithParam<PathAppears> {};

// The misses come first on purpose: a lookup that held on to its earlier failure would return null
// again at the end.
TEST_P(FindPathAfterAMiss, FindsThePathOnceItLeadsSomewhere) {
    const PathAppears& row = GetParam();
    Engine engine;
    row.build(engine);
    EXPECT_EQ(Autoplay::FindPath(engine, kPath), nullptr);
    EXPECT_EQ(Autoplay::FindPath(engine, kPath), nullptr);  // and again, nothing changed
    GameObject* leaf = row.change(engine);
    // Without this stop, a change returning null would let the last check pass by comparing null
    // with null.
    ASSERT_NE(leaf, nullptr);
    EXPECT_EQ(Autoplay::FindPath(engine, kPath), leaf);
}

INSTANTIATE_TEST_SUITE_P(Changes, FindPathAfterAMiss, ::testing::ValuesIn(kPathAppears),
                         test::NameByWhat());

}  // namespace
}  // namespace rg::app
