/*
 * Keeps the view's browses, their tabs and their grids in step. The view holds a reference to the
 * browse behind a tab, while the tab carries the plain pointer; the last tab of the strip stands
 * for no browse, so the lookups stop before it. A tab choice goes to SetActiveBrowse, which
 * records the active grid and browse and, for a grid in the main grid area, the tab's browse too.
 * It then calls RefreshBrowse, which fills gaps in terms, days and objects, records history,
 * recomputes the grid if asked and passes the result to captions and bars.
 */
#include "views/VantorView.h"

#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "grid/cells/GridCells.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/windows/WindowTree.h"
#include "views/VantorBrowseFields.h"
#include "views/VantorGridJob.h"
#include "vocabulary/KindNames.h"

#include <algorithm>

namespace {

// The title of a browse as tab labels show it.
constexpr int kTitleProperty = 246;
constexpr int kTitleObjects = 3;

CString TabTitle(const CSchedBrowse& browse)
{
    return browse.GetTitle(kTitleProperty, kTitleObjects);
}

}  // namespace

int CVantorView::AddBrowseTab(const CSchedBrowse& browse)
{
    // The new tab goes in front of the last one: with four tabs it gets index 3 and the last moves
    // to 4. With no tabs the index is held at 0.
    const int index = std::max(m_browseTabs.GetTabCount() - 1, 0);
    auto* const copy = new CSchedBrowse(browse);
    // This reference belongs to m_browses; RemoveBrowse or ReleaseAllBrowses gives it back.
    copy->AddRef();
    m_browses.push_back(copy);
    m_browseTabs.InsertTab(index, TabTitle(*copy), -1, nullptr, nullptr, copy);
    m_browseTabs.SetTabData(index, copy);
    return index;
}

void CVantorView::RemoveBrowse(CSchedBrowse* browse)
{
    // A browse that is not in the list is ignored, so its reference cannot be given back twice.
    // The tab strip is not touched here.
    if (const auto found = std::find(m_browses.begin(), m_browses.end(), browse); found != m_browses.end()) {
        m_browses.erase(found);
        browse->Release();
    }
}

void CVantorView::ReleaseAllBrowses()
{
    // The member is emptied before the first release, so code that runs during a release finds no
    // half-released entries in it.
    for (CSchedBrowse* const browse : std::exchange(m_browses, {}))
        browse->Release();
}

CSchedBrowse* CVantorView::GetTabBrowse(int tab) const
{
    if (tab < 0 || tab >= m_browseTabs.GetTabCount() - 1)
        return nullptr;
    return static_cast<CSchedBrowse*>(m_browseTabs.GetTabData(tab));
}

CGridCells* CVantorView::GetTabGrid(int tab) const
{
    const CSchedBrowse* const browse = GetTabBrowse(tab);
    return browse != nullptr ? GetBrowseGrid(*browse) : nullptr;
}

CWnd* CVantorView::GetTabPane(int tab) const
{
    // A tab of -1 asks for the active grid's pane. A grid without a window has no pane.
    const CGridCells* const grid = tab == -1 ? m_pActiveGrid : GetTabGrid(tab);
    return grid != nullptr && grid->m_hWnd != nullptr ? grid->GetParent() : nullptr;
}

int CVantorView::FindBrowseTab(const CSchedBrowse* browse) const
{
    for (int tab = 0; tab < m_browseTabs.GetTabCount() - 1; ++tab) {
        if (m_browseTabs.GetTabData(tab) == browse)
            return tab;
    }
    return -1;
}

void CVantorView::SelectTab(int tab)
{
    SetActiveBrowse(GetTabBrowse(tab), true, false, false);
}

bool CVantorView::IsViewGrid(const CGridCells* grid) const
{
    return grid != nullptr && IsLiveGrid(grid);
}

CGridCells* CVantorView::GetBrowseGrid(const CSchedBrowse& browse) const
{
    // A browse names its grid as its owner, which only the view's own grids are.
    for (CGridCells* const grid : m_grids) {
        // The cast gives the address of the grid's owner part, which can differ from the address
        // of the grid itself.
        if (static_cast<CSchedBrowseOwner*>(grid) == browse.m_owner)
            return grid;
    }
    return nullptr;
}

