#pragma once
// Small builders for the desktop services' own screens (video overlay,
// toasts, leaderboard panel): a top-most canvas that survives scene loads,
// stretched or placed rectangles, labels, panels and buttons.
#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace rg::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace rg::ui

namespace rg::game::overlay {

// The overlays' layout units: a portrait screen 1080 units wide.
inline constexpr Vec2 kReference{1080, 1920};

// A persistent object with a screen-space canvas drawn above the game.
GameObject* OpenCanvas(const std::string& name, int sortingOrder);
// A child of `root` that follows the screen's safe area, for everything the
// player taps or reads (a cover that hides the game stays on `root`).
GameObject* SafeArea(GameObject* root);
ui::RectTransform* Place(GameObject* obj, Vec2 anchorMin, Vec2 anchorMax, Vec2 size, Vec2 position);
GameObject* Child(GameObject* parent, const std::string& name);
ui::Image* Panel(GameObject* obj, Color color, bool blocksTouches);
ui::Text* Label(GameObject* obj, const std::string& text, int size, Color color);
// A grey button with a label; `onClick` runs on the frame loop.
ui::Button* AddButton(GameObject* parent, const std::string& name, const std::string& text,
                      Vec2 anchor, Vec2 size, Vec2 position, std::function<void()> onClick);

}  // namespace rg::game::overlay
