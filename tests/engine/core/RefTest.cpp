// Weak references: empty once their object is destroyed, and a program
// that dereferences an empty one stops with a message instead of reading
// freed memory.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace rg {
namespace {

struct Marker : Component {
    int value = 7;
};

TEST(RefOwnership, ReadsTheObjectWhileItLivesAndEmptyOnceDestroyed) {
    Engine engine;
    Marker* marker = CreateObject("m")->AddComponent<Marker>();
    Ref<Marker> ref = marker;
    EXPECT_EQ((*ref).value, 7);
    Destroy(&marker->gameObject());
    engine.Tick(1.0f / 60);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ref.IsDestroyed());
}

TEST(RefOwnershipDeathTest, DereferencingAnEmptyRefStopsTheProgram) {
    EXPECT_DEATH(
        {
            log::Configure();  // the game's logging: to stderr
            Ref<Marker> never;
            (void)(*never).value;
        },
        "dereferenced an empty Ref");
}

TEST(RefOwnershipDeathTest, DereferencingARefToADestroyedObjectStopsTheProgram) {
    EXPECT_DEATH(
        {
            log::Configure();
            Engine engine;
            Marker* marker = CreateObject("m")->AddComponent<Marker>();
            Ref<Marker> ref = marker;
            Destroy(&marker->gameObject());
            engine.Tick(1.0f / 60);
            (void)(*ref).value;
        },
        "dereferenced an empty Ref");
}

}  // namespace
}  // namespace rg
