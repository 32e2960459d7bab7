/*
 * Turns asset text into materials and meshes, registers the loaders that do so by file suffix, and
 * describes the render components to the type registry. A loader reads the file, hands the text to
 * a parser and puts the resource path in as a name. The small helpers at the top check one value
 * each and throw with the offending key in the message, so a parser stops at the first fault. Mesh
 * JSON arrives in two parts, flat arrays and a document with the rest, and the Read helpers turn
 * to the document only when a key has no flat array.
 */
#include "engine/render/RenderTypes.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/assets/JsonReader.h"
#include "engine/assets/ParsedFiles.h"
#include "engine/assets/Reflection.h"
#include "engine/assets/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshJsonReader.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"

namespace rg {

namespace {

using nlohmann::json;

// Binary mode keeps the bytes as they are in the file. An empty file gives an empty string:
// inserting an empty buffer only sets the fail bit of s, which does not matter here.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

[[noreturn]] void Bad(const std::string& what) { throw std::runtime_error(what); }

// The fallback is for a missing key only; a key that is present with another type, null included,
// throws. The contains test must come first, because operator[] on a const json requires the key
// to exist.
float Num(const json& j, const char* key, float fallback) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_number()) Bad(std::string("'") + key + "' must be a number");
    return j[key].get<float>();
}

[[noreturn]] void BadVector(const char* what, int n) {
    Bad(std::string("'") + what + "' must be an array of " + std::to_string(n) + " numbers");
}

[[noreturn]] void BadNonNumber(const std::string& what) {
    Bad("'" + what + "' holds a non-number");
}

// Checks the length before the entries, so for N = 3 the value [1, "a"] is reported as the wrong
// shape and [1, "a", 2] as holding a non-number. ReadVectors keeps the same order for the flat
// arrays.
template <int N>
glm::vec<N, float> Vec(const json& j, const char* what) {
    if (!j.is_array() || j.size() != size_t(N)) BadVector(what, N);
    glm::vec<N, float> v;
    for (int i = 0; i < N; ++i) {
        if (!j[size_t(i)].is_number()) BadNonNumber(what);
        v[i] = j[size_t(i)].get<float>();
    }
    return v;
}

// The count must be at most 4, the number of slots in out. With 3 values the alpha stays as
// Color's constructor set it.
Color ColorFromNumbers(const float* values, size_t count) {
    Color c;
    float* out[4] = {&c.r, &c.g, &c.b, &c.a};
    for (size_t i = 0; i < count; ++i) *out[i] = values[i];
    return c;
}

Color ParseColor(const json& j, const std::string& what) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            // Reads the two digits at i as a byte and scales it to 0..1. "#FF8000" gives 255/255 =
            // 1, 128/255 = about 0.5 and 0; its length of 7 means no alpha digits, so alpha is 1.
            auto hex = [&](size_t i) {
                return float(std::stoi(s.substr(i, 2), nullptr, 16)) / 255.0f;
            };
            // std::stoi throws on a pair such as "zz". The exception is dropped so that control
            // falls through to the message below, which quotes the whole string.
            try {
                return {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
            } catch (const std::exception&) {
            }
        }
        Bad("'" + what + "' is not a #RRGGBB(AA) colour: " + s);
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float values[4];
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) BadNonNumber(what);
            values[i] = j[i].get<float>();
        }
        return ColorFromNumbers(values, j.size());
    }
    Bad("'" + what + "' must be [r, g, b(, a)] or \"#RRGGBB(AA)\"");
}

// Gives syntax errors the same exception type as the faults found by the helpers. Only json
// exceptions are converted; others pass through unchanged.
template <class Read>
json ParseWith(Read read) {
    try {
        return read();
    } catch (const json::exception& e) {
        Bad(std::string("not valid JSON: ") + e.what());
    }
}

json Parse(const std::string& text) {
    return ParseWith([&] { return ParseJson(text); });
}

// A mesh's per-vertex arrays, read straight from the file (see
// MeshJsonReader) or, when the key held something else, from the document.
using Element = MeshJsonArrays::Element;

