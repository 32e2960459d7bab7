/*
 * Draws a UIBatch with OpenGL using one shader program and one vertex array. Create builds both
 * and needs a current GL context; each Draw then uploads the batch's vertices and indices and
 * issues one draw call per command, changing GL state only where it differs from the command
 * before. Textures are uploaded on first use and again when their version changes, and are kept in
 * a map by texture id until their UITexture is gone. After drawing, part of the GL state is put
 * back, but blending stays on and face culling off.
 */
#include "engine/ui/gl/UIGLRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <unordered_map>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/render/gl/GLCheck.h"
#include "engine/render/gl/GLProgram.h"
#include "engine/render/gl/GLShaderSources.h"

namespace rg::ui::gl {

namespace {
// Positions arrive in screen pixels from the bottom-left: on a 1920 wide screen x = 0 becomes -1,
// 960 becomes 0 and 1920 becomes 1. z passes through unscaled with w = 1, so it must already be a
// normalised depth.
const char* kVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPos.xy / uScreen * 2.0 - 1.0, aPos.z, 1.0);
}
)";
// The alpha limit lies just above 1/255 (about 0.0039), so for the product of texel and vertex
// alpha, 0 and 1/255 are dropped and 2/255 is kept.
const char* kFragment = R"(
uniform sampler2D uTex;
in vec2 vUV;
in vec4 vColor;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTex, vUV) * vColor;
    // Transparent texels write no stencil: a mask takes its sprite's shape.
    if (c.a < 0.004) discard;
    fragColor = c;
}
)";

GLenum ToGL(CompareFunction c) {
    switch (c) {
        case CompareFunction::Never:
            return GL_NEVER;
        case CompareFunction::Less:
            return GL_LESS;
        case CompareFunction::Equal:
            return GL_EQUAL;
        case CompareFunction::LessEqual:
            return GL_LEQUAL;
        case CompareFunction::Greater:
            return GL_GREATER;
        case CompareFunction::NotEqual:
            return GL_NOTEQUAL;
        case CompareFunction::GreaterEqual:
            return GL_GEQUAL;
        // Disabled has no GL counterpart as a comparison, so it becomes the test that passes every
        // pixel.
        case CompareFunction::Disabled:
        case CompareFunction::Always:
            return GL_ALWAYS;
    }
    return GL_ALWAYS;
}

GLenum ToGL(StencilOp o) {
    switch (o) {
        case StencilOp::Keep:
            return GL_KEEP;
        case StencilOp::Zero:
            return GL_ZERO;
        case StencilOp::Replace:
            return GL_REPLACE;
        case StencilOp::IncrementSaturate:
            return GL_INCR;
        case StencilOp::DecrementSaturate:
            return GL_DECR;
        case StencilOp::Invert:
            return GL_INVERT;
        case StencilOp::IncrementWrap:
            return GL_INCR_WRAP;
        case StencilOp::DecrementWrap:
            return GL_DECR_WRAP;
    }
    return GL_KEEP;
}
}  // namespace

// Overwrites the bound buffer's storage in place, replacing it only to grow:
// storage given up every frame piles up where nothing waits for the GPU.
static void Stream(GLenum target, size_t& capacity, const void* data, size_t bytes) {
    // Works on the buffer bound to target, so the caller binds first. Growth is by at least half:
    // from 1000 bytes, a need of 1200 allocates 1500, while a need of 4000 allocates 4000. New
    // storage loses the old contents, which does no harm as the whole batch is written again.
    if (bytes > capacity) {
        capacity = std::max(bytes, capacity * 3 / 2);
        glBufferData(target, GLsizeiptr(capacity), nullptr, GL_DYNAMIC_DRAW);
    }
    if (bytes > 0) glBufferSubData(target, 0, GLsizeiptr(bytes), data);
}

struct UIGLRenderer::Impl {
    GLuint program = 0, vao = 0, vbo = 0, ibo = 0;
    size_t vboBytes = 0, iboBytes = 0;
    GLint uScreen = -1, uTex = -1;
    struct TextureEntry {
        GLuint id = 0;
        uint64_t version = 0;
        // Weak, so the cache does not keep a picture alive; its expiry tells DropDeadTextures to
        // delete the GL copy.
        std::weak_ptr<UITexture> texture;
    };
    std::unordered_map<uint64_t, TextureEntry> textures;

    GLuint Texture(const std::shared_ptr<UITexture>& t) {
        TextureEntry& e = textures[t->id()];
        // An entry just made by operator[] has id 0 and goes on to the upload; a known one at the
        // same version is returned without being bound. The pixels() call below is also the point
        // where a deferred picture gets drawn, if nothing has read it yet.
        if (e.id && e.version == t->version()) return e.id;
        if (!e.id) glGenTextures(1, &e.id);
        e.version = t->version();
        e.texture = t;
        glBindTexture(GL_TEXTURE_2D, e.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t->width(), t->height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, t->pixels().data());
        // GL's default minifying filter expects mipmaps, which are not made here, so the texture
        // would be incomplete without this.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        RG_GL_CHECK("uploading a UI texture");
        return e.id;
    }
    void DropDeadTextures() {
        for (auto it = textures.begin(); it != textures.end();) {
            if (it->second.texture.expired()) {
                glDeleteTextures(1, &it->second.id);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }
};

std::unique_ptr<UIGLRenderer> UIGLRenderer::Create(std::string* error) {
    std::unique_ptr<UIGLRenderer> r(new UIGLRenderer());
    r->impl_ = std::make_unique<Impl>();
    Impl& m = *r->impl_;
    using rg::gl::Dialect;
    const std::string prelude =
        rg::gl::ShaderPrelude(epoxy_is_desktop_gl() ? Dialect::Desktop330 : Dialect::ES300);
    m.program = rg::gl::LinkProgram(prelude + kVertex, prelude + kFragment, error);
    if (!m.program) {
        if (error) *error = "UI " + *error;
        return nullptr;
    }
    m.uScreen = glGetUniformLocation(m.program, "uScreen");
    m.uTex = glGetUniformLocation(m.program, "uTex");
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    // The vertex array records this binding, so it has to be made while m.vao is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                          reinterpret_cast<void*>(offsetof(BatchVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(BatchVertex),
                          reinterpret_cast<void*>(offsetof(BatchVertex, u)));
    glEnableVertexAttribArray(2);
    // GL_TRUE maps the colour bytes 0..255 to 0..1 for the shader; 51 arrives as 0.2.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(BatchVertex),
                          reinterpret_cast<void*>(offsetof(BatchVertex, r)));
    glBindVertexArray(0);
    RG_GL_CHECK("creating the UI program and buffers");
    return r;
}

