#pragma once
// A loaded scene: owns its objects. The engine keeps one active scene plus a
// persistent one for objects that survive scene loads.
#include <memory>
#include <string>
#include <vector>

namespace rg {

class GameObject;

class Scene {
  public:
    Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    // Root objects in creation order.
    std::vector<GameObject*> GetRootGameObjects() const;
    size_t objectCount() const;

  private:
    friend class Engine;
    void Adopt(std::unique_ptr<GameObject> obj);
    std::unique_ptr<GameObject> Release(GameObject* obj);
    // Closes the gaps released objects left, once they are a share of the
    // slots (SlotGaps.h).
    void Compact();

    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order, null slots allowed
    size_t gaps_ = 0;
};

}  // namespace rg
