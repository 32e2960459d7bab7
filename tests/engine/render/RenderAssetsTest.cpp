/*
 * Checks the parsers for material, mesh and OBJ text, and the loading of meshes through Resources.
 * Parser tests pass text straight in and then compare fields, or catch std::runtime_error and look
 * at its message. The last two tests register the loaders before they load by path. Resources
 * keeps its roots and loaded assets outside any one test, so the test that changes the roots puts
 * the saved ones back.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTypes.h"
#include "tests/support/CaseNames.h"

namespace rg {
namespace {

TEST(MaterialFile, ReadsShaderColoursTextureTransformAndNamedProperties) {
    auto m = ParseMaterialJson(R"({
        "shader": "transparent", "color": "#FF000080",
        "mainTextureOffset": [0.25, 0], "mainTextureScale": [1, 8],
        "colors": {"_HorizonColor": [0.1, 0.2, 0.3]}, "floats": {"_Exponent": 2.5},
        "renderQueue": 3100})");
    EXPECT_EQ(m->kind(), ShaderKind::Transparent);
    EXPECT_EQ(m->color().r, 1.0f);
    // The last hexadecimal pair is alpha: 80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(m->color().a, 128 / 255.0f, 1e-6f);
    EXPECT_EQ(m->mainTextureOffset, Vec2(0.25f, 0));
    EXPECT_EQ(m->mainTextureScale, Vec2(1, 8));
    EXPECT_EQ(m->GetColor("_HorizonColor"), Color(0.1f, 0.2f, 0.3f));
    EXPECT_EQ(m->GetFloat("_Exponent"), 2.5f);
    EXPECT_EQ(m->renderQueue(), 3100);
}

TEST(MaterialFile, RejectsWhatItCannotUseWithAReason) {
    // Each pair is a text and a fragment its error message must contain, so the wording around the
    // fragment is free to change.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"shader": "glossy"})", "unknown shader 'glossy'"},
        {R"({"color": [1, 0]})", "color"},
        {R"({"color": "#GG0000"})", "#RRGGBB"},
        {R"({"floats": {"_X": "big"}})", "_X"},
        {R"([1, 2])", "JSON object"},
        {R"({"shader": )", "not valid JSON"},
    };
    for (const auto& [text, reason] : cases) {
        // All rows share the same checks, so the trace is what tells which input failed.
        SCOPED_TRACE(text);
        try {
            ParseMaterialJson(text);
            // This records a failure without throwing, so the loop goes on to the next row.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
        }
    }
}

TEST(MeshFile, BuildsPrimitivesAndExplicitArrays) {
    auto box = ParseMeshJson(R"({"primitive": "box", "size": [2, 4, 6]})");
    EXPECT_EQ(box->bounds().size(), Vec3(2, 4, 6));
    auto cyl =
        ParseMeshJson(R"({"primitive": "cylinder", "radius": 1, "height": 3, "segments": 6})");
    EXPECT_NEAR(cyl->bounds().size().y, 3.0f, 1e-5f);
    // With edges (0,1,0) and (1,0,0) the cross product is (0,0,-1), which is the normal the parser
    // has to compute for all three vertices.
    auto tri = ParseMeshJson(R"({"vertices": [[0,0,0],[0,1,0],[1,0,0]], "triangles": [0, 1, 2],
                                 "colors": ["#FF0000", "#00FF00", "#0000FF"]})");
    ASSERT_TRUE(tri->IsValid());
    ASSERT_EQ(tri->normals.size(), 3u);            // computed when absent
    EXPECT_NEAR(tri->normals[0].z, -1.0f, 1e-5f);  // clockwise seen from -z
    EXPECT_EQ(tri->colors[1], Color32(0, 255, 0));
    // Index 2 with a single vertex is refused while parsing, so a caller never receives this mesh
    // in an invalid state.
    EXPECT_THROW(ParseMeshJson(R"({"vertices": [[0,0,0]], "triangles": [0, 1, 2]})"),
                 std::runtime_error);
    EXPECT_THROW(ParseMeshJson(R"({"primitive": "torus"})"), std::runtime_error);
}

TEST(MeshFile, ReadsEveryPerVertexArrayWithItsValues) {
    // The three colours use the three accepted spellings side by side: an array without alpha,
    // hexadecimal text with alpha, and an array with alpha.
    auto m = ParseMeshJson(R"({"name": "Wedge", "vertices": [[0,0,0],[0,1.5,0],[-2,0,0.25]],
        "normals": [[0,0,-1],[0,0,-1],[0,0,-1]], "uv": [[0,0],[0,1],[1,0]],
        "colors": [[1,0,0], "#00FF0080", [0,0,1,0.5]], "triangles": [0, 1, 2]})");
    ASSERT_TRUE(m->IsValid());
    EXPECT_EQ(m->name, "Wedge");
    // Exact comparison works here because 1.5, -2 and 0.25 have exact binary forms.
    EXPECT_EQ(m->vertices, (std::vector<Vec3>{{0, 0, 0}, {0, 1.5f, 0}, {-2, 0, 0.25f}}));
    EXPECT_EQ(m->normals[2], Vec3(0, 0, -1));
    EXPECT_EQ(m->uv, (std::vector<Vec2>{{0, 0}, {0, 1}, {1, 0}}));
    EXPECT_EQ(m->colors[0], Color32(255, 0, 0));
    EXPECT_EQ(m->colors[1], Color32(0, 255, 0, 128));
    // An alpha of 0.5 becomes 127.5 and rounds to 128, the same value as the hexadecimal 80 above.
    EXPECT_EQ(m->colors[2].a, 128);
    EXPECT_EQ(m->triangles, (std::vector<uint32_t>{0, 1, 2}));
}

TEST(MeshFile, ALaterKeyReplacesAnEarlierOneWhateverItHolds) {
    // Both keys appear twice. Joining the vertex arrays would give four vertices, and keeping the
    // first would give one, which the indices 0, 1, 2 do not fit.
    auto m = ParseMeshJson(R"({"vertices": [[9,9,9]], "normals": [[1,0,0],[1,0,0],[1,0,0]],
        "vertices": [[0,0,0],[0,1,0],[1,0,0]], "normals": null, "triangles": [0, 1, 2]})");
    ASSERT_EQ(m->vertices.size(), 3u);
    ASSERT_EQ(m->normals.size(), 3u);            // null holds none: computed
    EXPECT_NEAR(m->normals[0].z, -1.0f, 1e-5f);  // not the first array's +x
    // A primitive ignores arrays beside it, however malformed.
    auto box = ParseMeshJson(R"({"primitive": "box", "vertices": [["x"]], "triangles": [-1]})");
    // No size is given, so the box has its default edge of 1. Reaching this line at all shows that
    // the string coordinate and the negative index raised no error.
    EXPECT_EQ(box->bounds().size(), Vec3(1));
    // Keys of the same names deeper down are not the mesh's.
    auto deep = ParseMeshJson(R"({"primitive": "box", "extra": {"vertices": 5, "uv": [[1]]}})");
    EXPECT_EQ(deep->bounds().size(), Vec3(1));
}

// A mesh file broken in one array, and the message that says which and why.
struct MalformedMesh {
    const char* what;
    // An owning string, because the rows are joined from pieces at run time.
    std::string json;
    std::string message;
};
void PrintTo(const MalformedMesh& row, std::ostream* os) { *os << row.what; }

// Builds the rows from a sound triangle list and a sound vertex list, so each row has one thing
// wrong and its message can have only one cause.
std::vector<MalformedMesh> MalformedMeshes() {
    const std::string tri = R"("triangles": [0, 1, 2])";
    const std::string three = R"("vertices": [[0,0,0],[0,1,0],[1,0,0]])";
    // Where a single entry of an array is broken it is the middle one, between two good entries,
    // so checking only the first or the last would not be enough. Broken shapes and broken
    // contents get different messages: a vertex of two numbers is not an array of 3 numbers, while
    // a vertex with a string in it holds a non-number.
    return {
        {"vertex of two numbers", R"({"vertices": [[0,0,0],[0,1],[1,0,0]], )" + tri + "}",
         "'vertices' must be an array of 3 numbers"},
        {"vertex as a number", R"({"vertices": [[0,0,0],5,[1,0,0]], )" + tri + "}",
         "'vertices' must be an array of 3 numbers"},
        {"vertex as an object", R"({"vertices": [[0,0,0],{"x":1},[1,0,0]], )" + tri + "}",
         "'vertices' must be an array of 3 numbers"},
        {"vertex with a string", R"({"vertices": [[0,0,0],[0,"1",0],[1,0,0]], )" + tri + "}",
         "'vertices' holds a non-number"},
        {"vertex with an array", R"({"vertices": [[0,0,0],[0,[1],0],[1,0,0]], )" + tri + "}",
         "'vertices' holds a non-number"},
        {"negative index", "{" + three + R"(, "triangles": [0, -1, 2]})",
         "'triangles' must hold vertex indices"},
        {"fractional index", "{" + three + R"(, "triangles": [0, 1.5, 2]})",
         "'triangles' must hold vertex indices"},
        {"index as an array", "{" + three + R"(, "triangles": [0, [1], 2]})",
         "'triangles' must hold vertex indices"},
        {"uv of three numbers", "{" + three + ", " + tri + R"(, "uv": [[0,0],[0,1,2],[1,0]]})",
         "'uv' must be an array of 2 numbers"},
        {"colour of two numbers",
         "{" + three + ", " + tri + R"(, "colors": [[1,0,0],[1,0],[0,0,1]]})",
         "'colors' must be [r, g, b(, a)] or \"#RRGGBB(AA)\""},
        {"colour with a null",
         "{" + three + ", " + tri + R"(, "colors": [[1,0,0],[1,null,0],[0,0,1]]})",
         "'colors' holds a non-number"},
        {"colour text not hexadecimal",
         "{" + three + ", " + tri + R"(, "colors": ["#FF0000", "#GG0000", "#0000FF"]})",
         "'colors' is not a #RRGGBB(AA) colour: #GG0000"},
        {"vertices without triangles", "{" + three + "}",
         "a mesh needs 'primitive' or 'vertices' and 'triangles'"},
        {"array instead of an object", "[" + std::string(R"({"vertices": [[0,0,0]]})") + "]",
         "a mesh must be a JSON object"},
        {"too few normals", "{" + three + ", " + tri + R"(, "normals": [[0,0,1]]})",
         "mesh arrays do not fit: indices past the vertices or array lengths differ"},
    };
}

class MeshFileRefusal : public ::testing::TestWithParam<MalformedMesh> {};

TEST_P(MeshFileRefusal, SaysWhichArrayAndWhy) {
    try {
        ParseMeshJson(GetParam().json);
        ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
        // The whole message is compared, unlike the fragments in the material test, so any change
        // of wording in the parser must be repeated in the table.
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

// ValuesIn copies the rows out of the temporary vector, so they outlive this statement.
INSTANTIATE_TEST_SUITE_P(Arrays, MeshFileRefusal, ::testing::ValuesIn(MalformedMeshes()),
                         test::NameByWhat());

TEST(MeshFile, ASyntaxErrorInsideAnArrayIsReportedAsForAnyFile) {
    try {
        // The comma after the last vertex's third number is the syntax error.
        ParseMeshJson(R"({"vertices": [[0,0,0],[0,1,0],[1,0,0,]], "triangles": [0, 1, 2]})");
        ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test. The JSON library's own description follows the prefix and is not checked.
        EXPECT_EQ(std::string(e.what()).rfind("not valid JSON: ", 0), 0u) << e.what();
    }
}

TEST(ObjFile, MirrorsXAndKeepsFacesFrontOut) {
    // A quad facing +z in the file's right-handed axes, written
    // counter-clockwise as OBJ files are.
    auto m = ParseObj(R"(# quad
v -1 -1 0
v 1 -1 0
v 1 1 0
v -1 1 0
vt 0 0
vt 1 0
vt 1 1
vt 0 1
f 1/1 2/2 3/3 4/4
)");
    ASSERT_TRUE(m->IsValid());
    // The face has four corners and must be split into two triangles.
    EXPECT_EQ(m->triangleCount(), 2u);
    EXPECT_EQ(m->vertices[1], Vec3(-1, -1, 0));  // x mirrored
    // Only positions are mirrored; the third texture coordinate stays as written.
    EXPECT_EQ(m->uv[2], Vec2(1, 1));
    // Still facing +z in our axes, with clockwise winding from the front.
    const Vec3 face = glm::cross(m->vertices[m->triangles[1]] - m->vertices[m->triangles[0]],
                                 m->vertices[m->triangles[2]] - m->vertices[m->triangles[0]]);
    // Mirroring x alone would reverse the winding and turn this cross product to -z, so the parser
    // must also reverse the order of the corners.
    EXPECT_GT(face.z, 0);
    // The text has no normals, so this one is computed from the reversed faces.
    EXPECT_GT(m->normals[0].z, 0.99f);
    EXPECT_THROW(ParseObj("v 0 0 0\nf 1 2 3\n"), std::runtime_error);  // index past the end
    EXPECT_THROW(ParseObj("v 0 0 0\n"), std::runtime_error);           // no faces
}

TEST(RenderAssets, BuiltInPrimitivesAreSharedByPath) {
    RegisterRenderAssets();
    auto a = Resources::Load<Mesh>("Primitives/Cube");
    auto b = Resources::Load<Mesh>("Primitives/Cube");
    ASSERT_TRUE(a);
    // This compares pointers: both loads return one mesh, not two equal ones.
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->bounds().size(), Vec3(1));
    EXPECT_TRUE(Resources::Load<Mesh>("Primitives/Quad"));
}

TEST(RenderAssets, AMeshFileLoadedAgainIsItsOwnMeshAsTheFileIsNow) {
    RegisterRenderAssets();
    std::string folder = (std::filesystem::temp_directory_path() / "rg-meshes-XXXXXX").string();
    // mkdtemp replaces the six X characters inside the string's own buffer, so the string must be
    // writable and holds the real folder name afterwards.
    ASSERT_TRUE(mkdtemp(folder.data()));
    // Saved before the roots are replaced, to be put back at the end.
    const auto savedRoots = Resources::ContentRoots();
    Resources::SetContentRoots({folder});
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the next load reads it.
    const auto write = [&](float top) {
        std::ofstream(std::filesystem::path(folder) / "Tri.mesh.json")
            << R"({"vertices": [[0,0,0],[0,)" << top << R"(,0],[1,0,0]], "triangles": [0, 1, 2]})";
    };
    write(1);
    auto first = Resources::Load<Mesh>("Tri");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, "Tri");
    first->vertices[1].y = 5;  // edited in place by whoever holds it
    // The mesh has to lose its last holder before the unload, otherwise it would still be in use
    // and the next load would not be a fresh one.
    first.reset();
    Resources::UnloadUnusedAssets();
    auto again = Resources::Load<Mesh>("Tri");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->vertices[1].y, 1) << "the edit of a released mesh reached the next load";
    again.reset();
    Resources::UnloadUnusedAssets();
    // The file changes only after the second mesh is released and unloaded, so the value 3 can
    // come only from reading the file again.
    write(3);
    auto changed = Resources::Load<Mesh>("Tri");
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->vertices[1].y, 3);
    changed.reset();
    // The roots are restored before the folder they pointed to is deleted.
    Resources::SetContentRoots(savedRoots);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace rg