UIGLRenderer::~UIGLRenderer() {
    if (!impl_) return;
    for (auto& [id, e] : impl_->textures) glDeleteTextures(1, &e.id);
    if (impl_->vbo) glDeleteBuffers(1, &impl_->vbo);
    if (impl_->ibo) glDeleteBuffers(1, &impl_->ibo);
    if (impl_->vao) glDeleteVertexArrays(1, &impl_->vao);
    if (impl_->program) glDeleteProgram(impl_->program);
}

void UIGLRenderer::Draw(const UIBatch& batch, int screenWidth, int screenHeight,
                        int framebufferWidth, int framebufferHeight, int originX, int originY) {
    drawCalls_ = 0;
    Impl& m = *impl_;
    m.DropDeadTextures();
    glViewport(originX, originY, framebufferWidth, framebufferHeight);
    if (batch.commands.empty()) return;
    // Masks leave the stencil as they found it, but a frame with masks
    // starts clean; frames without them never read it.
    const bool masks = std::any_of(batch.commands.begin(), batch.commands.end(),
                                   [](const DrawCommand& c) { return c.material->usesStencil(); });
    if (masks) {
        // The clear obeys the write mask, so the mask is opened to all eight bits first.
        glStencilMask(0xFF);
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
    }

    // The scene's depth is still in the buffer: world-space canvases test
    // against it and never write it, everything else ignores it.
    glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 =
    // 0.75, where the colour factors would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(m.program);
    // At least 1, because the shader divides by it.
    glUniform2f(m.uScreen, float(std::max(screenWidth, 1)), float(std::max(screenHeight, 1)));
    glUniform1i(m.uTex, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    Stream(GL_ARRAY_BUFFER, m.vboBytes, batch.vertices.data(),
           batch.vertices.size() * sizeof(BatchVertex));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    Stream(GL_ELEMENT_ARRAY_BUFFER, m.iboBytes, batch.indices.data(),
           batch.indices.size() * sizeof(uint32_t));
    RG_GL_CHECK("uploading the UI batch");

    // Runs of commands with the same stencil, colour mask or texture (most
    // of a frame) set them once.
    const Material* state = nullptr;
    GLuint boundTexture = 0;
    // Starts as false to match the glDisable above; state starts as null so that the first command
    // sets the stencil and colour mask whatever GL held before.
    bool depthTested = false;
    for (const DrawCommand& cmd : batch.commands) {
        if (cmd.depthTested != depthTested) {
            depthTested = cmd.depthTested;
            if (depthTested) {
                glEnable(GL_DEPTH_TEST);
            } else {
                glDisable(GL_DEPTH_TEST);
            }
        }
        const Material& mat = *cmd.material;
        if (!state || !mat.SameState(*state)) {
            if (mat.usesStencil()) {
                glEnable(GL_STENCIL_TEST);
                glStencilFunc(ToGL(mat.stencilComp), mat.stencilRef, GLuint(mat.stencilReadMask));
                // Only pixels that pass both the stencil and the depth test apply the material's
                // operation.
                glStencilOp(GL_KEEP, GL_KEEP, ToGL(mat.stencilOp));
                glStencilMask(GLuint(mat.stencilWriteMask));
            } else {
                glDisable(GL_STENCIL_TEST);
            }
            glColorMask((mat.colorMask & kColorWriteR) != 0, (mat.colorMask & kColorWriteG) != 0,
                        (mat.colorMask & kColorWriteB) != 0, (mat.colorMask & kColorWriteA) != 0);
            state = &mat;
        }
        // A command without a texture samples the shared white pixel, so its vertex colour comes
        // through unchanged.
        const GLuint texture = m.Texture(cmd.texture ? cmd.texture : UITexture::White());
        if (texture != boundTexture) {
            glBindTexture(GL_TEXTURE_2D, texture);
            boundTexture = texture;
        }
        RG_ASSERT(size_t(cmd.firstIndex) + cmd.indexCount <= batch.indices.size(),
                  "a UI command draws only indices of its batch");
        // With an element buffer bound, the pointer argument is a byte offset: firstIndex 6 starts
        // at byte 24.
        glDrawElements(GL_TRIANGLES, GLsizei(cmd.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(uintptr_t(cmd.firstIndex) * sizeof(uint32_t)));
        ++drawCalls_;
    }

    glDisable(GL_STENCIL_TEST);
    glDisable(GL_DEPTH_TEST);
    // Write masks also govern glClear, so leaving them narrowed would spoil a later clear of the
    // depth, stencil or colour buffer.
    glDepthMask(GL_TRUE);
    glStencilMask(0xFF);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBindVertexArray(0);
    glUseProgram(0);
    RG_GL_CHECK("drawing the UI batch");
}

}  // namespace rg::ui::gl
