#include "app/Autoplay.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace rg::app {

namespace {

constexpr const char* kContinueBtn = "HUD/BattleUI/ContinuePanel/Box/ContinueBtn";
constexpr const char* kCancelBtn = "HUD/BattleUI/ContinuePanel/Box/CancelBtn";
constexpr const char* kBuyBtn = "HUD/BattleUI/TipNoBulletUI/Box/BuyBtn";
constexpr const char* kGiveUpBtn = "HUD/BattleUI/TipNoBulletUI/Box/CloseBtn";
constexpr const char* kPauseContinueBtn = "HUD/BattleUI/PauseUI/Box/ContinueBtn";
constexpr const char* kShopCloseBtn = "ShopUI/Panel/Close";
// The level end screen: the tripled coins when a video is offered, else collect.
constexpr const char* kEndVideoBtn = "HUD/BattleUI/GameOverUI/Box/VideoBtn";
constexpr const char* kCollectBtn = "HUD/BattleUI/GameOverUI/Box/CollectBtn";
constexpr const char* kAimOrigin = "AimOrigin";
// The rewarded video's overlay in a window (headless it closes by itself):
// the bot watches to the end, then presses close.
constexpr const char* kVideoCloseBtn = "DesktopAdOverlay/SafeArea/Close";
constexpr const char* kVideoCountdown = "DesktopAdOverlay/SafeArea/Countdown";
constexpr const char* kVideoWatched = "Reward earned";

// Screen pixels the finger may move per frame, and the share of the aim
// error it corrects per frame (the gun follows a drag only part of the way).
constexpr float kMaxDragStep = 28.0f;
constexpr float kAimGain = 0.10f;
// How far above the screen (a share of its height) the bot still aims.
constexpr float kAboveScreen = 1.3f;

bool Visible(GameObject* obj) { return obj && obj->activeInHierarchy(); }

}  // namespace

