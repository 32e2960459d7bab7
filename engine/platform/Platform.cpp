/*
 * Holds the process-wide input, screen and application state in two function-local statics, built
 * on first use and reached through the static accessors. Events, typed text and the one-frame
 * flags stay readable until BeginFrame clears them, while held pointers and the multi-touch
 * setting carry over from frame to frame. The screen setters raise a change counter when a value
 * differs. SetDisplay works out the drawable strip of the window and stores it through those same
 * setters.
 */
#include <algorithm>
#include <optional>

#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"

namespace rg {

namespace {
struct InputState {
    std::vector<PointerEvent> events;
    // Ids of the pointers held now, each at most once.
    std::vector<int> down;
    bool multiTouch = true;
    bool back = false;
    bool returned = false;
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
    Rect viewport{0, 0, 540, 960};
    int windowWidth = 540, windowHeight = 960;
    unsigned changes = 0;
    std::optional<Display> display;  // the last one given to SetDisplay
    int targetFrameRate = 60;
    bool quit = false;
};
ScreenState& Sc() {
    static ScreenState s;
    return s;
}
}  // namespace

const std::vector<PointerEvent>& Input::pointerEvents() { return In().events; }

// A repeated Down adds no second id and an Up for an id that is not held removes none, yet the
// event is queued either way. With 0 and 1 held, a Cancel of 0 leaves touchCount() at 1.
void Input::Push(const PointerEvent& e) {
    auto& s = In();
    auto it = std::find(s.down.begin(), s.down.end(), e.pointerId);
    if (e.kind == PointerEvent::Kind::Down && it == s.down.end()) s.down.push_back(e.pointerId);
    const bool ends = e.kind == PointerEvent::Kind::Up || e.kind == PointerEvent::Kind::Cancel;
    if (ends && it != s.down.end()) s.down.erase(it);
    s.events.push_back(e);
}

void Input::BeginFrame() {
    In().events.clear();
    In().back = false;
    In().returned = false;
    In().text.clear();
}

int Input::touchCount() { return int(In().down.size()); }
bool Input::multiTouchEnabled() { return In().multiTouch; }
void Input::SetMultiTouchEnabled(bool enabled) { In().multiTouch = enabled; }
void Input::PressBack() { In().back = true; }
bool Input::backPressedThisFrame() { return In().back; }
void Input::NoteReturnFromBackground() { In().returned = true; }
bool Input::returnedFromBackgroundThisFrame() { return In().returned; }
void Input::PushText(const std::string& utf8) { In().text += utf8; }
const std::string& Input::textInput() { return In().text; }
void Input::Reset() { In() = {}; }

int Screen::width() { return Sc().width; }
int Screen::height() { return Sc().height; }
float Screen::dpi() { return Sc().dpi > 0 ? Sc().dpi : kFallbackDpi; }

// Insets of 0, 20, 0, 40 on a 540 x 960 screen give a rect at (0, 20) sized 540 x 900.
Rect Screen::safeArea() {
    const auto& s = Sc();
    return {float(s.insets[0]), float(s.insets[1]), float(s.width - s.insets[0] - s.insets[2]),
            float(s.height - s.insets[1] - s.insets[3])};
}

Rect Screen::viewport() { return Sc().viewport; }
int Screen::windowWidth() { return Sc().windowWidth; }
int Screen::windowHeight() { return Sc().windowHeight; }
unsigned Screen::changeCount() { return Sc().changes; }

void Screen::SetSize(int width, int height) {
    auto& s = Sc();
    // Forgets the display, so that a later SetDisplay with the same values is applied again rather
    // than skipped as unchanged.
    s.display.reset();
    // The viewport and window are compared too: after a display with bars the screen may have this
    // size already while it does not fill the window.
    if (s.width == width && s.height == height && s.windowWidth == width &&
        s.windowHeight == height && s.viewport == Rect{0, 0, float(width), float(height)}) {
        return;
    }
    s.width = s.windowWidth = width;
    s.height = s.windowHeight = height;
    s.viewport = {0, 0, float(width), float(height)};
    ++s.changes;
}
void Screen::SetDpi(float dpi) {
    Sc().display.reset();
    if (Sc().dpi == dpi) return;
    Sc().dpi = dpi;
    ++Sc().changes;
}
void Screen::SetSafeAreaInsets(int left, int bottom, int right, int top) {
    auto& s = Sc();
    s.display.reset();
    const int insets[4] = {left, bottom, right, top};
    if (std::equal(insets, insets + 4, s.insets)) return;
    std::copy(insets, insets + 4, s.insets);
    ++s.changes;
}

void Screen::Reset() {
    // The count outlives the reset and moves on by one; starting again at 0 could match a count
    // that a reader had stored.
    const unsigned changes = Sc().changes;
    Sc() = {};
    Sc().changes = changes + 1;
}

// One call may raise the change count several times, once for each setter that finds a difference
// and once at the end, so compare counts for inequality only.
void Screen::SetDisplay(const Display& d) {
    if (Sc().display == d) return;
    const int windowW = std::max(d.width, 1), windowH = std::max(d.height, 1);
    // Wider than the widest layout: a centred strip of that shape.
    int w = windowW;
    // For a 1920 x 1080 window the limit is 1080 * 0.75 = 810, so w is 810 and each bar is 555
    // wide.
    if (float(windowW) > float(windowH) * kWidestShape) {
        w = std::max(1, int(float(windowH) * kWidestShape + 0.5f));
    }
    // An odd leftover pixel goes to the right bar.
    const int left = (windowW - w) / 2, right = windowW - w - left;
    // SetSize makes the window equal to the screen, so the real window size and the offset
    // viewport have to be written after it.
    SetSize(w, windowH);
    auto& s = Sc();
    s.windowWidth = windowW;
    s.windowHeight = windowH;
    s.viewport = {float(left), 0, float(w), float(windowH)};
    // The bars take what they cover off the side insets; every inset stays
    // inside the screen, so the safe area never turns inside out.
    const int l = std::clamp(d.insets[0] - left, 0, w),
              r = std::clamp(d.insets[2] - right, 0, w - l);
    // The top gets only what the bottom leaves: at a height of 100, insets of 80 and 50 become 80
    // and 20.
    const int b = std::clamp(d.insets[1], 0, windowH), t = std::clamp(d.insets[3], 0, windowH - b);
    SetSafeAreaInsets(l, b, r, t);
    SetDpi(d.dpi);
    // Stored last, because each of the three setters above clears it.
    s.display = d;
    ++s.changes;  // the window may have changed alone
}

int Application::targetFrameRate() { return Sc().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { Sc().targetFrameRate = fps; }
bool Application::isQuitRequested() { return Sc().quit; }
void Application::Quit() { Sc().quit = true; }

}  // namespace rg
