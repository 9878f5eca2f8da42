/*
 * Divides by 120 towards zero: 300 gives 2, -40 gives -1.
 */
#include "controls/scroll/WheelSteps.h"

namespace {

constexpr short kNotch = 120;

}  // namespace

int WheelSteps(short delta)
{
    const int steps = delta / kNotch;
    if (steps == 0 && delta != 0)
        return delta > 0 ? 1 : -1;
    return steps;
}
