#pragma once
// The game's analytics wrapper: named events with one integer parameter.
// The one-argument EventCustom sends "count" = 1; callers of the
// three-argument form pass their own parameter name ("Count", "Level"), so
// the two forms produce different parameters on purpose.
#include <string>
#include <string_view>

#include "game/core/events/OrbSingletonMono.h"

namespace rg::game {

class OrbAnalysis : public OrbSingletonMono<OrbAnalysis> {
  public:
    void Initial() override;
    void EventCustom(std::string_view eventKey);
    void EventCustom(std::string_view eventKey, std::string_view eventPara, int num);
    void EventTutorialBegin();
    void EventTutorialEnd();

    bool isInit = false;
};

}  // namespace rg::game
