/*
 * Finds states and parameters by scanning for the name: the first match wins, and a miss gives -1
 * or null.
 */
#include "engine/render/anim/AnimatorController.h"

namespace rg {

int AnimatorController::FindState(std::string_view n) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == n) return int(i);
    }
    return -1;
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view n) const {
    for (const AnimatorParameter& p : parameters) {
        if (p.name == n) return &p;
    }
    return nullptr;
}

}  // namespace rg
