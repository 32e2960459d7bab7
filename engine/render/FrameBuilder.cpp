/*
 * Build fills a frame with the scene-wide light, ambient and fog, then adds one pass per enabled
 * camera. For each pass, BuildPass collects the visible drawables as items, sorts them, and walks
 * them in order to make batches, calling AppendMesh for small meshes. Merged geometry of all
 * passes goes into the frame's shared vertex and index streams, and a batch is just a range of the
 * index stream, so items joining it must append directly after one another. The member vectors are
 * scratch space overwritten by each pass or build, so one builder cannot run two builds at once.
 */
#include "engine/render/FrameBuilder.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

namespace rg {

namespace {

// Opaque draws of one material are grouped by mesh, in the order the meshes
// were made; CPU-built geometry (no mesh) comes first.
uint64_t MeshOrder(const std::shared_ptr<Mesh>& mesh) { return mesh ? mesh->id() : 0; }

// One shared instance, made on first use, so a change to it shows on every renderer that falls
// back to it.
const std::shared_ptr<Material>& DefaultMaterial() {
    static const std::shared_ptr<Material> m = [] {
        auto mat = std::make_shared<Material>("lit");
        mat->name = "Default";
        return mat;
    }();
    return m;
}

// Planes of the view frustum from a view-projection matrix, normals inward.
struct Frustum {
    Vec4 planes[6];
    // glm matrices are indexed by column, so the transpose makes m[i] a row of vp. A clip-space
    // point is inside when -w <= x <= w, which is row3 + row0 >= 0 and row3 - row0 >= 0 applied to
    // the world point; y and z work alike, with z also running from -w because depth is [-1, 1].
    explicit Frustum(const Mat4& vp) {
        const Mat4 m = glm::transpose(vp);
        planes[0] = m[3] + m[0];
        planes[1] = m[3] - m[0];
        planes[2] = m[3] + m[1];
        planes[3] = m[3] - m[1];
        planes[4] = m[3] + m[2];
        planes[5] = m[3] - m[2];
        for (Vec4& p : planes) p /= glm::length(Vec3(p));
    }
    // r is how far the box reaches along the plane's normal: extents (1, 2, 1) against normal (1,
    // 0, 0) give 1, so a centre 1.5 behind the plane is rejected and one 0.5 behind is kept. A box
    // near a frustum corner can be outside without being behind one single plane; it is kept,
    // which costs a draw but loses nothing visible.
    bool Intersects(const Bounds& b) const {
        for (const Vec4& p : planes) {
            const Vec3 n(p);
            const float r = glm::dot(glm::abs(n), b.extents);
            if (glm::dot(n, b.center) + p.w < -r) return false;
        }
        return true;
    }
    // Here the box's innermost reach must still be on the inner side of every plane, so the sign
    // of r is the reverse of that in Intersects.
    bool Contains(const Bounds& b) const {
        for (const Vec4& p : planes) {
            const Vec3 n(p);
            const float r = glm::dot(glm::abs(n), b.extents);
            if (glm::dot(n, b.center) + p.w < r) return false;
        }
        return true;
    }
};

// Whether the triangle (a, b, c), wound clockwise for its front, turns its
// back to the eye by more than a margin: the cosine between its normal and
// the view ray must pass 0.02, so triangles seen nearly edge-on, whose
// facing the GPU's snapped coordinates might judge otherwise, are kept.
bool ClearlyBackFacing(Vec3 a, Vec3 b, Vec3 c, Vec3 eye) {
    constexpr float kMargin = 0.02f;
    const Vec3 n = glm::cross(b - a, c - a);  // towards the eye for a front face
    const Vec3 e = a - eye;
    const float d = glm::dot(n, e);
    // Comparing squares avoids two square roots, but squaring drops the sign, so d > 0 has to be
    // tested first. A triangle without area has n = 0 and d = 0 and is kept.
    return d > 0 && d * d > kMargin * kMargin * glm::dot(n, n) * glm::dot(e, e);
}

// Whether all three clip-space points lie beyond one side of the view
// volume (so the GPU would clip the triangle away whole), by a margin far
// above the rounding by which the GPU's own transform may differ.
bool WhollyOutside(const Vec4& a, const Vec4& b, const Vec4& c) {
    // All three corners must be beyond the same side; a triangle with corners beyond different
    // sides may still cross the view. With w = 10 the margin is about 0.002, so x = 10.001 is not
    // yet beyond and x = 10.01 is.
    for (int axis = 0; axis < 3; ++axis) {
        auto beyond = [axis](const Vec4& v, float side) {
            const float x = v[axis] * side;
            return x - v.w > 1e-4f * (std::abs(x) + std::abs(v.w));
        };
        if (beyond(a, 1) && beyond(b, 1) && beyond(c, 1)) return true;
        if (beyond(a, -1) && beyond(b, -1) && beyond(c, -1)) return true;
    }
    return false;
}

// The renderer's property block wins over the material. x and y are the scale, z and w the offset.
Vec4 TexST(const Material& m, const MaterialPropertyBlock& block) {
    if (auto st = block.GetVector("_MainTex_ST")) return *st;
    return {m.mainTextureScale, m.mainTextureOffset};
}

Color32 Modulate(Color32 v, Color c) {
    return Color32(
        Color(v.r / 255.0f * c.r, v.g / 255.0f * c.g, v.b / 255.0f * c.b, v.a / 255.0f * c.a));
}

// The drawable sources the other areas register (particles, UI in world
// space), with the id the next one gets.
struct SourcesState {
    std::vector<std::pair<int, DrawableSource>> sources;
    int next = 1;
};
// A local static is constructed on first call, so sources can be registered even from static
// initialisers of other translation units.
SourcesState& Sources() {
    static SourcesState state;
    return state;
}

}  // namespace

// Ids start at 1 and are not reused after a removal, so an old id cannot remove a newer source.
int FrameBuilder::AddDrawableSource(DrawableSource source) {
    SourcesState& s = Sources();
    s.sources.emplace_back(s.next, std::move(source));
    return s.next++;
}

void FrameBuilder::RemoveDrawableSource(int id) {
    std::erase_if(Sources().sources, [id](const auto& s) { return s.first == id; });
}

void FrameBuilder::Build(Engine& engine, int width, int height, RenderFrame& out) {
    out.Clear();
    out.width = width;
    out.height = height;

    out.light = {};
    // Only the first enabled light and, below, the first enabled settings reach the frame.
    if (auto lights = engine.Enabled<Light>(); !lights.empty()) {
        const Light* l = lights[0];
        out.light = {l->direction(), l->color, l->intensity};
    }
    auto settingsList = engine.Enabled<RenderSettings>();
    RenderSettings defaults;  // not attached; only its field defaults are read
    const RenderSettings& rs = settingsList.empty() ? defaults : *settingsList[0];
    out.ambient = rs.ambientLight;
    out.fog = {rs.fog, rs.fogColor, rs.fogStartDistance, rs.fogEndDistance};

    auto enabledCameras = engine.Enabled<Camera>();
    cameras_.assign(enabledCameras.begin(), enabledCameras.end());
    // Stable, so cameras of equal depth keep the order in which the engine lists them.
    std::stable_sort(cameras_.begin(), cameras_.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // Without a camera the frame still carries its size, light, ambient and fog, but no passes.
    if (cameras_.empty()) return;

    // Copied: a drawable's geometry may enable or disable renderers.
    auto enabledRenderers = engine.Enabled<Renderer>();
    renderers_.assign(enabledRenderers.begin(), enabledRenderers.end());
    // Filled once, before the first pass, and left alone until the next build, because items keep
    // pointers into it. A source must not add or remove sources while it is called, as that would
    // change the list being walked.
    extras_.clear();
    for (const auto& [id, source] : Sources().sources) source(extras_);
    for (Camera* cam : cameras_) {
        BuildPass(*cam, renderers_, width, height, out);
        CameraPass& pass = out.passes.back();
        // A camera set to Skybox without a usable sky material still clears to its background
        // colour. Properties the material lacks keep the defaults of pass.sky.
        if (cam->clearFlags == CameraClearFlags::Skybox && rs.skybox &&
            rs.skybox->kind() == ShaderKind::Sky) {
            const Material& sky = *rs.skybox;
            pass.sky.draw = true;
            if (sky.HasColor("_SkyColor")) pass.sky.skyColor = sky.GetColor("_SkyColor");
            if (sky.HasColor("_HorizonColor")) {
                pass.sky.horizonColor = sky.GetColor("_HorizonColor");
            }
            if (sky.HasColor("_GroundColor")) pass.sky.groundColor = sky.GetColor("_GroundColor");
            pass.sky.exponent = sky.GetFloat("_Exponent", pass.sky.exponent);
            ++out.stats.drawCalls;
        }
    }
}

void FrameBuilder::BuildPass(const Camera& cam, const std::vector<Renderer*>& renderers, int width,
                             int height, RenderFrame& frame) {
    CameraPass& pass = frame.passes.emplace_back();
    // The camera's conversions and the drawn picture must agree on the size.
    const Rect r = cam.rect;
    pass.viewport = {r.x * float(width), r.y * float(height), r.width * float(width),
                     r.height * float(height)};
    const float aspect = pass.viewport.height > 0 ? pass.viewport.width / pass.viewport.height : 1;
    pass.view = cam.worldToCameraMatrix();
    // Not taken from Camera::projectionMatrix, whose aspect follows the camera's own target size
    // instead of the width and height given here.
    pass.projection = glm::perspectiveLH_NO(cam.fieldOfView * kDeg2Rad, aspect, cam.nearClipPlane,
                                            cam.farClipPlane);
    pass.position = cam.transform().position();
    // Skybox and SolidColor clear colour and depth, Depth clears depth alone, and Nothing keeps
    // both from the earlier passes.
    pass.clearColor = cam.clearFlags == CameraClearFlags::Skybox ||
                      cam.clearFlags == CameraClearFlags::SolidColor;
    pass.clearDepth = cam.clearFlags != CameraClearFlags::Nothing;
    pass.background = cam.backgroundColor;

    const Mat4 viewProj = pass.projection * pass.view;
    const Frustum frustum(viewProj);
    const Vec3 camPos = pass.position;
    const Vec3 camFwd = cam.transform().forward();
    ViewInfo view{camPos, camFwd, cam.transform().right(), cam.transform().up()};

    // Far side of a world box along the view axis, for opaqueFarthest.
    const Vec3 viewZ(pass.view[0][2], pass.view[1][2], pass.view[2][2]);
    // viewZ is the view matrix's third row, so the sum is the centre's view depth plus the box's
    // half-depth along that axis: a centre at 10 with half-depth 2 reaches 12.
    auto reachOpaque = [&](bool opaque, const Bounds& b) {
        if (!opaque) return;
        const float z =
            glm::dot(viewZ, b.center) + pass.view[3][2] + glm::dot(glm::abs(viewZ), b.extents);
        pass.opaqueFarthest = std::max(pass.opaqueFarthest, z);
    };
    // A layer outside 0 to 31 has no bit in the mask and is drawn by every camera; the range test
    // must come first because shifting by 32 or more is undefined.
    auto visible = [&](const GameObject& obj) {
        if (!obj.activeInHierarchy()) return false;
        return !(obj.layer() >= 0 && obj.layer() < 32 && !(cam.cullingMask & (1u << obj.layer())));
    };
    items_.clear();
    for (const ExtraDrawable& x : extras_) {
        // An extra without an object has no layer or active state to test and counts as visible.
        if ((x.object && !visible(*x.object)) || !x.material || !x.build) continue;
        if (!frustum.Intersects(x.bounds)) {
            // Counted per camera, so one drawable outside two views adds 2.
            ++frame.stats.culled;
            continue;
        }
        const float depth = glm::dot(x.bounds.center - camPos, camFwd);
        reachOpaque(!x.material->isTransparent(), x.bounds);
        items_.push_back({nullptr, &x, x.sortingOrder, x.material, nullptr, 0,
                          x.material->renderQueue(), depth, true, false});
    }
    for (Renderer* rend : renderers) {
        if (!visible(rend->gameObject())) continue;
        const Bounds b = rend->bounds();
        if (!frustum.Intersects(b)) {
            ++frame.stats.culled;
            continue;
        }
        const float depth = glm::dot(b.center - camPos, camFwd);
        const auto& mats = rend->sharedMaterials;
        // When there are fewer materials than submeshes the last one repeats: with 2 materials,
        // submesh 3 uses index 1.
        auto materialFor = [&](int i) -> std::shared_ptr<Material> {
            if (mats.empty()) return DefaultMaterial();
            const auto& m = mats[std::min(size_t(i), mats.size() - 1)];
            return m ? m : DefaultMaterial();
        };
        // Missing materials draw with the default, which is opaque.
        const bool opaque =
            mats.empty() || std::any_of(mats.begin(), mats.end(),
                                        [](const auto& m) { return !m || !m->isTransparent(); });
        reachOpaque(opaque, b);
        // Built geometry has no submeshes, so it makes a single item with the first material.
        if (rend->BuildsGeometry()) {
            auto m = materialFor(0);
            items_.push_back({rend, nullptr, rend->sortingOrder, m, nullptr, 0, m->renderQueue(),
                              depth, true, false});
            continue;
        }
        std::shared_ptr<Mesh> mesh = rend->drawnMesh();
        if (!mesh || mesh->triangles.empty()) continue;
        // Only AppendMesh uses `inside`, so the containment test is skipped for meshes too big to
        // merge.
        const bool small = mesh->vertexCount() <= maxBatchedVertices;
        const bool inside = small && frustum.Contains(b);
        for (int s = 0; s < mesh->subMeshCount(); ++s) {
            auto m = materialFor(s);
            items_.push_back({rend, nullptr, rend->sortingOrder, m, mesh, s, m->renderQueue(),
                              depth, small, inside});
        }
    }

    // The sort is stable, so full ties keep the order of collection: extras first, then renderers.
    // From queue 2500 on, an item at depth 8 is drawn before one at depth 3. Below it, order
    // barely affects the picture, so items are arranged to merge instead.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.queue >= 2500) {
            // Blended: painter's order, with the sorting order on top.
            if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
            return a.depth > b.depth;
        }
        if (a.material->id() != b.material->id()) return a.material->id() < b.material->id();
        // Merged items come first within a material, so a mesh with its own buffers cannot split
        // their run into two batches.
        if (a.batched != b.batched) return a.batched;
        if (a.mesh != b.mesh) return MeshOrder(a.mesh) < MeshOrder(b.mesh);
        return a.depth < b.depth;
    });

    std::vector<DrawVertex>& verts = frame.vertices;
    std::vector<uint32_t>& inds = frame.indices;
    DynamicGeometry geo{&verts, &inds};
    // Points into pass.batches, which may move when it grows. Each emplace_back below therefore
    // goes with a reset or a new value of this pointer.
    DrawBatch* open = nullptr;  // the dynamic batch items may still join
    for (const Item& it : items_) {
        const Material& mat = *it.material;
        // Counts items, not components: a visible mesh with 3 submeshes adds 3 for each camera.
        ++frame.stats.renderers;
        const bool twoSided = it.mesh == nullptr;
        if (!it.batched) {
            // A later item must not join a batch that comes before this draw, or blended items
            // would be drawn out of order.
            open = nullptr;
            DrawBatch& b = pass.batches.emplace_back();
            b.material = it.material;
            b.kind = mat.kind();
            b.texture = mat.mainTexture;
            b.mesh = it.mesh;
            b.subMesh = it.subMesh;
            // Transform, colour and texture scale travel with the batch here, since the mesh's own
            // vertices stay unchanged; AppendMesh writes them into the vertices instead.
            b.model = it.renderer->transform().localToWorldMatrix();
            b.color = it.renderer->EffectiveColor();
            b.mainTexST = TexST(mat, it.renderer->propertyBlock());
            b.indexCount = it.mesh->GetSubMesh(it.subMesh).indexCount;
            frame.stats.triangles += b.indexCount / 3;
            continue;
        }
        // Differing colours or property-block texture offsets do not split a batch of meshes,
        // because they are already in the vertices. Built geometry and meshes stay apart even with
        // the same material, since only meshes are drawn with back faces culled.
        if (!open || open->material->id() != it.material->id() || open->twoSided != twoSided) {
            DrawBatch& b = pass.batches.emplace_back();
            b.material = it.material;
            b.kind = mat.kind();
            b.texture = mat.mainTexture;
            b.twoSided = twoSided;
            b.firstIndex = uint32_t(inds.size());
            b.objectCount = 0;
            open = &b;
        }
        // The growth of the index stream is the only record of what an item added, so build
        // functions must append and never shorten it.
        const size_t indexStart = inds.size();
        if (it.extra) {
            it.extra->build(view, geo);
        } else if (!it.mesh) {
            it.renderer->BuildGeometry(view, geo);
        } else {
            AppendMesh(it, mat, viewProj, camPos, frame);
        }
        open->indexCount += uint32_t(inds.size() - indexStart);
        open->objectCount += 1;
        frame.stats.triangles += (inds.size() - indexStart) / 3;
    }
    // Renderers that built nothing leave empty batches behind.
    std::erase_if(pass.batches, [](const DrawBatch& b) { return b.indexCount == 0; });
    // Counted after the empty batches are gone, and added up over all cameras.
    frame.stats.batches += int(pass.batches.size());
    frame.stats.drawCalls += int(pass.batches.size());
}

