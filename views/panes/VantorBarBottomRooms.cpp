/*
 * Shows, inside the bottom bar, a schedule grid for the resources of one kind, or in changes mode
 * for the objects of the view's active browse, under a strip with an All and a Relevant tab.
 * Refresh first runs ComputeRelevant, which copies the view's selection into m_browse, finds the
 * matching resources and picks the tab; ShowGrid then gives m_browse that tab's objects and has
 * the view update the grid. A click on a tab goes straight to ShowGrid and keeps the selection
 * taken last. SetMode writes through m_browse, so Create must have succeeded before it.
 */
#include "views/panes/VantorBarBottomRooms.h"

#include "controls/ControlMessages.h"
#include "document/VantorDoc.h"
#include "graphics/GrfxUiMetrics.h"
#include "graphics/theme/ThemeColors.h"
#include "grid/cells/GridCells.h"
#include "grid/cells/GridView.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "platform/ui/windows/WindowState.h"
#include "schedule/browse/SchedBrowse.h"
#include "views/VantorBrowseFields.h"
#include "views/VantorView.h"
#include "views/panes/VantorBarBottomSchedule.h"
#include "views/panes/VantorBarCombinations.h"
#include "views/panes/VantorBarCombinationsWnd.h"
#include "views/panes/model/VantorCombinationOptions.h"
#include "views/panes/model/VantorRelevantResources.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

BEGIN_MESSAGE_MAP(CVantorBarBottomRooms, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_MESSAGE(WM_APP_TAB_SELECTED, &CVantorBarBottomRooms::OnTabSelected)
    ON_MESSAGE(WM_APP_TABS_CLOSE, &CVantorBarBottomRooms::OnTabsClose)
END_MESSAGE_MAP()

namespace {

constexpr UINT kAllTabPhrase = 5221;
constexpr UINT kAllTipPhrase = 5673;
constexpr UINT kRelevantPhrase = 5436;
constexpr UINT kByRuleTipPhrase = 5677;
constexpr UINT kExplicitTipPhrase = 5678;
constexpr UINT kSelectCellPhrase = 5293;
// The strip reports a tab the user clicked.
constexpr LPARAM kClickedTab = 1;
constexpr int kAllSteps = 7;
// How the grid shows a changes day's lessons no longer held: the planned ones beside the day's own on
// the Changes page, not at all among the resources.
constexpr int kChangesCanceledCells = 2;
constexpr int kResourcesCanceledCells = 0;

CDataStringID RoomsTabTip(UINT title, UINT text)
{
    return CDataStringID(GetPhrase(title) + L"\r" + GetPhrase(text));
}

}  // namespace

CVantorBarBottomRooms::CVantorBarBottomRooms(CVantorBarBottomSchedule& owner, CVantorView& view)
    : m_owner(owner), m_view(view)
{
}

CVantorBarBottomRooms::~CVantorBarBottomRooms()
{
    m_tabs.DestroyWindow();
    m_gridView.DestroyWindow();
    DestroyWindow();
    // Gives back the reference taken in Create; m_browse is null when Create returned before
    // making it.
    if (m_browse != nullptr)
        m_browse->Release();
}

bool CVantorBarBottomRooms::Create()
{
    if (!CreateEx(0, nullptr, L"", WS_CHILD | WS_CLIPCHILDREN, 0, 0, 0, 0, m_owner.m_hWnd,
                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(kWindowId))))
        return false;
    m_tabs.m_bCloseButton = TRUE;
    m_tabs.m_bRightToLeft = g_bRightToLeft;
    // A strip that cannot be made does not fail Create. A grid view that cannot be made does, and
    // the windows made so far are left to the destructor.
    if (m_tabs.Create(WS_CHILD | WS_VISIBLE, CRect(), this, kTabsId)) {
        m_tabs.AddTab(CDataStringID(static_cast<int>(kAllTabPhrase)), CGrfxImage(), nullptr, nullptr, CVantorBarBottomSchedule::TabData(kTabAll),
                      RoomsTabTip(kAllTabPhrase, kAllTipPhrase));
        m_tabs.AddTab(CDataStringID(static_cast<int>(kRelevantPhrase)), CGrfxImage(), nullptr, nullptr,
                      CVantorBarBottomSchedule::TabData(kTabRelevant), RoomsTabTip(kRelevantPhrase, kByRuleTipPhrase));
        m_tabs.SetActiveTab(0);
    }
    if (!m_gridView.Create(this))
        return false;
    CString message = GetPhrase(kSelectCellPhrase);
    message.Replace(L"[room]", GetKindName(m_kind));
    if (CGridCells* const grid = m_gridView.GetGrid())
        grid->SetEmptyText(true, message);
    m_browse = new CSchedBrowse(m_kind | kBrowseMark);
    m_browse->AddRef();
    m_browse->m_owner = m_gridView.GetGrid();
    m_view.UpdateGrid(*m_browse, kAllSteps, false, nullptr, nullptr);
    return true;
}