bool CVantorView::IsInBottomSchedule(HWND window) const
{
    return m_pBottomSchedule != nullptr && window != nullptr && m_pBottomSchedule->Contains(window);
}

bool CVantorView::IsMiniScheduleGrid(HWND window) const
{
    return m_pMiniBar != nullptr && window != nullptr && m_pMiniBar->IsMiniScheduleGrid(window);
}

bool CVantorView::IsInViewGridArea(HWND window) const
{
    // The permanent lookup yields null for a window that has no lasting MFC object, where
    // FromHandle would make a temporary wrapper.
    const CWnd* const grid = window != nullptr ? CWnd::FromHandlePermanent(window) : nullptr;
    if (grid == nullptr || !grid->IsKindOf(RUNTIME_CLASS(CGridCells)))
        return false;
    const HWND mainWindow = GetThreadMainWnd();
    for (HWND parent = ::GetParent(window); parent != nullptr && parent != mainWindow; parent = ::GetParent(parent)) {
        if (parent == m_gridView.m_hWnd)
            return true;
    }
    return false;
}

bool CVantorView::SetActiveBrowse(CSchedBrowse* browse, bool activate, bool force, bool focus)
{
    if (browse == nullptr)
        return false;
    CGridCells* const grid = GetBrowseGrid(*browse);
    // Browses can share a grid. If this one last showed another browse, its contents are out of
    // date and a recompute is forced even when the caller did not ask for it.
    if (grid != nullptr && grid->m_pCurrentBrowse != nullptr && grid->m_pCurrentBrowse != browse)
        force = true;
    // When the grid being left has the keyboard focus, the focus moves along to the new grid.
    if (activate && m_pActiveGrid != nullptr && m_pActiveGrid != grid && m_pActiveGrid->m_hWnd != nullptr &&
        ::GetFocus() == m_pActiveGrid->m_hWnd)
        focus = true;
    m_pActiveGrid = grid;
    m_pActiveBrowse = browse;
    if (grid != nullptr) {
        grid->m_pCurrentBrowse = browse;
        // A grid outside this area becomes active without changing the chosen tab, so m_pTabBrowse
        // and m_pActiveBrowse can differ.
        if (IsInViewGridArea(grid->m_hWnd)) {
            m_pTabBrowse = browse;
            if (const int tab = FindBrowseTab(browse); tab != -1)
                m_browseTabs.SetActiveTab(tab);
        }
    }
    if (!activate && !force)
        return true;
    RefreshBrowse(force, true, nullptr, true);
    if (focus && m_pActiveGrid != nullptr && m_pActiveGrid->m_hWnd != nullptr)
        m_pActiveGrid->SetFocus();
    return true;
}

// Picks the first used kind in a fixed order. Without a school, or with none of the five in use,
// it falls back to equipment unchecked.
int CVantorView::GetDefaultType() const
{
    const CObjSchool* const school = m_pDoc != nullptr ? m_pDoc->GetSchool() : nullptr;
    for (const int kind : {kKindSubject, kKindGroup, kKindStudent, kKindTeacher, kKindRoom}) {
        if (school != nullptr && school->IsKindUsed(kind))
            return kind;
    }
    return kKindEquipment;
}

