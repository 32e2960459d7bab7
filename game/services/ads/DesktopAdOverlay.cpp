#include "game/services/ads/DesktopAdOverlay.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/ads/DesktopMobileAds.h"

namespace rg::game {

namespace {

ui::RectTransform* Rect(GameObject* obj, Vec2 anchorMin, Vec2 anchorMax, Vec2 size, Vec2 position) {
    auto* rt = obj->AddComponent<ui::RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
}

ui::Text* Label(GameObject* obj, int size) {
    auto* text = obj->AddComponent<ui::Text>();
    text->SetFont(ui::Font::Default());
    text->fontSize = size;
    text->alignment = ui::TextAnchor::MiddleCenter;
    text->SetColor(Color::White());
    text->raycastTarget = false;
    return text;
}

}  // namespace

DesktopAdOverlay* DesktopAdOverlay::Open(DesktopRewardBasedVideo& video) {
    Engine& engine = Engine::Current();
    GameObject* root = engine.CreateObject("DesktopAdOverlay");
    engine.DontDestroyOnLoad(root);
    Rect(root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* canvas = root->AddComponent<ui::Canvas>();
    canvas->sortingOrder = 32000;  // above every screen of the game
    if (!ui::EventSystem::current()) root->AddComponent<ui::EventSystem>();

    GameObject* cover = engine.CreateObject("Cover", &root->transform());
    Rect(cover, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    cover->AddComponent<ui::Image>()->SetColor(Color{0.05f, 0.05f, 0.08f, 0.96f});

    GameObject* title = engine.CreateObject("Title", &root->transform());
    Rect(title, {0, 0.5f}, {1, 0.5f}, {0, 120}, {0, 160});
    Label(title, 56)->SetText("Rewarded video");

    GameObject* line = engine.CreateObject("Countdown", &root->transform());
    Rect(line, {0, 0.5f}, {1, 0.5f}, {0, 100}, {0, 20});

    GameObject* close = engine.CreateObject("Close", &root->transform());
    Rect(close, {1, 1}, {1, 1}, {220, 110}, {-140, -90});
    close->AddComponent<ui::Image>()->SetColor(Color{0.85f, 0.85f, 0.85f, 1});
    auto* button = close->AddComponent<ui::Button>();
    GameObject* closeLabel = engine.CreateObject("Label", &close->transform());
    Rect(closeLabel, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    Label(closeLabel, 44)->SetText("Close");
    closeLabel->GetComponent<ui::Text>()->SetColor(Color::Black());

    auto* overlay = root->AddComponent<DesktopAdOverlay>();
    overlay->video_ = &video;
    overlay->label_ = Label(line, 48);
    button->onClick.AddListener([overlay] { overlay->PressClose(); });
    overlay->Refresh();
    return overlay;
}

void DesktopAdOverlay::PressClose() {
    if (video_) video_->PressClose();
}

void DesktopAdOverlay::Refresh() {
    if (!video_ || !label_) return;
    const double left = video_->secondsLeft();
    caption_ = left > 0 ? fmt::format("Reward in {} s", static_cast<int>(std::ceil(left)))
                        : std::string("Reward earned - close the video");
    label_->SetText(caption_);
}

void DesktopAdOverlay::Update() {
    if (!video_ || !video_->isShowing()) {
        Engine::Current().Destroy(&gameObject());
        video_ = nullptr;
        return;
    }
    Refresh();
}

}  // namespace rg::game
