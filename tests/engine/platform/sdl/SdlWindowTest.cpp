// A hidden window from SDL's offscreen driver: events pushed into SDL's
// queue come out of the window's pump as engine input and screen facts.
#include <gtest/gtest.h>

#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/sdl/SdlWindow.h"

namespace rg {
namespace {

std::unique_ptr<sdl::SdlWindow> OpenWindow(std::string& error) {
    sdl::SdlWindow::UseOffscreenDriver();
    sdl::WindowOptions o;
    o.width = 300;
    o.height = 500;
    o.hidden = true;
    o.vsync = false;
    o.safeArea[3] = 40;
    return sdl::SdlWindow::Create(o, &error);
}

TEST(SdlWindowEvents, PushedMouseEventsArriveBottomLeftAndScreenIsSet) {
    std::string error;
    auto w = OpenWindow(error);
    ASSERT_TRUE(w) << error;
    EXPECT_EQ(Screen::width(), w->pixelWidth());
    EXPECT_EQ(Screen::height(), w->pixelHeight());
    EXPECT_GT(Screen::dpi(), 0);
    EXPECT_EQ(Screen::safeArea().height, float(w->pixelHeight() - 40));
    Input::BeginFrame();
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 30;
    e.button.y = 100;
    SDL_PushEvent(&e);
    SDL_Event esc{};
    esc.type = SDL_KEYDOWN;
    esc.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&esc);
    EXPECT_TRUE(w->PumpEvents());
    ASSERT_EQ(Input::pointerEvents().size(), 1u);
    const float sy = float(w->pixelHeight()) / 500.0f;
    EXPECT_FLOAT_EQ(Input::pointerEvents()[0].position.y, float(w->pixelHeight()) - 100 * sy);
    EXPECT_TRUE(Input::backPressedThisFrame());
    Input::BeginFrame();
    SDL_Event up = e;
    up.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&up);
    w->PumpEvents();
}

TEST(SdlWindowEvents, MinimisingAndTheBackgroundPause) {
    std::string error;
    auto w = OpenWindow(error);
    ASSERT_TRUE(w) << error;
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    Input::BeginFrame();
    w->HandleEvent(e);
    EXPECT_TRUE(w->isPaused());
    EXPECT_FALSE(Input::returnedFromBackgroundThisFrame());
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    w->HandleEvent(e);
    EXPECT_FALSE(w->isPaused());
    EXPECT_TRUE(Input::returnedFromBackgroundThisFrame()) << "the game is told it is back";
    Input::BeginFrame();
    w->HandleEvent(e);  // restored again without a pause in between: nothing to tell
    EXPECT_FALSE(Input::returnedFromBackgroundThisFrame());
    e.window.event = SDL_WINDOWEVENT_HIDDEN;  // offscreen windows are hidden on purpose
    w->HandleEvent(e);
    EXPECT_FALSE(w->isPaused());
    SDL_Event bg{};
    bg.type = SDL_APP_DIDENTERBACKGROUND;
    w->HandleEvent(bg);
    EXPECT_TRUE(w->isPaused());
    bg.type = SDL_APP_DIDENTERFOREGROUND;
    w->HandleEvent(bg);
    EXPECT_FALSE(w->isPaused());
    EXPECT_TRUE(Input::returnedFromBackgroundThisFrame());
}

// A finger held as the game went to the background ends with the pause,
// whatever the platform did with it meanwhile: the next touch is followed.
TEST(SdlWindowEvents, AFingerHeldIntoTheBackgroundIsCancelledOnTheReturn) {
    std::string error;
    auto w = OpenWindow(error);
    ASSERT_TRUE(w) << error;
    Input::SetMultiTouchEnabled(false);
    Input::BeginFrame();
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 7;
    f.tfinger.x = f.tfinger.y = 0.5f;
    w->HandleEvent(f);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_MINIMIZED;
    w->HandleEvent(e);
    e.window.event = SDL_WINDOWEVENT_RESTORED;
    w->HandleEvent(e);
    f.tfinger.fingerId = 8;  // a new touch after the return
    w->HandleEvent(f);
    using K = PointerEvent::Kind;
    std::vector<K> kinds;
    for (const PointerEvent& p : Input::pointerEvents()) kinds.push_back(p.kind);
    EXPECT_EQ(kinds, (std::vector<K>{K::Down, K::Cancel, K::Down}));
    EXPECT_EQ(Input::touchCount(), 1);
    Input::SetMultiTouchEnabled(true);
    Input::BeginFrame();
}

TEST(SdlWindowEvents, AResizedWindowSetsTheScreenAtOnce) {
    std::string error;
    auto w = OpenWindow(error);
    ASSERT_TRUE(w) << error;
    const unsigned before = Screen::changeCount();
    SDL_SetWindowSize(w->handle(), 800, 600);  // turned into a landscape window
    w->PumpEvents();
    w->RefreshSizes();  // as the resize event does (not every driver sends one)
    EXPECT_GT(Screen::changeCount(), before);
    EXPECT_EQ(Screen::windowWidth(), w->pixelWidth());
    EXPECT_EQ(Screen::height(), w->pixelHeight());
    // A portrait strip between bars, its top inset still there.
    EXPECT_EQ(Screen::width(), int(float(w->pixelHeight()) * Screen::kWidestShape + 0.5f));
    EXPECT_FLOAT_EQ(Screen::viewport().x, float((w->pixelWidth() - Screen::width()) / 2));
    EXPECT_EQ(Screen::safeArea().height, float(w->pixelHeight() - 40));
}

}  // namespace
}  // namespace rg