// Both routes must give the same messages, since which one is taken depends only on whether the
// key held an array.
template <int N>
void ReadVectors(const json& j, const MeshJsonArrays::Vectors& read, const char* what,
                 std::vector<glm::vec<N, float>>& out) {
    if (!read.present) {
        // Iterating a JSON scalar visits the value itself once, so "uv": 5 fails in Vec as a wrong
        // shape, while null visits nothing and leaves out empty.
        if (j.contains(what)) {
            for (const json& v : j[what]) out.push_back(Vec<N>(v, what));
        }
        return;
    }
    out.reserve(read.elements.size());
    for (const Element& e : read.elements) {
        if (e.kind != Element::Kind::Numbers || e.size != uint32_t(N)) BadVector(what, N);
        if (e.nonNumber) BadNonNumber(what);
        glm::vec<N, float> v;
        // The numbers of all elements lie end to end: with first = 6 and N = 3 this takes entries
        // 6, 7 and 8. The size check above keeps the read inside this element.
        for (int i = 0; i < N; ++i) v[i] = read.numbers[e.first + size_t(i)];
        out.push_back(v);
    }
}

void ReadColors(const json& j, const MeshJsonArrays::Vectors& read, std::vector<Color32>& out) {
    if (!read.present) {
        if (j.contains("colors")) {
            for (const json& v : j["colors"]) out.push_back(Color32(ParseColor(v, "colors")));
        }
        return;
    }
    out.reserve(read.elements.size());
    for (const Element& e : read.elements) {
        // Arrays of another length go to the branch below as null. ParseColor rejects null with
        // the message it has for a two-entry array, because that message names the key and not the
        // value.
        if (e.kind == Element::Kind::Numbers && (e.size == 3 || e.size == 4)) {
            if (e.nonNumber) BadNonNumber("colors");
            out.push_back(Color32(ColorFromNumbers(&read.numbers[e.first], e.size)));
        } else {
            // A string, or the wrong shape: as the document's value would be taken.
            out.push_back(Color32(ParseColor(
                e.kind == Element::Kind::String ? json(e.text) : json(nullptr), "colors")));
        }
    }
}

// The caller must have made sure that "triangles" exists in one of the two places: the document is
// indexed here without a contains test.
void ReadIndices(const json& j, const MeshJsonArrays::Indices& read, std::vector<uint32_t>& out) {
    if (!read.present) {
        for (const json& i : j["triangles"]) {
            // The parser stores integers without a minus sign as unsigned, so 3 passes while -1
            // and 3.0 are refused.
            if (!i.is_number_unsigned()) Bad("'triangles' must hold vertex indices");
            out.push_back(i.get<uint32_t>());
        }
        return;
    }
    // The reader only noted the bad entry; it becomes an error here, before any value is copied.
    if (read.nonIndex) Bad("'triangles' must hold vertex indices");
    out = read.values;
}

}  // namespace

std::shared_ptr<Material> ParseMaterialJson(const std::string& text) {
    const json j = Parse(text);
    if (!j.is_object()) Bad("a material must be a JSON object");
    ShaderKind kind;
    const std::string shader = j.value("shader", "lit");
    // Only the yes or no is used: the material below is built from the name itself, so an unknown
    // name has to be stopped first.
    if (!ShaderKindFromName(shader, kind)) Bad("unknown shader '" + shader + "'");
    auto m = std::make_shared<Material>(shader);
    m->name = j.value("name", "");
    if (j.contains("color")) m->SetColor(ParseColor(j["color"], "color"));
    // An explicit null counts as no texture. A path that does not load is an error carrying the
    // loader's reason, not a material that silently lacks its texture.
    if (j.contains("mainTexture") && !j["mainTexture"].is_null()) {
        if (!j["mainTexture"].is_string()) Bad("'mainTexture' must be a resource path");
        std::string error;
        m->mainTexture = Resources::Load<Texture>(j["mainTexture"].get<std::string>(), &error);
        if (!m->mainTexture) Bad("mainTexture: " + error);
    }
    if (j.contains("mainTextureOffset"))
        m->mainTextureOffset = Vec<2>(j["mainTextureOffset"], "mainTextureOffset");
    if (j.contains("mainTextureScale"))
        m->mainTextureScale = Vec<2>(j["mainTextureScale"], "mainTextureScale");
    if (j.contains("colors")) {
        if (!j["colors"].is_object()) Bad("'colors' must map property names to colours");
        // The property name is passed as the label, so a bad colour is reported under its own key
        // and not under 'colors'.
        for (const auto& [k, v] : j["colors"].items()) m->SetColor(k, ParseColor(v, k));
    }
    if (j.contains("floats")) {
        if (!j["floats"].is_object()) Bad("'floats' must map property names to numbers");
        for (const auto& [k, v] : j["floats"].items()) {
            if (!v.is_number()) Bad("float property '" + k + "' must be a number");
            m->SetFloat(k, v.get<float>());
        }
    }
    // Set only when the key is there, so the -1 fallback is never used. A fraction is cut off:
    // 10.7 becomes 10.
    if (j.contains("renderQueue")) m->SetRenderQueue(int(Num(j, "renderQueue", -1)));
    return m;
}

