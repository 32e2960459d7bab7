#include <gtest/gtest.h>

#include <random>

#include "engine/core/Engine.h"

namespace rg {
namespace {

class Base : public Component {};
class Derived : public Base {};
class Other : public Component {};

// What the engine's list must always equal: a full scan of the live
// components, keeping the enabled ones.
template <class T>
std::vector<T*> Scanned(Engine& engine) {
    std::vector<T*> out;
    for (T* c : engine.FindObjectsOfType<T>()) {
        if (c->enabled()) out.push_back(c);
    }
    return out;
}

template <class T>
std::vector<T*> Listed(Engine& engine) {
    auto range = engine.Enabled<T>();
    return {range.begin(), range.end()};
}

TEST(EnabledLists, FollowEnableDisableActivationAndDestroyInCreationOrder) {
    // Random changes to a small tree of objects; after each frame the lists
    // (one asked for before any component exists, one only later) match a
    // scan, subclasses included.
    Engine engine;
    EXPECT_TRUE(engine.Enabled<Base>().empty());
    std::mt19937 rng(7);
    std::vector<Ref<GameObject>> objects;
    std::vector<Ref<Component>> components;
    size_t mostListed = 0;
    auto pick = [&](auto& v) { return v.empty() ? nullptr : v[rng() % v.size()].get(); };
    for (int step = 0; step < 400; ++step) {
        switch (rng() % 7) {
            case 0: {  // a new object, perhaps under another
                GameObject* parent = pick(objects);
                objects.emplace_back(
                    engine.CreateObject("o", parent ? &parent->transform() : nullptr));
                break;
            }
            case 1:
                if (GameObject* g = pick(objects)) {
                    const unsigned kind = rng() % 3;
                    Component* c = nullptr;
                    if (kind == 0) c = g->AddComponent<Derived>();
                    if (kind == 1) c = g->AddComponent<Base>();
                    if (kind == 2) c = g->AddComponent<Other>();
                    components.emplace_back(c);
                }
                break;
            case 2:
                if (Component* c = pick(components)) c->SetEnabled(!c->enabled());
                break;
            case 3:
                if (GameObject* g = pick(objects)) g->SetActive(!g->activeSelf());
                break;
            case 4:
                if (Component* c = pick(components); c && rng() % 4 == 0) engine.Destroy(c);
                break;
            case 5:
                if (GameObject* g = pick(objects); g && rng() % 4 == 0) engine.Destroy(g);
                break;
            default:
                engine.Tick(1.0f / 60);
                std::erase_if(objects, [](const auto& r) { return !r; });
                std::erase_if(components, [](const auto& r) { return !r; });
                break;
        }
        ASSERT_EQ(Listed<Base>(engine), Scanned<Base>(engine)) << "step " << step;
        mostListed = std::max(mostListed, engine.Enabled<Base>().size());
        if (step > 150) {
            ASSERT_EQ(Listed<Other>(engine), Scanned<Other>(engine)) << "step " << step;
        }
    }
    EXPECT_GE(mostListed, 5u);  // the walk did fill the list
}

TEST(EnabledLists, AComponentFreedWhileEnabledLeavesItsList) {
    // An OnDisable that enables again leaves OnEnable standing when the
    // object is freed; the list must not keep the dangling component.
    class Stubborn : public Base {
      public:
        void OnDisable() override { SetEnabled(false), SetEnabled(true); }
    };
    Engine engine;
    GameObject* g = engine.CreateObject("g");
    g->AddComponent<Stubborn>();
    ASSERT_EQ(engine.Enabled<Base>().size(), 1u);
    engine.Destroy(g);
    engine.Tick(1.0f / 60);
    EXPECT_TRUE(engine.Enabled<Base>().empty());
}

}  // namespace
}  // namespace rg
