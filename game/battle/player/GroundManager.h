#pragma once
// The endless road: at start it picks one of four looks at random, sets the
// scene's light colour and intensity, sky and ambient for it, and lays two
// copies of every segment template of "Ground/Scene{n}" one segment length
// apart. Each time the car passes a segment's marker the oldest segment (at
// the +z end) is moved in front of the newest (at the -z end).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rg {
class Light;
class Material;
}  // namespace rg

namespace rg::game {

class GroundInfo;

class GroundManager : public Component {
  public:
    static constexpr int kLookCount = 4;
    static constexpr const char* kFolderFormat = "Ground/Scene{0}";

    // The scene's main light (authored).
    Ref<Light> sceneLight;
    // Light intensity per look (authored, indexed by look - 1).
    std::vector<float> lightQiangdu;
    // Light colour per look (authored).
    std::vector<Color> sceneLightColor;
    // Sky material per look (authored).
    std::vector<std::shared_ptr<Material>> skyBoxs;
    // Optional fog colour per look (authored), so the far end of the road
    // fades into that look's horizon; empty keeps the scene's fog colour.
    std::vector<Color> sceneFogColor;
    // The live segments in road order: index 0 is recycled next.
    std::vector<Ref<GroundInfo>> groundInfos;
    // Half-width of the drivable band; the last laid segment's groundWidth.
    float moveWidth = 0;

    float MoveWidth() const { return moveWidth; }
    // The look chosen at start (1..4), 0 before.
    int look() const { return look_; }

    void Start() override;

    // Handler of M_CAR_GROUND_TRIGGER: moves the oldest segment in front of
    // the newest.
    void CarGroundTrigger();

    // Lights the scene for look n (1..4): the light's colour and intensity,
    // the sky, the ambient light and the fog colour.
    void ApplyLook(int n);

  private:
    void BuildRoad(int n);

    int look_ = 0;
};

}  // namespace rg::game
