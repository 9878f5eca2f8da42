#include "platform/gdi/SystemColors.h"

#include "platform/gdi/Brush.h"
#include "platform/gdi/GdiHandleTable.h"

#include <algorithm>
#include <array>

namespace {

struct SystemColor {
    int index;
    COLORREF colour;
};

constexpr std::array<SystemColor, 3> kSystemColors{{
    {COLOR_BTNFACE, RGB(240, 240, 240)},
    {COLOR_BTNSHADOW, RGB(160, 160, 160)},
    {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)},
}};

const SystemColor* FindSystemColor(int index)
{
    const auto found = std::ranges::find(kSystemColors, index, &SystemColor::index);
    return found == kSystemColors.end() ? nullptr : &*found;
}

}  // namespace

DWORD GetSysColor(int index)
{
    const SystemColor* const found = FindSystemColor(index);
    return found ? found->colour : 0;
}

HBRUSH GetSysColorBrush(int index)
{
    static const std::array<HBRUSH, kSystemColors.size()> brushes = [] {
        std::array<HBRUSH, kSystemColors.size()> made{};
        std::ranges::transform(kSystemColors, made.begin(), [](const SystemColor& color) {
            return static_cast<HBRUSH>(GdiHandleTable::Open(std::make_shared<Brush>(color.colour, true)));
        });
        return made;
    }();
    const SystemColor* const found = FindSystemColor(index);
    return found ? brushes[static_cast<std::size_t>(found - kSystemColors.data())] : nullptr;
}
