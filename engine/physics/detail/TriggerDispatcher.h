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

// A trigger pair whose volumes overlap in a step, measured by the
// dispatcher; `a` is on the pair's first object.
struct TriggerProximity {
    ColliderRecord* a = nullptr;
    ColliderRecord* b = nullptr;
    OrientedBox boxA;
    OrientedBox boxB;
    BoxProximity measured;  // separation <= 0; normal from b toward a

    // Where they touch (worked out only for pairs that begin).
    Vec3 Point() const { return BoxContactPoint(boxA, boxB, measured); }
};

class TriggerDispatcher : public btCollisionDispatcher {
  public:
    explicit TriggerDispatcher(btCollisionConfiguration* config);

    // The pairs measured since the last call (one step's worth); the list is
    // reused, so it stays valid until the next dispatch.
    const std::vector<TriggerProximity>& proximities() const { return found_; }

    void dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override;

  private:
  public:
    // One box of a pair side: the collider it belongs to and where it is.
    struct SideBox {
        ColliderRecord* collider = nullptr;
        OrientedBox box;
        float radius = 0;  // of the bounding sphere, for a cheap rejection
    };

  private:
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);
    // True when the pair was a box trigger pair and has been measured.
    bool MeasureTriggerPair(btBroadphasePair& pair);

    std::vector<TriggerProximity> found_;
    std::vector<SideBox> scratch0_;
    std::vector<SideBox> scratch1_;
};

}  // namespace rg::detail
