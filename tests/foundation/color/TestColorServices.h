#pragma once
// The colour services the foundation's tests install: a theme table whose colour names the slot (red)
// and the theme asked for (green), and the graphics layer's own mix, a pure function.

#include "foundation/color/ColorServices.h"
#include "graphics/GrfxColors.h"

namespace test {

constexpr COLORREF ThemeColorOf(int slot, int theme)
{
    return static_cast<COLORREF>(slot & 0xFF) | static_cast<COLORREF>(theme & 0xFF) << 8 | 0x5A0000;
}

// Installs the test services for its lifetime and puts the previous ones back.
class ScopedColorServices {
public:
    ScopedColorServices() { SetDataColorServices({&ThemeColorOf, &BlendColor}); }
    ~ScopedColorServices() { SetDataColorServices(m_previous); }
    ScopedColorServices(const ScopedColorServices&) = delete;
    ScopedColorServices& operator=(const ScopedColorServices&) = delete;

private:
    CDataColorServices m_previous = GetDataColorServices();
};

}  // namespace test
