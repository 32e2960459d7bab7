#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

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
    return owned;
}

void Scene::Compact() {
    size_t out = 0;
    for (size_t i = 0; i < objects_.size(); ++i) {
        if (!objects_[i]) continue;
        objects_[i]->sceneSlot_ = out;
        if (out != i) objects_[out] = std::move(objects_[i]);
        ++out;
    }
    objects_.resize(out);
}

}  // namespace rg
