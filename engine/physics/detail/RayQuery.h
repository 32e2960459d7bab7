#pragma once
// The nearest collider along a ray, among colliders whose object's layer is
// in a mask (read at the time of the cast); of colliders met equally near,
// the one made first, whatever order the candidates come in. Bullet's
// broadphase finds the candidates; boxes are met by an exact slab test,
// other shapes by Bullet's convex ray test. A ray that starts inside a
// collider does not hit it.
#include <btBulletCollisionCommon.h>

#include <cstdint>

namespace rg::detail {

struct ColliderRecord;

class RayQuery : public btBroadphaseRayCallback {
  public:
    RayQuery(const btVector3& from, const btVector3& to, uint32_t mask);

    // Runs the query over the broadphase.
    void Run(btBroadphaseInterface& broadphase);

    bool process(const btBroadphaseProxy* proxy) override;

    ColliderRecord* hit = nullptr;
    float fraction = 1;  // of the way from `from` to `to`
    btVector3 normal{0, 0, 0};

  private:
    void Test(ColliderRecord* c, const btCollisionShape* shape, const btTransform& pose,
              const btCollisionObject* object);
    bool InMask(const ColliderRecord* c) const;
    // Whether a hit at `t` on `c` is better than the best so far.
    bool Beats(float t, const ColliderRecord* c) const;

    btVector3 from_;
    btVector3 to_;
    uint32_t mask_;
};

}  // namespace rg::detail
