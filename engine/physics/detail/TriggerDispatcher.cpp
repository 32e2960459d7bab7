#include "engine/physics/detail/TriggerDispatcher.h"

#include <algorithm>

#include "engine/physics/Collider.h"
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

// A turned box's inner box is its bounds shrunk until they fit inside it,
// and a thousandth more, so that rounding never takes it outside.
constexpr float kInnerShrink = 0.999f;

SideBox MakeSide(ColliderRecord* c, const btTransform& pose, const btBoxShape& shape) {
    SideBox s{c, c->collider->GetInstanceID(), ToBox(pose, shape)};
    s.aligned = true;
    for (int k = 0; k < 3; ++k) {
        const Vec3& axis = s.box.axes[k];
        s.reach += glm::abs(axis) * s.box.half[k];
        s.aligned &= (axis.x == 0.0f) + (axis.y == 0.0f) + (axis.z == 0.0f) == 2;
    }
    if (s.aligned) {
        s.inner = s.reach;
        return s;
    }
    // A world-square box of half size e lies inside when, along each of the
    // box's axes, its corners reach no farther than the box's half size.
    float fit = 1;
    for (int k = 0; k < 3; ++k) {
        const float spread = glm::dot(glm::abs(s.box.axes[k]), s.reach);
        if (spread > 0) fit = std::min(fit, s.box.half[k] / spread);
    }
    s.inner = s.reach * (fit * kInnerShrink);
    return s;
}

// The touching box pairs a broadphase pair remembers: bit i * n + j for box
// i of its first object and box j of its second, which has n boxes. Pairs of
// more boxes remember nothing and hand on every touching box pair.
constexpr int kRememberedBoxPairs = 32;
uint32_t TouchedMask(const btBroadphasePair& pair) {
    return uint32_t(reinterpret_cast<uintptr_t>(pair.m_internalInfo1));
}
void SetTouchedMask(btBroadphasePair& pair, uint32_t mask) {
    pair.m_internalInfo1 = reinterpret_cast<void*>(uintptr_t(mask));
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
    persisting_ = 0;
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

const BoxListing* TriggerDispatcher::ListedBoxesOf(const btCollisionObject* obj) const {
    const BoxListing* listing = nullptr;
    if (const ColliderRecord* c = ColliderOf(obj)) {
        listing = &c->boxes;
    } else if (const BodyRecord* b = BodyOf(obj)) {
        listing = &b->boxes;
    }
    return listing && listing->dispatch == dispatch_ && listing->count >= 0 ? listing : nullptr;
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
    if (!needsCollision(o0, o1)) {
        SetTouchedMask(pair, 0);  // not measured: it touches nothing
        return true;
    }
    // A trigger pair touches exactly while the volumes overlap (faces
    // meeting count), as Bullet's box-box test reports them; there is no
    // grace distance, so volumes that part and meet again begin again.
    const int count1 = boxes1->count;
    const bool remembers = boxes0->count * count1 <= kRememberedBoxPairs;
    const uint32_t touched = remembers ? TouchedMask(pair) : 0;
    uint32_t touches = 0;
    for (int i = 0; i < boxes0->count; ++i) {
        for (int j = 0; j < count1; ++j) {
            const int i0 = boxes0->first + i;
            const int j1 = boxes1->first + j;
            const SideBox& s0 = boxes_[size_t(i0)];
            const SideBox& s1 = boxes_[size_t(j1)];
            if (s0.collider == s1.collider) continue;
            const Vec3 apart = glm::abs(s0.box.center - s1.box.center);
            const Vec3 gap = apart - (s0.reach + s1.reach);
            if (gap.x > 0 || gap.y > 0 || gap.z > 0) continue;
            // Boxes whose inner boxes meet overlap (boxes square to the world
            // axes are their bounds, which touch); only turned ones whose
            // inner boxes miss need their separating axes tested.
            const Vec3 deep = apart - (s0.inner + s1.inner);
            const bool inside = deep.x <= 0 && deep.y <= 0 && deep.z <= 0;
            if (!inside && !BoxesOverlap(s0.box, s1.box)) continue;
            const uint32_t bit = remembers ? uint32_t(1) << (i * count1 + j) : 0;
            touches |= bit;
            if (touched & bit) {
                ++persisting_;
                continue;
            }
            found_.push_back({s0.collider, s1.collider});
            foundBoxes_.emplace_back(i0, j1);
        }
    }
    SetTouchedMask(pair, touches);
    return true;
}

void TriggerDispatcher::ForEachTouching(const btBroadphasePair& pair,
                                        const std::function<void(int, int)>& each) const {
    const uint32_t touched = TouchedMask(pair);
    if (!touched) return;
    // The mask was written at the last dispatch, with the listings of then.
    const BoxListing* boxes0 =
        ListedBoxesOf(static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject));
    const BoxListing* boxes1 =
        ListedBoxesOf(static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject));
    if (!boxes0 || !boxes1) return;
    for (int k = 0; k < kRememberedBoxPairs; ++k) {
        if (!(touched & (uint32_t(1) << k))) continue;
        const int i = boxes0->first + k / boxes1->count;
        const int j = boxes1->first + k % boxes1->count;
        each(boxes_[size_t(i)].id, boxes_[size_t(j)].id);
    }
}

void* TriggerPairCache::removeOverlappingPair(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1,
                                              btDispatcher* dispatcher) {
    if (onRemove) {
        if (const btBroadphasePair* pair = findPair(proxy0, proxy1)) onRemove(*pair);
    }
    return btHashedOverlappingPairCache::removeOverlappingPair(proxy0, proxy1, dispatcher);
}

}  // namespace rg::detail
