#pragma once
// The starter gift panel: a one-time gift of 600 coins that the garage opens
// once gun 2 has been given to the player. Collecting flies ten coin icons
// into the garage's coin counter.
#include <string>

#include "engine/core/Component.h"

namespace rg::game {

class TeachingGiftUI : public Component {
  public:
    static constexpr int kGiftCoins = 600;
    // True until the gift has been collected.
    static constexpr const char* kTeachingGiftPack = "TeachingGiftPack";

    void Show();
    bool IsShowing() const;
    void OnClickGet();
};

}  // namespace rg::game
