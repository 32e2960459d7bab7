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
    SideBox s{c, ToBox(pose, shape)};
    s.aligned = true;
    for (int k = 0; k < 3; ++k) {
        const Vec3& axis = s.box.axes[k];
        s.reach += glm::abs(axis) * s.box.half[k];
        s.aligned &= (axis.x == 0.0f) + (axis.y == 0.0f) + (axis.z == 0.0f) == 2;
    }
    return s;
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
    foundBoxes_.clear();
    boxes_.clear();
    ++dispatch_;
    btCollisionDispatcher::dispatchAllCollisionPairs(pairCache, info, dispatcher);
    // The list of boxes is complete: point the pairs at theirs.
    for (size_t i = 0; i < found_.size(); ++i) {
        found_[i].boxA = &boxes_[size_t(foundBoxes_[i].first)].box;
        found_[i].boxB = &boxes_[size_t(foundBoxes_[i].second)].box;
    }
}

void TriggerDispatcher::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                     const btDispatcherInfo& info) {
    auto& self = static_cast<TriggerDispatcher&>(dispatcher);
    if (!self.MeasureTriggerPair(pair)) defaultNearCallback(pair, dispatcher, info);
}

const BoxListing* TriggerDispatcher::BoxesOf(const btCollisionObject* obj) {
    ColliderRecord* own = ColliderOf(obj);
    BodyRecord* body = own ? nullptr : BodyOf(obj);
    if (!own && !body) return nullptr;
    BoxListing& listing = own ? own->boxes : body->boxes;
    if (listing.dispatch != dispatch_) {
        listing.dispatch = dispatch_;
        listing.first = int(boxes_.size());
        listing.count = -1;
        const btCollisionShape* shape = obj->getCollisionShape();
        const btTransform& pose = obj->getWorldTransform();
        if (own) {
            if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return nullptr;
            boxes_.push_back(MakeSide(own, pose, *static_cast<const btBoxShape*>(shape)));
        } else {
            if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return nullptr;
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound->getNumChildShapes(); ++i) {
                const btCollisionShape* child = compound->getChildShape(i);
                auto* c = static_cast<ColliderRecord*>(child->getUserPointer());
                if (!c || child->getShapeType() != BOX_SHAPE_PROXYTYPE) {
                    boxes_.resize(size_t(listing.first));
                    return nullptr;
                }
                boxes_.push_back(MakeSide(c, pose * compound->getChildTransform(i),
                                          *static_cast<const btBoxShape*>(child)));
            }
        }
        listing.count = int(boxes_.size()) - listing.first;
    }
    return listing.count >= 0 ? &listing : nullptr;
}

bool TriggerDispatcher::MeasureTriggerPair(btBroadphasePair& pair) {
    const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!IsBoxTrigger(o0) && !IsBoxTrigger(o1)) return false;
    const BoxListing* boxes0 = BoxesOf(o0);
    const BoxListing* boxes1 = boxes0 ? BoxesOf(o1) : nullptr;
    if (!boxes0 || !boxes1) return false;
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
    for (int i = boxes0->first; i < boxes0->first + boxes0->count; ++i) {
        for (int j = boxes1->first; j < boxes1->first + boxes1->count; ++j) {
            const SideBox& s0 = boxes_[size_t(i)];
            const SideBox& s1 = boxes_[size_t(j)];
            if (s0.collider == s1.collider) continue;
            const Vec3 gap = glm::abs(s0.box.center - s1.box.center) - (s0.reach + s1.reach);
            if (gap.x > 0 || gap.y > 0 || gap.z > 0) continue;
            // Boxes square to the world axes are their bounds, which touch;
            // only turned ones need their separating axes tested.
            if (!(s0.aligned && s1.aligned) && !BoxesOverlap(s0.box, s1.box)) continue;
            found_.push_back({s0.collider, s1.collider});
            foundBoxes_.emplace_back(i, j);
        }
    }
    return true;
}

}  // namespace rg::detail
