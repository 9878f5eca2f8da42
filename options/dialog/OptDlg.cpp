/*
 * Edits a working copy of the document's options, m_opts, one set at a time, and copies it back on
 * Save or OK. A set's index is also its tab's index, and the add tab stands one past the last set;
 * adding, closing and switching all rest on this. The page holds its own copy of the settings it
 * edits, so CommitPages must bring them into the set in force before that set changes or the
 * options are saved.
 */
#include "options/dialog/OptDlg.h"

#include "controls/ControlMessages.h"
#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "graphics/GrfxUiMetrics.h"
#include "options/dialog/OptPageContents.h"
#include "options/dialog/OptPageReportColumns.h"
#include "platform/mfc/WaitCursor.h"
#include "platform/ui/display/SystemMetrics.h"
#include "platform/ui/windows/WindowState.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>

namespace {

constexpr UINT kPhraseSettings = 2878;
constexpr const wchar_t* kPlacement = L"OptDlg";
constexpr int kSideItemHeight = 48;
constexpr int kTabsTop = 3;
constexpr int kLeastWidth = 700;
// The sheet's button band below the pages, as the sheet dialog lays it out.
constexpr int kButtonBand = 5;

// Looked up afresh at each use. Null without a current document, or when its options are not a
// COpts.
COpts* DocumentOptions()
{
    CVantorDoc* const document = GetCurrentDoc();
    return document != nullptr ? dynamic_cast<COpts*>(document->GetOptions()) : nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(COptDlg, CCtrlBarSheetDlg)
    ON_COMMAND(ID_SHEET_SAVE, &COptDlg::OnSave)
    ON_MESSAGE(WM_APP_TAB_SELECTED, &COptDlg::OnTabSelected)
    ON_MESSAGE(WM_APP_TABS_CLOSE, &COptDlg::OnTabClose)
END_MESSAGE_MAP()

COptDlg::COptDlg(int optionsType, CWnd* parent)
    : CCtrlBarSheetDlg(parent, 0)
    , m_optionsType(optionsType)
{
}

COptDlg::~COptDlg() = default;

bool COptDlg::Run(int optionsType, int selectColumnId, int selectPropertyId)
{
    COptDlg dialog(optionsType, CWnd::FromHandle(GetThreadMainWnd()));
    dialog.SetPreselection(selectColumnId, selectPropertyId);
    return dialog.DoModal() == IDOK;
}

// The ids reach the Columns page in AddPages, so they must be set before the dialog runs.
void COptDlg::SetPreselection(int columnId, int propertyId)
{
    m_selectColumnId = columnId;
    m_selectPropertyId = propertyId;
}

BOOL COptDlg::OnInitDialog()
{
    // The copy comes before the pages: they are built on m_opts, and the Contents page takes the
    // active set's records in its constructor.
    if (const COpts* const document = DocumentOptions())
        m_opts.Copy(*document);
    CCtrlBarSheetDlg::OnInitDialog();
    SetWindowText(GetPhrase(kPhraseSettings));
    CreateTabs();
    m_saveButton.ShowWindow(SW_HIDE);
    m_helpButton.ShowWindow(SW_HIDE);
    LayOutTabs();
    m_tabs.ActivateTab(ActiveSetIndex());
    return TRUE;
}

void COptDlg::AddPages()
{
    m_sheet.SetItemHeight(kSideItemHeight);
    if (m_optionsType == COptView::kTypeTimetable) {
        m_contentsPage = new COptPageContents(COptPageContents::kScreen, &m_opts);
        m_sheet.AddPage(m_contentsPage, GetPhrase(COptPageContents::kTitlePhrase),
            GetPhraseImage(COptPageContents::kTitlePhrase, 0), 0, 0);
    } else {
        m_columnsPage = new COptPageReportColumns(COptPageReportColumns::kOptionsDialog, &m_opts);
        m_columnsPage->SetPreselection(m_selectColumnId, m_selectPropertyId);
        m_sheet.AddPage(m_columnsPage, GetPhrase(COptPageReportColumns::kTitlePhrase),
            GetPhraseImage(COptPageReportColumns::kTitlePhrase, 0), 0, 0);
    }
}

// Compares addresses, not names, so two sets of the same name stay apart. The base set's 0 also
// stands for a set that is not found.
int COptDlg::ActiveSetIndex() const
{
    const COptView* const active = m_opts.GetActiveView(m_optionsType);
    for (int index = 0; index < m_opts.GetViewCount(); ++index)
        if (&m_opts.GetView(index) == active)
            return index;
    return 0;
}

void COptDlg::CreateTabs()
{
    m_tabs.m_bCloseButton = TRUE;
    m_tabs.m_bRightToLeft = g_bRightToLeft;
    if (!m_tabs.Create(WS_CHILD | WS_VISIBLE, CRect(), this, kTabsId))
        return;
    // Sets of the other type get a tab too, only hidden; leaving them out would shift the later
    // tabs away from their sets. With three sets the tabs are 0 to 2 and the add tab is 3.
    for (int index = 0; index < m_opts.GetViewCount(); ++index) {
        const COptView& set = m_opts.GetView(index);
        m_tabs.InsertTab(index, index == 0 ? GetPhrase(kPhraseSettings) : set.m_name, -1, nullptr, nullptr, nullptr);
        if (index > 0 && set.m_optionsType != m_optionsType)
            m_tabs.HideTab(index, true);
    }
    m_tabs.InsertTab(m_opts.GetViewCount(), L"", CCtrlTabsTab::kNewTabImage, nullptr, nullptr, nullptr);
    m_tabs.RecalcLayout();
}

void COptDlg::LayOutTabs()
{
    CRect client;
    GetClientRect(&client);
    const int side = m_sheet.GetSideWidth();
    const int tabsLeft = g_bRightToLeft ? client.left + 1 : client.left + side + 3;
    const int tabsWidth = g_bRightToLeft ? client.Width() - side - 8 : client.Width() - side - 4;
    m_tabs.MoveWindow(tabsLeft, client.top + kTabsTop, tabsWidth, UiBarHeight);
    const int sheetTop = client.top + kTabsTop + UiBarHeight + 5;
    m_sheet.MoveWindow(client.left, sheetTop, client.Width(), client.bottom - (UiHelpMargin + kButtonBand) - sheetTop);
    m_resize.AddDlgItem(kTabsId, 0, 0, 100, 0);

    SIZE page{};
    if (CCtrlBarSheetView* const first = m_sheet.GetPage(0, false))
        first->GetPageSize(page);
    // A page 500 wide beside a side strip of 150 gives 680, so the least width of 700 holds.
    const int width = std::max(static_cast<int>(page.cx) + side + 30, kLeastWidth);
    const int height = page.cy + UiBarHeight + 20 + GetSystemMetrics(SM_CYCAPTION) + UiHelpMargin + kButtonBand;
    m_resize.SetMinSize(SIZE{width, height});
    RestorePlacement(width, height, kPlacement);
    // Restoring the placement may have changed the window's size, so the client area is read again
    // before the controls are laid out.
    GetClientRect(&client);
    m_resize.Layout(client.Width(), client.Height());
}

// Writes to whichever set is in force at the moment of the call, so callers commit before they
// switch sets.
void COptDlg::CommitPages()
{
    if (m_contentsPage != nullptr)
        m_opts.GetActiveView(COptView::kTypeTimetable)->m_viewSettings = m_contentsPage->GetViewSettings();
    // While a reload is pending the Columns page still holds the block of the set shown before;
    // committing it would overwrite the set now in force.
    if (m_columnsPage != nullptr && !m_columnsPage->m_reloadPending)
        m_opts.GetActiveView(COptView::kTypeReports)->m_reportsOptions = m_columnsPage->GetBlock();
}

// Leaves the dialog open. The document's options must be complete before UpdateViews, as the views
// read them again there. Without a document the edits get no further than the working copy.
void COptDlg::OnSave()
{
    const CWaitCursor wait;
    CommitPages();
    COpts* const document = DocumentOptions();
    if (document == nullptr)
        return;
    document->Copy(m_opts);
    document->SetModified(true, true);
    document->UpdateViews();
}

void COptDlg::OnOK()
{
    OnSave();
    SavePlacement(kPlacement);
    EndDialog(IDOK);
}

void COptDlg::OnCancel()
{
    SavePlacement(kPlacement);
    EndDialog(IDCANCEL);
}

LRESULT COptDlg::OnTabSelected(WPARAM tab, LPARAM how)
{
    // Only activations change the set; a change of the selection alone is the strip's own.
    if (how != 0 && how != 1)
        return 0;
    const int index = static_cast<int>(tab);
    // An index equal to the set count passes on purpose: it is the add tab.
    if (index < 0 || index > m_opts.GetViewCount())
        return 0;
    // Must run before SetActiveView below; afterwards the edits of the set being left would land
    // in the one being entered.
    CommitPages();
    if (index == m_opts.GetViewCount()) {
        AddSet();
        return 0;
    }
    m_opts.SetActiveView(m_optionsType, index);
    if (m_contentsPage != nullptr) {
        // A page that is not on screen or not yet created only keeps the flag; the Contents page
        // then reloads in its OnSetActive.
        m_contentsPage->m_reloadPending = true;
        if (m_sheet.GetPage(m_sheet.GetActivePage(), false) == m_contentsPage && m_contentsPage->m_bCreated)
            m_contentsPage->ReloadOptions();
    }
    if (m_columnsPage != nullptr) {
        m_columnsPage->m_reloadPending = true;
        if (m_sheet.GetPage(m_sheet.GetActivePage(), false) == m_columnsPage && m_columnsPage->m_bCreated)
            m_columnsPage->Reload();
    }
    return 0;
}

// Does nothing for the base set, whose tab shows the fixed phrase instead of a name.
void COptDlg::RenameActiveSet(const CString& name)
{
    const int index = ActiveSetIndex();
    if (index == 0)
        return;
    m_opts.GetView(index).m_name = name;
    m_tabs.SetTabLabel(index, name, CDataStringID());
    m_tabs.RecalcLayout();
}

// The new set starts as a copy of the one in force, and its number is taken from the shown tabs
// before its own is inserted. The new tab takes the add tab's index and pushes that one along:
// with three sets it becomes 3 and the add tab 4. Putting the set in force is left to
// OnTabSelected.
void COptDlg::AddSet()
{
    COptView& added = m_opts.AddView(*m_opts.GetActiveView(m_optionsType));
    added.m_optionsType = m_optionsType;
    added.m_name.Format(L"%s %d", LPCTSTR(GetPhrase(kPhraseSettings)), m_tabs.GetVisibleTabCount());
    const int index = m_opts.GetViewCount() - 1;
    m_tabs.InsertTab(index, added.m_name, -1, nullptr, nullptr, nullptr);
    m_tabs.RecalcLayout();
    m_tabs.ActivateTab(index);
}

// The search stops short of the add tab and skips hidden tabs. With sets 0 to 4 and 2 hidden,
// closing 1 gives 3, and closing 4 gives 3 as well.
int COptDlg::NeighbourOfClosed(int closed) const
{
    for (int index = closed + 1; index < m_opts.GetViewCount(); ++index)
        if (m_tabs.IsTabVisible(index))
            return index;
    for (int index = closed - 1; index > 0; --index)
        if (m_tabs.IsTabVisible(index))
            return index;
    return 0;
}

LRESULT COptDlg::OnTabClose(WPARAM, LPARAM)
{
    // With the base set alone left, the strip's Close is the dialog's, and nothing is kept.
    if (m_tabs.GetTabCount() < 3) {
        EndDialog(IDCANCEL);
        return 0;
    }
    const int closed = ActiveSetIndex();
    if (closed == 0)
        return 0;
    // The neighbour is activated while the closed set still exists. Were the set removed first,
    // the base set would take its place in force, and the next commit would write the closed set's
    // edits into it. Set and tab then go at the same index, which keeps the two rows in step.
    m_tabs.ActivateTab(NeighbourOfClosed(closed));
    m_opts.RemoveView(closed);
    m_tabs.DeleteTab(closed);
    m_tabs.RecalcLayout();
    return 0;
}
