/*
 * Compares the global percentage at each call and keeps no copy.
 */
#include "graphics/theme/FontSizeOption.h"

#include "vocabulary/PhraseLookup.h"

bool IsFontSizeNormal()
{
    return g_nFontSizePercent < 110;
}
