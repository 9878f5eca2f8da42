/*
 * Answers for a system colour's value or its brush from one constant table. Both lookups go
 * through FindSystemColor, and the brushes are made together on the first request for one, in the
 * table's order, so that an entry's position also finds its brush.
 */
#include "platform/gdi/SystemColors.h"

#include "platform/gdi/Brush.h"
#include "platform/gdi/handles/GdiHandleTable.h"

#include <algorithm>
#include <array>

namespace {

struct SystemColor {
    int index;
    COLORREF colour;
};

// The indices have gaps, so an entry's position is not its index: COLOR_MENU is 4 but stands at
// position 2.
constexpr std::array<SystemColor, 19> kSystemColors{{
    {COLOR_SCROLLBAR, RGB(200, 200, 200)},
    {COLOR_BACKGROUND, RGB(58, 110, 165)},
    {COLOR_MENU, RGB(240, 240, 240)},
    {COLOR_WINDOW, RGB(255, 255, 255)},
    {COLOR_WINDOWFRAME, RGB(100, 100, 100)},
    {COLOR_MENUTEXT, RGB(0, 0, 0)},
    {COLOR_WINDOWTEXT, RGB(0, 0, 0)},
    {COLOR_HIGHLIGHT, RGB(0, 120, 215)},
    {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)},
    {COLOR_BTNFACE, RGB(240, 240, 240)},
    {COLOR_BTNSHADOW, RGB(160, 160, 160)},
    {COLOR_GRAYTEXT, RGB(109, 109, 109)},
    {COLOR_BTNTEXT, RGB(0, 0, 0)},
    {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)},
    {COLOR_3DDKSHADOW, RGB(105, 105, 105)},
    {COLOR_3DLIGHT, RGB(227, 227, 227)},
    {COLOR_INFOTEXT, RGB(0, 0, 0)},
    {COLOR_INFOBK, RGB(255, 255, 225)},
    {COLOR_HOTLIGHT, RGB(0, 102, 204)},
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
    // Black is 0 as well, so only GetSysColorBrush tells an unknown index from a black entry.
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
    // The distance from the table's start is the brush's position: COLOR_HOTLIGHT, index 26, takes
    // brushes[18].
    return found ? brushes[static_cast<std::size_t>(found - kSystemColors.data())] : nullptr;
}