void FrameBuilder::AppendMesh(const Item& it, const Material& mat, const Mat4& viewProj, Vec3 eye,
                              RenderFrame& frame) {
    std::vector<DrawVertex>& verts = frame.vertices;
    std::vector<uint32_t>& inds = frame.indices;
    const Mesh& mesh = *it.mesh;
    const Mat4 model = it.renderer->transform().localToWorldMatrix();
    // The inverse transpose keeps normals perpendicular under uneven scale: with scale (2, 1, 1) a
    // normal (1, 1, 0) becomes (0.5, 1, 0) before normalising.
    const Mat3 normalMatrix = glm::transpose(glm::inverse(Mat3(model)));
    const Color tint = it.renderer->EffectiveColor();
    const Vec4 st = TexST(mat, it.renderer->propertyBlock());
    // Mesh indices count from 0, so each is shifted by the vertices already in the stream: with
    // base 100, index 3 is written as 103.
    const uint32_t base = uint32_t(verts.size());
    const size_t n = mesh.vertexCount();
    // An attribute is used only if it has one entry per vertex; otherwise its default applies, so
    // a short array is not read past its end.
    const bool hasN = mesh.normals.size() == n, hasUv = mesh.uv.size() == n,
               hasC = mesh.colors.size() == n;
    // The whole mesh's vertices are added even for a single submesh, so the indices need only the
    // shift by base. The stream must not grow again while `out` is in use.
    verts.resize(base + n);
    DrawVertex* out = verts.data() + base;
    for (size_t i = 0; i < n; ++i) out[i].position = Vec3(model * Vec4(mesh.vertices[i], 1.0f));
    // Triangles off the view need the clip-space corners; a renderer wholly
    // inside the view has none.
    const bool clipTest = cullTriangles && !it.inside;
    if (clipTest) {
        clip_.resize(n);
        for (size_t i = 0; i < n; ++i) clip_[i] = viewProj * Vec4(out[i].position, 1.0f);
    }
    const SubMesh sm = mesh.GetSubMesh(it.subMesh);
    // A mirroring scale flips the winding; keep fronts facing out.
    const bool mirrored = glm::determinant(Mat3(model)) < 0;
    const size_t first = inds.size();
    // Makes room for the case that every triangle is kept; dst then advances only for kept ones
    // and the last line cuts off the rest.
    inds.resize(first + sm.indexCount);
    uint32_t* dst = inds.data() + first;
    used_.assign(n, 0);
    // Needs three whole indices per step, so with 7 indices two triangles are read and the last
    // index is dropped.
    for (uint32_t i = sm.indexStart; i + 2 < sm.indexStart + sm.indexCount; i += 3) {
        // For a mirrored model (0, 1, 2) is read as (0, 2, 1). The swap happens before the facing
        // test, which relies on clockwise fronts.
        const uint32_t a = mesh.triangles[i], b = mesh.triangles[i + (mirrored ? 2 : 1)],
                       c = mesh.triangles[i + (mirrored ? 1 : 2)];
        if (cullTriangles) {
            if (ClearlyBackFacing(out[a].position, out[b].position, out[c].position, eye)) {
                continue;
            }
            // clip_ holds this mesh's points only when clipTest is set; otherwise it is left from
            // an earlier mesh, so the flag must be tested first.
            if (clipTest && WhollyOutside(clip_[a], clip_[b], clip_[c])) continue;
        }
        used_[a] = used_[b] = used_[c] = 1;
        *dst++ = base + a;
        *dst++ = base + b;
        *dst++ = base + c;
    }
    // The rest of each vertex only where a triangle kept it; the others stay
    // zero and are never read.
    const Color32 flat = Modulate(Color32(), tint);  // the colour of every vertex without one
    for (size_t i = 0; i < n; ++i) {
        if (!used_[i]) continue;
        DrawVertex& v = out[i];
        v.normal = hasN ? glm::normalize(normalMatrix * mesh.normals[i]) : Vec3(0, 1, 0);
        const Vec2 uv = hasUv ? mesh.uv[i] : Vec2(0);
        // Scale before offset: u = 0.5 with scale 2 and offset 0.25 gives 1.25.
        v.uv = uv * Vec2(st.x, st.y) + Vec2(st.z, st.w);
        v.color = hasC ? Modulate(mesh.colors[i], tint) : flat;
    }
    // If every triangle was left out, the item adds no indices, and a batch made of such items
    // alone is erased by BuildPass.
    inds.resize(size_t(dst - inds.data()));
}

}  // namespace rg
