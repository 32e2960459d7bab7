/*
 * Edits triangle meshes and builds the primitives. The builders add vertices with AddVertex and
 * join them with AddTriangle, which settles the winding, so they can list corners in either order.
 * Cached bounds are tied to the version counter: MarkModified advances it, and bounds() recomputes
 * when the two differ. Code that changes vertices without advancing the version leaves both the
 * cached box and whatever was uploaded out of date.
 */
#include "engine/render/Mesh.h"

#include <atomic>
#include <cmath>

namespace rg {

namespace {

constexpr float kPi = 3.14159265358979f;

// The four arrays' optional members are filled in step here: position, normal and uv share the
// returned index.
uint32_t AddVertex(Mesh& m, Vec3 p, Vec3 n, Vec2 uv) {
    m.vertices.push_back(p);
    m.normals.push_back(n);
    m.uv.push_back(uv);
    return uint32_t(m.vertices.size() - 1);
}

// Adds triangle (a, b, c), flipped if needed so that its front faces along
// `outward`. Zero-area triangles are skipped.
void AddTriangle(Mesh& m, uint32_t a, uint32_t b, uint32_t c, Vec3 outward) {
    const Vec3 n = glm::cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
    // This is the square of twice the area, so triangles below an area of about 5e-7 are dropped,
    // whatever the scale of the mesh.
    if (glm::dot(n, n) < 1e-12f) return;
    // Swapping two corners reverses the cross product, and with it the side that counts as the
    // front.
    if (glm::dot(n, outward) < 0) std::swap(b, c);
    m.triangles.insert(m.triangles.end(), {a, b, c});
}

}  // namespace

SubMesh Mesh::GetSubMesh(int index) const {
    // Without submeshes the index is not looked at. Otherwise at() throws for one out of range,
    // including a negative one, which becomes huge as size_t.
    if (subMeshes.empty()) return {0, uint32_t(triangles.size())};
    return subMeshes.at(size_t(index));
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vec3(0));
    // The i + 2 test leaves out an incomplete triangle at the end of the list.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const uint32_t a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        // The cross product's length is twice the area: weights come for free.
        const Vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (Vec3& n : normals) {
        const float len = glm::length(n);
        // Vertices that no triangle uses, or whose face normals cancel out, point up instead of
        // dividing by zero.
        n = len > 1e-12f ? n / len : Vec3(0, 1, 0);
    }
    MarkModified();
}

// boundsVersion_ starts at 0 and version_ at 1, so a new mesh computes its box on first use. The
// const_cast is for a method that writes only mutable fields.
const Bounds& Mesh::bounds() const {
    if (boundsVersion_ != version_) {
        const_cast<Mesh*>(this)->RecalculateBounds();
    }
    return bounds_;
}

