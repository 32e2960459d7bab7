#include "engine/platform/sdl/SdlInput.h"

#include <algorithm>
#include <cstdint>

#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"

namespace rg::sdl {

namespace {
// A user event of ours: SDL_USEREVENT with this code, the finger in data1.
constexpr Sint32 kCancelledTouch = 0x52474354;  // "RGCT"
}  // namespace

SDL_Event SdlInput::CancelledTouchEvent(SDL_FingerID finger) {
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    e.user.code = kCancelledTouch;
    e.user.data1 = reinterpret_cast<void*>(static_cast<intptr_t>(finger));
    return e;
}

void SdlInput::SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
    windowW_ = std::max(windowWidth, 1);
    windowH_ = std::max(windowHeight, 1);
    pixelW_ = std::max(pixelWidth, 1);
    pixelH_ = std::max(pixelHeight, 1);
}

int SdlInput::PointerFor(SDL_FingerID finger, bool create) {
    for (const Finger& f : fingers_) {
        if (f.id == finger) return f.pointer;
    }
    if (!create) return -1;
    // The lowest free number, so a lone finger is always pointer 0.
    int p = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(),
                       [p](const Finger& f) { return f.pointer == p; })) {
        ++p;
    }
    fingers_.push_back({finger, p});
    return p;
}

void SdlInput::Release(SDL_FingerID finger) {
    std::erase_if(fingers_, [finger](const Finger& f) { return f.id == finger; });
}

void SdlInput::CancelHeld() {
    for (const Finger& f : fingers_) Input::Push({PointerEvent::Kind::Cancel, f.pointer, f.at});
    fingers_.clear();
    cancelled_.clear();
    if (mouseDown_) Input::Push({PointerEvent::Kind::Cancel, 0, mouseAt_});
    mouseDown_ = false;
}

bool SdlInput::TakeCancelNote(SDL_FingerID finger) {
    const auto it = std::find(cancelled_.begin(), cancelled_.end(), finger);
    if (it == cancelled_.end()) return false;
    cancelled_.erase(it);
    return true;
}

bool SdlInput::Handle(const SDL_Event& e) {
    using Kind = PointerEvent::Kind;
    // Window coordinates (y down) to the screen's pixels with y up: the
    // screen may be a strip of the window, between bars.
    const Rect area = Screen::viewport();
    const Vec2 origin(area.x, area.y);
    auto fromWindow = [&](int x, int y) {
        const float sx = float(pixelW_) / float(windowW_), sy = float(pixelH_) / float(windowH_);
        return Vec2(float(x) * sx, float(pixelH_) - float(y) * sy) - origin;
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches also arrive as emulated mouse events; take them once.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) {
                return true;
            }
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (down == mouseDown_) return true;
            mouseDown_ = down;
            mouseAt_ = fromWindow(e.button.x, e.button.y);
            Input::Push({down ? Kind::Down : Kind::Up, 0, mouseAt_});
            return true;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            if (!mouseDown_) return true;
            mouseAt_ = fromWindow(e.motion.x, e.motion.y);
            Input::Push({Kind::Move, 0, mouseAt_});
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& f = e.tfinger;
            const bool isDown = e.type == SDL_FINGERDOWN, isUp = e.type == SDL_FINGERUP;
            // A finger's cancel note ends with its lift, followed or not.
            const bool cancelled = isUp && TakeCancelNote(f.fingerId);
            if (isDown && !Input::multiTouchEnabled() && !fingers_.empty()) return true;
            const int pointer = PointerFor(f.fingerId, isDown);
            if (pointer < 0) return true;  // a finger we are not following
            const Vec2 pos = Vec2(f.x * float(pixelW_), (1.0f - f.y) * float(pixelH_)) - origin;
            const Kind kind = isDown ? Kind::Down
                              : isUp ? (cancelled ? Kind::Cancel : Kind::Up)
                                     : Kind::Move;
            Input::Push({kind, pointer, pos});
            if (isUp) {
                Release(f.fingerId);
            } else {
                for (Finger& held : fingers_) {
                    if (held.id == f.fingerId) held.at = pos;
                }
            }
            return true;
        }
        case SDL_USEREVENT:
            if (e.user.code != kCancelledTouch) return false;
            cancelled_.push_back(
                static_cast<SDL_FingerID>(reinterpret_cast<intptr_t>(e.user.data1)));
            return true;
        case SDL_TEXTINPUT:
            Input::PushText(e.text.text);
            return true;
        case SDL_KEYDOWN:
            // Editing keys reach input fields as control characters; they may repeat.
            if (e.key.keysym.sym == SDLK_BACKSPACE) {
                Input::PushText("\b");
                return true;
            }
            if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) {
                if (!e.key.repeat) Input::PushText("\n");
                return true;
            }
            if (e.key.repeat) return false;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                Input::PressBack();
                return true;
            }
            return false;
        default:
            return false;
    }
}

}  // namespace rg::sdl

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page calls this from its capturing touchcancel listener, which runs
// before SDL's own: the note is queued ahead of the finger's SDL_FINGERUP.
// (Emscripten's SDL names a finger by the touch's identifier.)
extern "C" EMSCRIPTEN_KEEPALIVE void rg_web_touch_cancelled(int identifier) {
    SDL_Event e = rg::sdl::SdlInput::CancelledTouchEvent(identifier);
    SDL_PushEvent(&e);
}
#endif
