// The sizes of the bars docked in the column beside the view. They are kept per mode and page together
// with the main window's client size, and stand only while the main window keeps that size: after a
// resize the defaults computed from the new size take over.
#include "views/VantorView.h"

#include "app/VantorChildFrame.h"
#include "app/VantorMainFrame.h"
#include "controls/bars/CtrlBarBase.h"
#include "platform/mfc/DockBar.h"
#include "views/VantorColumnHeights.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <typeinfo>
#include <vector>

namespace {

// Fixed: GetBarSize falls back to this width for the combinations bar even when a usable width is
// on record.
constexpr int kCombinationsBarWidth = 190;
constexpr std::array kColumnBars{CVantorView::CColumnBar::kCombinations, CVantorView::CColumnBar::kSidePane,
                                 CVantorView::CColumnBar::kMini};

// Null when the thread's main window is of another class or has no permanent MFC object; callers
// test for it.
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
    // The 0 lets GetColumnHeight subtract each strip without asking whether it is there.
    if (window == nullptr || window->m_hWnd == nullptr || !window->IsWindowVisible())
        return 0;
    CRect rect;
    window->GetWindowRect(&rect);
    return rect.Height();
}

// The dock bar of the column beside the view.
CDockBar* ColumnDockBar(const CVantorMainFrame& frame)
{
    return dynamic_cast<CDockBar*>(frame.GetControlBar(g_bRightToLeft ? AFX_IDW_DOCKBAR_LEFT : AFX_IDW_DOCKBAR_RIGHT));
}

// The resizable bars docked in the column; its toolbar is not one.
std::vector<CCtrlBarBase*> ColumnDockedBars()
{
    std::vector<CCtrlBarBase*> bars;
    const CVantorMainFrame* const frame = ColumnMainFrame();
    const CDockBar* const column = frame != nullptr ? ColumnDockBar(*frame) : nullptr;
    if (column == nullptr)
        return bars;
    // Null entries of the dock bar's array fail the cast too and are passed over.
    for (INT_PTR index = 0; index < column->m_arrBars.GetSize(); ++index)
        if (auto* const bar = dynamic_cast<CCtrlBarBase*>(column->m_arrBars[index]); bar != nullptr && bar->m_hWnd != nullptr)
            bars.push_back(bar);
    return bars;
}

// The bar as the docking knows it, null while it has no window.
CControlBar* ColumnControlBar(const CVantorView& view, CVantorView::CColumnBar bar)
{
    return dynamic_cast<CControlBar*>(view.GetColumnBarWindow(bar));
}

// Must hold before m_barSizes is indexed, since the casts to size_t there would turn a negative
// mode or page into a huge index.
bool IsBarLayoutSlot(int mode, int page)
{
    return mode >= 0 && mode < CVantorView::kBarLayoutModes && page >= 0 && page < CVantorView::kBarLayoutPages;
}

}  // namespace

// Answers null both for a bar not made and for one whose window does not exist yet, but a hidden
// window is still returned. The window is reached by a cross cast, as the bar interfaces do not
// themselves offer one.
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

// With a client height of 1000, a caption strip of 30, a status bar of 20 and a mode strip of 25,
// the result is 925 above the mode strip and 950 otherwise. Hidden strips take nothing, and a very
// small window gives 0 rather than a negative height.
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

// Only an absent mini height makes the mini bar choose its own; a given 0 is passed on as a
// height.
CVantorColumnHeights CVantorView::SplitColumnHeights(int available, std::optional<int> miniHeight) const
{
    if (!miniHeight.has_value())
        miniHeight = m_pMiniBar != nullptr ? m_pMiniBar->GetColumnHeight(available) : 0;
    return CVantorColumnHeights::Split(available, *miniHeight);
}