void Mesh::RecalculateBounds() {
    // Stamps the cache without advancing the version, so computing bounds does not cause another
    // GPU upload.
    boundsVersion_ = version_;
    if (vertices.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the box of a mesh that
    // lies away from it.
    Vec3 lo = vertices[0], hi = vertices[0];
    for (const Vec3& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
}

void Mesh::Append(const Mesh& other, const Mat4& matrix) {
    // Added to the incoming indices: with 24 vertices already here, the other mesh's index 5
    // becomes 29.
    const uint32_t base = uint32_t(vertices.size());
    const size_t oldCount = vertices.size();
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling,
    // where the plain matrix would tilt them.
    const Mat3 normalMatrix = glm::transpose(glm::inverse(Mat3(matrix)));
    const bool wantNormals = !normals.empty() || !other.normals.empty();
    const bool wantUv = !uv.empty() || !other.uv.empty();
    const bool wantColors = !colors.empty() || !other.colors.empty();
    // An array that only the other mesh has is first padded for the existing vertices; otherwise
    // its new entries would land on the wrong ones.
    if (wantNormals) normals.resize(oldCount, Vec3(0, 1, 0));
    if (wantUv) uv.resize(oldCount, Vec2(0));
    if (wantColors) colors.resize(oldCount, Color32());
    for (size_t i = 0; i < other.vertices.size(); ++i) {
        vertices.push_back(Vec3(matrix * Vec4(other.vertices[i], 1.0f)));
        if (wantNormals) {
            normals.push_back(i < other.normals.size()
                                  ? glm::normalize(normalMatrix * other.normals[i])
                                  : Vec3(0, 1, 0));
        }
        if (wantUv) uv.push_back(i < other.uv.size() ? other.uv[i] : Vec2(0));
        if (wantColors) colors.push_back(i < other.colors.size() ? other.colors[i] : Color32());
    }
    // A mirroring matrix turns the winding inside out; swap to keep fronts out.
    const bool mirrored = glm::determinant(Mat3(matrix)) < 0;
    for (size_t i = 0; i + 2 < other.triangles.size(); i += 3) {
        const uint32_t a = base + other.triangles[i];
        uint32_t b = base + other.triangles[i + 1], c = base + other.triangles[i + 2];
        if (mirrored) std::swap(b, c);
        triangles.insert(triangles.end(), {a, b, c});
    }
    if (!subMeshes.empty()) {
        // Stretches the last submesh to the end of the index list: starting at 36 with 108 indices
        // in all, it now counts 72. This expects the last submesh to be the one that ends the
        // list.
        subMeshes.back().indexCount = uint32_t(triangles.size()) - subMeshes.back().indexStart;
    }
    RecalculateBounds();
    MarkModified();
}

void Mesh::Clear() {
    vertices.clear();
    normals.clear();
    uv.clear();
    colors.clear();
    triangles.clear();
    subMeshes.clear();
    bounds_ = {};
    MarkModified();
}

bool Mesh::IsValid() const {
    const size_t n = vertices.size();
    if (!normals.empty() && normals.size() != n) return false;
    if (!uv.empty() && uv.size() != n) return false;
    if (!colors.empty() && colors.size() != n) return false;
    if (triangles.size() % 3 != 0) return false;
    for (uint32_t i : triangles) {
        if (i >= n) return false;
    }
    for (const SubMesh& s : subMeshes) {
        // Widening before the addition keeps start plus count from wrapping at 32 bits where
        // size_t is larger.
        if (size_t(s.indexStart) + s.indexCount > triangles.size() || s.indexCount % 3 != 0) {
            return false;
        }
    }
    return true;
}

void Mesh::MarkModified() { ++version_; }

// Runs as the initialiser of id_, so ids follow construction order; the atomic keeps them distinct
// across threads.
uint64_t Mesh::NextId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

std::shared_ptr<Mesh> Mesh::Box(Vec3 size) {
    auto m = std::make_shared<Mesh>();
    m->name = "Box";
    const Vec3 h = size * 0.5f;
    // Each face: its outward normal and two axes spanning it.
    const Vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& f : faces) {
        const Vec3 n = f[0], u = f[1], v = f[2];
        // Each corner is a sign per axis times the half size. For size (2, 4, 6) the +x face
        // starts at (1, -1, -1) * (1, 2, 3) = (1, -2, -3).
        const uint32_t a = AddVertex(*m, (n - u - v) * h, n, {0, 0});
        const uint32_t b = AddVertex(*m, (n + u - v) * h, n, {1, 0});
        const uint32_t c = AddVertex(*m, (n + u + v) * h, n, {1, 1});
        const uint32_t d = AddVertex(*m, (n - u + v) * h, n, {0, 1});
        AddTriangle(*m, a, b, c, n);
        AddTriangle(*m, a, c, d, n);
    }
    m->RecalculateBounds();
    return m;
}

std::shared_ptr<Mesh> Mesh::Cylinder(float radius, float height, int segments) {
    auto m = std::make_shared<Mesh>();
    m->name = "Cylinder";
    // Fewer than three sides would enclose no volume.
    segments = std::max(segments, 3);
    const float hy = height * 0.5f;
    // Side: one extra column so the texture seam has its own vertices.
    for (int i = 0; i <= segments; ++i) {
        const float t = float(i) / float(segments), a = t * 2 * kPi;
        const Vec3 n{std::cos(a), 0, std::sin(a)};
        AddVertex(*m, n * radius + Vec3(0, -hy, 0), n, {t, 0});
        AddVertex(*m, n * radius + Vec3(0, hy, 0), n, {t, 1});
    }
    for (int i = 0; i < segments; ++i) {
        // Each column added its bottom vertex and then its top one, so segment 3 uses 6 and 7 with
        // 8 and 9 from the next column.
        const uint32_t b0 = uint32_t(2 * i), t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
        // The middle of the segment gives an outward direction for the whole flat side; with 16
        // segments the first lies at 11.25 degrees.
        const float a = (float(i) + 0.5f) / float(segments) * 2 * kPi;
        const Vec3 out{std::cos(a), 0, std::sin(a)};
        AddTriangle(*m, b0, t0, t1, out);
        AddTriangle(*m, b0, t1, b1, out);
    }
    // The caps get their own rim vertices because their normals point along y, while those of the
    // side point outwards.
    for (int cap = 0; cap < 2; ++cap) {
        const float y = cap == 0 ? hy : -hy;
        const Vec3 n{0, cap == 0 ? 1.0f : -1.0f, 0};
        const uint32_t centre = AddVertex(*m, {0, y, 0}, n, {0.5f, 0.5f});
        const uint32_t first = uint32_t(m->vertices.size());
        for (int i = 0; i < segments; ++i) {
            const float a = float(i) / float(segments) * 2 * kPi;
            const float c = std::cos(a), s = std::sin(a);
            AddVertex(*m, {c * radius, y, s * radius}, n, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
        }
        for (int i = 0; i < segments; ++i) {
            // The modulo closes the fan: with 16 segments the last triangle joins rim vertex 15 to
            // 0.
            AddTriangle(*m, centre, first + uint32_t(i), first + uint32_t((i + 1) % segments), n);
        }
    }
    m->RecalculateBounds();
    return m;
}

std::shared_ptr<Mesh> Mesh::Sphere(float radius, int segments, int rings) {
    auto m = std::make_shared<Mesh>();
    m->name = "Sphere";
    segments = std::max(segments, 3);
    // With a single ring both rows would sit at the poles and no triangle would have an area.
    rings = std::max(rings, 2);
    for (int r = 0; r <= rings; ++r) {
        const float v = float(r) / float(rings), polar = v * kPi;
        for (int s = 0; s <= segments; ++s) {
            const float u = float(s) / float(segments), az = u * 2 * kPi;
            // The minus sign puts row 0 at the bottom pole, so v rises with height.
            const Vec3 n{std::sin(polar) * std::cos(az), -std::cos(polar),
                         std::sin(polar) * std::sin(az)};
            AddVertex(*m, n * radius, n, {u, v});
        }
    }
    const uint32_t row = uint32_t(segments + 1);
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            // Corners of one cell: a and b on this row, c and d on the next. With 16 segments a
            // row has 17 vertices, so r = 2, s = 3 gives 37, 38, 54 and 55.
            const uint32_t a = uint32_t(r) * row + uint32_t(s), b = a + 1, c = a + row, d = c + 1;
            // The sphere is centred on the origin, so the sum of the corners points outwards.
            const Vec3 out = m->vertices[a] + m->vertices[b] + m->vertices[c] + m->vertices[d];
            // The rows at the poles collapse to a point: those quads are one
            // triangle, the other half has no area and is skipped.
            AddTriangle(*m, a, b, d, out);
            AddTriangle(*m, a, d, c, out);
        }
    }
    m->RecalculateBounds();
    return m;
}

