#pragma once
// Launches the missiles and shells that aircraft and tank bosses fire (on
// M_ADD_MISSLE) from the templates under "Enemy/Missle", and keeps the
// missiles in flight until they land.
#include <any>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rg {
class Template;
}

namespace rg::game {

class MissleCon;

class MissleManager : public Component {
  public:
    static constexpr const char* kFolder = "Enemy/Missle";

    std::map<int, std::shared_ptr<Template>> missleTemplates;  // by template ID
    std::map<int, Ref<MissleCon>> dicMissles;                  // in flight, by instance id

    void AddMissle(const std::any& data);
    void MissleCollisionGround(int _insID);

    void Start() override;
};

}  // namespace rg::game
