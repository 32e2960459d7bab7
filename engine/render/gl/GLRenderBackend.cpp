#include "engine/render/gl/GLRenderBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/gl/GLCheck.h"
#include "engine/render/gl/GLProgram.h"
#include "engine/render/gl/GLShaderSources.h"

namespace rg::gl {

namespace {

// Vertex layout shared by the frame stream and cached meshes.
void SetupVertexLayout() {
    const GLsizei stride = sizeof(DrawVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(DrawVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(DrawVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(DrawVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(DrawVertex, color)));
}

struct Buffers {
    GLuint vao = 0, vbo = 0, ibo = 0;
    size_t vboBytes = 0, iboBytes = 0;
    void Create() {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ibo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        SetupVertexLayout();
        glBindVertexArray(0);
    }
    void Destroy() {
        if (vao) glDeleteVertexArrays(1, &vao);
        if (vbo) glDeleteBuffers(1, &vbo);
        if (ibo) glDeleteBuffers(1, &ibo);
        vao = vbo = ibo = 0;
    }
    // Static data gets exactly the size it needs. Streamed data (the frame's
    // merged geometry, particles) keeps its storage from frame to frame and
    // is overwritten in place; the storage is replaced only to grow. Storage
    // given up every frame piles up in drivers whose frames nothing waits
    // for (offscreen contexts).
    void Upload(const void* v, size_t vBytes, const void* i, size_t iBytes, GLenum usage) {
        const bool exact = usage == GL_STATIC_DRAW;
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        Store(GL_ARRAY_BUFFER, vboBytes, v, vBytes, usage, exact);
        Store(GL_ELEMENT_ARRAY_BUFFER, iboBytes, i, iBytes, usage, exact);
        glBindVertexArray(0);
    }
    static void Store(GLenum target, size_t& capacity, const void* data, size_t bytes, GLenum usage,
                      bool exact) {
        if (exact || bytes > capacity) {
            capacity = exact ? bytes : std::max(bytes, capacity * 3 / 2);
            glBufferData(target, GLsizeiptr(capacity), exact ? data : nullptr, usage);
            if (exact) return;
        }
        glBufferSubData(target, 0, GLsizeiptr(bytes), data);
    }
};

struct MeshEntry {
    std::weak_ptr<Mesh> mesh;
    uint64_t version = 0;
    Buffers buffers;
};

struct TextureEntry {
    std::weak_ptr<Texture> texture;
    uint64_t version = 0;
    GLuint id = 0;
};

}  // namespace

struct GLRenderBackend::Impl {
    GLuint surface = 0, sky = 0;
    struct {
        GLint viewProj, model, normalMatrix, texST, mainTex, color, lit, lightDir, lightColor,
            ambient, cameraPos, fog, fogColor, fogRange;
    } u{};
    struct {
        GLint invViewProj, skyColor, horizonColor, groundColor, exponent;
    } s{};
    GLuint emptyVao = 0;  // the sky's draw has no attributes but needs a VAO in core GL
    Buffers stream;
    std::unordered_map<const Mesh*, MeshEntry> meshes;
    std::unordered_map<const Texture*, TextureEntry> textures;
    int frame = 0;
    int width = 0, height = 0;
    GLsync lastFrameDone = nullptr;  // fenced at the start of the following frame

    // Waits for the previous frame (UI and all) to finish, then fences this
    // one's start so that the next frame waits for everything issued since.
    void Throttle() {
        if (lastFrameDone) {
            while (glClientWaitSync(lastFrameDone, GL_SYNC_FLUSH_COMMANDS_BIT, 1000000000) ==
                   GL_TIMEOUT_EXPIRED) {
            }
            glDeleteSync(lastFrameDone);
        }
        lastFrameDone = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    }

    GLuint TextureFor(const std::shared_ptr<Texture>& t) {
        const Texture* key = t ? t.get() : Texture::White().get();
        const std::shared_ptr<Texture>& tex = t ? t : Texture::White();
        TextureEntry& e = textures[key];
        if (e.id && e.version == tex->version() && !e.texture.expired()) return e.id;
        if (!e.id) glGenTextures(1, &e.id);
        e.texture = tex;
        e.version = tex->version();
        glBindTexture(GL_TEXTURE_2D, e.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tex->width(), tex->height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, tex->pixels().data());
        const bool point = tex->filterMode == FilterMode::Point;
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        point ? GL_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
        const GLint wrap = tex->wrapMode == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        RG_GL_CHECK("uploading a texture");
        return e.id;
    }

    MeshEntry& MeshFor(const std::shared_ptr<Mesh>& m) {
        MeshEntry& e = meshes[m.get()];
        if (e.buffers.vao && e.version == m->version() && !e.mesh.expired()) return e;
        if (!e.buffers.vao) e.buffers.Create();
        e.mesh = m;
        e.version = m->version();
        const size_t n = m->vertexCount();
        std::vector<DrawVertex> verts(n);
        for (size_t i = 0; i < n; ++i) {
            verts[i].position = m->vertices[i];
            verts[i].normal = i < m->normals.size() ? m->normals[i] : Vec3(0, 1, 0);
            verts[i].uv = i < m->uv.size() ? m->uv[i] : Vec2(0);
            verts[i].color = i < m->colors.size() ? m->colors[i] : Color32();
        }
        e.buffers.Upload(verts.data(), verts.size() * sizeof(DrawVertex), m->triangles.data(),
                         m->triangles.size() * sizeof(uint32_t), GL_STATIC_DRAW);
        RG_GL_CHECK("uploading a mesh");
        return e;
    }

    void DrawSky(const CameraPass& pass, bool behindOpaque);

    // Drops the GPU copies of assets that are gone.
    void Prune() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            if (it->second.mesh.expired()) {
                it->second.buffers.Destroy();
                it = meshes.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = textures.begin(); it != textures.end();) {
            if (it->second.texture.expired()) {
                glDeleteTextures(1, &it->second.id);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
        RG_GL_CHECK("freeing the GPU copies of gone assets");
    }
};

std::unique_ptr<GLRenderBackend> GLRenderBackend::Create(std::string* error) {
    std::unique_ptr<GLRenderBackend> b(new GLRenderBackend());
    if (!b->Init(error)) return nullptr;
    return b;
}

bool GLRenderBackend::Init(std::string* error) {
    impl_ = std::make_unique<Impl>();
    es_ = !epoxy_is_desktop_gl();
    const int version = epoxy_gl_version();
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    description_ = std::string(es_ ? "OpenGL ES " : "OpenGL ") + std::to_string(version / 10) +
                   "." + std::to_string(version % 10) + " (" + (renderer ? renderer : "?") + ")";
    if (version < 30 || (!es_ && version < 33)) {
        if (error) *error = "GL 3.3 or GLES 3.0 needed, got " + description_;
        return false;
    }
    const Dialect d = es_ ? Dialect::ES300 : Dialect::Desktop330;
    Impl& m = *impl_;
    m.surface = LinkProgram(SurfaceVertexShader(d), SurfaceFragmentShader(d), error);
    if (!m.surface) return false;
    m.sky = LinkProgram(SkyVertexShader(d), SkyFragmentShader(d), error);
    if (!m.sky) return false;
    auto U = [](GLuint p, const char* n) { return glGetUniformLocation(p, n); };
    m.u = {U(m.surface, "uViewProj"), U(m.surface, "uModel"),     U(m.surface, "uNormalMatrix"),
           U(m.surface, "uTexST"),    U(m.surface, "uMainTex"),   U(m.surface, "uColor"),
           U(m.surface, "uLit"),      U(m.surface, "uLightDir"),  U(m.surface, "uLightColor"),
           U(m.surface, "uAmbient"),  U(m.surface, "uCameraPos"), U(m.surface, "uFog"),
           U(m.surface, "uFogColor"), U(m.surface, "uFogRange")};
    m.s = {U(m.sky, "uInvViewProj"), U(m.sky, "uSkyColor"), U(m.sky, "uHorizonColor"),
           U(m.sky, "uGroundColor"), U(m.sky, "uExponent")};
    glGenVertexArrays(1, &m.emptyVao);
    m.stream.Create();
    RG_GL_CHECK("creating the programs and buffers");
    return true;
}

GLRenderBackend::~GLRenderBackend() {
    if (!impl_) return;
    Impl& m = *impl_;
    for (auto& [k, e] : m.meshes) e.buffers.Destroy();
    for (auto& [k, e] : m.textures) glDeleteTextures(1, &e.id);
    m.stream.Destroy();
    if (m.emptyVao) glDeleteVertexArrays(1, &m.emptyVao);
    if (m.surface) glDeleteProgram(m.surface);
    if (m.sky) glDeleteProgram(m.sky);
}

namespace {

enum class Blend { Off, Alpha, Add };

Blend BlendOf(ShaderKind kind) {
    switch (kind) {
        case ShaderKind::Transparent:
            return Blend::Alpha;
        case ShaderKind::Additive:
            return Blend::Add;
        default:
            return Blend::Off;
    }
}

// The sky may wait until the opaque batches are drawn (and then shade only
// the pixels they left empty) when no opaque fragment can reach the far
// plane, where the sky's own depth lies: the depth test would let the sky
// over such a fragment. The margin, 1/4096 of the depth range, holds for
// 16-bit depth buffers too.
bool SkyCanFollowOpaque(const CameraPass& pass) {
    if (!pass.clearDepth) return false;  // the depth test would read stale depth
    const float z = pass.opaqueFarthest;
    if (z <= 0) return true;  // no opaque geometry in front of the camera
    const Mat4& p = pass.projection;
    const float clipZ = p[2][2] * z + p[3][2], clipW = p[2][3] * z + p[3][3];
    return clipW > 0 && 0.5f * (1 - clipZ / clipW) >= 1.0f / 4096;
}

// A piece of GL state as the batch loop last set it; unknown at the start
// of a pass or after the sky changed it.
template <typename T>
struct Tracked {
    T value{};
    bool known = false;
    // Runs `apply` and remembers `v` when it differs from what is set.
    template <typename F>
    void Set(const T& v, F&& apply) {
        if (known && value == v) return;
        apply();
        value = v;
        known = true;
    }
};

// What the batch loop last set, so that batches in a row sharing a look
// (the usual case after sorting) repeat no GL calls.
struct BatchState {
    Tracked<Blend> blend;
    Tracked<bool> cull;
    Tracked<GLenum> frontFace;
    Tracked<GLuint> texture, vao;
    Tracked<bool> lit;
    Tracked<Color> color;
    Tracked<Vec4> texST;
    Tracked<Mat4> model;
};

}  // namespace

void GLRenderBackend::Impl::DrawSky(const CameraPass& pass, bool behindOpaque) {
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    if (behindOpaque) {
        // Only where no opaque batch wrote depth; the sky writes none.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glUseProgram(sky);
    // Without translation so the sky stays at infinity.
    Mat4 rotOnly = pass.view;
    rotOnly[3] = Vec4(0, 0, 0, 1);
    const Mat4 inv = glm::inverse(pass.projection * rotOnly);
    glUniformMatrix4fv(s.invViewProj, 1, GL_FALSE, &inv[0][0]);
    const SkyInfo& k = pass.sky;
    glUniform3f(s.skyColor, k.skyColor.r, k.skyColor.g, k.skyColor.b);
    glUniform3f(s.horizonColor, k.horizonColor.r, k.horizonColor.g, k.horizonColor.b);
    glUniform3f(s.groundColor, k.groundColor.r, k.groundColor.g, k.groundColor.b);
    glUniform1f(s.exponent, k.exponent);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    RG_GL_CHECK("drawing the sky");
}

void GLRenderBackend::Draw(const RenderFrame& frame) {
    Impl& m = *impl_;
    m.width = frame.targetWidth > 0 ? frame.targetWidth : frame.width;
    m.height = frame.targetHeight > 0 ? frame.targetHeight : frame.height;
    if (++m.frame % 120 == 0) m.Prune();
    if (throttle_) m.Throttle();

    glViewport(0, 0, m.width, m.height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    const bool bars = m.width != frame.width || m.height != frame.height;
    if (frame.passes.empty() || bars) {
        // No camera: show black rather than last frame's leftovers; the bars
        // beside a narrower picture are black too.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    if (!frame.vertices.empty()) {
        m.stream.Upload(frame.vertices.data(), frame.vertices.size() * sizeof(DrawVertex),
                        frame.indices.data(), frame.indices.size() * sizeof(uint32_t),
                        GL_STREAM_DRAW);
    }
    RG_GL_CHECK("clearing and uploading the frame");

    for (const CameraPass& pass : frame.passes) {
        const Rect& vp = pass.viewport;
        const GLint vx = GLint(vp.x) + frame.originX, vy = GLint(vp.y) + frame.originY;
        glViewport(vx, vy, GLsizei(vp.width), GLsizei(vp.height));
        glEnable(GL_SCISSOR_TEST);
        glScissor(vx, vy, GLsizei(vp.width), GLsizei(vp.height));
        GLbitfield clear = 0;
        // The sky writes every pixel of the viewport before anything blends
        // onto it, so clearing the colour first would be wasted.
        if (pass.clearColor && !pass.sky.draw) {
            glClearColor(pass.background.r, pass.background.g, pass.background.b, 1);
            clear |= GL_COLOR_BUFFER_BIT;
        }
        if (pass.clearDepth) clear |= GL_DEPTH_BUFFER_BIT;
        glDepthMask(GL_TRUE);
        if (clear) glClear(clear);
        const Mat4 viewProj = pass.projection * pass.view;

        // Drawn first, or after the leading opaque batches when it may.
        bool skyPending = pass.sky.draw && SkyCanFollowOpaque(pass);
        if (pass.sky.draw && !skyPending) m.DrawSky(pass, false);

        glUseProgram(m.surface);
        glUniformMatrix4fv(m.u.viewProj, 1, GL_FALSE, &viewProj[0][0]);
        const LightInfo& l = frame.light;
        const Vec3 ld = glm::normalize(l.direction);
        glUniform3f(m.u.lightDir, ld.x, ld.y, ld.z);
        glUniform3f(m.u.lightColor, l.color.r * l.intensity, l.color.g * l.intensity,
                    l.color.b * l.intensity);
        glUniform3f(m.u.ambient, frame.ambient.r, frame.ambient.g, frame.ambient.b);
        glUniform3f(m.u.cameraPos, pass.position.x, pass.position.y, pass.position.z);
        glUniform1i(m.u.fog, frame.fog.enabled ? 1 : 0);
        glUniform3f(m.u.fogColor, frame.fog.color.r, frame.fog.color.g, frame.fog.color.b);
        glUniform2f(m.u.fogRange, frame.fog.start, frame.fog.end);
        glUniform1i(m.u.mainTex, 0);
        glActiveTexture(GL_TEXTURE0);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);

        BatchState st;
        const Mat4 identity(1.0f);
        for (const DrawBatch& b : pass.batches) {
            const Blend blend = BlendOf(b.kind);
            if (skyPending && blend != Blend::Off) {
                m.DrawSky(pass, true);
                skyPending = false;
                glUseProgram(m.surface);
                st.blend.known = st.cull.known = st.vao.known = false;
            }
            st.blend.Set(blend, [blend] {
                switch (blend) {
                    case Blend::Alpha:
                        glEnable(GL_BLEND);
                        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                            GL_ONE_MINUS_SRC_ALPHA);
                        glDepthMask(GL_FALSE);
                        break;
                    case Blend::Add:
                        glEnable(GL_BLEND);
                        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
                        glDepthMask(GL_FALSE);
                        break;
                    case Blend::Off:
                        glDisable(GL_BLEND);
                        glDepthMask(GL_TRUE);
                        break;
                }
            });
            st.lit.Set(b.kind == ShaderKind::Lit,
                       [&] { glUniform1i(m.u.lit, b.kind == ShaderKind::Lit); });
            const GLuint tex = m.TextureFor(b.texture);
            st.texture.Set(tex, [tex] { glBindTexture(GL_TEXTURE_2D, tex); });
            st.color.Set(b.color, [&] {
                glUniform4f(m.u.color, b.color.r, b.color.g, b.color.b, b.color.a);
            });
            st.texST.Set(b.mainTexST, [&] {
                glUniform4f(m.u.texST, b.mainTexST.x, b.mainTexST.y, b.mainTexST.z, b.mainTexST.w);
            });
            st.cull.Set(!b.twoSided, [&] {
                if (b.twoSided) {
                    glDisable(GL_CULL_FACE);
                } else {
                    glEnable(GL_CULL_FACE);
                    glCullFace(GL_BACK);
                }
            });
            // The engine's meshes wind clockwise seen from the front; a
            // mirroring model matrix turns that around.
            const Mat4& model = b.mesh ? b.model : identity;
            const GLenum front = glm::determinant(Mat3(model)) < 0 ? GL_CCW : GL_CW;
            st.frontFace.Set(front, [front] { glFrontFace(front); });
            st.model.Set(model, [&] {
                const Mat3 normalMatrix = glm::transpose(glm::inverse(Mat3(model)));
                glUniformMatrix4fv(m.u.model, 1, GL_FALSE, &model[0][0]);
                glUniformMatrix3fv(m.u.normalMatrix, 1, GL_FALSE, &normalMatrix[0][0]);
            });
            if (b.mesh) {
                const MeshEntry& e = m.MeshFor(b.mesh);
                st.vao.Set(e.buffers.vao, [&] { glBindVertexArray(e.buffers.vao); });
                const SubMesh sm = b.mesh->GetSubMesh(b.subMesh);
                RG_ASSERT(size_t(sm.indexStart) + sm.indexCount <= b.mesh->triangles.size(),
                          "a sub-mesh lies inside its mesh's triangles");
                glDrawElements(GL_TRIANGLES, GLsizei(sm.indexCount), GL_UNSIGNED_INT,
                               reinterpret_cast<void*>(size_t(sm.indexStart) * 4));
            } else {
                st.vao.Set(m.stream.vao, [&] { glBindVertexArray(m.stream.vao); });
                RG_ASSERT(size_t(b.firstIndex) + b.indexCount <= frame.indices.size(),
                          "a batch draws only indices of its frame");
                glDrawElements(GL_TRIANGLES, GLsizei(b.indexCount), GL_UNSIGNED_INT,
                               reinterpret_cast<void*>(size_t(b.firstIndex) * 4));
            }
        }
        if (skyPending) m.DrawSky(pass, true);
        RG_GL_CHECK("drawing a camera pass");
    }

    // The state overlay passes start from.
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glDepthMask(GL_TRUE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(frame.originX, frame.originY, frame.width, frame.height);
    // Hands the scene to the GPU now: a driver that holds draws until a
    // flush (a software rasteriser does) draws the scene while the UI is
    // laid out, instead of drawing everything after the frame's last call.
    glFlush();
    RG_GL_CHECK("setting the overlay state");
}

void GLRenderBackend::Finish() { glFinish(); }

std::shared_ptr<Texture> GLRenderBackend::ReadPixels() {
    const Impl& m = *impl_;
    if (m.width <= 0 || m.height <= 0) return nullptr;
    std::vector<Color32> pixels(size_t(m.width) * size_t(m.height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glFinish();
    glReadPixels(0, 0, m.width, m.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    RG_GL_CHECK("reading the pixels");
    // What is on screen is opaque, whatever alpha the blending left behind.
    for (Color32& p : pixels) p.a = 255;
    return std::make_shared<Texture>(m.width, m.height, std::move(pixels));
}

}  // namespace rg::gl
