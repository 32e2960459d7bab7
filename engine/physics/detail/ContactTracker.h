#pragma once
// Turns Bullet's contact manifolds into contact begin events. A pair of
// colliders begins touching when a contact point reaches `kTouchDistance`;
// it counts as touching while Bullet keeps any point for it (up to the
// contact breaking distance), so a body resting on the ground does not
// begin again with every small bounce. Trigger pairs of boxes come without
// a manifold, measured by the TriggerDispatcher: they touch while their
// volumes overlap; the dispatcher hands on only those that start touching
// (or whose broadphase pair is new), and the pairs that leave the broadphase
// while touching are carried over here, so that a pair coming straight back
// goes on touching. Once a pair has separated, the next touch is a new begin.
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
    // when it comes back. Colliders leave by the dozen when a wreck goes, so
    // the table is swept for all of them at once, before it is next read.
    void Forget(int colliderId) { forgotten_.push_back(colliderId); }
    // The pair of the two colliders touched at the last step, though the
    // next one may not hear of it (its broadphase pair left the broadphase).
    void CarryOver(int colliderA, int colliderB);
    // The pairs this tracker saw touching at the last step.
    size_t touchingCount() const { return touching_; }

  private:
    // Takes one contact point of a pair (b's normal points toward a); a
    // trigger pair found overlapping is measured only if it begins.
    void Note(ColliderRecord* a, ColliderRecord* b, float distance, Vec3 point, Vec3 normalOnB,
              const TriggerProximity* measured = nullptr);

    // One contact point of a step, before the pairs are told apart.
    struct Candidate {
        float distance = 0;
        ColliderRecord* a = nullptr;
        ColliderRecord* b = nullptr;
        Vec3 point{0, 0, 0};
        Vec3 normalOnB{0, 1, 0};
        bool swapped = false;  // a and b were given the other way round
        const TriggerProximity* measured = nullptr;
    };
    // A pair met lately: an open-addressed table by the pair's key, cleared
    // of pairs that no longer touch whenever it fills up.
    struct Pair {
        uint64_t key = kNoKey;
        uint32_t touchedStep = 0;  // the last step in which it touched
        uint32_t seenStep = 0;     // the last step in which a point of it was noted
        int32_t nearest = -1;      // that step's nearest point, in candidates_
        float distance = 0;        // and how near
    };
    static constexpr uint64_t kNoKey = ~uint64_t(0);
    // The pair of `key`, taken into the table if new; the table must have
    // room (see Rehash).
    Pair& Find(uint64_t key);
    // Makes room for `more` pairs beyond those touching now.
    void Rehash(size_t more);
    void MakeRoom(size_t more) {
        if (2 * (used_ + more) > pairs_.size()) Rehash(more);
    }
    // Ends the touching of every pair with a forgotten collider.
    void DropForgotten();

    std::vector<Pair> pairs_;
    size_t used_ = 0;
    size_t touching_ = 0;
    uint32_t step_ = 2;                  // steps 0 and 1 stand for never
    std::vector<Candidate> candidates_;  // scratch, reused between steps
    std::vector<Pair*> seen_;            // scratch: the pairs noted this step, in order
    std::vector<int> forgotten_;         // colliders whose pairs end before the next read
};

}  // namespace rg::detail
