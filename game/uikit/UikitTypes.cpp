/*
 * Describes the toolkit's components to the type registry, so that content can name them and fill
 * their authored fields. Each component is registered under a string, and each authored field
 * pairs a string with a pointer to the member it fills. Enums list their values in the same way,
 * and the two spotlight types take their fields from a UI base type. The function writes only to
 * the registry it is given and creates no components.
 */
#include "game/uikit/UikitTypes.h"

#include "engine/assets/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITypes.h"
#include "game/uikit/ActionBezier.h"
#include "game/uikit/ActionColorLoop.h"
#include "game/uikit/ActionJump.h"
#include "game/uikit/ActionMove.h"
#include "game/uikit/ActionRotation.h"
#include "game/uikit/ActionScaleLoop.h"
#include "game/uikit/ActionShake.h"
#include "game/uikit/AdaptBanner.h"
#include "game/uikit/AdaptBannerBg.h"
#include "game/uikit/AdaptBgImage.h"
#include "game/uikit/AdaptCanvas.h"
#include "game/uikit/AdaptSafeArea.h"
#include "game/uikit/Gradient2TextEffect.h"
#include "game/uikit/Gradient3TextEffect.h"
#include "game/uikit/OrbHoleImage.h"
#include "game/uikit/OrbHoleMask.h"

namespace rg::game {

// A new authored member needs its own Field line here, since being declared in its class does not
// list it. The compiler checks the member pointers but not the strings: renaming a member breaks
// the build until its pointer is updated, while a changed string still compiles and no longer
// matches content written with the old one.
void RegisterGameUikitTypes(TypeRegistry& reg) {
    // The one-shot actions are started by code; they have nothing to author.
    RegisterComponent<ActionMove>(reg, "ActionMove");
    RegisterComponent<ActionBezier>(reg, "ActionBezier");
    RegisterComponent<ActionJump>(reg, "ActionJump");

    // Content refers to a value by its string, so reordering the enumerators leaves these pairs
    // intact.
    RegisterEnum<ActionRotation::RotationType>(reg, "RotationType")
        .Value("ONCE", ActionRotation::RotationType::ONCE)
        .Value("LOOP", ActionRotation::RotationType::LOOP)
        .Value("PINGPONG", ActionRotation::RotationType::PINGPONG);
    RegisterComponent<ActionRotation>(reg, "ActionRotation")
        .Field("rotationType", &ActionRotation::rotationType)
        .Field("rotationAngle", &ActionRotation::rotationAngle)
        .Field("actionTime", &ActionRotation::actionTime)
        .Field("resetRotation", &ActionRotation::resetRotation)
        .Field("timeScale", &ActionRotation::timeScale);
    RegisterComponent<ActionColorLoop>(reg, "ActionColorLoop")
        .Field("isImage", &ActionColorLoop::isImage)
        .Field("colorFrom", &ActionColorLoop::colorFrom)
        .Field("colorTo", &ActionColorLoop::colorTo)
        .Field("time", &ActionColorLoop::time);
    RegisterComponent<ActionScaleLoop>(reg, "ActionScaleLoop")
        .Field("scaleDelta", &ActionScaleLoop::scaleDelta)
        .Field("scaleTime", &ActionScaleLoop::scaleTime);
    RegisterComponent<ActionShake>(reg, "ActionShake")
        .Field("shakeX", &ActionShake::shakeX)
        .Field("shakeY", &ActionShake::shakeY)
        .Field("shakeNumber", &ActionShake::shakeNumber);

    // Screen adaptation. The rectangles taken from the element itself at
    // start are not authored.
    RegisterComponent<AdaptCanvas>(reg, "AdaptCanvas");
    RegisterComponent<AdaptBgImage>(reg, "AdaptBgImage");
    // The spelling BUTTOM is shared by the enumerator and its string; correcting the string alone
    // would change the name that content has to use.
    RegisterEnum<AdaptDirection>(reg, "AdaptDirection")
        .Value("LEFT", AdaptDirection::LEFT)
        .Value("RIGHT", AdaptDirection::RIGHT)
        .Value("TOP", AdaptDirection::TOP)
        .Value("BUTTOM", AdaptDirection::BUTTOM);
    RegisterComponent<AdaptSafeArea>(reg, "AdaptSafeArea")
        .Field("adaptDirection", &AdaptSafeArea::adaptDirection);
    RegisterComponent<AdaptBanner>(reg, "AdaptBanner").Field("deltaPosY", &AdaptBanner::deltaPosY);
    RegisterComponent<AdaptBannerBg>(reg, "AdaptBannerBg")
        .Field("bgRect", &AdaptBannerBg::bgRect)
        .Field("bannerH", &AdaptBannerBg::bannerH);

    // Gradient text effects.
    RegisterComponent<Gradient2TextEffect>(reg, "Gradient2TextEffect")
        .Field("colorTop", &Gradient2TextEffect::colorTop)
        .Field("colorBottom", &Gradient2TextEffect::colorBottom);
    // MultiplyTextColor starts with a capital, unlike the other field names, and the string
    // repeats the member's spelling exactly.
    RegisterComponent<Gradient3TextEffect>(reg, "Gradient3TextEffect")
        .Field("colorTop", &Gradient3TextEffect::colorTop)
        .Field("colorCenter", &Gradient3TextEffect::colorCenter)
        .Field("colorBottom", &Gradient3TextEffect::colorBottom)
        .Field("MultiplyTextColor", &Gradient3TextEffect::MultiplyTextColor);

    // The spotlight: the hole image keeps every authored field of an image,
    // the hole mask those of a mask.
    // Their bases must be known first; registering the UI twice is harmless.
    if (!reg.Of<ui::Image>() || !reg.Of<ui::Mask>()) ui::RegisterUITypes(reg);
    // OrbHoleImage declares no fields of its own, so Base supplies all that can be authored on it.
    // This has to stay below the check above, which registers the UI types when either base is
    // absent.
    RegisterComponent<OrbHoleImage>(reg, "OrbHoleImage").Base<ui::Image>();
    RegisterComponent<OrbHoleMask>(reg, "OrbHoleMask").Base<ui::Mask>();
}

}  // namespace rg::game
