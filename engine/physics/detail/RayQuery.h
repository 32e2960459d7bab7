#pragma once
// The nearest collider along a ray, among colliders whose object's layer is
// in a mask (read at the time of the cast); of colliders met equally near,
// the one made first, whatever order the candidates come in. The candidates
// are the collision objects whose bounds the ray crosses; boxes are met by
// an exact slab test, other shapes by Bullet's convex ray test. A ray that
// starts inside a collider does not hit it.
#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <vector>

namespace rg::detail {

struct ColliderRecord;

// The collision objects a ray may meet, with their bounds as the broadphase
// has them, laid out coordinate by coordinate so that a ray is checked
// against many bounds at once.
class RayCandidates {
  public:
    // Empties the list, making room for up to `capacity` candidates.
    void Clear(size_t capacity);
    // Takes one more candidate; at most `capacity` of them since the Clear.
    void Add(const btCollisionObject* obj, const btVector3& lo, const btVector3& hi) {
        for (int k = 0; k < 3; ++k) {
            lo_[k][count_] = lo[k];
            hi_[k][count_] = hi[k];
        }
        objects_[count_++] = obj;
    }

  private:
    friend class RayQuery;
    // Every cast after a step takes all bounds anew: the arrays keep their
    // size, and only the first count_ entries are candidates.
    size_t count_ = 0;
    std::vector<float> lo_[3];
    std::vector<float> hi_[3];
    std::vector<const btCollisionObject*> objects_;
    // Scratch of a query: where the ray enters and leaves each one's bounds.
    std::vector<float> enter_;
    std::vector<float> exit_;
};

class RayQuery {
  public:
    RayQuery(const btVector3& from, const btVector3& to, uint32_t mask);

    // Runs the query over the candidates whose bounds the ray crosses; once
    // it hits, candidates entered farther on are passed over.
    void Run(RayCandidates& candidates);

    ColliderRecord* hit = nullptr;
    float fraction = 1;  // of the way from `from` to `to`
    btVector3 normal{0, 0, 0};

  private:
    void Offer(const btCollisionObject* obj);
    void Test(ColliderRecord* c, const btCollisionShape* shape, const btTransform& pose,
              const btCollisionObject* object);
    bool InMask(const ColliderRecord* c) const;
    // Whether a hit at `t` on `c` is better than the best so far.
    bool Beats(float t, const ColliderRecord* c) const;

    btVector3 from_;
    btVector3 to_;
    uint32_t mask_;
    btVector3 inverseDirection_;  // of the unit direction, huge along axes it does not move on
    float length_;
};

}  // namespace rg::detail
