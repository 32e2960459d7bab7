/*
 * Keeps one process-wide list of enabled canvases, picks out and orders the roots among them, and
 * fits a root's rectangle to the screen. OnCreate must come first, since it numbers the canvas and
 * adopts the rectangle that DriveRootRect writes to. A canvas is a root when no ancestor object
 * carries one, which is worked out from the hierarchy on each call.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace rg::ui {

namespace {
// The enabled canvases, and how many were ever created (a canvas's creation
// order breaks ties of sorting order).
struct CanvasState {
    std::vector<Canvas*> enabled;
    int created = 0;
};
CanvasState& S() {
    static CanvasState state;
    return state;
}
std::vector<Canvas*>& Registry() { return S().enabled; }
}  // namespace

// This is the live list: enabling or disabling a canvas while iterating over it changes it
// underfoot.
const std::vector<Canvas*>& Canvas::allCanvases() { return Registry(); }

std::vector<Canvas*> Canvas::SortedRootCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : Registry()) {
        if (c->isRootCanvas() && c->gameObject().activeInHierarchy()) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->order_ < b->order_;
    });
    return out;
}

void Canvas::OnCreate() {
    // Numbers start at 1 and are not reused, so equal sorting orders still give a fixed sequence.
    order_ = ++S().created;
    auto* rt = GetComponent<RectTransform>();
    if (!rt) rt = gameObject().AddComponent<RectTransform>();
    AdoptRect(rt);
}

void Canvas::AdoptRect(RectTransform* rt) {
    rect_ = rt;
    if (isRootCanvas()) rt->drivingCanvas = this;
}

void Canvas::OnEnable() {
    auto& r = Registry();
    // The search keeps a canvas from being listed twice.
    if (std::find(r.begin(), r.end(), this) == r.end()) r.push_back(this);
}

void Canvas::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void Canvas::OnDestroy() {
    OnDisable();
    // Clears the back pointer only if it is still this canvas's, so the rectangle is not left
    // pointing at a destroyed one.
    if (rect_ && rect_->drivingCanvas == this) rect_->drivingCanvas = nullptr;
}

// Both run for every canvas every frame (layout, drawing, raycasts): the
// engine's type bits find canvases up the hierarchy without dynamic_cast.
bool Canvas::isRootCanvas() const {
    Engine& engine = Engine::Current();
    for (Transform* t = transform().parent(); t; t = t->parent()) {
        if (engine.FirstOf<Canvas>(t->gameObject())) return false;
    }
    return true;
}

Canvas* Canvas::rootCanvas() {
    Engine& engine = Engine::Current();
    Canvas* root = this;
    for (Transform* t = transform().parent(); t; t = t->parent()) {
        // No early exit: the last canvas found is the topmost.
        if (auto* c = engine.FirstOf<Canvas>(t->gameObject())) root = c;
    }
    return root;
}

float Canvas::ScaleFactor() const {
    // Asked for with every rectangle of the canvas (see DriveRootRect).
    auto* s = Engine::Current().FirstOf<CanvasScaler>(gameObject());
    if (s && s->enabled()) return s->ScaleFactor();
    // A zero or negative factor becomes 1, which keeps the division in DriveRootRect valid.
    return scaleFactor > 0 ? scaleFactor : 1;
}

Camera* Canvas::eventCamera() const {
    if (renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    return worldCamera.get();
}

RectTransform* Canvas::rectTransform() const { return rect_; }

void Canvas::DriveRootRect() {
    if (!rect_ || renderMode == RenderMode::WorldSpace || !isRootCanvas()) return;
    const float s = ScaleFactor();
    const Vec2 screen{float(Screen::width()), float(Screen::height())};
    rect_->anchorMin = rect_->anchorMax = Vec2(0, 0);
    rect_->pivot = Vec2(0.5f, 0.5f);
    // The size is divided by the scale that is applied again below: 1920x1080 at scale 1.5 gives
    // 1280x720 units. The position stays in screen units, (960, 540), because an object's own
    // scale does not affect its own position.
    rect_->sizeDelta = screen / s;
    rect_->anchoredPosition = screen * 0.5f;
    Transform& t = transform();
    if (t.localScale() != Vec3(s)) t.SetLocalScale(Vec3(s));
    if (t.localRotation() != Quat(1, 0, 0, 0)) t.SetLocalRotation(Quat(1, 0, 0, 0));
}

}  // namespace rg::ui
