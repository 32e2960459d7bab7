/*
 * Paints the starting dot from the stored gun id, then repaints the whole row for each selection
 * message.
 */
#include "game/menu/DotTip.h"

#include "engine/ui/Image.h"
#include "game/core/config/GameConfig.h"
#include "game/core/events/OrbEvents.h"
#include "game/core/events/PayloadAs.h"
#include "game/core/progress/GameData.h"

namespace rg::game {

void DotTip::Start() {
    OrbEvents::Instance().AddAction(GameConfig::M_SECLECT_GUN, this, &DotTip::SelectGun);
    const int id = GameData::Instance().GunID();
    // Gun ids start at 1 and the vector at 0, so gun 3 colours dotImages[2]; an id outside the row
    // colours nothing.
    if (id >= 1 && size_t(id) <= dotImages.size() && dotImages[size_t(id - 1)])
        dotImages[size_t(id - 1)]->SetColor(selectColor);
}

void DotTip::SelectGun(const std::any& gunId) {
    if (const int* id = PayloadAs<int>(gunId, "DotTip", GameConfig::M_SECLECT_GUN))
        ShowSelected(*id);
}

// An id without a dot leaves the row white.
void DotTip::ShowSelected(int gunId) {
    for (size_t i = 0; i < dotImages.size(); ++i) {
        if (dotImages[i])
            dotImages[i]->SetColor(int(i) + 1 == gunId ? selectColor : Color::White());
    }
}

}  // namespace rg::game
