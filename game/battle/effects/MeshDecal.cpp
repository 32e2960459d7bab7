/*
 * Builds a mark by cutting nearby meshes to the decal's unit cube and gathering the pieces into
 * one new mesh. GetTargetObjects drives it: CutMesh clips each overlapping renderer's triangles in
 * decal space, AddPolygon and AddVertex fill the shared lists, and Finish turns those into the
 * mesh and empties them. The decal's transform must be final before the call, because both the cut
 * and the resulting vertices depend on it.
 */
#include "game/battle/effects/MeshDecal.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/battle/effects/CollisionChecker.h"

namespace rg::game {

namespace {

// Boxes meet when, on each axis, their centres are no further apart than the sum of their
// half-sizes; touching counts.
bool Overlaps(const Bounds& a, const Bounds& b) {
    const Vec3 d = glm::abs(a.center - b.center);
    const Vec3 e = a.extents + b.extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
}

// Normals facing opposite ways can cancel to zero when summed, and dividing by that length would
// give NaN.
Vec3 UnitOr(Vec3 v, Vec3 fallback) {
    const float len = glm::length(v);
    return len > 1e-12f ? v / len : fallback;
}

}  // namespace

void MeshDecal::OnCreate() { FindSlot(); }

void MeshDecal::FindSlot() {
    // Repeated calls keep what was already found, so OnCreate and GetTargetObjects can both call
    // this.
    if (!filter_) {
        filter_ = GetComponent<MeshFilter>();
        if (!filter_) filter_ = gameObject().AddComponent<MeshFilter>();
    }
    if (!renderer_) renderer_ = GetComponent<MeshRenderer>();
}

Bounds MeshDecal::WorldBox() const {
    const Mat4 m = transform().localToWorldMatrix();
    // Starts as a point at the cube's centre, the matrix's translation, and grows over the eight
    // corners. The bits of i pick the signs: i = 5 gives (0.5, -0.5, 0.5).
    Bounds box{Vec3(m[3]), Vec3(0)};
    for (int i = 0; i < 8; ++i) {
        const Vec3 corner((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f);
        box.Encapsulate(Vec3(m * Vec4(corner, 1.0f)));
    }
    return box;
}

void MeshDecal::GetTargetObjects(const std::vector<Ref<MeshRenderer>>& _meshRenderers) {
    FindSlot();
    const Bounds box = WorldBox();
    for (const Ref<MeshRenderer>& ref : _meshRenderers) {
        MeshRenderer* target = ref.get();
        if (!target) continue;
        // No mark on a mark.
        if (target->GetComponent<MeshDecal>()) continue;
        const Mesh* mesh = target->mesh();
        if (!mesh || mesh->triangleCount() == 0) continue;
        if (!Overlaps(target->bounds(), box)) continue;
        CutMesh(*target);
    }
    Finish();
}

void MeshDecal::CutMesh(const MeshRenderer& target) {
    const Mesh& mesh = *target.mesh();
    // Takes vertices from the mesh's space through the world into the decal's, so the clip planes
    // stay at 0.5 whatever the mark's size or rotation.
    const Mat4 toDecal = transform().worldToLocalMatrix() * target.transform().localToWorldMatrix();
    std::vector<Vec3> local;
    local.reserve(mesh.vertices.size());
    for (const Vec3& v : mesh.vertices) local.emplace_back(toDecal * Vec4(v, 1.0f));

    std::vector<Vec3> polygon;
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        const Vec3 a = local[mesh.triangles[t]];
        const Vec3 b = local[mesh.triangles[t + 1]];
        const Vec3 c = local[mesh.triangles[t + 2]];
        const Vec3 cross = glm::cross(b - a, c - a);
        if (glm::length(cross) <= 1e-12f) continue;  // degenerate: no facing to give
        // Taken from the whole triangle, since clipping can leave pieces too small to give a
        // steady direction.
        const Vec3 normal = glm::normalize(cross);
        polygon.assign({a, b, c});
        CollisionChecker::CheckCollision(polygon);
        if (polygon.size() >= 3) AddPolygon(polygon, normal);
    }
}

void MeshDecal::AddPolygon(const std::vector<Vec3>& polygon, Vec3 normal) {
    const int first = AddVertex(polygon[0], normal);
    // Splits the polygon into a fan around corner 0, which works because a clipped triangle stays
    // convex. Five corners give 0-1-2, 0-2-3 and 0-3-4.
    for (size_t i = 1; i + 1 < polygon.size(); ++i) {
        const int second = AddVertex(polygon[i], normal);
        const int third = AddVertex(polygon[i + 1], normal);
        // A sliver whose corners weld together adds nothing visible.
        if (first == second || second == third || first == third) continue;
        indices.push_back(first);
        indices.push_back(second);
        indices.push_back(third);
    }
}

int MeshDecal::AddVertex(Vec3 p, Vec3 normal) {
    for (size_t i = 0; i < vertices.size(); ++i) {
        if (glm::distance(vertices[i], p) < kWeldDistance) {
            // The first position stays and the normals blend, so triangles sharing a corner are
            // lifted together in Finish and no gap opens between them.
            normals[i] = UnitOr(normals[i] + normal, normal);
            return int(i);
        }
    }
    vertices.push_back(p);
    normals.push_back(normal);
    // The mark's up axis is the surface normal, so the surface lies across
    // the box's local x and z: those two span the texture.
    texcoords.emplace_back(glm::clamp(p.x + 0.5f, 0.0f, 1.0f), glm::clamp(p.z + 0.5f, 0.0f, 1.0f));
    return int(vertices.size() - 1);
}

// Runs even when nothing was cut; the mesh then has no triangles, which is how MeshDecalManager
// recognises an empty mark.
void MeshDecal::Finish() {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "MeshDecal";
    mesh->vertices.reserve(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i)
        mesh->vertices.push_back(vertices[i] + normals[i] * kLift);
    mesh->normals = normals;
    mesh->uv = texcoords;
    mesh->triangles.assign(indices.begin(), indices.end());
    mesh->MarkModified();
    // Without this, the next build would add its triangles to the old ones.
    vertices.clear();
    normals.clear();
    indices.clear();
    texcoords.clear();
    currMesh = mesh;
    if (MeshFilter* slot = filter_.get()) slot->mesh = currMesh;
}

}  // namespace rg::game