std::shared_ptr<Mesh> ParseMeshJson(const std::string& text) {
    MeshJsonArrays arrays;
    // Fills arrays as a side effect, so their present flags mean something only after this line.
    const json j = ParseWith([&] { return ReadMeshJson(text, arrays); });
    if (!j.is_object()) Bad("a mesh must be a JSON object");
    std::shared_ptr<Mesh> m;
    // A primitive wins over explicit arrays: if the file has both, the arrays are read but not
    // used.
    if (j.contains("primitive")) {
        const std::string p = j.value("primitive", "");
        // Read for every primitive, so a non-number here is an error even for a box, which has no
        // use for it.
        const int segments = int(Num(j, "segments", 16));
        if (p == "box") {
            m = Mesh::Box(j.contains("size") ? Vec<3>(j["size"], "size") : Vec3(1));
        } else if (p == "cylinder") {
            m = Mesh::Cylinder(Num(j, "radius", 0.5f), Num(j, "height", 1), segments);
        } else if (p == "sphere") {
            m = Mesh::Sphere(Num(j, "radius", 0.5f), segments, int(Num(j, "rings", 12)));
        } else if (p == "plane") {
            m = Mesh::Plane(Num(j, "width", 10), Num(j, "depth", 10), int(Num(j, "cells", 1)));
        } else if (p == "quad") {
            m = Mesh::Quad(Num(j, "width", 1), Num(j, "height", 1));
        } else {
            Bad("unknown primitive '" + p + "'");
        }
    } else {
        m = std::make_shared<Mesh>();
        // An array taken by the reader is absent from j, so a key counts as given if either place
        // has it. ReadIndices relies on this test.
        if (!(arrays.vertices.present || j.contains("vertices")) ||
            !(arrays.triangles.present || j.contains("triangles"))) {
            Bad("a mesh needs 'primitive' or 'vertices' and 'triangles'");
        }
        ReadVectors<3>(j, arrays.vertices, "vertices", m->vertices);
        ReadIndices(j, arrays.triangles, m->triangles);
        ReadVectors<3>(j, arrays.normals, "normals", m->normals);
        ReadVectors<2>(j, arrays.uv, "uv", m->uv);
        ReadColors(j, arrays.colors, m->colors);
        // The readers look at one element at a time; this is where the arrays are checked against
        // each other, once all of them are filled.
        if (!m->IsValid()) {
            Bad("mesh arrays do not fit: indices past the vertices or array lengths differ");
        }
        // Normals given by the file are kept as they are.
        if (m->normals.empty()) m->RecalculateNormals();
    }
    // Without a name in the file the mesh keeps the one it has; if that is empty, the loader puts
    // in the resource path.
    m->name = j.value("name", m->name);
    m->MarkModified();
    return m;
}

