#include "views/VantorView.h"

#include "app/VantorMainFrame.h"
#include "document/VantorDoc.h"
#include "graphics/GrfxUiMetrics.h"
#include "grid/cells/GridCells.h"
#include "grid/reports/RepListView.h"
#include "platform/mfc/frames/MDIChildWnd.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "views/VantorViewCommandIds.h"
#include "views/VantorViewCreators.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

namespace {

// The caption strips' height at the normal text size, and at a larger one.
constexpr int kCaptionHeight = 41;
constexpr int kLargeCaptionHeight = 49;
// The tab strips' place: inset 5 pixels at the left, 4 at the right and 1 from the top.
constexpr int kTabsLeft = 5;
constexpr int kTabsRight = 4;
constexpr int kTabsTop = 1;
constexpr int kBottomPaneLift = 4;
constexpr UINT kBrowseTabsId = 100;
constexpr UINT kReportTabsId = 100;
// The first data cell is the one under the point this far inside the header rows and columns.
constexpr int kFirstCellInset = 2;

bool IsMainFrameClosing()
{
    const auto* frame = dynamic_cast<const CVantorMainFrame*>(CWnd::FromHandlePermanent(GetThreadMainWnd()));
    return frame != nullptr && frame->IsClosing();
}

}  // namespace

void CVantorView::OnInitialUpdate()
{
    CBaseFormView::OnInitialUpdate();
    ModifyStyle(0, WS_CLIPCHILDREN);
    ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
    CreateBars();
    m_gridView.Create(this);
    if (const auto makeReportView = GetVantorViewCreators().reportView)
        m_pReportView = makeReportView(*this);
    CreateCaptions();
    SetupCaptionTrees();
    CreateReportTabs();
    OpenFirstBrowse();
    LoadViewState();
    ShowPageWindows();
    CreateBottomSchedule();
    if (auto* const child = dynamic_cast<CMDIChildWnd*>(GetParentFrame()))
        child->MDIMaximize();
    for (CGridCells* const grid : m_grids) {
        const bool active = grid == m_pActiveGrid;
        const bool shownActive = active || (grid->m_hWnd != nullptr && IsMiniScheduleGrid(grid->m_hWnd));
        grid->SetActivityFlags(static_cast<BYTE>((shownActive ? CGridBase::kShownActive : 0) |
                                                 (active ? CGridBase::kActive | CGridBase::kActiveSelection : 0)));
    }
    if (m_pObjectsBar != nullptr)
        m_pObjectsBar->FillLists();
    // Every pane, bar and caption takes the institution's words once.
    OnVocabularyChanged(nullptr);
    --m_nLayoutLock;
    ApplyBarLayout(GetScheduleMode(), GetViewPage());
    Layout();
    UpdateToolBars();
}

void CVantorView::CreateBars()
{
    const CVantorViewCreators& creators = GetVantorViewCreators();
    if (creators.modeStrip != nullptr)
        m_pModeBar = creators.modeStrip(*this);
    if (creators.combinationsBar != nullptr)
        m_pCombinationsBar = creators.combinationsBar(*this);
    if (creators.sidePane != nullptr)
        m_pObjectsBar = creators.sidePane(*this);
    if (creators.miniBar != nullptr)
        m_pMiniBar = creators.miniBar(*this);
}

void CVantorView::CreateBottomSchedule()
{
    if (const auto makeBottomPane = GetVantorViewCreators().bottomPane; makeBottomPane != nullptr && m_pBottomSchedule == nullptr)
        m_pBottomSchedule = makeBottomPane(*this);
}

void CVantorView::CreateReportTabs()
{
    m_reportTabs.m_bRightToLeft = g_bRightToLeft;
    if (!m_reportTabs.Create(WS_CHILD, CRect(), this, kReportTabsId))
        return;
    m_reportTabs.InsertTab(0, GetPhrase(kReportPhrase), -1, nullptr, nullptr, nullptr);
    m_reportTabs.InsertTab(1, L"", -1, nullptr, nullptr, nullptr);
}

LRESULT CVantorView::OnLanguageChanged(WPARAM, LPARAM)
{
    UpdateBrowseTitle(nullptr);
    return 0;
}

