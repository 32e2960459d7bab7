#pragma once
// A small UI scene for tests: an engine, a screen of a chosen size, a root
// canvas scaled from the 1080 x 1920 reference, and helpers to add
// elements and feed pointer events.
#include <string>

#include "engine/core/Engine.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace rg::ui::test {

struct UITestScene {
    Engine engine;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
    CanvasScaler* scaler = nullptr;
    EventSystem* events = nullptr;

    explicit UITestScene(int width = 1080, int height = 1920, float match = 0) {
        Screen::SetSize(width, height);
        Screen::SetSafeAreaInsets(0, 0, 0, 0);
        Input::BeginFrame();
        Input::SetMultiTouchEnabled(true);
        engine.scenes().Register(0, "ui-test", nullptr);
        engine.scenes().LoadSceneNow(0);
        GameObject* es = engine.CreateObject("EventSystem");
        events = es->AddComponent<EventSystem>();
        canvasObject = engine.CreateObject("Canvas");
        canvasObject->AddComponent<RectTransform>();
        canvas = canvasObject->AddComponent<Canvas>();
        scaler = canvasObject->AddComponent<CanvasScaler>();
        scaler->matchWidthOrHeight = match;
    }
    ~UITestScene() { Input::BeginFrame(); }

    // An element under `parent` (the canvas when null) with the given rectangle.
    RectTransform* Element(const std::string& name, Vec2 anchoredPosition, Vec2 size,
                           GameObject* parent = nullptr, Vec2 anchorMin = {0.5f, 0.5f},
                           Vec2 anchorMax = {0.5f, 0.5f}, Vec2 pivot = {0.5f, 0.5f}) {
        GameObject* go = engine.CreateObject(name, &(parent ? parent : canvasObject)->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->pivot = pivot;
        rt->anchoredPosition = anchoredPosition;
        rt->sizeDelta = size;
        return rt;
    }

    // Screen point (pixels) of a point given in reference layout units from
    // the canvas's bottom-left corner.
    Vec2 ToScreen(Vec2 layout) const { return layout * canvas->ScaleFactor(); }

    void Push(PointerEvent::Kind kind, Vec2 pos, int id = 0) { Input::Push({kind, id, pos}); }
    // Runs one frame with the pushed events, then clears them.
    void Frame() {
        engine.Tick(1.0f / 60.0f);
        Input::BeginFrame();
    }
    void Tap(Vec2 pos) {
        Push(PointerEvent::Kind::Down, pos);
        Push(PointerEvent::Kind::Up, pos);
        Frame();
    }
};

}  // namespace rg::ui::test
