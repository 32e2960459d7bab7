#pragma once
// Helpers that masks and maskable graphics share.
namespace rg {
class Transform;
}

namespace rg::ui {

class Canvas;

class MaskUtilities {
  public:
    // The nearest canvas above `t` that overrides sorting, else the root canvas.
    static Canvas* FindRootSortOverrideCanvas(Transform& t);
    // Active masks on the ancestors of `t` (not `t` itself), stopping at
    // `stopAfter`'s object.
    static int GetStencilDepth(Transform& t, Canvas* stopAfter);
    // Marks every maskable graphic at and below `t` for stencil recalculation.
    static void NotifyStencilStateChanged(Transform& t);
};

}  // namespace rg::ui
