#pragma once
// The pointer stream and keys the game reads. A window backend (SDL) or a
// script (--input, autoplay, tests) feeds it; consumers read it each frame.
// Mouse acts as one finger. Positions are pixels with the origin at the
// bottom-left of the screen and y growing upward.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace rg {

struct PointerEvent {
    // Cancel: the finger was taken away rather than lifted (a phone's system
    // gesture, the browser's own): it ends the press as Up does but is never
    // a tap.
    enum class Kind { Down, Move, Up, Cancel };
    Kind kind = Kind::Down;
    int pointerId = 0;  // 0 for the mouse and the first finger
    Vec2 position{0, 0};
};

class Input {
  public:
    // Events of the current frame, in arrival order; cleared by BeginFrame.
    static const std::vector<PointerEvent>& pointerEvents();
    static void Push(const PointerEvent& e);
    static void BeginFrame();  // called by the frame loop before new events

    // Pointers currently down.
    static int touchCount();
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    // The back key (Esc on desktop, the system back button on phones).
    static void PressBack();
    static bool backPressedThisFrame();

    // The game comes back from the background (a minimised window, a hidden
    // browser tab, another app in front): told in the first frame it runs again.
    static void NoteReturnFromBackground();
    static bool returnedFromBackgroundThisFrame();

    // Typed text of the current frame, UTF-8, for input fields; cleared by
    // BeginFrame. The window backend also sends backspace as "\b" and the
    // return key as "\n".
    static void PushText(const std::string& utf8);
    static const std::string& textInput();

    // Back to a fresh process's input: no events, no pointer down,
    // multi-touch on.
    static void Reset();
};

}  // namespace rg