void CVantorBarBottomRooms::SetMode(int mode, int kind, bool refresh)
{
    m_mode = mode;
    m_kind = kind;
    m_browse->m_viewKind = kind | kBrowseMark;
    if (refresh)
        Refresh();
}

void CVantorBarBottomRooms::Refresh()
{
    if (!IsShown())
        return;
    // The order matters: ShowGrid reads the active tab and m_relevant set here, and
    // TakeViewSelection empties the browse's objects, which ShowGrid fills again.
    ComputeRelevant();
    ShowGrid();
}

bool CVantorBarBottomRooms::IsShown() const
{
    // The owner's strip is asked, not this window: a kind of 3 is looked up as kFirstKindTab + 3,
    // while changes mode has one tab whatever the kind.
    const int data = m_mode == kModeChanges ? CVantorBarBottomSchedule::kTabChanges
                                            : m_kind + CVantorBarBottomSchedule::kFirstKindTab;
    CCtrlTabs& tabs = m_owner.GetTabs();
    return tabs.m_hWnd != nullptr && tabs.IsTabShownByData(CVantorBarBottomSchedule::TabData(data)) && !m_owner.IsCollapsed();
}

bool CVantorBarBottomRooms::IsRelevantTabShown() const
{
    return m_tabs.m_hWnd != nullptr && m_tabs.IsTabShownByData(CVantorBarBottomSchedule::TabData(kTabRelevant));
}

bool CVantorBarBottomRooms::IsRoomSearch() const
{
    // The cast gives null for a bar of another class as well as for no bar; both count as no
    // search.
    const auto* const bar = dynamic_cast<const CVantorBarCombinations*>(m_view.m_pCombinationsBar.get());
    return m_kind == kKindRoom && bar != nullptr && bar->IsSearchingFor(kCombinationRooms);
}

void CVantorBarBottomRooms::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetThemeColor(THEME_WINDOW));
}

void CVantorBarBottomRooms::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    // A WM_SIZE can arrive before Create has made the grid view.
    if (m_gridView.m_hWnd == nullptr)
        return;
    const int strip = UiBarHeight;
    // The strip leaves a margin of 1 above and at both sides, which OnPaint fills. Were
    // UiBarHeight 24, a window 300 by 200 would have the strip in rows 1 to 24, 298 wide, and the
    // grid from row 25, 175 high.
    m_tabs.MoveWindow(1, 1, std::max(0, cx - 2), strip);
    m_gridView.MoveWindow(0, strip + 1, cx, std::max(0, cy - (strip + 1)));
}

void CVantorBarBottomRooms::TakeViewSelection()
{
    CSchedFilter filter;
    m_cell = CSchedCellPtr();
    // The selection in the view's own grids, never this schedule's.
    if (const CSchedBrowse* const shown = m_view.m_pTabBrowse) {
        filter = m_view.GetSelectionFilter(*shown);
        m_cell = m_view.GetSelectionLessons(*shown);
    }
    *m_browse = CSchedBrowse(m_kind, CDataObjs(), filter);
    // The assignment above replaced the whole browse, so its view kind and owner are set again.
    m_browse->m_viewKind = m_kind | kBrowseMark;
    m_browse->m_owner = m_gridView.GetGrid();
    int start = -1;
    int end = -1;
    m_browse->m_filter.GetTimeSpan(start, end);
    m_browse->m_filter.m_start = start;
    m_browse->m_filter.m_end = end;
}

void CVantorBarBottomRooms::FillAll()
{
    CObjSchool* const school = m_view.GetDoc() != nullptr ? m_view.GetDoc()->GetSchool() : nullptr;
    // With no document, school or collection of this kind, m_all stays as it was.
    if (CObjs* const objects = school != nullptr ? school->GetObjs(m_kind) : nullptr)
        objects->GetAllRefs(m_all);
}