// Makes a new vertex for every face corner instead of sharing them, so a cube of 6 quads gives 24
// vertices and 36 indices. That keeps positions, uvs and normals equal in length although the
// format indexes them separately. Positions and normals have x negated, and lines with other tags
// are skipped.
std::shared_ptr<Mesh> ParseObj(const std::string& text) {
    std::vector<Vec3> pos, nrm;
    std::vector<Vec2> tex;
    auto m = std::make_shared<Mesh>();
    bool anyNormal = false;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    // Turns a file index into a list position and throws when it is outside. With 8 entries, 1
    // gives 0, 8 gives 7 and -1 gives 7, while 0, 9 and -9 throw. The count is that of the entries
    // read so far, so a face must come after the vertices it names.
    auto index = [&](long i, size_t count) -> size_t {
        const long r = i < 0 ? long(count) + i : i - 1;  // 1-based; negative counts back
        if (r < 0 || size_t(r) >= count)
            Bad("line " + std::to_string(lineNo) + ": index out of range");
        return size_t(r);
    };
    while (std::getline(in, line)) {
        ++lineNo;
        std::istringstream ls(line);
        std::string tag;
        ls >> tag;
        if (tag == "v") {
            Vec3 v;
            if (!(ls >> v.x >> v.y >> v.z)) Bad("line " + std::to_string(lineNo) + ": bad vertex");
            pos.push_back({-v.x, v.y, v.z});
        } else if (tag == "vn") {
            Vec3 v;
            if (!(ls >> v.x >> v.y >> v.z)) Bad("line " + std::to_string(lineNo) + ": bad normal");
            nrm.push_back({-v.x, v.y, v.z});
        } else if (tag == "vt") {
            Vec2 v;
            if (!(ls >> v.x >> v.y)) Bad("line " + std::to_string(lineNo) + ": bad uv");
            tex.push_back(v);
        } else if (tag == "f") {
            std::vector<uint32_t> face;
            std::string corner;
            while (ls >> corner) {
                // A corner is "v", "v/t", "v//n" or "v/t/n". Zero marks a missing part, which
                // works because real indices start at 1 or are negative; a zero vertex index is
                // refused by index().
                long vi = 0, ti = 0, ni = 0;
                const size_t s1 = corner.find('/');
                try {
                    vi = std::stol(corner.substr(0, s1));
                    if (s1 != std::string::npos) {
                        const size_t s2 = corner.find('/', s1 + 1);
                        const std::string t = corner.substr(
                            s1 + 1, s2 == std::string::npos ? std::string::npos : s2 - s1 - 1);
                        // In "5//3" the part between the slashes is empty, so ti stays 0 and the
                        // corner still gets normal 3.
                        if (!t.empty()) ti = std::stol(t);
                        if (s2 != std::string::npos) ni = std::stol(corner.substr(s2 + 1));
                    }
                } catch (const std::exception&) {
                    Bad("line " + std::to_string(lineNo) + ": bad face corner '" + corner + "'");
                }
                m->vertices.push_back(pos[index(vi, pos.size())]);
                // Corners without a uv or normal still push a filler, or the arrays would fall out
                // of step with the vertices.
                m->uv.push_back(ti ? tex[index(ti, tex.size())] : Vec2(0));
                m->normals.push_back(ni ? nrm[index(ni, nrm.size())] : Vec3(0, 1, 0));
                anyNormal = anyNormal || ni != 0;
                face.push_back(uint32_t(m->vertices.size() - 1));
            }
            if (face.size() < 3) Bad("line " + std::to_string(lineNo) + ": a face needs 3 corners");
            // Mirroring x turns the winding around; reversing the corners
            // turns it back, so fronts still face where the file's normals say.
            for (size_t i = 1; i + 1 < face.size(); ++i) {
                // A fan around the first corner: face 0 1 2 3 gives 0 2 1 and 0 3 2. It covers the
                // polygon correctly when that is convex.
                m->triangles.insert(m->triangles.end(), {face[0], face[i + 1], face[i]});
            }
        }
    }
    if (m->triangles.empty()) Bad("no faces");
    // Runs only if no corner in the whole file named a normal. As soon as one did, corners without
    // one keep the upward filler.
    if (!anyNormal) m->RecalculateNormals();
    m->MarkModified();
    return m;
}

