/*
 * Ends the program through log::Fatal, logging the type name as passed.
 */
#include "engine/core/Ref.h"

#include "engine/core/Log.h"

namespace rg {

void DereferencedEmptyRef(const char* typeName) {
    log::Fatal("dereferenced an empty Ref<{}>: the object is gone or was never set", typeName);
}

}  // namespace rg
