#include <algorithm>

#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"

namespace rg {

namespace {
struct InputState {
    std::vector<PointerEvent> events;
    std::vector<int> down;
    bool multiTouch = true;
    bool back = false;
    std::string text;
};
InputState& In() {
    static InputState s;
    return s;
}
struct ScreenState {
    int width = 540, height = 960;
    float dpi = 0;
    int insets[4] = {0, 0, 0, 0};
    int targetFrameRate = 60;
    bool quit = false;
};
ScreenState& Sc() {
    static ScreenState s;
    return s;
}
}  // namespace

const std::vector<PointerEvent>& Input::pointerEvents() { return In().events; }

void Input::Push(const PointerEvent& e) {
    auto& s = In();
    auto it = std::find(s.down.begin(), s.down.end(), e.pointerId);
    if (e.kind == PointerEvent::Kind::Down && it == s.down.end()) s.down.push_back(e.pointerId);
    if (e.kind == PointerEvent::Kind::Up && it != s.down.end()) s.down.erase(it);
    s.events.push_back(e);
}

void Input::BeginFrame() {
    In().events.clear();
    In().back = false;
    In().text.clear();
}

int Input::touchCount() { return int(In().down.size()); }
bool Input::multiTouchEnabled() { return In().multiTouch; }
void Input::SetMultiTouchEnabled(bool enabled) { In().multiTouch = enabled; }
void Input::PressBack() { In().back = true; }
bool Input::backPressedThisFrame() { return In().back; }
void Input::PushText(const std::string& utf8) { In().text += utf8; }
const std::string& Input::textInput() { return In().text; }

int Screen::width() { return Sc().width; }
int Screen::height() { return Sc().height; }
float Screen::dpi() { return Sc().dpi > 0 ? Sc().dpi : kFallbackDpi; }

Rect Screen::safeArea() {
    const auto& s = Sc();
    return {float(s.insets[0]), float(s.insets[1]), float(s.width - s.insets[0] - s.insets[2]),
            float(s.height - s.insets[1] - s.insets[3])};
}

void Screen::SetSize(int width, int height) {
    Sc().width = width;
    Sc().height = height;
}
void Screen::SetDpi(float dpi) { Sc().dpi = dpi; }
void Screen::SetSafeAreaInsets(int left, int bottom, int right, int top) {
    Sc().insets[0] = left;
    Sc().insets[1] = bottom;
    Sc().insets[2] = right;
    Sc().insets[3] = top;
}

int Application::targetFrameRate() { return Sc().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { Sc().targetFrameRate = fps; }
bool Application::isQuitRequested() { return Sc().quit; }
void Application::Quit() { Sc().quit = true; }

}  // namespace rg
