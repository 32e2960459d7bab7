/*
 * Describes the active screen UI as a flat list of elements with path, rectangle, text and state,
 * and writes it as JSON. A depth-first walk over the root canvases records the elements and the
 * opaque pictures, numbering graphics in draw order as it goes. Visibility is settled only after
 * the whole walk, because a later canvas can hide an earlier element.
 */
#include "engine/ui/UIDump.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace rg::ui {

namespace {

// Alpha below which a picture counts as not drawn, and above which it hides
// what is under it.
constexpr float kClear = 0.01f;
constexpr float kOpaque = 0.99f;

// Takes the bounding box of the four corners, so a rotated element reports the box around it and a
// mirrored one still gets a positive size.
Rect ScreenRect(const RectTransform& rt) {
    const auto corners = rt.GetWorldCorners();
    float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
    for (const Vec3& c : corners) {
        x0 = std::min(x0, c.x);
        y0 = std::min(y0, c.y);
        x1 = std::max(x1, c.x);
        y1 = std::max(y1, c.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Contains(const Rect& outer, const Rect& inner) {
    constexpr float e = 0.5f;  // half a pixel of rounding
    return inner.x >= outer.x - e && inner.y >= outer.y - e &&
           inner.x + inner.width <= outer.x + outer.width + e &&
           inner.y + inner.height <= outer.y + outer.height + e;
}

// Decides whether the object acts as a button. An EventTrigger is judged by its entries alone:
// PointerDown by itself counts, PointerDown with Drag does not. Other components that handle drags
// are passed over too, but a further component on the same object can still make it a button.
bool TakesClick(const GameObject& go) {
    for (Component* c : go.GetComponents<Component>()) {
        if (!c->enabled()) continue;
        if (auto* trigger = dynamic_cast<EventTrigger*>(c)) {
            bool press = false, drag = false;
            for (const EventTriggerEntry& e : trigger->triggers) {
                press |= e.eventID == EventTriggerType::PointerDown ||
                         e.eventID == EventTriggerType::PointerUp ||
                         e.eventID == EventTriggerType::PointerClick;
                drag |=
                    e.eventID == EventTriggerType::Drag || e.eventID == EventTriggerType::BeginDrag;
            }
            if (press && !drag) return true;
            continue;
        }
        if (dynamic_cast<IDragHandler*>(c)) continue;
        if (dynamic_cast<IPointerClickHandler*>(c) || dynamic_cast<IPointerDownHandler*>(c)) {
            return true;
        }
    }
    return false;
}

// How much of a graphic is drawn: its colour's alpha with tint and groups.
float DrawnAlpha(Graphic& g, float groupAlpha) {
    // A mask with its graphic hidden still shapes its children but shows no picture, so it must
    // not count as drawn or as a cover.
    if (auto* mask = g.GetComponent<Mask>(); mask && mask->enabled() && !mask->showMaskGraphic) {
        return 0;
    }
    if (auto* text = dynamic_cast<Text*>(&g); text && text->text.empty()) return 0;
    return g.color.a * g.tintColor().a * groupAlpha;
}

// Nodes are stored parent first, so everything below nodes[i] occupies the range from i + 1 up to
// its lastChild. ResolveVisibility relies on that order.
struct Walk {
    struct Node {
        UIElementInfo info;
        const GameObject* object = nullptr;
        int drawIndex = 0;  // draw items before this element's own
        int lastChild = 0;  // one past the last node below it
        bool drawsItself = false;
    };
    struct Cover {
        Rect rect;
        int drawIndex;
        const GameObject* object;
    };
    std::vector<Node> nodes;
    std::vector<Cover> covers;  // opaque pictures
    int drawIndex = 0;

    // An inactive object ends the walk for its whole subtree. One without a RectTransform gets no
    // node, but its name stays in the path and its children are still visited.
    void Visit(Transform& t, const std::string& parentPath) {
        GameObject& go = t.gameObject();
        if (!go.activeInHierarchy()) return;
        const std::string path = parentPath.empty() ? go.name() : parentPath + "/" + go.name();
        auto* rt = go.GetComponent<RectTransform>();
        const size_t index = nodes.size();
        if (rt) {
            const float alpha = CanvasGroup::GroupAlpha(t);
            Node n;
            n.object = &go;
            n.drawIndex = drawIndex;
            n.info.path = path;
            n.info.rect = ScreenRect(*rt);
            n.info.button = TakesClick(go);
            bool interactable =
                CanvasGroup::GroupsBlockRaycasts(t) && CanvasGroup::GroupsAllowInteraction(t);
            if (auto* s = go.GetComponent<Selectable>(); s && s->enabled()) {
                interactable = interactable && s->interactable;
            }
            n.info.interactable = n.info.button && interactable;
            if (auto* text = go.GetComponent<Text>(); text && text->enabled())
                n.info.text = text->text;
            // Each enabled graphic takes one number, even a transparent one. Text is never a
            // cover, however opaque, since its glyphs leave gaps.
            for (auto* g : go.GetComponents<Graphic>()) {
                if (!g->enabled()) continue;
                const float a = DrawnAlpha(*g, alpha);
                n.drawsItself = n.drawsItself || a > kClear;
                if (a >= kOpaque && !dynamic_cast<Text*>(g))
                    covers.push_back({n.info.rect, drawIndex, &go});
                ++drawIndex;
            }
            nodes.push_back(std::move(n));
        }
        for (Transform* c : t.children()) Visit(*c, path);
        // Reached by index, because visiting the children may have reallocated the vector.
        if (rt) nodes[index].lastChild = int(nodes.size());
    }

    // The object itself counts as below itself, as the search starts there.
    bool IsBelow(const GameObject* object, const GameObject& ancestor) const {
        for (const Transform* t = &object->transform(); t; t = t->parent()) {
            if (&t->gameObject() == &ancestor) return true;
        }
        return false;
    }

    // One picture must contain the whole rectangle; several partial ones do not add up. Example:
    // for a panel with drawIndex 2, a picture at 1 lies underneath, its own child's at 3 is
    // excused by IsBelow, and a later popup's at 4 can hide it.
    bool Covered(const Node& n) const {
        return std::any_of(covers.begin(), covers.end(), [&](const Cover& c) {
            return c.drawIndex >= n.drawIndex && c.object != n.object &&
                   !IsBelow(c.object, *n.object) && Contains(c.rect, n.info.rect);
        });
    }

    // Bottom-up: an element shows when it or something below it is drawn
    // and it is not hidden under a later opaque picture.
    void ResolveVisibility() {
        // Going backwards settles descendants before their ancestors, so a container that draws
        // nothing itself shows through a visible label inside it.
        for (int i = int(nodes.size()) - 1; i >= 0; --i) {
            Node& n = nodes[size_t(i)];
            bool drawn = n.drawsItself;
            for (int j = i + 1; j < n.lastChild && !drawn; ++j)
                drawn = nodes[size_t(j)].info.visible;
            const bool hasArea = n.info.rect.width > 0 && n.info.rect.height > 0;
            n.info.visible = drawn && hasArea && !Covered(n);
        }
    }
};

nlohmann::json RectJson(const Rect& r) { return {r.x, r.y, r.width, r.height}; }

}  // namespace

std::vector<UIElementInfo> CollectUIElements() {
    Walk walk;
    for (Canvas* canvas : Canvas::SortedRootCanvases()) {
        if (!canvas->isActiveAndEnabled() || canvas->renderMode == RenderMode::WorldSpace) continue;
        Transform* parent = canvas->transform().parent();
        std::string path;
        // Names above the canvas are prepended, so paths start at the top of the hierarchy, not at
        // the canvas.
        for (Transform* t = parent; t; t = t->parent()) {
            path = path.empty() ? t->gameObject().name() : t->gameObject().name() + "/" + path;
        }
        walk.Visit(canvas->transform(), path);
    }
    walk.ResolveVisibility();
    std::vector<UIElementInfo> out;
    out.reserve(walk.nodes.size());
    for (auto& n : walk.nodes) out.push_back(std::move(n.info));
    return out;
}

std::string UIDumpJson() {
    nlohmann::json j;
    j["screen"] = {Screen::width(), Screen::height()};
    j["safeArea"] = RectJson(Screen::safeArea());
    j["window"] = {Screen::windowWidth(), Screen::windowHeight()};
    j["viewport"] = RectJson(Screen::viewport());
    nlohmann::json elements = nlohmann::json::array();
    for (const UIElementInfo& e : CollectUIElements()) {
        nlohmann::json el = {{"path", e.path},
                             {"rect", RectJson(e.rect)},
                             {"button", e.button},
                             {"interactable", e.interactable},
                             {"visible", e.visible}};
        // The key is present for an element with an enabled Text even if its string is empty, and
        // absent otherwise.
        if (e.text) el["text"] = *e.text;
        elements.push_back(std::move(el));
    }
    j["elements"] = std::move(elements);
    // Indents by one space. The JSON library throws on strings that are not valid UTF-8, so names
    // and texts must be.
    return j.dump(1);
}

bool WriteUIDump(const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << UIDumpJson() << '\n';
    // Tested again after writing, so a failed open and a failed write share one error path.
    if (!out) {
        log::Error("dump-ui: cannot write '{}'", path);
        return false;
    }
    log::Info("dump-ui: wrote {}", path);
    return true;
}

}  // namespace rg::ui
