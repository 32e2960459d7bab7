#pragma once
// Everything the UI draws in one frame, ready for a backend: vertices in
// screen pixels (y up) and draw commands in order, each a run of triangles
// sharing a texture and a material. Graphics with the same texture and
// material state share one command (batching): within a canvas a graphic
// may draw before earlier ones it does not overlap, so that panels of
// image, bar and label make three commands, not three each. Building it needs no
// GL, so headless runs and tests can inspect what would be drawn.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/ui/Material.h"
#include "engine/ui/UITexture.h"

namespace rg::ui {

struct BatchVertex {
    float x, y;
    float depth;  // world-space canvases: the scene camera's depth (-1 near, 1 far)
    float u, v;
    uint8_t r, g, b, a;
};

struct DrawCommand {
    std::shared_ptr<UITexture> texture;
    MaterialPtr material;
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    int graphics = 0;  // how many graphics went into this command
    // A world-space canvas's graphics are part of the scene: the scene's
    // models in front of them hide them.
    bool depthTested = false;
};

struct UIBatch {
    std::vector<BatchVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawCommand> commands;
    int graphicCount = 0;

    void Clear();
};

class UIBatcher {
  public:
    // Lays out and collects every enabled root canvas: the world-space ones
    // first, as they belong to the scene under the screen's canvases, then
    // the rest, lowest sorting order first.
    static void Build(UIBatch& out);
};

}  // namespace rg::ui
