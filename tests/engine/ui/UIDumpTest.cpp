// The UI dump: rectangles in screen pixels, what takes a click, what can be
// seen (not transparent, not under a later opaque picture) and texts.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIDump.h"
#include "tests/engine/ui/UITestScene.h"

namespace rg::ui {
namespace {

using test::UITestScene;

// Builds small canvases in code, collects their elements as structs or as JSON, and compares
// entries looked up by full path with expected values. The fixture's helpers add pictures and
// buttons in call order, which matters because a later opaque picture hides what lies under it.
// The lookup returns a pointer into the caller's vector, or null when no path matches, so that
// vector must outlive the pointer.
const UIElementInfo* Find(const std::vector<UIElementInfo>& all, const std::string& path) {
    for (const auto& e : all) {
        if (e.path == path) return &e;
    }
    return nullptr;
}

struct UIDumpTest : ::testing::Test {
    UITestScene ui{540, 960};  // half the reference: 0.5 pixels per unit

    // Takes layout units, with `pos` measured from the parent's centre to the element's centre.
    RectTransform* Picture(const std::string& name, Vec2 pos, Vec2 size, Color color,
                           GameObject* parent = nullptr) {
        RectTransform* rt = ui.Element(name, pos, size, parent);
        rt->gameObject().AddComponent<Image>()->color = color;
        return rt;
    }
    GameObject* ButtonAt(const std::string& name, Vec2 pos, Color color,
                         GameObject* parent = nullptr) {
        GameObject* go = &Picture(name, pos, {200, 100}, color, parent)->gameObject();
        go->AddComponent<Button>();
        return go;
    }
};

TEST_F(UIDumpTest, ButtonsTheirRectanglesInPixelsAndWhatCanBeSeen) {
    ButtonAt("Play", {0, -400}, Color::White());
    GameObject* ghost = ButtonAt("Ghost", {0, -200}, Color(1, 1, 1, 0));  // a transparent face...
    RectTransform* caption = ui.Element("Caption", {0, 0}, {180, 80}, ghost);
    caption->gameObject().AddComponent<Text>()->text = "No, thanks";  // ...with a label
    ButtonAt("Empty", {0, 0}, Color(1, 1, 1, 0));                     // nothing drawn at all
    ButtonAt("Hidden", {0, 300}, Color::White())->GetComponent<Button>()->interactable = false;
    // Spans x 120 to 420 and y 530 to 730 in pixels: all of "Hidden" (y 605 to 655), but none of
    // "Dimmed", which starts at y 755.
    Picture("Page", {0, 300}, {600, 400}, Color::Black());  // opaque, drawn over "Hidden"
    ButtonAt("Dimmed", {0, 600}, Color::White());
    Picture("Dim", {0, 600}, {600, 400}, Color(0, 0, 0, 0.7f));  // see-through
    // Fills the whole canvas after the buttons above, so if a clear picture counted as cover,
    // "Play" would not be visible.
    GameObject* pad = &Picture("Pad", {0, 0}, {1080, 1920}, Color(0, 0, 0, 0))->gameObject();
    pad->AddComponent<EventTrigger>()->Entry(EventTriggerType::Drag);
    pad->GetComponent<EventTrigger>()->Entry(EventTriggerType::PointerDown);
    GameObject* faded = ButtonAt("Faded", {300, 0}, Color::White());
    // The button's own flag is left alone, so the false expected below has to come from the group.
    faded->AddComponent<CanvasGroup>()->interactable = false;

    const auto all = CollectUIElements();
    const UIElementInfo* play = Find(all, "Canvas/Play");
    ASSERT_NE(play, nullptr);
    // Centre (270, 480) - 200 px; 100 x 50 px.
    EXPECT_EQ(play->rect, (Rect{220, 255, 100, 50}));
    EXPECT_TRUE(play->button);
    EXPECT_TRUE(play->interactable);
    EXPECT_TRUE(play->visible);
    EXPECT_FALSE(play->text.has_value());

    struct Expect {
        const char* path;
        bool button, interactable, visible;
    } cases[] = {
        {"Canvas/Ghost", true, true, true},  // its label shows
        {"Canvas/Ghost/Caption", false, false, true},
        {"Canvas/Empty", true, true, false},    // transparent
        {"Canvas/Hidden", true, false, false},  // under the opaque page
        {"Canvas/Page", false, false, true},
        {"Canvas/Dimmed", true, true, true},  // under a see-through layer
        {"Canvas/Pad", false, false, false},  // a drag surface, drawn clear
        {"Canvas/Faded", true, false, true},  // its group is not interactable
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const UIElementInfo* e = Find(all, c.path);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->button, c.button);
        EXPECT_EQ(e->interactable, c.interactable);
        EXPECT_EQ(e->visible, c.visible);
    }
    // Needs no null check: ASSERT_NE in the loop has already ended the test if this path was
    // missing.
    EXPECT_EQ(Find(all, "Canvas/Ghost/Caption")->text, "No, thanks");

    // Only the parent is switched off, yet its child must go too. The elements are collected again
    // because `all` was filled earlier.
    ghost->SetActive(false);
    EXPECT_EQ(Find(CollectUIElements(), "Canvas/Ghost/Caption"), nullptr) << "only active elements";
}

TEST_F(UIDumpTest, TheJsonCarriesTheScreenAndSafeArea) {
    // Leaves 960 - 30 - 40 = 890 pixels of height, starting at y = 30.
    Screen::SetSafeAreaInsets(0, 30, 0, 40);
    ButtonAt("Play", {0, 0}, Color::White());
    const auto j = nlohmann::json::parse(UIDumpJson());
    EXPECT_EQ(j["screen"], nlohmann::json::array({540, 960}));
    EXPECT_EQ(j["safeArea"], nlohmann::json::array({0, 30, 540, 890}));
    // Without this flag, a dump lacking the button would skip the checks in the loop and pass.
    bool found = false;
    for (const auto& e : j["elements"]) {
        if (e["path"] != "Canvas/Play") continue;
        found = true;
        // Centre (270, 480) less half of 100 x 50 gives the corner (220, 455).
        EXPECT_EQ(e["rect"], nlohmann::json::array({220, 455, 100, 50}));
        EXPECT_TRUE(e["button"].get<bool>());
        EXPECT_FALSE(e.contains("text"));
    }
    EXPECT_TRUE(found);
    // The insets are static and outlive the fixture, so they are put back.
    Screen::SetSafeAreaInsets(0, 0, 0, 0);
}

}  // namespace
}  // namespace rg::ui
