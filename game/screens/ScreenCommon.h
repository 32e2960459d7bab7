#pragma once
// Small helpers shared by the battle screens: payload reading, the button
// sound, showing and hiding optional scene objects.
#include <any>
#include <string>

#include "engine/core/GameObject.h"

namespace rg::game::screens {

// A numeric payload as a float (float, double or int boxed).
float AnyFloat(const std::any& data, float fallback = 0);
// A boolean payload (false when it holds something else).
bool AnyBool(const std::any& data);

void PlayEffect(const char* clip, float volume = 1);
void EventCustom(const char* eventKey, const char* para, int num);
void EventCustom(const char* eventKey);

inline void SetShown(GameObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

}  // namespace rg::game::screens