void CVantorView::OpenFirstBrowse()
{
    m_browseTabs.m_bCloseButton = TRUE;
    m_browseTabs.m_bSplitButtons = TRUE;
    m_browseTabs.m_bSettingsButton = TRUE;
    m_browseTabs.m_bZoomButtons = TRUE;
    m_browseTabs.m_bRotateButton = TRUE;
    m_browseTabs.m_bMergeButton = TRUE;
    m_browseTabs.m_bSplitCellsButton = TRUE;
    m_browseTabs.m_bFullScreenButton = TRUE;
    m_browseTabs.m_bBackForwardButtons = TRUE;
    m_browseTabs.m_bRightToLeft = g_bRightToLeft;
    if (!m_browseTabs.Create(WS_CHILD | WS_VISIBLE, CRect(), this, kBrowseTabsId))
        return;
    m_browseTabs.ModifyTabStyle(CCtrlTabs::kSettings, m_pDoc == nullptr || m_pDoc->IsCommandEnabled(kSettingsCommand));
    // The placeholder that opens a new tab.
    m_browseTabs.InsertTab(0, L"", -1, nullptr, nullptr, nullptr);

    CSchedBrowse first(GetDefaultType());
    first.m_objectKind = first.m_viewKind;
    first.m_owner = m_gridView.GetGrid();
    RefreshBrowse(false, false, &first, false);
    AddBrowseTab(first);
    SetActiveBrowse(GetTabBrowse(0), false, false, false);
    UpdateBrowseTitle(nullptr);
    // Until the view state is read: the days of no terms over the document's day, the first entry
    // of the tab's history.
    if (m_pActiveBrowse != nullptr) {
        CSchedFilter filter;
        filter.m_days = GetDaysOfTerms(CDataObjs());
        if (m_pDoc != nullptr) {
            const CSchedTime range = m_pDoc->GetDayRange();
            filter.m_start = range.m_start;
            filter.m_end = range.m_end;
        }
        m_pActiveBrowse->m_filter = filter;
    }
    RefreshBrowse(true, true, nullptr, true);
}

void CVantorView::OnSize(UINT type, int cx, int cy)
{
    if (IsMainFrameClosing())
        return;
    CBaseFormView::OnSize(type, cx, cy);
    Layout();
}

void CVantorView::ShowPageWindows()
{
    const bool timetable = GetViewPage() != kPageReports;
    for (CWnd* const window : {static_cast<CWnd*>(&m_caption), static_cast<CWnd*>(&m_browseTabs),
                               static_cast<CWnd*>(&m_gridView)}) {
        if (window->m_hWnd != nullptr)
            window->ShowWindow(timetable ? SW_SHOW : SW_HIDE);
    }
    for (CWnd* const window : {static_cast<CWnd*>(&m_reportCaption), static_cast<CWnd*>(&m_reportTabs)}) {
        if (window->m_hWnd != nullptr)
            window->ShowWindow(timetable ? SW_HIDE : SW_SHOW);
    }
    if (m_pReportView != nullptr && m_pReportView->m_hWnd != nullptr) {
        m_pReportView->ShowWindow(timetable ? SW_HIDE : SW_SHOW);
        // A grid laid out while the timetable showed is laid out now.
        if (!timetable)
            m_pReportView->PostMessage(CRepListView::kLayoutMessage, 0, 0);
    }
}

void CVantorView::Layout()
{
    if (m_nLayoutLock != 0 || m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int tabs = UiBarHeight;
    const int captionHeight = g_nFontSizePercent == 100 ? kCaptionHeight : kLargeCaptionHeight;
    CRect content(0, tabs + captionHeight + 3, client.Width(), client.Height());
    if (m_pBottomSchedule != nullptr) {
        CWnd& pane = m_pBottomSchedule->GetWindow();
        const bool shown = m_pBottomSchedule->IsShown();
        if (pane.m_hWnd != nullptr)
            pane.ShowWindow(shown ? SW_SHOW : SW_HIDE);
        if (shown) {
            // Clear of the content above by the pane's own margin.
            CRect rect(content.left, content.bottom - m_pBottomSchedule->GetHeight(), content.right, content.bottom);
            rect.OffsetRect(0, -kBottomPaneLift);
            if (pane.m_hWnd != nullptr)
                pane.MoveWindow(&rect);
            content.bottom = rect.top;
        }
    }
    for (CCtrlCaption* const caption : {&m_caption, &m_reportCaption}) {
        if (caption->m_hWnd != nullptr)
            caption->MoveWindow(0, tabs + 2, client.Width(), captionHeight);
    }
    for (CCtrlTabs* const strip : {&m_browseTabs, &m_reportTabs}) {
        if (strip->m_hWnd != nullptr)
            strip->MoveWindow(kTabsLeft, kTabsTop, client.Width() - kTabsLeft - kTabsRight, tabs);
    }
    if (m_gridView.m_hWnd != nullptr)
        m_gridView.MoveWindow(&content);
    if (m_pReportView != nullptr && m_pReportView->m_hWnd != nullptr)
        m_pReportView->MoveWindow(content.left, content.top - 1, content.Width(), content.Height() + 5);
    SelectFirstDataCell();
}

void CVantorView::SelectFirstDataCell()
{
    CGridCells* const grid = m_pActiveGrid;
    if (!m_bInitialSelectionPending || grid == nullptr || grid->m_hWnd == nullptr)
        return;
    grid->UpdateWindow();
    const CGridCellRange range = grid->HitTestRange(grid->GetFixedColsWidth() + kFirstCellInset,
                                                    grid->GetFixedRowsHeight() + kFirstCellInset, false, nullptr, false);
    if (!range.IsValid())
        return;
    m_bInitialSelectionPending = false;
    grid->SelectRange(range, true, 0, nullptr);
}
