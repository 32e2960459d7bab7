/*
 * Hands SDL events built by small helpers to SdlInput::Handle and reads what comes out of Input:
 * pointer events, typed text and the back key. SDL measures y from the top of the window while
 * Input measures it from the bottom, so expected heights are flipped. Input's state is static and
 * gathers over a frame, so BeginFrame has to clear it before a test or a new check counts events.
 */
#include <gtest/gtest.h>
#include <cstdio>

#include "engine/platform/Input.h"
#include "engine/platform/sdl/SdlInput.h"

namespace rg {
namespace {

// SDL_Event is a union, so only the member that matches the type is filled. Button events use the
// left button. A which of 0 stands for a real mouse; SDL_TOUCH_MOUSEID marks one that SDL makes up
// from a touch.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
    }
    return e;
}

// Finger positions are fractions of the window from 0 to 1, measured from the top left, unlike the
// mouse's window coordinates.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class SdlPointerInput : public ::testing::Test {
  protected:
    // Clears events left over from an earlier test and turns multi-touch back on, since some tests
    // switch it off. Equal window and pixel sizes make the scale 1.
    void SetUp() override {
        Input::BeginFrame();
        Input::SetMultiTouchEnabled(true);
        input.SetSizes(540, 960, 540, 960);
    }
    void TearDown() override {
        Input::BeginFrame();
        Input::SetMultiTouchEnabled(true);
    }
    // GoogleTest builds a new fixture for each test, so finger numbers and pending cancels start
    // afresh.
    sdl::SdlInput input;
};

// Five mouse events go in and three come out: motion before the press and after the release is
// dropped.
TEST_F(SdlPointerInput, MouseIsOneFingerWithTheOriginBottomLeft) {
    input.Handle(Mouse(SDL_MOUSEMOTION, 5, 5));  // not pressed: no event
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 100, 900));
    input.Handle(Mouse(SDL_MOUSEMOTION, 110, 800));
    input.Handle(Mouse(SDL_MOUSEBUTTONUP, 120, 700));
    input.Handle(Mouse(SDL_MOUSEMOTION, 130, 600));
    const auto& ev = Input::pointerEvents();
    ASSERT_EQ(ev.size(), 3u);
    using K = PointerEvent::Kind;
    EXPECT_EQ(ev[0].kind, K::Down);
    EXPECT_EQ(ev[0].position, Vec2(100, 60));  // 900 from the top is 60 from the bottom
    EXPECT_EQ(ev[1].kind, K::Move);
    EXPECT_EQ(ev[1].position, Vec2(110, 160));  // dragging up the screen: y grows
    EXPECT_EQ(ev[2].kind, K::Up);
    EXPECT_EQ(ev[2].position, Vec2(120, 260));
    for (const auto& e : ev) EXPECT_EQ(e.pointerId, 0);
    EXPECT_EQ(Input::touchCount(), 0);
}

// A 270x480 window over 540x960 pixels doubles coordinates: x = 10 becomes 20, and y = 80 becomes
// 160 from the top, which is 960 - 160 = 800 from the bottom.
TEST_F(SdlPointerInput, HighDensityWindowsScaleToPixels) {
    input.SetSizes(270, 480, 540, 960);
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 80));
    ASSERT_EQ(Input::pointerEvents().size(), 1u);
    EXPECT_EQ(Input::pointerEvents()[0].position, Vec2(20, 800));
}

// SDL's ids 77 and 99 become pointers 0 and 1. The made-up mouse press falls on the first finger's
// spot and must add nothing, so six inputs give five events.
TEST_F(SdlPointerInput, FingersBecomeNumberedPointersAndEmulatedMouseIsIgnored) {
    input.Handle(Finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f));
    input.Handle(Mouse(SDL_MOUSEBUTTONDOWN, 135, 720, SDL_TOUCH_MOUSEID));  // SDL's echo
    input.Handle(Finger(SDL_FINGERDOWN, 99, 0.5f, 0.5f));
    input.Handle(Finger(SDL_FINGERMOTION, 77, 0.25f, 0.5f));
    EXPECT_EQ(Input::touchCount(), 2);
    input.Handle(Finger(SDL_FINGERUP, 77, 0.25f, 0.5f));
    input.Handle(Finger(SDL_FINGERDOWN, 55, 0.1f, 0.1f));  // takes the freed number 0
    const auto& ev = Input::pointerEvents();
    ASSERT_EQ(ev.size(), 5u);
    EXPECT_EQ(ev[0].pointerId, 0);
    // 0.25 * 540 = 135, and 0.75 * 960 = 720 from the top, so 240 from the bottom.
    EXPECT_EQ(ev[0].position, Vec2(135, 240));
    EXPECT_EQ(ev[1].pointerId, 1);
    EXPECT_EQ(ev[2].kind, PointerEvent::Kind::Move);
    EXPECT_EQ(ev[2].position, Vec2(135, 480));
    EXPECT_EQ(ev[3].kind, PointerEvent::Kind::Up);
    EXPECT_EQ(ev[4].pointerId, 0);
    // 0.1 has no exact binary form, so 960 - 96 = 864 needs a tolerance; the quarters and halves
    // above are exact.
    EXPECT_NEAR(ev[4].position.y, 864.0f, 1e-3f);
}

