#pragma once
// Bullet's collision dispatcher, except for pairs with a box trigger on one
// side and only boxes on the other: those are measured directly (see
// BoxOverlap) and no contact manifold is built for them, since a trigger
// pushes nothing and only its begin events matter. Every other pair goes
// through Bullet's own narrowphase as usual.
//
// A trigger pair of the broadphase remembers in itself which of its box
// pairs touched at the last step, so a pair that goes on touching costs one
// overlap test a step and nothing else: only the box pairs that start
// touching are handed on, to the ContactTracker, which tells begins apart.
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/detail/BoxOverlap.h"

namespace rg::detail {

struct ColliderRecord;
struct BoxListing;

// A trigger pair whose volumes overlap in a step and did not at the step
// before, as far as the broadphase pair it belongs to knows (a pair new to
// the broadphase knows nothing); `a` is on the pair's first object.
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
    // How many box pairs went on touching in the last dispatch, which
    // proximities() leaves out.
    size_t persistingCount() const { return persisting_; }

    // Calls each(colliderA, colliderB) with the instance ids of every box
    // pair of the broadphase pair that touched at the last dispatch.
    void ForEachTouching(const btBroadphasePair& pair,
                         const std::function<void(int, int)>& each) const;

    void dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override;

    // One box of a pair side: the collider it belongs to and where it is.
    struct SideBox {
        ColliderRecord* collider = nullptr;
        int id = 0;  // the collider's instance id
        OrientedBox box;
        // Half the size of its world bounds along each world axis, for a
        // cheap rejection.
        Vec3 reach{0, 0, 0};
        // Half the size of a box square to the world axes around its centre
        // that lies inside it (its bounds when it is aligned): two boxes
        // whose inner boxes meet overlap, with no need to test their axes.
        Vec3 inner{0, 0, 0};
        // Its faces are square to the world axes, so that it is its bounds.
        bool aligned = false;
    };

  private:
    // True when the pair was a box trigger pair and has been measured.
    bool MeasureTriggerPair(btBroadphasePair& pair);
    // The object's boxes in boxes_, listed at its first pair of the dispatch;
    // null when it is not all boxes (or not one of the world's objects).
    const BoxListing* BoxesOf(const btCollisionObject* obj);
    // Lists the object's boxes for this dispatch (none when it is not all boxes).
    void List(const btCollisionObject* obj, BoxListing& listing);
    // Hands on the box pair, which touches and did not at the last step.
    void Found(int box0, int box1);
    // The object's listing of the last dispatch, or null.
    const BoxListing* ListedBoxesOf(const btCollisionObject* obj) const;

    std::vector<TriggerProximity> found_;
    std::vector<std::pair<int, int>> foundBoxes_;  // of each found pair, in boxes_
    std::vector<SideBox> boxes_;                   // of the objects met in this dispatch
    size_t persisting_ = 0;
    int dispatch_ = 0;
};

// The broadphase's list of pairs, telling `onRemove` of every pair before it
// leaves the list: when the bounds part or when an object leaves the world
// (also for a moment, as a body is taken out and put back to be rebuilt).
//
// An object leaving the world has its pairs found in one pass over the list
// each (Bullet's own passes call through a callback for every pair).
class TriggerPairCache : public btHashedOverlappingPairCache {
  public:
    std::function<void(const btBroadphasePair&)> onRemove;
    void* removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                btDispatcher* dispatcher) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy,
                                               btDispatcher* dispatcher) override;
    void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
};

}  // namespace rg::detail
