#pragma once
// Small helpers shared by the garage and its panels: the button sounds,
// analytics events, showing optional scene objects and finding the camera
// of a component's canvas. Every service may be absent (at shutdown, in
// fixtures), so each helper checks it.
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"

namespace rg {
class Camera;
}
namespace rg::ui {
class Button;
class Text;
}  // namespace rg::ui

namespace rg::game::menu {

void PlayEffect(const char* clip, float volume = 1);
// Three-argument analytics form ("Count" = 1 style).
void EventCustom(std::string_view eventKey, std::string_view para, int num);
// One-argument form (the service adds "count" = 1).
void EventCustom(std::string_view eventKey);

inline void SetShown(GameObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}
inline bool IsShown(const GameObject* obj) { return obj && obj->activeInHierarchy(); }

void SetText(ui::Text* text, const std::string& value);
void SetInteractable(ui::Button* button, bool on);
// A rewarded video is ready to show.
bool VedioLoaded();

// The camera of the canvas above `c` (null for an overlay canvas or none).
Camera* CanvasCameraOf(const Component& c);

// `name` with every "-" removed (analytics event names).
std::string WithoutDashes(std::string name);

}  // namespace rg::game::menu
