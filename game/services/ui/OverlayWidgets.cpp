/*
 * Assembles overlay screens out of engine components. A screen starts with OpenCanvas, usually
 * adds a SafeArea, and then makes each element with Child, Place and one of Panel, Label or
 * AddButton. Everything needs a current engine, because objects are created through it.
 */
#include "game/services/ui/OverlayWidgets.h"

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/ui/OverlaySafeArea.h"

namespace rg::game::overlay {

GameObject* OpenCanvas(const std::string& name, int sortingOrder) {
    Engine& engine = Engine::Current();
    GameObject* root = engine.CreateObject(name);
    engine.DontDestroyOnLoad(root);
    Place(root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    root->AddComponent<ui::Canvas>()->sortingOrder = sortingOrder;
    // Laid out in the game's 1080-unit-wide portrait units whatever the
    // screen's pixels, so texts keep their size beside the game's own.
    auto* scaler = root->AddComponent<ui::CanvasScaler>();
    scaler->uiScaleMode = ui::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = kReference;
    // Zero matches the width alone: a screen of 1440 by 2960 pixels is scaled by 1440 / 1080,
    // which makes it 1080 by 2220 units.
    scaler->matchWidthOrHeight = 0;
    if (!ui::EventSystem::current()) root->AddComponent<ui::EventSystem>();
    return root;
}

GameObject* SafeArea(GameObject* root) {
    GameObject* area = Child(root, "SafeArea");
    Place(area, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // Added after Place, because the component positions itself on creation and, finding no
    // RectTransform, would not try again until the screen changes.
    area->AddComponent<OverlaySafeArea>();
    return area;
}

// With equal anchors, size is the rectangle's own size. With anchors apart it is added to the
// stretched span: {0, 0} to {1, 1} with -48 leaves 24 units free on each side. An existing
// RectTransform is reused, so an object can be placed again.
ui::RectTransform* Place(GameObject* obj, Vec2 anchorMin, Vec2 anchorMax, Vec2 size,
                         Vec2 position) {
    auto* rt = obj->GetComponent<ui::RectTransform>();
    if (!rt) rt = obj->AddComponent<ui::RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

GameObject* Child(GameObject* parent, const std::string& name) {
    return Engine::Current().CreateObject(name, &parent->transform());
}

ui::Image* Panel(GameObject* obj, Color color, bool blocksTouches) {
    auto* image = obj->AddComponent<ui::Image>();
    image->SetColor(color);
    image->raycastTarget = blocksTouches;
    return image;
}

ui::Text* Label(GameObject* obj, const std::string& text, int size, Color color) {
    auto* label = obj->AddComponent<ui::Text>();
    label->SetFont(ui::Font::Default());
    label->fontSize = size;
    label->alignment = ui::TextAnchor::MiddleCenter;
    label->SetColor(color);
    // Keeps a caption from catching the touches meant for the button under it.
    label->raycastTarget = false;
    label->SetText(text);
    return label;
}

ui::Button* AddButton(GameObject* parent, const std::string& name, const std::string& text,
                      Vec2 anchor, Vec2 size, Vec2 position, std::function<void()> onClick) {
    GameObject* obj = Child(parent, name);
    Place(obj, anchor, anchor, size, position);
    // The background takes the touches, since the caption does not.
    Panel(obj, Color{0.85f, 0.85f, 0.85f, 1}, true);
    auto* button = obj->AddComponent<ui::Button>();
    GameObject* caption = Child(obj, "Label");
    Place(caption, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Label(caption, text, 44, Color::Black());
    button->onClick.AddListener(std::move(onClick));
    return button;
}

}  // namespace rg::game::overlay