void CVantorBarBottomRooms::ComputeRelevant()
{
    TakeViewSelection();
    const int all = m_tabs.FindTabByData(CVantorBarBottomSchedule::TabData(kTabAll));
    const int relevant = m_tabs.FindTabByData(CVantorBarBottomSchedule::TabData(kTabRelevant));
    if (m_mode == kModeChanges) {
        m_tabs.HideTab(all, true);
        m_tabs.HideTab(relevant, true);
        m_tabs.UpdateWindow();
        return;
    }
    // Emptied so that the list is read from the institution again. When relevant resources are
    // found, that waits until FillBrowseObjects needs it for the All tab.
    m_all = CDataObjs();
    const CVantorRelevantResources found = ComputeRelevantResources(m_cell, m_kind);
    m_relevant = found.objects;
    m_tabs.HideTab(all, false);
    if (found.found) {
        m_tabs.HideTab(relevant, false);
        CString label;
        label.Format(L"%s (%d)", static_cast<LPCTSTR>(GetPhrase(kRelevantPhrase)), m_relevant.GetCount());
        m_tabs.SetTabLabel(relevant, CDataStringID(label),
                           RoomsTabTip(kRelevantPhrase, found.explicitChoice ? kExplicitTipPhrase : kByRuleTipPhrase));
        // A room search opens All; otherwise the tab the user last clicked comes first, then
        // Relevant. OnTabSelected remembers clicks only, so a choice made here does not replace
        // the user's.
        m_tabs.SetActiveTab(IsRoomSearch() ? all : m_rememberedTab >= 0 ? m_rememberedTab : relevant);
    } else {
        FillAll();
        m_tabs.SetActiveTab(all);
        m_tabs.HideTab(relevant, true);
    }
    m_tabs.UpdateWindow();
}

void CVantorBarBottomRooms::FillBrowseObjects()
{
    if (m_mode == kModeChanges) {
        if (const CSchedBrowse* const active = m_view.GetActiveBrowse()) {
            // Only the low 16 bits of the active browse's kind are kept, so 0x30005 gives 5, to
            // which the mark is added.
            m_browse->m_viewKind = (active->m_viewKind & 0xFFFF) | kBrowseMark;
            m_browse->m_objects = active->m_objects;
        }
        BrowseCanceledCells(*m_browse) = kChangesCanceledCells;
        return;
    }
    BrowseCanceledCells(*m_browse) = kResourcesCanceledCells;
    int active = -1;
    const bool any = m_tabs.GetActiveTab(active) != FALSE;
    // With no active tab there is no index to pass to GetTabData; the test stops at any and All is
    // taken.
    const bool all = !any || m_tabs.GetTabData(active) == CVantorBarBottomSchedule::TabData(kTabAll);
    if (all && m_all.IsEmpty())
        FillAll();
    m_browse->m_objects = all ? m_all : m_relevant;
}

void CVantorBarBottomRooms::ShowGrid()
{
    // Checked here as well as in Refresh, since a tab click calls this method directly.
    if (!IsShown())
        return;
    FillBrowseObjects();
    if (CGridCells* const grid = m_gridView.GetGrid())
        grid->SetGridOwner(m_view.GetHostedGridOwner());
    m_view.UpdateGrid(*m_browse, kAllSteps, !IsRoomSearch(), nullptr, nullptr);
}

LRESULT CVantorBarBottomRooms::OnTabSelected(WPARAM index, LPARAM origin)
{
    if (origin == kClickedTab)
        m_rememberedTab = static_cast<int>(index);
    ShowGrid();
    // The combinations bar is refreshed after ShowGrid, when m_browse already holds the new tab's
    // objects.
    if (IsRoomSearch()) {
        if (auto* const bar = dynamic_cast<CVantorBarCombinations*>(m_view.m_pCombinationsBar.get()))
            bar->GetWindow().Refresh();
    }
    return 0;
}

LRESULT CVantorBarBottomRooms::OnTabsClose(WPARAM, LPARAM)
{
    ShowWindow(SW_HIDE);
    // The flag comes first, as UpdateCollapsed acts on it. While it is set IsShown is false, so
    // Refresh and ShowGrid do nothing until the bar is expanded.
    m_owner.SetCollapsed(true);
    m_owner.UpdateCollapsed(true);
    return 0;
}
