#pragma once
// Turns SDL events into the engine's pointer stream and keys: the mouse is
// one finger (left button), touch fingers are pointers 0, 1, ... in the
// order they went down; positions become framebuffer pixels with the origin
// at the bottom-left. Esc and the system back button press Back. With
// multi-touch off only the first finger is followed.
//
// SDL reports a lifted finger and a cancelled one (taken by a system
// gesture or the browser) alike, as SDL_FINGERUP. Where the platform tells
// them apart (the browser page) it queues a NoteCancelledTouch event just
// before the finger's SDL_FINGERUP, which then becomes a Cancel: the press
// ends but no button is tapped.
#include <SDL.h>

#include <vector>

#include "engine/core/Math.h"

namespace rg::sdl {

class SdlInput {
  public:
    // Size of the window in SDL's coordinates and of its drawable in
    // pixels; they differ on high-density screens.
    void SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

    // Returns true when the event was input and has been handled.
    bool Handle(const SDL_Event& e);

    // The event that says the next SDL_FINGERUP of `finger` is a cancel.
    static SDL_Event CancelledTouchEvent(SDL_FingerID finger);

    // Back from the background: a finger (or button) still held from before
    // went with the game, whatever ended it while the game was away; each
    // ends as a cancel, so the next touch is followed again.
    void CancelHeld();

  private:
    int PointerFor(SDL_FingerID finger, bool create);
    void Release(SDL_FingerID finger);
    bool TakeCancelNote(SDL_FingerID finger);

    int windowW_ = 1, windowH_ = 1, pixelW_ = 1, pixelH_ = 1;
    bool mouseDown_ = false;
    Vec2 mouseAt_{0, 0};
    struct Finger {
        SDL_FingerID id;
        int pointer;
        Vec2 at{0, 0};  // where it was last seen, in screen pixels
    };
    std::vector<Finger> fingers_;
    std::vector<SDL_FingerID> cancelled_;  // fingers whose next SDL_FINGERUP is a cancel
};

}  // namespace rg::sdl
