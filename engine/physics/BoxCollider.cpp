#include "engine/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btConvexPolyhedron.h>
#include <btBulletCollisionCommon.h>

#include <array>
#include <map>
#include <memory>

#include "engine/physics/detail/BulletMath.h"

namespace rg {

namespace {

// Working out a box's faces and edges for Bullet takes a convex hull of its
// corners, dear for something built whenever a missile or a car is spawned.
// The result depends on the half extents alone, so each size is worked out
// once and copied into every box of that size.
btConvexPolyhedron& BoxFeatures(Vec3 half) {
    using Key = std::array<float, 3>;
    static std::map<Key, std::unique_ptr<btConvexPolyhedron>> known;
    constexpr size_t kMaxSizes = 512;  // scaled boxes could bring endless sizes
    const Key key{half.x, half.y, half.z};
    auto it = known.find(key);
    if (it == known.end()) {
        if (known.size() >= kMaxSizes) known.clear();
        btBoxShape probe(detail::ToBt(half));
        probe.initializePolyhedralFeatures();
        it = known.emplace(key, std::make_unique<btConvexPolyhedron>(*probe.getConvexPolyhedron()))
                 .first;
    }
    return *it->second;
}

}  // namespace

Collider::Shape BoxCollider::BuildShape(Vec3 scale) const {
    // Bullet cannot collide a box of zero thickness reliably: keep a sliver.
    const Vec3 half = glm::max(glm::abs(size * scale) * 0.5f, Vec3(1e-3f));
    Shape s;
    auto box = std::make_unique<btBoxShape>(detail::ToBt(half));
    // Lets boxes meet convex hulls face to face (see MeshCollider).
    box->setPolyhedralFeatures(BoxFeatures(half));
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
