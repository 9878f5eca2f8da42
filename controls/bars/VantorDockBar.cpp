/*
 * Adjusts the lengths the framework proposes for one row of bars. A pass from the row's end caps
 * the resizable bars so that those after them keep their minimum, and a pass from its start gives
 * the last visible bar what is left.
 */
#include "controls/bars/VantorDockBar.h"

#include "controls/bars/CtrlBarBase.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CVantorDockBar, CDockBar)

namespace {

// Neighbouring bars overlap so that their borders meet; the first starts this far before the side.
constexpr int kOverlap = 2;

}  // namespace

bool CVantorDockBar::IsMeasuring() const
{
    return CurrentLayout() == nullptr || CurrentLayout()->hDWP == nullptr;
}

int CVantorDockBar::RowEnd(int length) const
{
    return length + kOverlap;
}

std::vector<CSize> CVantorDockBar::RowSizes(INT_PTR first, INT_PTR end, int length, BOOL horz)
{
    std::vector<CSize> sizes = CDockBar::RowSizes(first, end, length, horz);
    const auto along = [horz](CSize& size) -> LONG& { return horz ? size.cx : size.cy; };
    // From the row's end: what the resizable bars after a bar need at least.
    int needed = 0;
    INT_PTR last = -1;
    for (INT_PTR index = end - 1; index >= first; --index) {
        if (!m_arrBars[index]->IsVisible())
            continue;
        if (last < 0)
            last = index;
        const auto* const resizable = dynamic_cast<const CCtrlBarBase*>(m_arrBars[index]);
        if (resizable == nullptr)
            continue;
        LONG& own = along(sizes[static_cast<size_t>(index - first)]);
        // With a length of 300 and two later bars needing 22 each, this bar gets at most 256.
        own = std::min(own, static_cast<LONG>(length - needed));
        needed += horz ? resizable->m_minHorz.cx : resizable->m_minVert.cy;
    }
    if (last < 0)
        return sizes;
    int start = -kOverlap;
    for (INT_PTR index = first; index < last; ++index)
        if (m_arrBars[index]->IsVisible())
            start += along(sizes[static_cast<size_t>(index - first)]) - kOverlap;
    // For a length of 300 and one bar of 100 before it, start is -2 + 100 - 2 = 96, so the last
    // bar gets 302 - 96 = 206.
    along(sizes[static_cast<size_t>(last - first)]) = RowEnd(length) - start;
    return sizes;
}