namespace {

std::vector<std::string> PathNames(const std::string& path) {
    std::vector<std::string> parts;
    for (size_t start = 0; start <= path.size();) {
        const size_t slash = path.find('/', start);
        parts.push_back(
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return parts;
}

// Whether `obj` is at the end of the names `parts`, from a root object down.
bool AtPath(const GameObject& obj, const std::vector<std::string>& parts) {
    const Transform* t = &obj.transform();
    for (size_t i = parts.size(); i-- > 0; t = t->parent()) {
        if (!t || t->gameObject().name() != parts[i]) return false;
    }
    return t == nullptr;
}

}  // namespace

GameObject* Autoplay::FindPath(Engine& engine, const std::string& path) {
    // The bot asks for the same few buttons every frame: what was found for
    // a path is taken again while it lives and is still there, and a path
    // that led nowhere (the garage in a battle, a video's overlay headless)
    // is not looked for again until some object's path may have changed.
    struct Found {
        std::vector<std::string> parts;
        Ref<GameObject> object;
        std::optional<uint64_t> missedAt;
    };
    static std::unordered_map<std::string, Found> cache;
    Found& entry = cache[path];
    if (entry.parts.empty()) entry.parts = PathNames(path);
    if (GameObject* known = entry.object.get(); known && AtPath(*known, entry.parts)) return known;
    if (entry.missedAt == GameObject::pathChanges()) return nullptr;
    const std::vector<std::string>& parts = entry.parts;
    GameObject* found = nullptr;
    engine.ForEachObject(true, [&](GameObject* root) {
        if (root->transform().parent() || root->name() != parts[0]) return true;
        GameObject* at = root;
        for (size_t i = 1; at && i < parts.size(); ++i) {
            GameObject* next = nullptr;
            for (Transform* c : at->transform().children()) {
                if (c->gameObject().name() == parts[i]) {
                    next = &c->gameObject();
                    break;
                }
            }
            at = next;
        }
        found = at;
        return !found;
    });
    entry.object = found;
    entry.missedAt.reset();
    if (!found) entry.missedAt = GameObject::pathChanges();
    return found;
}

bool Autoplay::ScreenCenter(GameObject* obj, Vec2& out) {
    if (!Visible(obj)) return false;
    auto* rt = obj->GetComponent<ui::RectTransform>();
    if (!rt) return false;
    // A screen-space canvas's world space is screen pixels.
    const auto corners = rt->GetWorldCorners();
    out = Vec2((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
    return true;
}

void Autoplay::Push(PointerEvent::Kind kind, Vec2 pos) {
    PointerEvent e;
    e.kind = kind;
    e.pointerId = 0;
    e.position = pos;
    Input::Push(e);
}

void Autoplay::Release() {
    if (!fingerDown_) return;
    Push(PointerEvent::Kind::Up, finger_);
    fingerDown_ = false;
}

bool Autoplay::TapVisible(Engine& engine, const std::string& path) {
    Vec2 at;
    if (!ScreenCenter(FindPath(engine, path), at)) return false;
    // One finger at a time (multi-touch is off): lift the aiming finger,
    // then press and release over the button on the next two frames.
    Release();
    PointerEvent down;
    down.kind = PointerEvent::Kind::Down;
    down.position = at;
    PointerEvent up = down;
    up.kind = PointerEvent::Kind::Up;
    queued_ = {down, up};
    cooldown_ = 20;
    ++taps_;
    return true;
}

void Autoplay::BeforeTick(Engine& engine, int) {
    if (!queued_.empty()) {
        Input::Push(queued_.front());
        queued_.erase(queued_.begin());
        return;
    }
    if (cooldown_ > 0) {
        --cooldown_;
        return;
    }
    // A video on screen covers everything else.
    if (Visible(FindPath(engine, kVideoCloseBtn))) {
        GameObject* countdown = FindPath(engine, kVideoCountdown);
        auto* text = countdown ? countdown->GetComponent<ui::Text>() : nullptr;
        if (text && text->text.rfind(kVideoWatched, 0) == 0) TapVisible(engine, kVideoCloseBtn);
        return;
    }
    if (garage_.Play(engine, *this)) return;
    if (AnswerPanels(engine)) return;
    Aim(engine);
}

void Autoplay::Swipe(Vec2 from, float dx) {
    Release();
    PointerEvent e;
    e.kind = PointerEvent::Kind::Down;
    e.position = from;
    queued_ = {e};
    e.kind = PointerEvent::Kind::Move;
    for (int i = 1; i <= 4; ++i) {
        e.position = from + Vec2(dx * float(i) / 4.0f, 0);
        queued_.push_back(e);
    }
    e.kind = PointerEvent::Kind::Up;
    queued_.push_back(e);
}

bool Autoplay::AnswerPanels(Engine& engine) {
    const bool videos = policy_ == BotPolicy::Player;
    if (videos && Visible(FindPath(engine, kEndVideoBtn))) {
        ++videos_;
        return TapVisible(engine, kEndVideoBtn);
    }
    if (TapVisible(engine, kCollectBtn)) return true;
    if (Visible(FindPath(engine, kContinueBtn))) {
        if (videos) {
            ++videos_;
            return TapVisible(engine, kContinueBtn);
        }
        // Declining: the cancel button shows a moment after the offer; the
        // finger stays off the panel until then.
        Release();
        TapVisible(engine, kCancelBtn);
        return true;
    }
    if (TapVisible(engine, kShopCloseBtn)) return true;
    if (Visible(FindPath(engine, kBuyBtn))) {
        // Try to buy bullets once; if the coins are short the shop opens
        // (closed above) and the bot gives up on the next look.
        if (buyTries_++ == 0 && TapVisible(engine, kBuyBtn)) return true;
        if (TapVisible(engine, kGiveUpBtn)) return true;
    } else {
        buyTries_ = 0;
    }
    if (TapVisible(engine, kPauseContinueBtn)) return true;
    if (Visible(FindPath(engine, kCancelBtn))) return TapVisible(engine, kCancelBtn);
    return false;
}

void Autoplay::Aim(Engine& engine) {
    Camera* cam = Camera::main();
    GameObject* origin = engine.FindObjectByName(kAimOrigin);
    const float w = float(Screen::width()), h = float(Screen::height());
    const Vec2 home(w * 0.5f, h * 0.42f);
    if (!fingerDown_) {
        finger_ = home;
        Push(PointerEvent::Kind::Down, finger_);
        fingerDown_ = true;
        ++presses_;
        return;
    }
    if (!cam || !origin) return;

    // The nearest live enemy on screen: colliders tagged "Enemy" on the
    // enemy-car layer (wrecks move to another layer).
    const int enemyLayer = Layers::NameToLayer("EnemyCar");
    const Vec3 from = origin->transform().position();
    const Vec3 forward = origin->transform().forward();
    float best = std::numeric_limits<float>::max();
    Vec2 target{0, 0}, aim{0, 0};
    bool found = false;
    for (Collider* collider : engine.Enabled<Collider>()) {
        GameObject* g = &collider->gameObject();
        if (!g->CompareTag("Enemy") || g->layer() != enemyLayer || g->isDestroyPending()) continue;
        const Vec3 p = g->transform().position() + Vec3(0, 0.5f, 0);
        const Vec3 sp = cam->WorldToScreenPoint(p);
        // In front of the camera; an aircraft holding high may sit just above
        // the top edge, where a player still drags the gun up to it.
        if (sp.z <= 0 || sp.x < 0 || sp.x > w || sp.y < 0 || sp.y > h * kAboveScreen) continue;
        const float dist = glm::length(p - from);
        const Vec3 ap = cam->WorldToScreenPoint(from + forward * dist);
        const float d = glm::distance(Vec2(sp.x, sp.y), Vec2(ap.x, ap.y));
        if (d < best) {
            best = d;
            target = Vec2(sp.x, sp.y);
            aim = Vec2(ap.x, ap.y);
            found = true;
        }
    }
    if (!found) return;  // keep the finger down: the sweep may find one

    Vec2 step = (target - aim) * kAimGain;
    const float len = glm::length(step);
    if (len > kMaxDragStep) step *= kMaxDragStep / len;
    Vec2 next = finger_ + step;
    // Near the pad's edge: lift, and press again at the centre next frame.
    if (next.x < w * 0.12f || next.x > w * 0.88f || next.y < h * 0.18f || next.y > h * 0.7f) {
        Release();
        return;
    }
    finger_ = next;
    Push(PointerEvent::Kind::Move, finger_);
}

}  // namespace rg::app
