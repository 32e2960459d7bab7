#pragma once
// Turns the scene's cameras, renderers, light and render settings into a
// RenderFrame: culls renderers outside each camera's view, sorts opaque
// ones by material (front to back within) and transparent ones back to
// front, and merges neighbours that share a material into one batch.
// Backend-independent: the null backend's frames have the same batches
// and figures as the GL backend's.
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/Bounds.h"
#include "engine/render/RenderFrame.h"

namespace rg {

class Camera;
class Engine;
class GameObject;
class Renderer;

// Something drawn that is not a Renderer component (particle systems): it
// is culled, sorted and batched like one, with CPU-built geometry.
struct ExtraDrawable {
    GameObject* object = nullptr;  // its layer and active state count
    std::shared_ptr<Material> material;
    Bounds bounds;
    int sortingOrder = 0;
    std::function<void(const ViewInfo&, DynamicGeometry&)> build;
};
// Called once per frame to list the extra drawables of the running engine.
using DrawableSource = std::function<void(std::vector<ExtraDrawable>&)>;

class FrameBuilder {
  public:
    // Process-wide: every builder asks every source. Areas whose drawing
    // would make the render library depend on them (particles) plug in so.
    static int AddDrawableSource(DrawableSource source);
    static void RemoveDrawableSource(int id);

    // Meshes up to this many vertices are merged into the frame stream;
    // bigger ones keep their own buffers and draw with a model matrix.
    size_t maxBatchedVertices = 600;

    // Merged meshes leave out the triangles the GPU would throw away: those
    // turned clearly away from the camera (every merged mesh is drawn with
    // back faces culled) and those wholly outside the view. The picture is
    // the same; the driver gets fewer triangles to set up.
    bool cullTriangles = true;

    // Builds every enabled camera of the engine, in increasing depth, for a
    // target of width x height pixels.
    void Build(Engine& engine, int width, int height, RenderFrame& out);

  private:
    struct Item {
        Renderer* renderer;  // null for an extra drawable
        const ExtraDrawable* extra;
        int sortingOrder;
        std::shared_ptr<Material> material;
        std::shared_ptr<Mesh> mesh;  // null for CPU-built geometry
        int subMesh;
        int queue;
        float depth;  // distance along the camera's forward axis
        bool batched;
        bool inside;  // the renderer's bounds lie wholly inside the view
    };
    void BuildPass(const Camera& camera, const std::vector<Renderer*>& renderers, int width,
                   int height, RenderFrame& frame);
    // Adds a merged mesh item's vertices and triangles to the frame stream.
    void AppendMesh(const Item& it, const Material& mat, const Mat4& viewProj, Vec3 eye,
                    RenderFrame& frame);
    // Reused between frames.
    std::vector<Camera*> cameras_;
    std::vector<Renderer*> renderers_;
    std::vector<Item> items_;
    std::vector<ExtraDrawable> extras_;
    std::vector<Vec4> clip_;
    std::vector<uint8_t> used_;
};

}  // namespace rg
