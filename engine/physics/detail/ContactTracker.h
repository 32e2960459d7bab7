#pragma once
// Turns Bullet's contact manifolds into contact begin events. A pair of
// colliders begins touching when a contact point reaches `kTouchDistance`;
// it counts as touching while Bullet keeps any point for it (up to the
// contact breaking distance), so a body resting on the ground does not
// begin again with every small bounce. Once the pair has separated, the
// next touch is a new begin.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

class btDispatcher;

namespace rg {
class Collider;
}

namespace rg::detail {

struct ContactBegin {
    Ref<Collider> a;
    Ref<Collider> b;
    Vec3 point{0, 0, 0};
    Vec3 normalOnB{0, 1, 0};  // points from b toward a
    bool trigger = false;
};

class ContactTracker {
  public:
    static constexpr float kTouchDistance = 1e-3f;

    // Reads every manifold after a step; returns the pairs that began
    // touching, in a stable order.
    std::vector<ContactBegin> Update(btDispatcher& dispatcher);
    // Drops the pairs of a collider leaving the world, so it begins afresh
    // when it comes back.
    void Forget(int colliderId);
    void Clear() { touching_.clear(); }
    size_t touchingCount() const { return touching_.size(); }

  private:
    struct Seen {
        ContactBegin begin;
        float distance = 1e30f;
        bool qualifies = false;
    };
    std::unordered_map<uint64_t, bool> touching_;  // key -> began
    std::unordered_map<uint64_t, Seen> seen_;      // scratch, reused between steps
};

}  // namespace rg::detail
