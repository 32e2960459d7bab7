/*
 * Forwards each call straight to the analytics backend installed at that moment and keeps no
 * events itself. Initial logs the app opening once, guarded by isInit; the other methods do not
 * check that flag.
 */
#include "game/services/OrbAnalysis.h"

#include "engine/core/Log.h"
#include "game/services/Services.h"

namespace rg::game {

void OrbAnalysis::Initial() {
    // Without this check a repeated start would count as another app opening.
    if (isInit) return;
    OrbSingletonMono<OrbAnalysis>::Initial();
    isInit = true;
    Services::Analytics().LogEvent(AnalyticsService::EventAppOpen);
    log::Info("OrbAnalysis: analytics initialised");
}

void OrbAnalysis::EventCustom(std::string_view eventKey) {
    Services::Analytics().LogEvent(eventKey, "count", 1);
}

void OrbAnalysis::EventCustom(std::string_view eventKey, std::string_view eventPara, int num) {
    Services::Analytics().LogEvent(eventKey, eventPara, num);
}

void OrbAnalysis::EventTutorialBegin() {
    Services::Analytics().LogEvent(AnalyticsService::EventTutorialBegin);
}

void OrbAnalysis::EventTutorialEnd() {
    Services::Analytics().LogEvent(AnalyticsService::EventTutorialComplete);
}

}  // namespace rg::game
