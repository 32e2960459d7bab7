#include "engine/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include "engine/physics/detail/BulletMath.h"

namespace rg {

Collider::Shape BoxCollider::BuildShape(Vec3 scale) const {
    // Bullet cannot collide a box of zero thickness reliably: keep a sliver.
    const Vec3 half = glm::max(glm::abs(size * scale) * 0.5f, Vec3(1e-3f));
    Shape s;
    auto box = std::make_unique<btBoxShape>(detail::ToBt(half));
    // Lets boxes meet convex hulls face to face (see MeshCollider).
    box->initializePolyhedralFeatures();
    s.shape = std::move(box);
    s.offset = center * scale;
    s.centroid = s.offset;
    s.volume = 8 * half.x * half.y * half.z;
    return s;
}

bool BoxCollider::ShapeSettingsChanged() const {
    return center != builtCenter_ || size != builtSize_;
}

void BoxCollider::RememberShapeSettings() {
    builtCenter_ = center;
    builtSize_ = size;
}

}  // namespace rg
