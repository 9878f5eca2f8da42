#pragma once
// How the grid tests print a framework rectangle, which the printer of RECT does not catch.

#include "platform/mfc/values/Rect.h"
#include "tests/support/ui/UiTestSupport.h"

#include <ostream>

inline void PrintTo(const CRect& rect, std::ostream* out)
{
    PrintTo(static_cast<const RECT&>(rect), out);
}
