#pragma once
// The outside services the progress store talks to — adverts, analytics and
// leaderboards — live in game/services, above the core. The store reaches
// them only through this interface, which the services layer implements and
// hands over when a set of backends is installed (Services::Install). With
// none handed over the store keeps the player's values and reports nothing.
#include <cstdint>
#include <string>

namespace rg::game {

class PlayerServices {
  public:
    virtual ~PlayerServices() = default;
    // Starts the services, when the progress store is built: the advert
    // service, analytics and leaderboards, in that order.
    virtual void Start() = 0;
    virtual void ReportScore(const std::string& board, int64_t score) = 0;
};

}  // namespace rg::game
