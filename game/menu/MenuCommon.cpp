/*
 * Wraps the audio, analytics and advert services and optional UI objects, so that a missing one
 * turns the call into a no-op, or into false or null where a result is returned.
 */
#include "game/menu/MenuCommon.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/core/audio/OrbAudioManager.h"
#include "game/services/OrbAdmob.h"
#include "game/services/OrbAnalysis.h"

namespace rg::game::menu {

void PlayEffect(const char* clip, float volume) {
    if (auto* audio = OrbAudioManager::Instance()) audio->PlayEffect(clip, volume);
}

void EventCustom(std::string_view eventKey, std::string_view para, int num) {
    if (auto* analysis = OrbAnalysis::Instance()) analysis->EventCustom(eventKey, para, num);
}

void EventCustom(std::string_view eventKey) {
    if (auto* analysis = OrbAnalysis::Instance()) analysis->EventCustom(eventKey);
}

void SetText(ui::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

void SetInteractable(ui::Button* button, bool on) {
    if (button) button->SetInteractable(on);
}

bool VedioLoaded() {
    OrbAdmob* admob = OrbAdmob::Instance();
    return admob && admob->IsVedioLoaded();
}

Camera* CanvasCameraOf(const Component& c) {
    ui::Canvas* canvas = c.gameObject().GetComponentInParent<ui::Canvas>();
    return canvas ? canvas->eventCamera() : nullptr;
}

std::string WithoutDashes(std::string name) {
    // std::remove only packs the kept characters to the front and returns their new end; erase
    // must then cut the leftover tail. "A-1-B" becomes "A1B", and the caller's string is untouched
    // because name is a copy.
    name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
    return name;
}

}  // namespace rg::game::menu
