#include "game/services/ui/DesktopToastView.h"

#include "engine/core/Engine.h"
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
    GameObject* box = Child(root, "Toast");
    Place(box, {0.1f, 0}, {0.9f, 0}, {0, 110}, {0, 200});
    Panel(box, Color{0.1f, 0.1f, 0.1f, 0.85f}, false);  // a toast never takes touches
    GameObject* text = Child(box, "Text");
    Place(text, {0, 0}, {1, 1}, {-20, 0}, {0, 0});
    auto* view = root->AddComponent<DesktopToastView>();
    view->box_ = box;
    view->label_ = Label(text, "", 36, Color::White());
    box->SetActive(false);
    return view;
}

void DesktopToastView::Update() {
    const auto live = DesktopToasts::Live(Engine::Current().time().unscaledTime);
    shown_ = live.empty() ? std::string() : live.back().text;
    if (label_) label_->SetText(shown_);
    if (box_ && box_->activeSelf() != !live.empty()) box_->SetActive(!live.empty());
}

}  // namespace rg::game
