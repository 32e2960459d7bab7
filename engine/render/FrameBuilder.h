#pragma once
// Turns the scene's cameras, renderers, light and render settings into a
// RenderFrame: culls renderers outside each camera's view, sorts opaque
// ones by material (front to back within) and transparent ones back to
// front, and merges neighbours that share a material into one batch.
// Backend-independent: the null backend's frames have the same batches
// and figures as the GL backend's.
#include <memory>
#include <vector>

#include "engine/render/RenderFrame.h"

namespace rg {

class Camera;
class Engine;
class Renderer;

class FrameBuilder {
public:
    // Meshes up to this many vertices are merged into the frame stream;
    // bigger ones keep their own buffers and draw with a model matrix.
    size_t maxBatchedVertices = 600;

    // Builds every enabled camera of the engine, in increasing depth, for a
    // target of width x height pixels.
    void Build(Engine& engine, int width, int height, RenderFrame& out);

private:
    struct Item {
        Renderer* renderer;
        std::shared_ptr<Material> material;
        std::shared_ptr<Mesh> mesh;  // null for CPU-built geometry
        int subMesh;
        int queue;
        float depth;  // distance along the camera's forward axis
        bool batched;
    };
    void BuildPass(const Camera& camera, const std::vector<Renderer*>& renderers, int width,
                   int height, RenderFrame& frame);
    std::vector<Item> items_;  // reused between frames
};

}  // namespace rg