// With fromWindows the sizes are measured on screen, which is refused until ApplyBarLayout has run
// once. Without it, the size GetBarSize currently answers, recorded or default, is stored under
// the present client size.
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
        // A hidden bar is stored as 0 by 0, which GetBarSize reads as no size and replaces with
        // defaults. A bar without a window keeps its former record.
        CSizeBar record{0, 0, client.cx, client.cy};
        if (window->IsWindowVisible()) {
            // Reads the old record, so it has to come before the assignment at the end of the
            // loop.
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

// Leaves the width in force: a side pane recorded as 300 by 400 becomes 300 by 0, and GetBarSize
// then answers 300 with a computed height. A bar without a record gets none.
void CVantorView::ForgetBarHeight(int mode, int page, CColumnBar bar)
{
    if (!IsBarLayoutSlot(mode, page))
        return;
    auto& sizes = m_barSizes[static_cast<std::size_t>(mode)][static_cast<std::size_t>(page)];
    if (const auto found = sizes.find(bar); found != sizes.end())
        found->second.height = 0;
}

// A record counts only if its client size matches exactly; one that does not is ignored, not
// erased, and applies again if the window returns to that size before it is overwritten. A mode or
// page out of range gets the defaults.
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
    // Width and height fall back separately, so a record with only its height cleared still
    // supplies the width.
    const int width = record != nullptr && record->width >= 1 ? record->width : GetDefaultColumnWidth(client.cx);
    const CVantorColumnHeights heights = SplitColumnHeights(GetColumnHeight(client.cy, true), std::nullopt);
    switch (bar) {
        case CColumnBar::kCombinations:
            // Takes the column's height without subtracting the mode strip, unlike the side pane
            // and mini bar, which split what is left above it.
            return {kCombinationsBarWidth, GetColumnHeight(client.cy, false)};
        case CColumnBar::kSidePane:
            return {width, heights.side};
        case CColumnBar::kMini:
            break;
    }
    return {width, heights.mini};
}

// Does nothing while the child frame is busy or the mini bar has no window. It changes only the
// bars' stored docked sizes; they reach the screen with a later layout pass.
void CVantorView::FitBarsToFrame(int width, int height, bool resetWidth, std::optional<int> miniHeight)
{
    const CFrameWnd* const parent = GetParentFrame();
    const auto* const child = dynamic_cast<const CVantorChildFrame*>(parent);
    if (parent == nullptr || (child != nullptr && child->IsBusy()) ||
        GetColumnBarWindow(CColumnBar::kMini) == nullptr)
        return;
    // Only 0 for both means measuring the main window now; otherwise the given pair is used as it
    // is.
    const CSize client = width == 0 && height == 0 ? MainClientSize() : CSize(width, height);
    if (resetWidth)
        SetDockedBarWidths(GetDefaultColumnWidth(client.cx));
    const CVantorColumnHeights heights = SplitColumnHeights(GetColumnHeight(client.cy, true), miniHeight);
    SetDockedBarHeights(heights.side, heights.mini);
}

void CVantorView::SetDockedBarWidths(int width)
{
    // Each bar's own minimum wins: a width of 150 on a bar with a minimum of 200 sets 200. This
    // reaches every resizable bar docked in the column.
    for (CCtrlBarBase* const bar : ColumnDockedBars())
        bar->m_sizeVert.cx = std::max<int>(bar->m_minVert.cx, width);
}

void CVantorView::SetDockedBarHeights(int sideHeight, int miniHeight)
{
    const CWnd* const side = GetColumnBarWindow(CColumnBar::kSidePane);
    const CWnd* const mini = GetColumnBarWindow(CColumnBar::kMini);
    // Bars are matched by their runtime class. One that is neither the side pane nor the mini bar,
    // such as the combinations bar, keeps its height.
    for (CCtrlBarBase* const bar : ColumnDockedBars()) {
        if (side != nullptr && typeid(*bar) == typeid(*side))
            bar->m_sizeVert.cy = sideHeight;
        else if (mini != nullptr && typeid(*bar) == typeid(*mini))
            bar->m_sizeVert.cy = miniHeight;
    }
}

