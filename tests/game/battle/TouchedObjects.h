#pragma once
// Writes down the objects of the colliders its object begins to touch.
#include <algorithm>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Contact.h"

namespace rg::game::test {

struct TouchedObjects : Component {
    std::vector<const GameObject*> others;
    void OnTriggerEnter(const Contact& c) override { others.push_back(c.gameObject); }
    bool Heard(const GameObject* g) const {
        return std::find(others.begin(), others.end(), g) != others.end();
    }
};

}  // namespace rg::game::test