std::shared_ptr<Mesh> Mesh::Plane(float width, float depth, int cells) {
    auto m = std::make_shared<Mesh>();
    m->name = "Plane";
    cells = std::max(cells, 1);
    // Neighbouring cells share vertices: 10 cells a side need 11 * 11 = 121 vertices for 200
    // triangles.
    const uint32_t row = uint32_t(cells + 1);
    for (int j = 0; j <= cells; ++j) {
        for (int i = 0; i <= cells; ++i) {
            // The uvs run from 0 to 1 over the whole plane, not per cell, so more cells do not
            // repeat the texture.
            const float u = float(i) / float(cells), v = float(j) / float(cells);
            AddVertex(*m, {(u - 0.5f) * width, 0, (v - 0.5f) * depth}, {0, 1, 0}, {u, v});
        }
    }
    for (int j = 0; j < cells; ++j) {
        for (int i = 0; i < cells; ++i) {
            const uint32_t a = uint32_t(j) * row + uint32_t(i), b = a + 1, c = a + row, d = c + 1;
            AddTriangle(*m, a, c, d, {0, 1, 0});
            AddTriangle(*m, a, d, b, {0, 1, 0});
        }
    }
    m->RecalculateBounds();
    return m;
}

std::shared_ptr<Mesh> Mesh::Quad(float width, float height) {
    auto m = std::make_shared<Mesh>();
    m->name = "Quad";
    const float hx = width * 0.5f, hy = height * 0.5f;
    // Both triangles face this way only; there is no back side.
    const Vec3 n{0, 0, -1};
    const uint32_t a = AddVertex(*m, {-hx, -hy, 0}, n, {0, 0});
    const uint32_t b = AddVertex(*m, {hx, -hy, 0}, n, {1, 0});
    const uint32_t c = AddVertex(*m, {hx, hy, 0}, n, {1, 1});
    const uint32_t d = AddVertex(*m, {-hx, hy, 0}, n, {0, 1});
    AddTriangle(*m, a, c, b, n);
    AddTriangle(*m, a, d, c, n);
    m->RecalculateBounds();
    return m;
}

}  // namespace rg
