/*
 * Draws from the random source only when min and max differ, so constants leave its sequence
 * untouched.
 */
#include "engine/render/particles/MinMaxValue.h"

namespace rg {

float MinMaxFloat::Evaluate(RandomSource& random) const {
    return isConstant() ? min : random.Range(min, max);
}

Color MinMaxColor::Evaluate(RandomSource& random) const {
    return isConstant() ? min : Color::Lerp(min, max, random.Value());
}

}  // namespace rg
