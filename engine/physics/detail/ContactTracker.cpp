#include "engine/physics/detail/ContactTracker.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/Records.h"
#include "engine/physics/detail/TriggerDispatcher.h"

namespace rg::detail {

namespace {

uint64_t PairKey(int a, int b) {
    if (a > b) std::swap(a, b);
    return (uint64_t(uint32_t(a)) << 32) | uint32_t(b);
}

// The collider of `obj` that owns contact point index `index` (the child of
// a body's compound shape, or the object's own collider).
ColliderRecord* Resolve(const btCollisionObject* obj, int index) {
    if (ColliderRecord* c = ColliderOf(obj)) return c;
    BodyRecord* b = BodyOf(obj);
    if (!b || !b->compound || b->compound->getNumChildShapes() == 0) return nullptr;
    if (index < 0 || index >= b->compound->getNumChildShapes()) index = 0;
    return static_cast<ColliderRecord*>(b->compound->getChildShape(index)->getUserPointer());
}

bool IsDynamic(const BodyRecord* b) {
    return b && !b->applied.isKinematic;
}

}  // namespace

void ContactTracker::Note(ColliderRecord* a, ColliderRecord* b, float distance, Vec3 point,
                          Vec3 normalOnB, const TriggerProximity* measured) {
    if (!a || !b || a == b) return;
    // The side created first is told first.
    const bool swapped = a->collider->GetInstanceID() > b->collider->GetInstanceID();
    if (swapped) {
        std::swap(a, b);
        normalOnB = -normalOnB;
    }
    Candidate& c = candidates_.emplace_back();
    c.key = PairKey(a->collider->GetInstanceID(), b->collider->GetInstanceID());
    c.order = uint32_t(candidates_.size());
    c.distance = distance;
    c.a = a;
    c.b = b;
    c.point = point;
    c.normalOnB = normalOnB;
    c.swapped = swapped;
    c.measured = measured;
}

std::vector<ContactBegin> ContactTracker::Update(btDispatcher& dispatcher,
                                                 const std::vector<TriggerProximity>& triggers) {
    candidates_.clear();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const int points = manifold->getNumContacts();
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& pt = manifold->getContactPoint(p);
            Note(Resolve(manifold->getBody0(), pt.m_index0),
                 Resolve(manifold->getBody1(), pt.m_index1), pt.getDistance(),
                 (ToVec3(pt.getPositionWorldOnA()) + ToVec3(pt.getPositionWorldOnB())) * 0.5f,
                 ToVec3(pt.m_normalWorldOnB));
        }
    }
    // Overlapping volumes touch; how deep and along which normal is only
    // worked out for the pairs that begin.
    for (const TriggerProximity& t : triggers) Note(t.a, t.b, 0, Vec3(0), Vec3(0, 1, 0), &t);

    // Pairs in key order, each pair's points in the order they were noted;
    // the touching pairs of the last step are in key order too, so one walk
    // over both tells which pairs go on touching and which begin.
    std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& x, const Candidate& y) {
        return x.key != y.key ? x.key < y.key : x.order < y.order;
    });
    std::vector<ContactBegin> out;
    next_.clear();
    size_t was = 0;
    for (size_t i = 0; i < candidates_.size();) {
        const uint64_t key = candidates_[i].key;
        // The pair's nearest point, the first of equals.
        const Candidate* nearest = nullptr;
        float distance = 1e30f;
        for (; i < candidates_.size() && candidates_[i].key == key; ++i) {
            if (candidates_[i].distance >= distance) continue;
            distance = candidates_[i].distance;
            nearest = &candidates_[i];
        }
        if (!nearest) continue;
        while (was < touching_.size() && touching_[was] < key) ++was;
        const bool touched = was < touching_.size() && touching_[was] == key;
        // A trigger contact needs a body on either side (kinematic counts); a
        // collision needs a body that physics moves.
        const ColliderRecord* a = nearest->a;
        const ColliderRecord* b = nearest->b;
        const bool trigger = a->builtTrigger || b->builtTrigger;
        const bool qualifies = trigger ? (a->attached || b->attached)
                                       : (IsDynamic(a->attached) || IsDynamic(b->attached));
        const bool touches = distance <= kTouchDistance;
        if (!qualifies || (!touched && !touches)) continue;  // near, but not touched yet
        next_.push_back(key);
        if (touched) continue;
        ContactBegin& begin = out.emplace_back();
        begin.a = a->collider;
        begin.b = b->collider;
        if (const TriggerProximity* t = nearest->measured) {
            const BoxProximity m = t->Measure();
            begin.point = t->Point(m);
            begin.normalOnB = nearest->swapped ? -m.normalOnB : m.normalOnB;
        } else {
            begin.point = nearest->point;
            begin.normalOnB = nearest->normalOnB;
        }
        begin.trigger = trigger;
    }
    touching_.swap(next_);
    return out;
}

void ContactTracker::Forget(int colliderId) {
    std::erase_if(touching_, [colliderId](uint64_t key) {
        return int(uint32_t(key >> 32)) == colliderId ||
               int(uint32_t(key & 0xffffffffu)) == colliderId;
    });
}

}  // namespace rg::detail
