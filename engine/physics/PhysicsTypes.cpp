/*
 * Ties the names used in content to the members of the physics components and to the constraint
 * flags, so the strings must stay in step with content.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/assets/Reflection.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"

namespace rg {

void RegisterPhysicsTypes(TypeRegistry& reg) {
    using C = RigidbodyConstraints;
    RegisterEnum<C>(reg, "RigidbodyConstraints")
        .Value("None", C::None)
        .Value("FreezePositionX", C::FreezePositionX)
        .Value("FreezePositionY", C::FreezePositionY)
        .Value("FreezePositionZ", C::FreezePositionZ)
        .Value("FreezeRotationX", C::FreezeRotationX)
        .Value("FreezeRotationY", C::FreezeRotationY)
        .Value("FreezeRotationZ", C::FreezeRotationZ)
        .Value("FreezePosition", C::FreezePosition)
        .Value("FreezeRotation", C::FreezeRotation)
        .Value("FreezeAll", C::FreezeAll);
    // The world clamps its own copy of these: a mass of 0 acts as 0.0001 and a negative drag as 0.
    RegisterComponent<Rigidbody>(reg, "Rigidbody")
        .Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("constraints", &Rigidbody::constraints);
    // Collider is abstract; this entry holds the fields that both shapes below share through Base.
    RegisterComponent<Collider>(reg, "Collider")
        .Field("isTrigger", &Collider::isTrigger)
        .Field("contactGroup", &Collider::contactGroup)
        .Field("ignoresContactGroups", &Collider::ignoresContactGroups);
    // The size is a full extent: 2 at scale 3 gives a half extent of 3.
    RegisterComponent<BoxCollider>(reg, "BoxCollider")
        .Base<Collider>()
        .Field("center", &BoxCollider::center)
        .Field("size", &BoxCollider::size);
    // With neither this mesh nor a MeshFilter's, no shape is built and the collider touches
    // nothing.
    RegisterComponent<MeshCollider>(reg, "MeshCollider")
        .Base<Collider>()
        .Field("sharedMesh", &MeshCollider::sharedMesh);
}

}  // namespace rg
