// The sizes of the bars docked in the column beside the view. They are kept per mode and page together
// with the main window's client size, and stand only while the main window keeps that size: after a
// resize the defaults computed from the new size take over.
#include "views/VantorView.h"

#include "app/VantorMainFrame.h"
#include "controls/bars/CtrlBarBase.h"
#include "views/VantorColumnHeights.h"

#include <algorithm>

namespace {

constexpr int kCombinationsBarWidth = 190;
constexpr std::array kColumnBars{CVantorView::CColumnBar::kCombinations, CVantorView::CColumnBar::kSidePane,
                                 CVantorView::CColumnBar::kMini};

CVantorMainFrame* ColumnMainFrame()
{
    return dynamic_cast<CVantorMainFrame*>(CWnd::FromHandlePermanent(GetThreadMainWnd()));
}

CSize MainClientSize()
{
    CRect client;
    if (CVantorMainFrame* const frame = ColumnMainFrame())
        frame->GetClientRect(&client);
    return client.Size();
}

// 0 for a window not made or hidden.
int ShownWindowHeight(const CWnd* window)
{
    if (window == nullptr || window->m_hWnd == nullptr || !window->IsWindowVisible())
        return 0;
    CRect rect;
    window->GetWindowRect(&rect);
    return rect.Height();
}

bool IsBarLayoutSlot(int mode, int page)
{
    return mode >= 0 && mode < CVantorView::kBarLayoutModes && page >= 0 && page < CVantorView::kBarLayoutPages;
}

}  // namespace

CWnd* CVantorView::GetColumnBarWindow(CColumnBar bar) const
{
    CWnd* window = nullptr;
    switch (bar) {
        case CColumnBar::kCombinations:
            window = dynamic_cast<CWnd*>(m_pCombinationsBar.get());
            break;
        case CColumnBar::kSidePane:
            window = dynamic_cast<CWnd*>(m_pObjectsBar.get());
            break;
        case CColumnBar::kMini:
            window = dynamic_cast<CWnd*>(m_pMiniBar.get());
            break;
    }
    return window != nullptr && window->m_hWnd != nullptr ? window : nullptr;
}

int CVantorView::GetColumnHeight(int clientHeight, bool aboveModeStrip) const
{
    CVantorMainFrame* const frame = ColumnMainFrame();
    int height = clientHeight;
    if (frame != nullptr)
        height -= ShownWindowHeight(&frame->GetCaptionStrip()) + ShownWindowHeight(&frame->GetStatusBar());
    if (aboveModeStrip)
        height -= ShownWindowHeight(dynamic_cast<const CWnd*>(m_pModeBar.get()));
    return std::max(0, height);
}

CVantorColumnHeights CVantorView::SplitColumnHeights(int available, std::optional<int> miniHeight) const
{
    if (!miniHeight.has_value())
        miniHeight = m_pMiniBar != nullptr ? m_pMiniBar->GetColumnHeight(available) : 0;
    return CVantorColumnHeights::Split(available, *miniHeight);
}

void CVantorView::RememberBarSizes(int mode, int page, bool fromWindows)
{
    if (!IsBarLayoutSlot(mode, page) || (fromWindows && !m_bBarLayoutApplied))
        return;
    const CSize client = MainClientSize();
    auto& sizes = m_barSizes[static_cast<std::size_t>(mode)][static_cast<std::size_t>(page)];
    for (const CColumnBar bar : kColumnBars) {
        const CWnd* const window = GetColumnBarWindow(bar);
        if (window == nullptr)
            continue;
        CSizeBar record{0, 0, client.cx, client.cy};
        if (window->IsWindowVisible()) {
            CSize size = GetBarSize(mode, page, bar);
            if (fromWindows) {
                CRect rect;
                window->GetWindowRect(&rect);
                size = rect.Size();
            }
            record.width = size.cx;
            record.height = size.cy;
        }
        sizes[bar] = record;
    }
}

void CVantorView::ForgetBarHeight(int mode, int page, CColumnBar bar)
{
    if (!IsBarLayoutSlot(mode, page))
        return;
    auto& sizes = m_barSizes[static_cast<std::size_t>(mode)][static_cast<std::size_t>(page)];
    if (const auto found = sizes.find(bar); found != sizes.end())
        found->second.height = 0;
}

CSize CVantorView::GetBarSize(int mode, int page, CColumnBar bar) const
{
    const CSize client = MainClientSize();
    const CSizeBar* record = nullptr;
    if (IsBarLayoutSlot(mode, page)) {
        const auto& sizes = m_barSizes[static_cast<std::size_t>(mode)][static_cast<std::size_t>(page)];
        if (const auto found = sizes.find(bar); found != sizes.end() && found->second.frameWidth == client.cx &&
                                                  found->second.frameHeight == client.cy)
            record = &found->second;
    }
    if (record != nullptr && record->width >= 1 && record->height >= 1)
        return {record->width, record->height};
    const int width = record != nullptr && record->width >= 1 ? record->width : GetDefaultColumnWidth(client.cx);
    const CVantorColumnHeights heights = SplitColumnHeights(GetColumnHeight(client.cy, true), std::nullopt);
    switch (bar) {
        case CColumnBar::kCombinations:
            return {kCombinationsBarWidth, GetColumnHeight(client.cy, false)};
        case CColumnBar::kSidePane:
            return {width, heights.side};
        case CColumnBar::kMini:
            break;
    }
    return {width, heights.mini};
}

void CVantorView::FitBarsToFrame(int width, int height, bool resetWidth, std::optional<int> miniHeight)
{
    auto* const mini = dynamic_cast<CCtrlBarBase*>(GetColumnBarWindow(CColumnBar::kMini));
    if (GetParentFrame() == nullptr || mini == nullptr)
        return;
    const CSize client = width == 0 && height == 0 ? MainClientSize() : CSize(width, height);
    const CVantorColumnHeights heights = SplitColumnHeights(GetColumnHeight(client.cy, true), miniHeight);
    const auto fit = [&](CWnd* window, std::optional<int> barHeight) {
        auto* const bar = dynamic_cast<CCtrlBarBase*>(window);
        if (bar == nullptr || bar->m_hWnd == nullptr)
            return;
        if (resetWidth)
            bar->m_sizeVert.cx = std::max<int>(bar->m_minVert.cx, GetDefaultColumnWidth(client.cx));
        if (barHeight.has_value())
            bar->m_sizeVert.cy = *barHeight;
    };
    fit(GetColumnBarWindow(CColumnBar::kCombinations), std::nullopt);
    fit(GetColumnBarWindow(CColumnBar::kSidePane), heights.side);
    fit(mini, heights.mini);
    for (const auto& earlier : m_earlierMiniBars)
        fit(dynamic_cast<CWnd*>(earlier.get()), heights.mini);
}
