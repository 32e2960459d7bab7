#pragma once
// Base of the shapes that take part in physics. A collider belongs to the
// nearest Rigidbody on its object or a parent; without one it is static and
// follows its transform whenever code moves it. A trigger collider reports
// contacts but pushes nothing.
//
// Contact begin events reach every component of the collider's object and of
// its body's object (disabled components included, so a handler may enable
// them), after the physics step.
//
// Contact groups say which colliders never meet, apart from layers, which
// only ray casts read: two colliders never touch (no contact event, no push)
// when either lists the other's group among those it ignores. The broadphase
// never pairs them, so a crowd of colliders that nobody listens to costs
// nothing. A body meets another object unless all of its solids ignore it;
// a box trigger then still skips those of its boxes that ignore it (other
// shapes go by the body as a whole).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btCollisionShape;

namespace rg {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct ColliderRecord;
}

class Collider : public Component {
  public:
    ~Collider() override;

    // Authored; a change takes effect at the next physics step or ray cast.
    bool isTrigger = false;
    // Authored; read when the collider is built (entering the world, or a
    // change of shape or trigger flag): re-enable it to change them later.
    // The empty name is the default group.
    std::string contactGroup;
    std::vector<std::string> ignoresContactGroups;

    // The body this collider moves with, or null when it is static (or not
    // in a physics world yet).
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

  protected:
    // A shape in the collider object's own frame, already scaled by the
    // object's world scale. `offset` places the shape; `centroid` and
    // `volume` feed the body's centre of mass.
    struct Shape {
        std::unique_ptr<btCollisionShape> shape;
        Vec3 offset{0, 0, 0};
        Vec3 centroid{0, 0, 0};
        float volume = 0;
    };
    // Null shape when there is nothing to build (a mesh collider without mesh).
    virtual Shape BuildShape(Vec3 scale) const = 0;
    // True when authored shape settings changed since the last build.
    virtual bool ShapeSettingsChanged() const = 0;
    // Called after a build so that ShapeSettingsChanged compares against it.
    virtual void RememberShapeSettings() = 0;

  private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    detail::ColliderRecord* record_ = nullptr;
};

}  // namespace rg
