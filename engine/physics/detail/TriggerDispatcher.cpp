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

// Where the dispatcher lists the object's boxes: with its collider, or with
// its body for a body's compound of solids.
BoxListing* ListingOf(const btCollisionObject* obj) {
    if (ColliderRecord* c = ColliderOf(obj)) return &c->boxes;
    if (BodyRecord* b = BodyOf(obj)) return &b->boxes;
    return nullptr;
}

// Whether two listed boxes touch. A trigger pair touches exactly while the
// volumes overlap (faces meeting count), as Bullet's box-box test reports
// them; there is no grace distance, so volumes that part and meet again
// begin again.
inline bool Touch(const SideBox& s0, const SideBox& s1) {
    const Vec3 apart = glm::abs(s0.box.center - s1.box.center);
    const Vec3 gap = apart - (s0.reach + s1.reach);
    if (gap.x > 0 || gap.y > 0 || gap.z > 0) return false;
    // Boxes whose inner boxes meet overlap (boxes square to the world axes
    // are their bounds, which touch); only turned ones whose inner boxes
    // miss need their separating axes tested.
    const Vec3 deep = apart - (s0.inner + s1.inner);
    if (deep.x <= 0 && deep.y <= 0 && deep.z <= 0) return true;
    return BoxesOverlap(s0.box, s1.box);
}

// Bullet's own test of whether a pair is looked at (btCollisionDispatcher::
// needsCollision), without the call: not when both sleep, nor when one was
// told to ignore the other.
inline bool Measured(const btCollisionObject* o0, const btCollisionObject* o1) {
    return (o0->isActive() || o1->isActive()) && o0->checkCollideWith(o1) &&
           o1->checkCollideWith(o0);
}

}  // namespace

TriggerDispatcher::TriggerDispatcher(btCollisionConfiguration* config)
    : btCollisionDispatcher(config) {}

const BoxListing* TriggerDispatcher::ListedBoxesOf(const btCollisionObject* obj) const {
    const BoxListing* listing = ListingOf(obj);
    return listing && listing->dispatch == dispatch_ && listing->count >= 0 ? listing : nullptr;
}

inline const BoxListing* TriggerDispatcher::BoxesOf(const btCollisionObject* obj) {
    BoxListing* listing = ListingOf(obj);
    if (!listing) return nullptr;
    if (listing->dispatch != dispatch_) List(obj, *listing);
    return listing->count >= 0 ? listing : nullptr;
}

inline bool TriggerDispatcher::MeasureTriggerPair(btBroadphasePair& pair) {
    const auto* o0 = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const BoxListing* boxes0 = BoxesOf(o0);
    const BoxListing* boxes1 = boxes0 ? BoxesOf(o1) : nullptr;
    if (!boxes1 || !(boxes0->trigger || boxes1->trigger)) return false;
    // A pair that Bullet measured before (a shape changed kind) keeps no
    // stale manifold behind.
    if (pair.m_algorithm) {
        pair.m_algorithm->~btCollisionAlgorithm();
        freeCollisionAlgorithm(pair.m_algorithm);
        pair.m_algorithm = nullptr;
    }
    const uint32_t touched = TouchedMask(pair);
    if (!Measured(o0, o1)) {
        if (touched) SetTouchedMask(pair, 0);  // not measured: it touches nothing
        return true;
    }
    // Most pairs are a box against a box.
    if (boxes0->count == 1 && boxes1->count == 1) {
        const int i0 = boxes0->first;
        const int j1 = boxes1->first;
        const uint32_t touches = Touch(boxes_[size_t(i0)], boxes_[size_t(j1)]) ? 1 : 0;
        if (touches & touched) {
            ++persisting_;
            return true;
        }
        if (touches) Found(i0, j1);
        SetTouchedMask(pair, touches);
        return true;
    }
    const int count1 = boxes1->count;
    const bool remembers = boxes0->count * count1 <= kRememberedBoxPairs;
    uint32_t touches = 0;
    for (int i = 0; i < boxes0->count; ++i) {
        for (int j = 0; j < count1; ++j) {
            const int i0 = boxes0->first + i;
            const int j1 = boxes1->first + j;
            // The pair's objects meet, but these two of their boxes may not.
            if (NeverMeet(boxes_[size_t(i0)].collider->filter,
                          boxes_[size_t(j1)].collider->filter) ||
                !Touch(boxes_[size_t(i0)], boxes_[size_t(j1)]))
                continue;
            const uint32_t bit = remembers ? uint32_t(1) << (i * count1 + j) : 0;
            touches |= bit;
            if (touched & bit) {
                ++persisting_;
            } else {
                Found(i0, j1);
            }
        }
    }
    SetTouchedMask(pair, touches);
    return true;
}

