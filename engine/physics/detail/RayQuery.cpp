#include "engine/physics/detail/RayQuery.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/Records.h"

namespace rg::detail {

namespace {

// Entry fraction of the segment o + t*d (t in [0, 1]) into the box of the
// given half extents, centred on the origin; false when it misses or starts
// inside.
bool SlabTest(const btVector3& o, const btVector3& d, const btVector3& half, float& t,
              btVector3& localNormal) {
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int axis = -1;
    for (int k = 0; k < 3; ++k) {
        if (std::abs(d[k]) < 1e-12f) {
            if (std::abs(o[k]) > half[k]) return false;
            continue;
        }
        float t1 = (-half[k] - o[k]) / d[k];
        float t2 = (half[k] - o[k]) / d[k];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            axis = k;
        }
        exit = std::min(exit, t2);
        if (enter > exit) return false;
    }
    if (axis < 0 || enter < 0 || enter > 1) return false;
    t = enter;
    localNormal = btVector3(0, 0, 0);
    localNormal[axis] = d[axis] > 0 ? -1.0f : 1.0f;
    return true;
}

// Collects Bullet's answer for one convex shape.
struct SingleResult : btCollisionWorld::RayResultCallback {
    btVector3 normal{0, 0, 0};
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        normal = normalInWorld
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

}  // namespace

RayQuery::RayQuery(const btVector3& from, const btVector3& to, uint32_t mask)
    : from_(from), to_(to), mask_(mask) {
    btVector3 dir = to - from;
    length_ = dir.length();
    dir /= length_;
    for (int k = 0; k < 3; ++k) {
        inverseDirection_[k] = dir[k] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[k];
    }
}

void RayCandidates::Clear(size_t capacity) {
    count_ = 0;
    if (objects_.size() >= capacity) return;
    for (int k = 0; k < 3; ++k) {
        lo_[k].resize(capacity);
        hi_[k].resize(capacity);
    }
    objects_.resize(capacity);
}

void RayQuery::Run(RayCandidates& candidates) {
    // Where the ray enters and leaves each candidate's bounds, as distances
    // along it within its length: the slab test, one coordinate at a time
    // over all of them. It misses the bounds it would leave before entering.
    const size_t n = candidates.count_;
    candidates.enter_.assign(n, 0.0f);
    candidates.exit_.assign(n, length_);
    float* enter = candidates.enter_.data();
    float* exit = candidates.exit_.data();
    for (int k = 0; k < 3; ++k) {
        const float* lo = candidates.lo_[k].data();
        const float* hi = candidates.hi_[k].data();
        const float o = from_[k];
        const float inv = inverseDirection_[k];
        for (size_t i = 0; i < n; ++i) {
            const float t1 = (lo[i] - o) * inv;
            const float t2 = (hi[i] - o) * inv;
            const float near = t1 < t2 ? t1 : t2;
            const float far = t1 < t2 ? t2 : t1;
            enter[i] = enter[i] < near ? near : enter[i];
            exit[i] = exit[i] < far ? exit[i] : far;
        }
    }
    for (size_t i = 0; i < n; ++i) {
        if (enter[i] > exit[i]) continue;
        // A candidate entered past the best hit so far cannot beat it, nor
        // be as near (the bounds hold the shape; the margin covers rounding).
        if (hit && enter[i] > fraction * length_ * (1 + 1e-5f) + 1e-5f) continue;
        Offer(candidates.objects_[i]);
    }
}

bool RayQuery::InMask(const ColliderRecord* c) const {
    const int layer = c->collider->gameObject().layer();
    return layer >= 0 && layer < 32 && (mask_ & (1u << layer)) != 0;
}

bool RayQuery::Beats(float t, const ColliderRecord* c) const {
    if (t != fraction) return t < fraction;
    return hit && c->collider->GetInstanceID() < hit->collider->GetInstanceID();
}

void RayQuery::Offer(const btCollisionObject* obj) {
    if (ColliderRecord* c = ColliderOf(obj)) {
        if (InMask(c)) Test(c, obj->getCollisionShape(), obj->getWorldTransform(), obj);
        return;
    }
    const BodyRecord* b = BodyOf(obj);
    if (!b || !b->hasSolids || !b->compound) return;
    const btTransform& pose = obj->getWorldTransform();
    const int n = b->compound->getNumChildShapes();
    for (int i = 0; i < n; ++i) {
        const btCollisionShape* shape = b->compound->getChildShape(i);
        auto* c = static_cast<ColliderRecord*>(shape->getUserPointer());
        if (c && InMask(c)) Test(c, shape, pose * b->compound->getChildTransform(i), obj);
    }
}

void RayQuery::Test(ColliderRecord* c, const btCollisionShape* shape, const btTransform& pose,
                    const btCollisionObject* object) {
    float t = 0;
    btVector3 n;
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        const auto* box = static_cast<const btBoxShape*>(shape);
        const btTransform inv = pose.inverse();
        const btVector3 o = inv(from_);
        const btVector3 d = inv.getBasis() * (to_ - from_);
        btVector3 localNormal;
        if (!SlabTest(o, d, box->getHalfExtentsWithMargin(), t, localNormal)) return;
        if (!Beats(t, c)) return;
        n = pose.getBasis() * localNormal;
    } else {
        btVector3 lo, hi;
        shape->getAabb(pose, lo, hi);
        btScalar param = fraction;
        btVector3 aabbNormal;
        if (!btRayAabb(from_, to_, lo, hi, param, aabbNormal) &&
            !TestPointAgainstAabb2(lo, hi, from_)) {
            return;
        }
        // Bullet keeps only hits nearer than the bound it is given: just
        // past the best so far, so that one as near is heard too.
        SingleResult r;
        r.m_closestHitFraction = std::nextafter(fraction, 2.0f);
        btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from_),
                                        btTransform(btQuaternion::getIdentity(), to_),
                                        const_cast<btCollisionObject*>(object), shape, pose, r);
        if (!r.hasHit() || !Beats(r.m_closestHitFraction, c)) return;
        t = r.m_closestHitFraction;
        n = r.normal;
    }
    fraction = t;
    hit = c;
    normal = n;
}

}  // namespace rg::detail
