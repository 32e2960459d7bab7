/*
 * Keeps a scene's objects in slots whose index each object stores, so Release finds one without a
 * search. A released slot stays null until Compact closes the gaps and renumbers the survivors, so
 * readers skip nulls.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/SlotGaps.h"

namespace rg {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_) {
        if (o && !o->transform().parent()) roots.push_back(o.get());
    }
    return roots;
}

size_t Scene::objectCount() const {
    return size_t(std::count_if(objects_.begin(), objects_.end(),
                                [](const auto& o) { return o != nullptr; }));
}

void Scene::Adopt(std::unique_ptr<GameObject> obj) {
    obj->scene_ = this;
    obj->sceneSlot_ = objects_.size();
    objects_.push_back(std::move(obj));
}

std::unique_ptr<GameObject> Scene::Release(GameObject* obj) {
    auto owned = std::move(objects_.at(obj->sceneSlot_));
    obj->scene_ = nullptr;
    ++gaps_;
    return owned;
}

void Scene::Compact() {
    // With 12 slots, 2 gaps are left alone and 3 are closed.
    if (!GapsWorthClosing(gaps_, objects_.size())) return;
    gaps_ = 0;
    CloseGaps(objects_, [](GameObject& o, size_t at) { o.sceneSlot_ = at; });
}

}  // namespace rg
