// The screen worked out from the display a platform reports: portrait
// displays are the screen; wider ones get a centred 3:4 strip between bars,
// the insets the bars cover drop out, and pointer positions from the window
// arrive in the strip's own pixels.
#include <gtest/gtest.h>

#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/sdl/SdlInput.h"

namespace rg {
namespace {

Display Make(int w, int h, int l = 0, int b = 0, int r = 0, int t = 0) {
    Display d;
    d.width = w;
    d.height = h;
    d.insets[0] = l;
    d.insets[1] = b;
    d.insets[2] = r;
    d.insets[3] = t;
    return d;
}

struct ScreenDisplay : ::testing::Test {
    void TearDown() override {
        Screen::SetSize(540, 960);
        Screen::SetSafeAreaInsets(0, 0, 0, 0);
        Input::BeginFrame();
    }
};

TEST_F(ScreenDisplay, WideDisplaysShowACentredPortraitStripAndKeepOnlyTheInsetsInsideIt) {
    struct Case {
        const char* name;
        Display display;
        Rect viewport;  // in window pixels
        Rect safe;      // in screen pixels
    } cases[] = {
        {"portrait phone with a notch",
         Make(1080, 2340, 0, 100, 0, 140),
         {0, 0, 1080, 2340},
         {0, 100, 1080, 2100}},
        {"3:4 tablet fills the window", Make(1536, 2048), {0, 0, 1536, 2048}, {0, 0, 1536, 2048}},
        {"landscape window", Make(1280, 720), {370, 0, 540, 720}, {0, 0, 540, 720}},
        {"square window", Make(800, 800), {100, 0, 600, 800}, {0, 0, 600, 800}},
        // A landscape phone: the side insets fall in the bars, the bottom one stays.
        {"landscape phone",
         Make(2340, 1080, 140, 60, 100, 0),
         {765, 0, 810, 1080},
         {0, 60, 810, 1020}},
        {"insets larger than the screen",
         Make(540, 960, 0, 700, 0, 700),
         {0, 0, 540, 960},
         {0, 700, 540, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Screen::SetDisplay(c.display);
        EXPECT_EQ(Screen::viewport(), c.viewport);
        EXPECT_EQ(Screen::width(), int(c.viewport.width));
        EXPECT_EQ(Screen::height(), int(c.viewport.height));
        EXPECT_EQ(Screen::windowWidth(), c.display.width);
        EXPECT_EQ(Screen::windowHeight(), c.display.height);
        EXPECT_EQ(Screen::safeArea(), c.safe);
    }
}

TEST_F(ScreenDisplay, EveryChangeIsCountedAndARepeatIsNot) {
    Screen::SetDisplay(Make(1080, 1920));
    const unsigned before = Screen::changeCount();
    Screen::SetDisplay(Make(1080, 1920));
    EXPECT_EQ(Screen::changeCount(), before);
    Screen::SetDisplay(Make(1920, 1080));  // turned
    EXPECT_GT(Screen::changeCount(), before);
    const unsigned turned = Screen::changeCount();
    Screen::SetDisplay(Make(1920, 1080, 0, 0, 0, 0));
    EXPECT_EQ(Screen::changeCount(), turned);
    Display denser = Make(1920, 1080);
    denser.dpi = 400;
    Screen::SetDisplay(denser);
    EXPECT_GT(Screen::changeCount(), turned);
    EXPECT_FLOAT_EQ(Screen::dpi(), 400);
}

TEST_F(ScreenDisplay, PointerPositionsFromTheWindowArriveInTheStripsPixels) {
    Screen::SetDisplay(Make(1280, 720));
    sdl::SdlInput input;
    input.SetSizes(1280, 720, 1280, 720);
    Input::BeginFrame();
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 370 + 270;  // the middle of the strip
    e.button.y = 720 - 100;
    ASSERT_TRUE(input.Handle(e));
    ASSERT_EQ(Input::pointerEvents().size(), 1u);
    EXPECT_FLOAT_EQ(Input::pointerEvents()[0].position.x, 270);
    EXPECT_FLOAT_EQ(Input::pointerEvents()[0].position.y, 100);
    e.type = SDL_MOUSEBUTTONUP;
    input.Handle(e);
}

}  // namespace
}  // namespace rg