void CVantorView::RefreshBrowse(bool recompute, bool updateCaptions, CSchedBrowse* browse, bool recordHistory)
{
    CSchedBrowse* const target = browse != nullptr ? browse : m_pActiveBrowse;
    if (target == nullptr)
        return;
    CSchedFilter& filter = target->m_filter;
    // Terms are repaired before days, because replacement days are derived from the terms.
    if (filter.m_terms.HasNoLiveObj()) {
        filter.m_terms.RemoveAll(true);
        if (const CDataObj term = GetDefaultTerm(); term.IsSet())
            filter.m_terms.Add(term);
    }
    const WORD dayMode = filter.m_days.GetFlags();
    if (filter.m_days.HasNoLiveObj() && dayMode != kOnlyScheduledDays) {
        filter.m_days = GetDaysOfTerms(filter.m_terms);
        filter.m_days.SetFlags(dayMode);
    }
    CObjSchool* const school = m_pDoc != nullptr ? m_pDoc->GetSchool() : nullptr;
    if (target->m_objects.IsEmpty() && school != nullptr) {
        const int kind = target->m_viewKind & 0xFFFF;
        CObjs* objects = school->GetObjs(kind);
        if (objects == nullptr) {
            // The kind sits in the low 16 bits, and the bits above it are kept: 0x10003 with a
            // default kind of 5 becomes 0x10005.
            target->m_viewKind = (target->m_viewKind & ~0xFFFF) | GetDefaultType();
            objects = school->GetObjs(target->m_viewKind & 0xFFFF);
        }
        target->m_objectKind = target->m_viewKind & 0xFFFF;
        // A room that holds other rooms is no first room.
        if (CObj* const first = objects != nullptr ? objects->FindFirstObj(true, nullptr, target->m_objectKind != kKindRoom) : nullptr)
            target->m_objects.Add(CDataObj(first));
    }
    if (recompute && recordHistory)
        SetMergedBrowse(*target, GetDefaultMerge(*target));
    // In this mode no day list is kept: the refill above is skipped, and leftover days are dropped
    // before the history entry is pushed.
    if (dayMode == kOnlyScheduledDays)
        filter.m_days.RemoveAll(true);
    if (recordHistory) {
        // The selection is stored before UpdateGrid runs, while the grid still has it.
        if (const CGridCells* const grid = GetBrowseGrid(*target); grid != nullptr && !grid->GetSelection().IsEmpty())
            target->SaveSelection(std::make_shared<const CGridCellRanges>(grid->GetSelection()));
        target->PushHistory();
    }
    if (GetBrowseGrid(*target) != nullptr && IsInViewGridArea(GetBrowseGrid(*target)->m_hWnd)) {
        m_browseTabs.m_bMergeState = IsMergedBrowse(*target);
        const int entries = target->GetHistoryCount();
        const int position = target->GetHistoryPosition();
        // With three entries, position 0 allows only forward, position 1 both directions and
        // position 2 only back.
        m_browseTabs.ModifyTabStyle(CCtrlTabs::kBack, entries >= 2 && position > 0);
        m_browseTabs.ModifyTabStyle(CCtrlTabs::kForward, entries > 0 && position >= 0 && position < entries - 1);
    }
    RememberDaySelection(*target);
    if (recompute)
        UpdateGrid(*target, CGridJob::kAllSteps);
    // Both branches renew the tab's title, since UpdateCaption ends with UpdateBrowseTitle for the
    // tab's browse.
    if (updateCaptions && target == m_pTabBrowse)
        UpdateCaption();
    else
        UpdateBrowseTitle(target);
    // The side and bottom bars follow the tab's browse, so refreshing another one leaves them as
    // they are, apart from the mini schedule's own browse.
    if (target == m_pTabBrowse) {
        if (m_pObjectsBar != nullptr)
            m_pObjectsBar->ShowBrowse(*target);
        if (m_pBottomSchedule != nullptr)
            m_pBottomSchedule->ShowBrowse(*target);
        if (m_pMiniBar != nullptr)
            m_pMiniBar->ShowProperties(*target);
    } else if (BrowseHost(*target) == kBrowseHostMiniSchedule && m_pMiniBar != nullptr) {
        m_pMiniBar->ShowInMiniSchedule(*target);
    }
}

void CVantorView::UpdateBrowseTitle(const CSchedBrowse* browse)
{
    const CSchedBrowse* const target = browse != nullptr ? browse : m_pTabBrowse;
    if (target == nullptr)
        return;
    CString text = TabTitle(*target);
    if (text.IsEmpty())
        text = GetKindPluralName(target->m_viewKind & 0xFFFF);
    // A browse without a tab gets no label, but the captions of the objects bar are still renewed.
    if (const int tab = FindBrowseTab(target); tab != -1)
        m_browseTabs.SetTabLabel(tab, CDataStringID(text), CDataStringID());
    if (m_pObjectsBar != nullptr)
        m_pObjectsBar->UpdateListCaptions();
}
