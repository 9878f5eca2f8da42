/*
 * Defines the flags as opposites; code that sets one must set both.
 */
#include "graphics/theme/WineFlags.h"

bool RunningOnWine = false;
bool DropShadowsEnabled = true;

bool IsRunningOnWine()
{
    return false;
}