// Relies on the bars already being shown or hidden for this mode and page, because
// RememberBarSizes records a hidden bar as having no size.
void CVantorView::ArrangeBars(int mode, int page)
{
    CVantorMainFrame* const frame = ColumnMainFrame();
    if (frame == nullptr)
        return;
    RememberBarSizes(mode, page, false);
    frame->SetFocus();
    frame->SetForegroundWindow();
    CControlBar* const toolBar = frame->GetDatabaseToolBar().m_hWnd != nullptr ? &frame->GetDatabaseToolBar() : nullptr;
    CControlBar* const combinations = ColumnControlBar(*this, CColumnBar::kCombinations);
    CControlBar* const side = ColumnControlBar(*this, CColumnBar::kSidePane);
    CControlBar* const mini = ColumnControlBar(*this, CColumnBar::kMini);
    // Right to left the column's rows are mirrored, the side pane still above the mini bar.
    const std::vector<CControlBar*> order{g_bRightToLeft ? toolBar : combinations, nullptr, side, mini, nullptr,
                                          g_bRightToLeft ? combinations : toolBar, nullptr};
    // The sizes are set before the dock bar arranges the bars below, so that it finds the new
    // ones.
    for (const CColumnBar bar : kColumnBars)
        if (auto* const resizable = dynamic_cast<CCtrlBarBase*>(GetColumnBarWindow(bar)))
            resizable->m_sizeVert = GetBarSize(mode, page, bar);
    if (CDockBar* const column = ColumnDockBar(*frame))
        column->ArrangeControlBars(order);
}

// Switches the frame to a mode and page in a fixed order: the mode strip is docked, each bar shown
// or hidden, the column arranged, and the frame laid out once at the end. Without a main frame
// nothing happens and the layout does not count as applied.
void CVantorView::ApplyBarLayout(int mode, int page)
{
    CVantorMainFrame* const frame = ColumnMainFrame();
    if (frame == nullptr)
        return;
    if (auto* const strip = dynamic_cast<CControlBar*>(m_pModeBar.get()); strip != nullptr && strip->m_hWnd != nullptr)
        frame->DockBar(strip, AFX_IDW_DOCKBAR_BOTTOM, FALSE);
    const bool timetable = page == kPageTimetable;
    // A range test, so the modes numbered between these two must be editing modes as well.
    const bool editing = timetable && mode >= kModeInteractive && mode <= kModeDailyChanges;
    if (auto* const child = dynamic_cast<CVantorChildFrame*>(GetParentFrame()))
        child->SetTimetableLayout(editing);
    // The combinations bar's own shown state is only one condition; it stays hidden on other pages
    // and in other modes, even those where the side pane and mini bar appear.
    const bool combinations = m_pCombinationsBar != nullptr && m_pCombinationsBar->IsShown() && timetable &&
                              (mode == kModeInteractive || mode == kModeDailyChanges);
    const auto show = [frame](CControlBar* bar, bool shown) {
        // The last argument turns off delayed showing, so visibility is already settled when
        // ArrangeBars reads it.
        if (bar != nullptr && bar->m_hWnd != nullptr)
            frame->ShowControlBar(bar, shown ? TRUE : FALSE, FALSE);
    };
    show(ColumnControlBar(*this, CColumnBar::kMini), editing);
    show(ColumnControlBar(*this, CColumnBar::kSidePane), editing);
    show(ColumnControlBar(*this, CColumnBar::kCombinations), combinations);
    show(&frame->GetEditToolBar(), timetable);
    show(&frame->GetDatabaseToolBar(), editing);
    show(&frame->GetReportsToolBar(), page == kPageReports);
    ArrangeBars(mode, page);
    frame->RecalcLayout();
    frame->UpdateWindow();
    // From here on RememberBarSizes accepts sizes measured from the windows.
    m_bBarLayoutApplied = true;
}