// The work sits in the initializer of a static, so it runs on the first call and later calls do
// nothing. If it throws, the static stays uninitialized and the next call tries again.
void RegisterRenderAssets() {
    static const bool once = [] {
        Resources::RegisterLoader<Texture>(".png", [](const Resources::LoadRequest& r) {
            std::string error;
            auto t = Texture::LoadPNG(r.file.string(), &error);
            if (!t) Bad("cannot read PNG: " + error);
            t->name = r.resourcePath;
            return t;
        });
        Resources::RegisterLoader<Material>(".mat.json", [](const Resources::LoadRequest& r) {
            auto m = ParseMaterialJson(ReadFile(r.file));
            if (m->name.empty()) m->name = r.resourcePath;
            return m;
        });
        Resources::RegisterLoader<Mesh>(".mesh.json", [](const Resources::LoadRequest& r) {
            // Each load gets a mesh of its own (the parsed one stays as read).
            const std::string text = ReadFile(r.file);
            auto parsed =
                ParsedFiles::Get<Mesh>(r.file, text, [&] { return *ParseMeshJson(text); });
            // The copy is named after it is made, so the path set below does not reach the parsed
            // mesh.
            auto m = std::make_shared<Mesh>(*parsed);
            if (m->name.empty()) m->name = r.resourcePath;
            return m;
        });
        Resources::RegisterLoader<Mesh>(".obj", [](const Resources::LoadRequest& r) {
            auto m = ParseObj(ReadFile(r.file));
            // Set without a test, unlike the JSON loaders: ParseObj does not take a name from the
            // file.
            m->name = r.resourcePath;
            return m;
        });
        // Built in code with default arguments and added under resource paths, with no file behind
        // them.
        Resources::Add<Mesh>("Primitives/Cube", Mesh::Box());
        Resources::Add<Mesh>("Primitives/Cylinder", Mesh::Cylinder());
        Resources::Add<Mesh>("Primitives/Sphere", Mesh::Sphere());
        Resources::Add<Mesh>("Primitives/Plane", Mesh::Plane());
        Resources::Add<Mesh>("Primitives/Quad", Mesh::Quad());
        return true;
    }();
    (void)once;
}

// The strings are the registered names and need not match the members: sharedMaterials goes by
// "materials". Renaming a member leaves its string as it is, but changing a string changes the
// name that data has to use.
void RegisterRenderTypes(TypeRegistry& reg) {
    RegisterEnum<CameraClearFlags>(reg, "CameraClearFlags")
        .Value("Skybox", CameraClearFlags::Skybox)
        .Value("SolidColor", CameraClearFlags::SolidColor)
        .Value("Depth", CameraClearFlags::Depth)
        .Value("Nothing", CameraClearFlags::Nothing);
    RegisterEnum<LightType>(reg, "LightType").Value("Directional", LightType::Directional);
    // Registered as a record, a plain group of fields, because Camera's rect field below has this
    // type.
    RegisterRecord<Rect>(reg, "Rect")
        .Field("x", &Rect::x)
        .Field("y", &Rect::y)
        .Field("width", &Rect::width)
        .Field("height", &Rect::height);

    RegisterComponent<MeshFilter>(reg, "MeshFilter").Field("mesh", &MeshFilter::mesh);
    // The fields shared by mesh and line renderers are listed once here; both types pick them up
    // through Base.
    RegisterComponent<Renderer>(reg, "Renderer")
        .Field("materials", &Renderer::sharedMaterials)
        .Field("sortingOrder", &Renderer::sortingOrder);
    RegisterComponent<MeshRenderer>(reg, "MeshRenderer").Base<Renderer>();
    RegisterComponent<LineRenderer>(reg, "LineRenderer")
        .Base<Renderer>()
        .Field("positions", &LineRenderer::positions)
        .Field("useWorldSpace", &LineRenderer::useWorldSpace)
        .Field("startWidth", &LineRenderer::startWidth)
        .Field("endWidth", &LineRenderer::endWidth)
        .Field("startColor", &LineRenderer::startColor)
        .Field("endColor", &LineRenderer::endColor);
    RegisterComponent<Light>(reg, "Light")
        .Field("type", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity);
    RegisterComponent<Camera>(reg, "Camera")
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("depth", &Camera::depth)
        .Field("rect", &Camera::rect)
        .Field("cullingMask", &Camera::cullingMask);
    RegisterComponent<RenderSettings>(reg, "RenderSettings")
        .Field("ambientLight", &RenderSettings::ambientLight)
        .Field("skybox", &RenderSettings::skybox)
        .Field("fog", &RenderSettings::fog)
        .Field("fogColor", &RenderSettings::fogColor)
        .Field("fogStartDistance", &RenderSettings::fogStartDistance)
        .Field("fogEndDistance", &RenderSettings::fogEndDistance);
}

}  // namespace rg
