/*
 * Builds one overlay for toasts and refreshes it each frame. Ensure returns the existing view or
 * makes the canvas, box and label; Update then asks DesktopToasts which toasts are live, shows or
 * hides the box and, when the text differs from shown_, sets it and fits the box.
 */
#include "game/services/ui/DesktopToastView.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/native/DesktopToasts.h"
#include "game/services/ui/OverlayWidgets.h"

namespace rg::game {

DesktopToastView* DesktopToastView::Ensure() {
    Engine* engine = Engine::TryCurrent();
    if (!engine) return nullptr;
    if (auto* view = engine->FindObjectOfType<DesktopToastView>(true)) return view;
    using namespace overlay;
    GameObject* root = OpenCanvas("DesktopToasts", 32100);
    GameObject* box = Child(SafeArea(root), "Toast");
    // Held by its bottom edge near the safe area's bottom, under the buttons
    // of the game's screens; it grows upward with its text.
    Place(box, {0.08f, 0}, {0.92f, 0}, {0, kMinHeight}, {0, kBottom});
    box->GetComponent<ui::RectTransform>()->pivot = {0.5f, 0};
    Panel(box, Color{0.1f, 0.1f, 0.1f, 0.9f}, false);  // a toast never takes touches
    GameObject* text = Child(box, "Text");
    Place(text, {0, 0}, {1, 1}, {-2 * kPadding, -2 * kPadding}, {0, 0});
    // The view sits on the root and not on the box, so hiding the box leaves the view's own object
    // active.
    auto* view = root->AddComponent<DesktopToastView>();
    view->box_ = box;
    view->label_ = Label(text, "", 38, Color::White());
    view->label_->verticalOverflow = ui::VerticalWrapMode::Overflow;  // measured whole, then fitted
    box->SetActive(false);
    return view;
}

// Text 150 units high gives a box of 150 + 48 = 198; up to 62 units the minimum of 110 holds.
void DesktopToastView::FitBoxToText() {
    auto* rt = box_->GetComponent<ui::RectTransform>();
    const float height = std::max(kMinHeight, label_->preferredSize().y + 2 * kPadding);
    rt->SetSizeDelta({rt->sizeDelta.x, height});
}

void DesktopToastView::Update() {
    const auto live = DesktopToasts::Live(Engine::Current().time().unscaledTime);
    std::string now = live.empty() ? std::string() : live.back().text;
    GameObject* box = box_.get();
    if (box && box->activeSelf() != !live.empty()) box->SetActive(!live.empty());
    ui::Text* label = label_.get();
    // Leaves before shown_ changes, so a text that could not be drawn is not recorded as shown.
    if (now == shown_ || !label || !box) return;
    shown_ = std::move(now);
    label->SetText(shown_);
    FitBoxToText();
}

}  // namespace rg::game
