#pragma once
// Writes a live object tree as a template node (the inverse of loading):
// names, tags, layers, active flags, local poses, components and their
// reflected fields. References inside the tree are written as object paths
// from the tree's root; references outside it, unregistered components and
// assets without a resource path throw ContentError.
#include "engine/assets/TypeRegistry.h"

namespace rg {

class GameObject;

class ObjectWriter {
  public:
    static Json Write(const GameObject& root,
                      const TypeRegistry& registry = TypeRegistry::Global());
};

}  // namespace rg
