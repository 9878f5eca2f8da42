#include "controls/bars/VantorDockBar.h"

#include "controls/bars/CtrlBarBase.h"
#include "platform/ui/WindowPlacement.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CVantorDockBar, CDockBar)

namespace {

// Neighbouring bars and rows overlap so that their borders meet; the first starts before the side.
constexpr int kOverlap = 2;

DWORD ModeOf(const CControlBar& bar, bool horz)
{
    if (bar.IsFloating() && (bar.m_dwStyle & CBRS_SIZE_DYNAMIC) != 0)
        return LM_HORZ | LM_MRUWIDTH;
    return horz ? LM_HORZ | LM_HORZDOCK : LM_VERTDOCK;
}

}  // namespace

bool CVantorDockBar::IsMeasuring() const
{
    return CurrentLayout() == nullptr || CurrentLayout()->hDWP == nullptr;
}

std::vector<CSize> CVantorDockBar::RowSizes(INT_PTR first, INT_PTR end, int length, bool horz) const
{
    std::vector<CSize> sizes(static_cast<size_t>(end - first), CSize(0, 0));
    // From the row's end: what the resizable bars after a bar need at least.
    int needed = 0;
    for (INT_PTR index = end - 1; index >= first; --index) {
        CControlBar* const bar = m_arrBars[index];
        if (!bar->IsVisible())
            continue;
        CSize size = bar->CalcDynamicLayout(-1, ModeOf(*bar, horz));
        if (const auto* const resizable = dynamic_cast<const CCtrlBarBase*>(bar)) {
            LONG& along = horz ? size.cx : size.cy;
            along = std::min(along, static_cast<LONG>(length - needed));
            needed += horz ? resizable->m_minHorz.cx : resizable->m_minVert.cy;
        }
        sizes[static_cast<size_t>(index - first)] = size;
    }
    return sizes;
}

CSize CVantorDockBar::CalcFixedLayout(BOOL stretch, BOOL horz)
{
    AFX_SIZEPARENTPARAMS* const layout = CurrentLayout();
    int length = kStretchedBarLength;
    if (layout != nullptr)
        length = horz ? layout->rect.right - layout->rect.left : layout->rect.bottom - layout->rect.top;
    int across = -kOverlap;
    int longest = 0;
    INT_PTR first = 1;
    for (INT_PTR end = 1; end < m_arrBars.GetSize(); ++end) {
        if (m_arrBars[end] != nullptr)
            continue;
        const std::vector<CSize> sizes = RowSizes(first, end, length, horz != FALSE);
        int thickness = 0;
        INT_PTR last = -1;
        for (INT_PTR index = first; index < end; ++index) {
            const CSize& size = sizes[static_cast<size_t>(index - first)];
            thickness = std::max(thickness, static_cast<int>(horz ? size.cy : size.cx));
            if (m_arrBars[index]->IsVisible())
                last = index;
        }
        int along = -kOverlap;
        for (INT_PTR index = first; index < end; ++index) {
            CControlBar* const bar = m_arrBars[index];
            if (bar->IsVisible()) {
                const CSize& size = sizes[static_cast<size_t>(index - first)];
                const int extent = index == last ? length + kOverlap - along : static_cast<int>(horz ? size.cx : size.cy);
                const int cut = std::max(0, std::min(extent, length + kOverlap - along));
                if (!IsMeasuring()) {
                    const CRect place = horz ? CRect(along, across, along + cut, across + thickness)
                                             : CRect(across, along, across + thickness, along + cut);
                    ::SetWindowPos(bar->m_hWnd, nullptr, place.left, place.top, place.Width(), place.Height(),
                        SWP_NOZORDER | SWP_NOACTIVATE);
                }
                along += extent - kOverlap;
            }
            if (layout != nullptr)
                bar->RecalcDelayShow(layout);
        }
        longest = std::max(longest, along + kOverlap);
        if (thickness > 0)
            across += thickness - kOverlap;
        first = end + 1;
    }
    const int thickness = across + kOverlap;
    const int extent = stretch ? length : longest;
    return horz ? CSize(extent, thickness) : CSize(thickness, extent);
}
