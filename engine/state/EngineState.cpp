/*
 * Puts process-wide state back by calling each area's own reset; an area that gains such state
 * needs its call added to this list.
 */
#include "engine/state/EngineState.h"

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Layers.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemDate.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/ParticleDrawing.h"
#include "engine/ui/Font.h"
#include "engine/ui/Sprite.h"

namespace rg {

void ResetEngineState() {
    Prefs::Close();
    Resources::Reset();
    ui::Font::ForgetContentFonts();
    ForgetParticleMaterials();
    Layers::Reset();
    Screen::Reset();
    Input::Reset();
    SystemDate::ClearToday();
    // Both settings outlast an Engine, so the next run would inherit them.
    AudioClip::SetDecodeOnFirstUse(false);
    ui::Sprite::SetDecodeOnFirstUse(false);
}

}  // namespace rg
