#include "engine/physics/detail/TriggerDispatcher.h"

#include "engine/physics/detail/BoxOverlap.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/Records.h"

namespace rg::detail {

namespace {

OrientedBox ToBox(const btTransform& pose, const btBoxShape& shape) {
    OrientedBox b;
    b.center = ToVec3(pose.getOrigin());
    const btMatrix3x3& m = pose.getBasis();
    for (int k = 0; k < 3; ++k) b.axes[k] = ToVec3(m.getColumn(k));
    b.half = ToVec3(shape.getHalfExtentsWithMargin());
    return b;
}

using SideBox = TriggerDispatcher::SideBox;

SideBox MakeSide(ColliderRecord* c, const btTransform& pose, const btBoxShape& shape) {
    SideBox s{c, ToBox(pose, shape), 0};
    s.radius = glm::length(s.box.half);
    return s;
}

// The boxes an object consists of, or false when any of its shapes is not
// a box (or not one of the world's colliders).
bool BoxesOf(const btCollisionObject* obj, std::vector<SideBox>& out) {
    out.clear();
    const btCollisionShape* shape = obj->getCollisionShape();
    const btTransform& pose = obj->getWorldTransform();
    if (ColliderRecord* c = ColliderOf(obj)) {
        if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
        out.push_back(MakeSide(c, pose, *static_cast<const btBoxShape*>(shape)));
        return true;
    }
    if (!BodyOf(obj) || shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return false;
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        const btCollisionShape* child = compound->getChildShape(i);
        auto* c = static_cast<ColliderRecord*>(child->getUserPointer());
        if (!c || child->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
        out.push_back(MakeSide(c, pose * compound->getChildTransform(i),
                               *static_cast<const btBoxShape*>(child)));
    }
    return true;
}

bool IsBoxTrigger(const btCollisionObject* obj) {
    const ColliderRecord* c = ColliderOf(obj);
    return c && c->builtTrigger && obj->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE;
}

}  // namespace

TriggerDispatcher::TriggerDispatcher(btCollisionConfiguration* config)
    : btCollisionDispatcher(config) {
    setNearCallback(&TriggerDispatcher::NearCallback);
}

void TriggerDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairCache,
                                                  const btDispatcherInfo& info,
                                                  btDispatcher* dispatcher) {
    found_.clear();
    btCollisionDispatcher::dispatchAllCollisionPairs(pairCache, info, dispatcher);
}

void TriggerDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                     const btDispatcherInfo& info) {
    auto& self = static_cast<TriggerDispatcher&>(dispatcher);
    if (!self.MeasureTriggerPair(pair)) defaultNearCallback(pair, dispatcher, info);
}

bool TriggerDispatcher::MeasureTriggerPair(btBroadphasePair& pair) {
    const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!IsBoxTrigger(o0) && !IsBoxTrigger(o1)) return false;
    std::vector<SideBox>& boxes0 = scratch0_;
    std::vector<SideBox>& boxes1 = scratch1_;
    if (!BoxesOf(o0, boxes0) || !BoxesOf(o1, boxes1)) return false;
    // A pair that Bullet measured before (a shape changed kind) keeps no
    // stale manifold behind.
    if (pair.m_algorithm) {
        pair.m_algorithm->~btCollisionAlgorithm();
        freeCollisionAlgorithm(pair.m_algorithm);
        pair.m_algorithm = nullptr;
    }
    if (!needsCollision(o0, o1)) return true;
    // A trigger pair touches exactly while the volumes overlap (faces
    // meeting count), as Bullet's box-box test reports them; there is no
    // grace distance, so volumes that part and meet again begin again.
    for (const SideBox& s0 : boxes0) {
        for (const SideBox& s1 : boxes1) {
            if (s0.collider == s1.collider) continue;
            const Vec3 d = s0.box.center - s1.box.center;
            const float reach = s0.radius + s1.radius;
            if (glm::dot(d, d) > reach * reach) continue;
            const BoxProximity p = MeasureBoxes(s0.box, s1.box);
            if (p.separation > 0) continue;
            found_.push_back({s0.collider, s1.collider, s0.box, s1.box, p});
        }
    }
    return true;
}

}  // namespace rg::detail
