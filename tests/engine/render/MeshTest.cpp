/*
 * Checks mesh primitives, normal recalculation, appending and validation by building small meshes
 * and comparing their arrays with values worked out by hand. One table of primitives feeds two
 * parameterized tests, one for array lengths and bounds and one for triangle winding, while the
 * remaining tests build their own meshes. Facing is judged by the sign of a dot product with the
 * cross product of two triangle edges, so the length of those vectors does not matter.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Mesh.h"
#include "tests/support/CaseNames.h"

namespace rg {
namespace {

// A row holds a builder instead of a mesh, so each test works on a fresh one and nothing is built
// while the static table is initialised.
struct PrimitiveCase {
    const char* what;
    std::function<std::shared_ptr<Mesh>()> build;
    Vec3 size;    // expected bounds size
    bool closed;  // a solid whose every face points away from the centre
};

// GoogleTest finds this through argument-dependent lookup when it prints a parameter; without it a
// failure would show the row as raw bytes.
void PrintTo(const PrimitiveCase& row, std::ostream* os) { *os << row.what; }

// The cylinder's radius 0.5 and height 2 give the size 1 x 2 x 1. Its 12 segments are a multiple
// of four, so a ring starting on one axis has vertices on both and reaches the full diameter; six
// segments would span only 2 * 0.5 * sin 60 = 0.87 on one of them.
const PrimitiveCase kPrimitives[] = {
    {"box",
     [] {
         return Mesh::Box({2, 3, 4});
     },
     {2, 3, 4},
     true},
    {"cylinder", [] { return Mesh::Cylinder(0.5f, 2.0f, 12); }, {1, 2, 1}, true},
    {"sphere", [] { return Mesh::Sphere(1.0f, 16, 8); }, {2, 2, 2}, true},
    {"plane", [] { return Mesh::Plane(10, 6, 3); }, {10, 0, 6}, false},
    {"quad", [] { return Mesh::Quad(2, 1); }, {2, 1, 0}, false},
};

class MeshPrimitive : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(MeshPrimitive, IsValidWithBoundsOfItsSize) {
    const PrimitiveCase& c = GetParam();
    auto m = c.build();
    EXPECT_TRUE(m->IsValid());
    EXPECT_GT(m->triangleCount(), 0u);
    EXPECT_EQ(m->normals.size(), m->vertexCount());
    EXPECT_EQ(m->uv.size(), m->vertexCount());
    const Vec3 size = m->bounds().size();
    // The tolerance absorbs the rounding of the sines and cosines in the round shapes.
    EXPECT_NEAR(size.x, c.size.x, 1e-4f);
    EXPECT_NEAR(size.y, c.size.y, 1e-4f);
    EXPECT_NEAR(size.z, c.size.z, 1e-4f);
    EXPECT_NEAR(glm::length(m->bounds().center), 0.0f, 1e-4f);
}

// The renderer culls by winding: every triangle's front (cross(b-a, c-a))
// must agree with its vertex normals, and solids must face outward.
TEST_P(MeshPrimitive, WindingAgreesWithNormalsAndFacesOutward) {
    const PrimitiveCase& c = GetParam();
    auto m = c.build();
    for (size_t i = 0; i < m->triangles.size(); i += 3) {
        const uint32_t a = m->triangles[i], b = m->triangles[i + 1], d = m->triangles[i + 2];
        const Vec3 face =
            glm::cross(m->vertices[b] - m->vertices[a], m->vertices[d] - m->vertices[a]);
        // A zero-area triangle has no direction, so both dot products below would be zero and fail
        // for a misleading reason. The test stops here instead.
        ASSERT_GT(glm::length(face), 0.0f) << "degenerate triangle " << i / 3;
        const Vec3 avgNormal = m->normals[a] + m->normals[b] + m->normals[d];
        EXPECT_GT(glm::dot(face, avgNormal), 0.0f) << "triangle " << i / 3;
        if (c.closed) {
            // These solids are convex and centred on the origin, so a triangle's centroid is
            // itself a vector pointing outward. The plane and quad pass through the origin, where
            // the dot product would be 0, and are therefore left out by the closed flag.
            const Vec3 centre = (m->vertices[a] + m->vertices[b] + m->vertices[d]) / 3.0f;
            EXPECT_GT(glm::dot(face, centre), 0.0f) << "triangle " << i / 3;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Primitives, MeshPrimitive, ::testing::ValuesIn(kPrimitives),
                         test::NameByWhat());

TEST(MeshPrimitives, PlaneFacesUpAndQuadFacesTheCamera) {
    auto plane = Mesh::Plane();
    for (const Vec3& n : plane->normals) EXPECT_EQ(n, Vec3(0, 1, 0));
    auto quad = Mesh::Quad();
    for (const Vec3& n : quad->normals) EXPECT_EQ(n, Vec3(0, 0, -1));
    EXPECT_EQ(quad->triangleCount(), 2u);
}

TEST(MeshPrimitives, SmallSegmentCountsAreRaisedToTheMinimum) {
    auto cyl = Mesh::Cylinder(1, 1, 1);
    EXPECT_TRUE(cyl->IsValid());
    EXPECT_EQ(cyl->triangleCount(), 3u * 2 + 3 * 2);  // 3 side quads, two 3-fan caps
    // Only a non-zero count is expected, so the sphere's own minimum is not fixed by this test.
    auto sphere = Mesh::Sphere(1, 0, 0);
    EXPECT_TRUE(sphere->IsValid());
    EXPECT_GT(sphere->triangleCount(), 0u);
}

TEST(MeshRecalculateNormals, SmoothsSharedVerticesAndKeepsSplitOnesHard) {
    // Two triangles sharing an edge, folded 90 degrees along x.
    Mesh m;
    m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0}};
    m.triangles = {0, 2, 1, 0, 1, 3};  // one faces +y, the other faces -z
    m.RecalculateNormals();
    EXPECT_NEAR(m.normals[2].y, 1.0f, 1e-5f);
    EXPECT_NEAR(m.normals[3].z, -1.0f, 1e-5f);
    const Vec3 shared = glm::normalize(Vec3(0, 1, -1));
    // Vertices 0 and 1 belong to both triangles, so their normal is the normalised sum of +y and
    // -z. The two triangles have equal areas, so weighting by area gives the same result.
    EXPECT_NEAR(glm::distance(m.normals[0], shared), 0.0f, 1e-5f);

    auto box = Mesh::Box();
    // Copied first, because the recalculation overwrites the normals in place. They survive only
    // if the box's faces do not share corner vertices.
    const auto before = box->normals;
    box->RecalculateNormals();
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_NEAR(glm::distance(before[i], box->normals[i]), 0.0f, 1e-5f);
    }
}

TEST(MeshAppend, TransformsVerticesAndNormalsAndOffsetsIndices) {
    Mesh combined;
    combined.Append(*Mesh::Quad());
    // The rotation is applied before the translation, so the quad turns about its own centre and
    // then lands in the plane x = 5.
    const Mat4 moved = glm::translate(Mat4(1.0f), Vec3(5, 0, 0)) *
                       glm::mat4_cast(AngleAxis(90, kUp));  // turns -z into -x
    combined.Append(*Mesh::Quad(), moved);
    ASSERT_TRUE(combined.IsValid());
    EXPECT_EQ(combined.vertexCount(), 8u);
    EXPECT_EQ(combined.triangleCount(), 4u);
    // The first quad owns indices 0 to 5 of the list, and the second quad's must be shifted past
    // its four vertices.
    EXPECT_GE(*std::min_element(combined.triangles.begin() + 6, combined.triangles.end()), 4u);
    EXPECT_NEAR(combined.vertices[4].x, 5.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(combined.normals[4], Vec3(-1, 0, 0)), 0.0f, 1e-5f);
    EXPECT_NEAR(combined.bounds().center.x, 2.25f, 1e-5f);  // x spans [-0.5, 5]
}

TEST(MeshAppend, MirroringKeepsFrontsOutward) {
    Mesh m;
    // A negative scale on one axis reverses winding, so Append has to swap the index order for the
    // fronts to stay outward.
    m.Append(*Mesh::Box(), glm::scale(Mat4(1.0f), Vec3(-1, 1, 1)));
    for (size_t i = 0; i < m.triangles.size(); i += 3) {
        const Vec3 a = m.vertices[m.triangles[i]], b = m.vertices[m.triangles[i + 1]],
                   c = m.vertices[m.triangles[i + 2]];
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), a + b + c), 0.0f);
    }
}

TEST(MeshAppend, FillsMissingColoursAndExtendsTheLastSubMesh) {
    Mesh m;
    m.Append(*Mesh::Quad());
    // The submesh covers the first quad's six indices; appending six more must grow it to 12.
    m.subMeshes = {{0, 6}};
    Mesh tinted = *Mesh::Quad();
    tinted.colors.assign(4, Color32(255, 0, 0));
    const uint64_t v = m.version();
    m.Append(tinted);
    EXPECT_TRUE(m.IsValid());
    EXPECT_GT(m.version(), v);
    ASSERT_EQ(m.colors.size(), 8u);
    EXPECT_EQ(m.colors[0], Color32());
    EXPECT_EQ(m.colors[4], Color32(255, 0, 0));
    EXPECT_EQ(m.GetSubMesh(0).indexCount, 12u);
}

TEST(MeshIsValid, RejectsBadIndicesAndMismatchedArrays) {
    // Each case starts from a new valid quad and breaks one rule: seven indices do not divide into
    // triangles, index 4 lies past four vertices, three colours do not match four vertices, and a
    // submesh from 3 with 6 indices ends at 9 of 6.
    auto m = Mesh::Quad();
    m->triangles.push_back(0);
    EXPECT_FALSE(m->IsValid());
    m = Mesh::Quad();
    m->triangles[2] = 4;
    EXPECT_FALSE(m->IsValid());
    m = Mesh::Quad();
    m->colors.resize(3);
    EXPECT_FALSE(m->IsValid());
    m = Mesh::Quad();
    m->subMeshes = {{3, 6}};
    EXPECT_FALSE(m->IsValid());
}

}  // namespace
}  // namespace rg
