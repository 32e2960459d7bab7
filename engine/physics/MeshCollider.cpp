#include "engine/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace rg {

namespace {

// Hull margins sit outside the points; keep them thin so small wreck pieces
// rest on their faces rather than on a cushion.
constexpr float kHullMargin = 0.01f;

// Centroid and volume of the solid a closed mesh encloses (sum of signed
// tetrahedra against the origin). Open or flat meshes fall back to their
// bounding box.
void MassOf(const std::vector<Vec3>& points, const std::vector<uint32_t>& triangles, Vec3& centroid,
            float& volume) {
    double v = 0;
    glm::dvec3 c(0);
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const glm::dvec3 a = points[triangles[i]];
        const glm::dvec3 b = points[triangles[i + 1]];
        const glm::dvec3 d = points[triangles[i + 2]];
        const double t = glm::dot(a, glm::cross(b, d)) / 6.0;
        v += t;
        c += t * (a + b + d) / 4.0;
    }
    Vec3 lo = points.front(), hi = points.front();
    for (const Vec3& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const Vec3 ext = hi - lo;
    const float boxVolume =
        std::max(ext.x, 1e-3f) * std::max(ext.y, 1e-3f) * std::max(ext.z, 1e-3f);
    if (std::abs(v) > 1e-4 * boxVolume) {
        centroid = Vec3(c / v);
        volume = float(std::abs(v));
    } else {
        centroid = (lo + hi) * 0.5f;
        volume = boxVolume;
    }
}

}  // namespace

std::shared_ptr<Mesh> MeshCollider::SourceMesh() const {
    if (sharedMesh) return sharedMesh;
    if (auto* filter = gameObject().GetComponent<MeshFilter>()) return filter->mesh;
    return nullptr;
}

Collider::Shape MeshCollider::BuildShape(Vec3 scale) const {
    Shape s;
    const std::shared_ptr<Mesh> mesh = SourceMesh();
    if (!mesh || mesh->vertices.empty()) {
        log::Warn("MeshCollider on '{}' has no mesh to build a hull from", gameObject().name());
        return s;
    }
    std::vector<Vec3> points;
    points.reserve(mesh->vertices.size());
    for (const Vec3& v : mesh->vertices) points.push_back(v * scale);
    auto hull = std::make_unique<btConvexHullShape>();
    for (const Vec3& p : points) hull->addPoint(detail::ToBt(p), false);
    hull->recalcLocalAabb();
    // Drops the points inside the hull (a box mesh has 24 vertices, 8 corners).
    hull->optimizeConvexHull();
    hull->setMargin(kHullMargin);
    // Face data lets Bullet clip whole faces against each other (several
    // contact points at once), so a piece landing flat stays flat instead of
    // rocking on one corner.
    hull->initializePolyhedralFeatures();
    MassOf(points, mesh->triangles, s.centroid, s.volume);
    s.shape = std::move(hull);
    return s;
}

bool MeshCollider::ShapeSettingsChanged() const {
    const std::shared_ptr<Mesh> mesh = SourceMesh();
    const std::shared_ptr<Mesh> built = builtMesh_.lock();
    return mesh != built || (mesh && mesh->version() != builtVersion_);
}

void MeshCollider::RememberShapeSettings() {
    const std::shared_ptr<Mesh> mesh = SourceMesh();
    builtMesh_ = mesh;
    builtVersion_ = mesh ? mesh->version() : 0;
}

}  // namespace rg