void TriggerDispatcher::dispatchAllCollisionPairs(btOverlappingPairCache* pairCache,
                                                  const btDispatcherInfo& info,
                                                  btDispatcher* /*dispatcher*/) {
    found_.clear();
    foundBoxes_.clear();
    boxes_.clear();
    persisting_ = 0;
    ++dispatch_;
    // What Bullet's own dispatch does, one pair after the other, without the
    // calls through its callbacks for each pair.
    btBroadphasePairArray& pairs = pairCache->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        if (!MeasureTriggerPair(pairs[i])) defaultNearCallback(pairs[i], *this, info);
    }
    // The list of boxes is complete: point the pairs at theirs.
    for (size_t i = 0; i < found_.size(); ++i) {
        found_[i].boxA = &boxes_[size_t(foundBoxes_[i].first)].box;
        found_[i].boxB = &boxes_[size_t(foundBoxes_[i].second)].box;
    }
}

void TriggerDispatcher::List(const btCollisionObject* obj, BoxListing& listing) {
    listing.dispatch = dispatch_;
    listing.first = int(boxes_.size());
    listing.count = -1;
    listing.trigger = false;
    const btCollisionShape* shape = obj->getCollisionShape();
    const btTransform& pose = obj->getWorldTransform();
    if (ColliderRecord* own = ColliderOf(obj)) {
        listing.trigger = own->builtTrigger;
        if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return;
        boxes_.push_back(MakeSide(own, pose, *static_cast<const btBoxShape*>(shape)));
    } else {
        if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return;
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        for (int i = 0; i < compound->getNumChildShapes(); ++i) {
            const btCollisionShape* child = compound->getChildShape(i);
            auto* c = static_cast<ColliderRecord*>(child->getUserPointer());
            if (!c || child->getShapeType() != BOX_SHAPE_PROXYTYPE) {
                boxes_.resize(size_t(listing.first));
                return;
            }
            boxes_.push_back(MakeSide(c, pose * compound->getChildTransform(i),
                                      *static_cast<const btBoxShape*>(child)));
        }
    }
    listing.count = int(boxes_.size()) - listing.first;
}

void TriggerDispatcher::Found(int box0, int box1) {
    found_.push_back({boxes_[size_t(box0)].collider, boxes_[size_t(box1)].collider});
    foundBoxes_.emplace_back(box0, box1);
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

void TriggerPairCache::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy,
                                                             btDispatcher* dispatcher) {
    // A removed pair's place is taken by the last one, which is looked at next.
    btBroadphasePairArray& pairs = getOverlappingPairArray();
    for (int i = 0; i < pairs.size();) {
        btBroadphasePair& pair = pairs[i];
        if (pair.m_pProxy0 == proxy || pair.m_pProxy1 == proxy) {
            removeOverlappingPair(pair.m_pProxy0, pair.m_pProxy1, dispatcher);
        } else {
            ++i;
        }
    }
}

void TriggerPairCache::cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    btBroadphasePairArray& pairs = getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        btBroadphasePair& pair = pairs[i];
        if (pair.m_pProxy0 == proxy || pair.m_pProxy1 == proxy)
            cleanOverlappingPair(pair, dispatcher);
    }
}

}  // namespace rg::detail
