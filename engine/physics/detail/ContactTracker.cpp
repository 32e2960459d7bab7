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

bool IsDynamic(const BodyRecord* b) { return b && !b->applied.isKinematic; }

}  // namespace

ContactTracker::Pair& ContactTracker::Find(uint64_t key) {
    const size_t mask = pairs_.size() - 1;
    for (size_t i = (key * 0x9E3779B97F4A7C15ull) >> 32 & mask;; i = (i + 1) & mask) {
        Pair& p = pairs_[i];
        if (p.key == key) return p;
        if (p.key == kNoKey) {
            p.key = key;
            ++used_;
            return p;
        }
    }
}

// Keeps only the pairs touching now: the others begin afresh if they meet
// again, so forgetting them loses nothing. The table stays at most half full.
void ContactTracker::Rehash(size_t more) {
    size_t kept = 0;
    for (const Pair& p : pairs_) kept += p.key != kNoKey && p.touchedStep == step_ - 1;
    size_t pow = 64;
    while (pow < 2 * (kept + more)) pow *= 2;
    std::vector<Pair> old(pow);
    old.swap(pairs_);
    used_ = 0;
    for (const Pair& p : old) {
        if (p.key == kNoKey || p.touchedStep != step_ - 1) continue;
        Pair& q = Find(p.key);
        q.touchedStep = p.touchedStep;
    }
}

void ContactTracker::CarryOver(int colliderA, int colliderB) {
    MakeRoom(1);
    Find(PairKey(colliderA, colliderB)).touchedStep = step_ - 1;
}

void ContactTracker::Note(ColliderRecord* a, ColliderRecord* b, float distance, Vec3 point,
                          Vec3 normalOnB, const TriggerProximity* measured) {
    if (!a || !b || a == b) return;
    // The side created first is told first.
    const bool swapped = a->collider->GetInstanceID() > b->collider->GetInstanceID();
    if (swapped) {
        std::swap(a, b);
        normalOnB = -normalOnB;
    }
    Pair& pair = Find(PairKey(a->collider->GetInstanceID(), b->collider->GetInstanceID()));
    if (pair.seenStep != step_) {
        pair.seenStep = step_;
        pair.nearest = -1;
        pair.distance = 1e30f;
        seen_.push_back(&pair);
    }
    // The pair's nearest point, the first of equals.
    if (distance >= pair.distance) return;
    pair.distance = distance;
    pair.nearest = int32_t(candidates_.size());
    Candidate& c = candidates_.emplace_back();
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
    DropForgotten();
    candidates_.clear();
    seen_.clear();
    // Room for every pair this step may note, so that no pair moves while
    // seen_ points at it.
    MakeRoom(size_t(dispatcher.getNumManifolds()) * 4 + triggers.size());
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

    std::vector<std::pair<uint64_t, ContactBegin>> begins;
    touching_ = 0;
    for (Pair* pair : seen_) {
        if (pair->nearest < 0) continue;
        const Candidate& nearest = candidates_[size_t(pair->nearest)];
        const bool touched = pair->touchedStep == step_ - 1;
        // A trigger contact needs a body on either side (kinematic counts); a
        // collision needs a body that physics moves.
        const ColliderRecord* a = nearest.a;
        const ColliderRecord* b = nearest.b;
        const bool trigger = a->builtTrigger || b->builtTrigger;
        const bool qualifies = trigger ? (a->attached || b->attached)
                                       : (IsDynamic(a->attached) || IsDynamic(b->attached));
        const bool touches = pair->distance <= kTouchDistance;
        if (!qualifies || (!touched && !touches)) continue;  // near, but not touched yet
        pair->touchedStep = step_;
        ++touching_;
        if (touched) continue;
        ContactBegin& begin = begins.emplace_back(pair->key, ContactBegin{}).second;
        begin.a = a->collider;
        begin.b = b->collider;
        if (const TriggerProximity* t = nearest.measured) {
            const BoxProximity m = t->Measure();
            begin.point = t->Point(m);
            begin.normalOnB = nearest.swapped ? -m.normalOnB : m.normalOnB;
        } else {
            begin.point = nearest.point;
            begin.normalOnB = nearest.normalOnB;
        }
        begin.trigger = trigger;
    }
    ++step_;
    // In the order of the pairs' colliders, the one made first before the other.
    std::sort(begins.begin(), begins.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<ContactBegin> out;
    out.reserve(begins.size());
    for (auto& [key, begin] : begins) out.push_back(std::move(begin));
    return out;
}

void ContactTracker::DropForgotten() {
    if (forgotten_.empty()) return;
    std::sort(forgotten_.begin(), forgotten_.end());
    const auto forgotten = [this](uint32_t id) {
        return std::binary_search(forgotten_.begin(), forgotten_.end(), int(id));
    };
    for (Pair& p : pairs_) {
        if (p.key == kNoKey || p.touchedStep != step_ - 1) continue;
        if (forgotten(uint32_t(p.key >> 32)) || forgotten(uint32_t(p.key & 0xffffffffu))) {
            p.touchedStep = 0;
        }
    }
    forgotten_.clear();
}

}  // namespace rg::detail
