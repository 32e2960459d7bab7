#pragma once
// Puts bullet marks on what the gun hits: on every decal message it makes a
// copy of the mark template under the hit object, sized, placed and turned
// onto the hit, and has its MeshDecal wrap the hit meshes. Marks live with
// the object they sit on; past `maxDecals` live marks the oldest goes, so a
// long battle against a boss does not pile up meshes without end.
#include <any>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rg {
class Template;
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace rg

namespace rg::game {

struct DecalInfo;

class MeshDecalManager : public Component {
  public:
    static constexpr const char* M_ADD_DECAL = "M_ADD_DECAL";

    // Authored: the mark template; a MeshDecal sits on it or a child.
    std::shared_ptr<Template> decalTemplate;
    // Authored: most marks alive at once (0 or less: no limit).
    int maxDecals = 40;

    void Start() override;
    void AddDecal(const std::any& data);

    // Makes one mark from `tmpl` as AddDecal does; null when nothing could
    // be made. Shared with the scene's warm-up shot.
    static GameObject* CreateDecal(const Template& tmpl, const DecalInfo& info);

    // The mesh renderers a mark on `hit` may wrap: those under the hit
    // object, or, when it has none (an enemy's collision box is a sibling of
    // the model), those under the nearest ancestor that has some. What the
    // hit itself hangs on the object (the last bullet's target marker, the
    // bullet, earlier marks) is not part of the surface and never counts.
    static std::vector<Ref<MeshRenderer>> RenderersToMark(GameObject& hit);

    // Marks still alive.
    int LiveDecalCount() const;

  private:
    // `r` sits on (or under, up to `top`) a mark, a target marker or a bullet.
    static bool IsHitDressing(const MeshRenderer& r, const Transform& top);
    static bool IsEmptyMark(GameObject& decal);
    void DropDeadAndOverflow();
    std::deque<Ref<GameObject>> live_;
};

}  // namespace rg::game
