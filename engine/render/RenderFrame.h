#pragma once
// What one frame draws, prepared on the CPU by FrameBuilder and consumed by
// a RenderBackend: per camera, a sorted list of draw batches. Small meshes,
// lines and particles sharing a material are merged into the frame's own
// vertex stream (in world space, tint and texture offset baked in), so each
// batch is one draw call; big meshes are drawn from their own buffers with
// their model matrix.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/platform/Screen.h"
#include "engine/render/Material.h"

namespace rg {

class Mesh;
class Camera;

struct DrawVertex {
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
    Color32 color;
};

// Where CPU-built geometry goes; vertices are in world space.
struct DynamicGeometry {
    std::vector<DrawVertex>* vertices;
    std::vector<uint32_t>* indices;
    // Adds a quad (a, b, c, d counter-clockwise as the viewer sees it is
    // not required: both sides are drawn for dynamic geometry).
    void AddQuad(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c,
                 const DrawVertex& d);
};

// What a renderer that builds its geometry needs to know about the view.
struct ViewInfo {
    Vec3 position;  // camera position
    Vec3 forward, right, up;
};

struct DrawBatch {
    std::shared_ptr<Material> material;
    ShaderKind kind = ShaderKind::Lit;
    std::shared_ptr<Texture> texture;  // null: white
    // Only for batches drawn from a mesh's own buffers; others use the
    // frame stream with identity model matrix.
    std::shared_ptr<Mesh> mesh;
    int subMesh = 0;
    Mat4 model{1.0f};
    Color color = Color::White();  // "_Color" uniform
    Vec4 mainTexST{1, 1, 0, 0};    // scale xy, offset zw
    bool twoSided = false;
    uint32_t firstIndex = 0;  // into the frame's index stream (dynamic batches)
    uint32_t indexCount = 0;
    int objectCount = 1;  // renderers merged into this batch
};

struct LightInfo {
    Vec3 direction{0, -1, 0};  // direction the light travels
    Color color = Color::White();
    float intensity = 0;  // 0: no light in the scene
};

struct SkyInfo {
    bool draw = false;
    Color skyColor{0.25f, 0.5f, 0.9f, 1};
    Color horizonColor{0.8f, 0.88f, 0.95f, 1};
    Color groundColor{0.35f, 0.33f, 0.3f, 1};
    float exponent = 1.5f;
};

struct FogInfo {
    bool enabled = false;
    Color color;
    float start = 0, end = 1;
};

struct CameraPass {
    Mat4 view{1.0f}, projection{1.0f};
    Vec3 position{0};
    Rect viewport;  // pixels
    bool clearColor = true, clearDepth = true;
    Color background;
    SkyInfo sky;
    // How far along the view axis (view-space z) the pass's opaque geometry
    // reaches at most; 0 when it has none. Geometry that stays clear of the
    // far plane lets the sky be drawn after it, only where nothing is.
    float opaqueFarthest = 0;
    std::vector<DrawBatch> batches;
};

struct RenderStats {
    int drawCalls = 0;  // batches plus sky passes
    int batches = 0;
    int renderers = 0;  // renderers drawn (after culling)
    int culled = 0;
    size_t triangles = 0;
};

struct RenderFrame {
    int width = 0, height = 0;  // the picture, drawn at origin inside the target
    // Where the picture lies in the target, which may be larger (bars beside
    // a portrait picture in a wide window); a target of 0 is the picture's size.
    int originX = 0, originY = 0;
    int targetWidth = 0, targetHeight = 0;
    LightInfo light;
    Color ambient;
    FogInfo fog;
    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<CameraPass> passes;
    RenderStats stats;

    void Clear();
};

}  // namespace rg
