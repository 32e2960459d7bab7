#pragma once
// Registration of the physics components' authored fields, for content
// files. The app calls it once at start-up; tests call it when they read
// physics components from content.
namespace rg {

class TypeRegistry;

// Rigidbody, Collider (the trigger flag), BoxCollider, MeshCollider and the
// RigidbodyConstraints flags (by name, or a combination by number).
void RegisterPhysicsTypes(TypeRegistry& registry);

}  // namespace rg
