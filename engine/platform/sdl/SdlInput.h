#pragma once
// Turns SDL events into the engine's pointer stream and keys: the mouse is
// one finger (left button), touch fingers are pointers 0, 1, ... in the
// order they went down; positions become framebuffer pixels with the origin
// at the bottom-left. Esc and the system back button press Back. With
// multi-touch off only the first finger is followed.
#include <SDL.h>

#include <vector>

namespace rg::sdl {

class SdlInput {
  public:
    // Size of the window in SDL's coordinates and of its drawable in
    // pixels; they differ on high-density screens.
    void SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);

    // Returns true when the event was input and has been handled.
    bool Handle(const SDL_Event& e);

  private:
    int PointerFor(SDL_FingerID finger, bool create);
    void Release(SDL_FingerID finger);

    int windowW_ = 1, windowH_ = 1, pixelW_ = 1, pixelH_ = 1;
    bool mouseDown_ = false;
    struct Finger {
        SDL_FingerID id;
        int pointer;
    };
    std::vector<Finger> fingers_;
};

}  // namespace rg::sdl
