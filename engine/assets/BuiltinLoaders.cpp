#include "engine/assets/BuiltinLoaders.h"

namespace rg {

void RegisterBuiltinLoaders() {}

}  // namespace rg