// The second finger's down, move and up all vanish, and its lift must not end the first finger's
// press.
TEST_F(SdlPointerInput, WithoutMultiTouchOnlyTheFirstFingerCounts) {
    Input::SetMultiTouchEnabled(false);
    input.Handle(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    input.Handle(Finger(SDL_FINGERDOWN, 2, 0.6f, 0.6f));
    input.Handle(Finger(SDL_FINGERMOTION, 2, 0.7f, 0.7f));
    input.Handle(Finger(SDL_FINGERUP, 2, 0.7f, 0.7f));
    input.Handle(Finger(SDL_FINGERUP, 1, 0.5f, 0.5f));
    const auto& ev = Input::pointerEvents();
    ASSERT_EQ(ev.size(), 2u);
    EXPECT_EQ(ev[0].kind, PointerEvent::Kind::Down);
    EXPECT_EQ(ev[1].kind, PointerEvent::Kind::Up);
}

// The page notes a cancelled touch just before SDL's lift of that finger.
TEST_F(SdlPointerInput, ANotedCancelEndsTheFingerAsACancelOnce) {
    using K = PointerEvent::Kind;
    Input::SetMultiTouchEnabled(false);
    input.Handle(Finger(SDL_FINGERDOWN, 4, 0.5f, 0.9f));
    // The note and the lift that follows give one Cancel between them and no extra Up.
    input.Handle(sdl::SdlInput::CancelledTouchEvent(4));
    input.Handle(Finger(SDL_FINGERUP, 4, 0.5f, 0.9f));
    input.Handle(Finger(SDL_FINGERDOWN, 4, 0.5f, 0.9f));  // the same number, a new touch
    input.Handle(Finger(SDL_FINGERUP, 4, 0.5f, 0.9f));
    // A second finger (not followed) cancelled: its note goes with it.
    input.Handle(Finger(SDL_FINGERDOWN, 5, 0.2f, 0.2f));
    input.Handle(Finger(SDL_FINGERDOWN, 6, 0.6f, 0.6f));
    input.Handle(sdl::SdlInput::CancelledTouchEvent(6));
    // This lift yields no event, yet it must use up the note. Otherwise the next touch numbered 6
    // would end as a Cancel instead of an Up.
    input.Handle(Finger(SDL_FINGERUP, 6, 0.6f, 0.6f));
    input.Handle(Finger(SDL_FINGERUP, 5, 0.2f, 0.2f));
    input.Handle(Finger(SDL_FINGERDOWN, 6, 0.6f, 0.6f));
    input.Handle(Finger(SDL_FINGERUP, 6, 0.6f, 0.6f));
    std::vector<K> kinds;
    for (const auto& e : Input::pointerEvents()) kinds.push_back(e.kind);
    // Four followed touches, each a Down and one ending: finger 4 cancelled, finger 4 lifted,
    // finger 5 lifted, finger 6 lifted.
    EXPECT_EQ(kinds,
              (std::vector<K>{K::Down, K::Cancel, K::Down, K::Up, K::Down, K::Up, K::Down, K::Up}));
    EXPECT_EQ(Input::touchCount(), 0);
}

// SDL sets repeat to a non-zero value on the key-down events it sends while a key is held.
SDL_Event Key(SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// Text, backspace and return share one string in order of arrival, with '\b' for a deletion and
// '\n' for a submit. Five events leave four characters, because the repeated return is dropped.
TEST_F(SdlPointerInput, TypedTextAndEditingKeysReachTheTextStream) {
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The text lives in a fixed-size array inside the event, so the copy is bounded by its size.
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "4");
    input.Handle(text);
    input.Handle(Key(SDLK_BACKSPACE));
    input.Handle(Key(SDLK_BACKSPACE, true));  // held backspace keeps deleting
    input.Handle(Key(SDLK_RETURN));
    input.Handle(Key(SDLK_RETURN, true));  // but one return is one submit
    EXPECT_EQ(Input::textInput(), "4\b\b\n");
}

TEST_F(SdlPointerInput, EscapeAndTheSystemBackKeyPressBack) {
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        // Starts a new frame for each key, so the flag set by the first cannot make the second
        // pass.
        Input::BeginFrame();
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        EXPECT_TRUE(input.Handle(e));
        EXPECT_TRUE(Input::backPressedThisFrame());
    }
    // Clears the back flag again; otherwise the last key's press would still be seen below.
    Input::BeginFrame();
    SDL_Event other{};
    other.type = SDL_KEYDOWN;
    other.key.keysym.sym = SDLK_a;
    // Handle reports whether it used the event, so a plain letter key-down returns false.
    EXPECT_FALSE(input.Handle(other));
    EXPECT_FALSE(Input::backPressedThisFrame());
}

}  // namespace
}  // namespace rg
