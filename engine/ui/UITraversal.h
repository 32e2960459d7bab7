#pragma once
// The order in which a canvas draws: depth first, an object before its
// children, siblings in order. A mask's graphic appears twice: before its
// children (writing the stencil) and after them (taking its bit back out).
#include <vector>

namespace rg::ui {

class Canvas;
class Graphic;
class Mask;

struct DrawItem {
    Graphic* graphic = nullptr;
    float groupAlpha = 1;        // product of enclosing canvas groups' alphas
    bool blocksRaycasts = true;  // no enclosing canvas group lets touches through
    Mask* unmask = nullptr;      // set on the second appearance of a mask's graphic
};

void CollectDrawOrder(Canvas& canvas, std::vector<DrawItem>& out);

}  // namespace rg::ui
