#pragma once
// Bullet's collision dispatcher, except for pairs with a box trigger on one
// side and only boxes on the other: those are measured directly (see
// BoxOverlap) and no contact manifold is built for them, since a trigger
// pushes nothing and only its begin events matter. Every other pair goes
// through Bullet's own narrowphase as usual.
#include <btBulletCollisionCommon.h>

#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/detail/BoxOverlap.h"

namespace rg::detail {

struct ColliderRecord;
struct BoxListing;

// A trigger pair whose volumes overlap in a step, found by the dispatcher;
// `a` is on the pair's first object.
struct TriggerProximity {
    ColliderRecord* a = nullptr;
    ColliderRecord* b = nullptr;
    // The boxes, among those the dispatcher listed for the step.
    const OrientedBox* boxA = nullptr;
    const OrientedBox* boxB = nullptr;

    // The depth and normal (from b toward a) and where they touch: worked
    // out only for pairs that begin.
    BoxProximity Measure() const { return MeasureBoxes(*boxA, *boxB); }
    Vec3 Point(const BoxProximity& measured) const {
        return BoxContactPoint(*boxA, *boxB, measured);
    }
};

class TriggerDispatcher : public btCollisionDispatcher {
  public:
    explicit TriggerDispatcher(btCollisionConfiguration* config);

    // The pairs found since the last call (one step's worth); the list is
    // reused, so it stays valid until the next dispatch.
    const std::vector<TriggerProximity>& proximities() const { return found_; }

    void dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override;

    // One box of a pair side: the collider it belongs to and where it is.
    struct SideBox {
        ColliderRecord* collider = nullptr;
        OrientedBox box;
        // Half the size of its world bounds along each world axis, for a
        // cheap rejection.
        Vec3 reach{0, 0, 0};
        // Its faces are square to the world axes, so that it is its bounds.
        bool aligned = false;
    };

  private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);
    // True when the pair was a box trigger pair and has been measured.
    bool MeasureTriggerPair(btBroadphasePair& pair);
    // The object's boxes in boxes_, listed at its first pair of the dispatch;
    // null when it is not all boxes (or not one of the world's objects).
    const BoxListing* BoxesOf(const btCollisionObject* obj);

    std::vector<TriggerProximity> found_;
    std::vector<std::pair<int, int>> foundBoxes_;  // of each found pair, in boxes_
    std::vector<SideBox> boxes_;                   // of the objects met in this dispatch
    int dispatch_ = 0;
};

}  // namespace rg::detail
