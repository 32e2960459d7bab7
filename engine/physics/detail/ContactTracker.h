#pragma once
// Turns Bullet's contact manifolds into contact begin events. A pair of
// colliders begins touching when a contact point reaches `kTouchDistance`;
// it counts as touching while Bullet keeps any point for it (up to the
// contact breaking distance), so a body resting on the ground does not
// begin again with every small bounce. Trigger pairs of boxes come without
// a manifold, measured by the TriggerDispatcher: they touch while their
// volumes overlap. Once a pair has separated, the next touch is a new begin.
#include <cstdint>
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

struct ColliderRecord;
struct TriggerProximity;

class ContactTracker {
  public:
    static constexpr float kTouchDistance = 1e-3f;

    // Reads every manifold after a step, and the trigger pairs measured
    // without one; returns the pairs that began touching, in a stable order.
    std::vector<ContactBegin> Update(btDispatcher& dispatcher,
                                     const std::vector<TriggerProximity>& triggers);
    // Drops the pairs of a collider leaving the world, so it begins afresh
    // when it comes back.
    void Forget(int colliderId);
    void Clear() { touching_.clear(); }
    size_t touchingCount() const { return touching_.size(); }

  private:
    // Takes one contact point of a pair (b's normal points toward a); a
    // trigger pair found overlapping is measured only if it begins.
    void Note(ColliderRecord* a, ColliderRecord* b, float distance, Vec3 point, Vec3 normalOnB,
              const TriggerProximity* measured = nullptr);

    // One contact point of a step, before the pairs are told apart.
    struct Candidate {
        uint64_t key = 0;
        uint32_t order = 0;  // of noting: of a pair's nearest points the first one counts
        float distance = 0;
        ColliderRecord* a = nullptr;
        ColliderRecord* b = nullptr;
        Vec3 point{0, 0, 0};
        Vec3 normalOnB{0, 1, 0};
        bool swapped = false;  // a and b were given the other way round
        const TriggerProximity* measured = nullptr;
    };
    std::vector<uint64_t> touching_;     // keys of the touching pairs, ascending
    std::vector<Candidate> candidates_;  // scratch, reused between steps
    std::vector<uint64_t> next_;         // scratch for the next touching_
};

}  // namespace rg::detail
