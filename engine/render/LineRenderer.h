#pragma once
// A strip through `positions`, drawn as quads that turn to face the camera:
// tracers, laser lines. Width and colour run from the start to the end.
#include <vector>

#include "engine/render/Renderer.h"

namespace rg {

class LineRenderer : public Renderer {
  public:
    std::vector<Vec3> positions;
    bool useWorldSpace = true;  // false: positions are in this object's space
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color startColor = Color::White();
    Color endColor = Color::White();

    void SetPosition(int index, Vec3 p);
    int positionCount() const { return int(positions.size()); }
    // The points in world space.
    std::vector<Vec3> WorldPositions() const;
    Bounds bounds() const override;
    bool BuildsGeometry() const override { return true; }
    void BuildGeometry(const ViewInfo& view, DynamicGeometry& out) const override;
};

}  // namespace rg
