#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace rg {

const MeshFilter* MeshRenderer::filter() const {
    if (const MeshFilter* f = filter_.get()) return f;
    filter_ = GetComponent<MeshFilter>();
    return filter_.get();
}

Mesh* MeshRenderer::mesh() const {
    const auto* f = filter();
    return f ? f->mesh.get() : nullptr;
}

std::shared_ptr<Mesh> MeshRenderer::sharedMesh() const {
    const auto* f = filter();
    return f ? f->mesh : nullptr;
}

Bounds MeshRenderer::bounds() const {
    const Mesh* m = mesh();
    const Mat4 world = transform().localToWorldMatrix();
    if (!m) return {Vec3(world[3]), Vec3(0)};
    // Transforming the box's centre and its extents by the absolute matrix
    // gives the tight axis-aligned box around the rotated one.
    const Bounds& b = m->bounds();
    const Mat3 basis(world);
    Mat3 absBasis;
    for (int c = 0; c < 3; ++c) absBasis[c] = glm::abs(basis[c]);
    return {Vec3(world * Vec4(b.center, 1.0f)), absBasis * b.extents};
}

}  // namespace rg
