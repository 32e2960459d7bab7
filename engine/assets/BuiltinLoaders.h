#pragma once
// Loaders the content layer brings itself (templates, scene files); the
// resource registry installs them the first time it is used.
namespace rg {
void RegisterBuiltinLoaders();
}
