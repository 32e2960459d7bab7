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
    if (a->collider->GetInstanceID() > b->collider->GetInstanceID()) {
        std::swap(a, b);
        normalOnB = -normalOnB;
    }
    const uint64_t key = PairKey(a->collider->GetInstanceID(), b->collider->GetInstanceID());
    Seen& s = seen_[key];
    if (distance >= s.distance) return;
    s.distance = distance;
    s.begin.a = a->collider;
    s.begin.b = b->collider;
    s.begin.point = point;
    s.begin.normalOnB = normalOnB;
    s.measured = measured;
    // A trigger contact needs a body on either side (kinematic counts); a
    // collision needs a body that physics moves.
    const bool trigger = a->builtTrigger || b->builtTrigger;
    s.begin.trigger = trigger;
    s.qualifies =
        trigger ? (a->attached || b->attached) : (IsDynamic(a->attached) || IsDynamic(b->attached));
}

std::vector<ContactBegin> ContactTracker::Update(btDispatcher& dispatcher,
                                                 const std::vector<TriggerProximity>& triggers) {
    seen_.clear();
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
    for (const TriggerProximity& t : triggers) {
        Note(t.a, t.b, t.measured.separation, Vec3(0), t.measured.normalOnB, &t);
    }

    std::vector<std::pair<uint64_t, ContactBegin>> begins;
    std::unordered_map<uint64_t, bool> next;
    next.reserve(seen_.size());
    for (auto& [key, s] : seen_) {
        const bool was = touching_.count(key) != 0;
        const bool touches = s.distance <= kTouchDistance;
        if (!s.qualifies || (!was && !touches)) continue;  // near, but not touched yet
        next.emplace(key, true);
        if (was) continue;
        if (s.measured) s.begin.point = s.measured->Point();
        begins.emplace_back(key, s.begin);
    }
    touching_.swap(next);
    std::sort(begins.begin(), begins.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<ContactBegin> out;
    out.reserve(begins.size());
    for (auto& [key, b] : begins) out.push_back(std::move(b));
    return out;
}

void ContactTracker::Forget(int colliderId) {
    std::erase_if(touching_, [colliderId](const auto& kv) {
        return int(uint32_t(kv.first >> 32)) == colliderId ||
               int(uint32_t(kv.first & 0xffffffffu)) == colliderId;
    });
}

}  // namespace rg::detail
