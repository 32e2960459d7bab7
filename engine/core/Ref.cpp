#include "engine/core/Ref.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace rg {

void DereferencedEmptyRef(const char* typeName) {
    log::Error("dereferenced an empty Ref<{}>: the object is gone or was never set", typeName);
    std::abort();
}

}  // namespace rg
