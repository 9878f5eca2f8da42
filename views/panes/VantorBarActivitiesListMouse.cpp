// CVantorBarActivitiesList: the drag handles, dragging the rows' activities onto the timetable, and
// the cell's context menu.

#include "views/panes/VantorBarActivitiesList.h"

#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "grid/list/ListControlIds.h"
#include "model/ObjActivity.h"
#include "model/ObjSet.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/menus/PopupMenu.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellPtr.h"
#include "views/VantorView.h"
#include "views/VantorViewCommandIds.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>

namespace {

// A set whose members are placed together drags as a whole.
bool DragsAsWhole(const CObjSet& set)
{
    // The remaining types, among them SET_NONE and SET_MAY_NOT_OVERLAP, drag member by member;
    // IsDragHandle refuses the head row of a set of those two.
    return set.m_setType == CObjSet::SET_SIMULTANEOUS || set.m_setType == CObjSet::SET_CONSECUTIVE
           || set.m_setType == CObjSet::SET_SUCCESSIVE;
}

}  // namespace

bool CVantorBarActivitiesList::IsDragHandle(int row, int col) const
{
    CVantorDoc* const document = m_view.GetDoc();
    // Data rows count from 1, so row 0, which the mouse handlers start from before their hit test,
    // is refused here.
    if (row < 1 || row > GetRowCount() || col < 0 || GetRowObject(row) == nullptr || document == nullptr
        || !document->IsCommandEnabled(kEditCellsCommand))
        return false;
    if (SetBlock block; GetSetBlock(row, block) && block.head == row
                        && (block.set->m_setType == CObjSet::SET_NONE || block.set->m_setType == CObjSet::SET_MAY_NOT_OVERLAP))
        return false;
    if (col == 0)
        return true;
    const UINT control = LookupStyleRowCol(row, col).m_controlId.value_or(0);
    return control == kListComboCheckControl || control == kListTreeControl;
}

std::vector<int> CVantorBarActivitiesList::GetDragRows(int row) const
{
    std::vector<int> rows{row};
    if (!m_editingMode) {
        const std::vector<int> selected = GetSelectedRows();
        if (std::ranges::find(selected, row) != selected.end())
            rows = selected;
    }
    std::vector<int> taken;
    for (const int each : rows) {
        SetBlock block;
        // Each row of such a set, its head included, is replaced by all the rows below the head.
        // With the head at 4 and the last member at 7, row 5 gives 5, 6 and 7.
        if (GetSetBlock(each, block) && DragsAsWhole(*block.set)) {
            for (int member = block.head + 1; member <= block.last; ++member)
                taken.push_back(member);
        } else {
            taken.push_back(each);
        }
    }
    // Two selected rows of one set each bring in all its members. std::unique drops just
    // neighbouring duplicates, so the sort has to come first.
    std::ranges::sort(taken);
    taken.erase(std::unique(taken.begin(), taken.end()), taken.end());
    // Hidden rows go last, so that hidden members brought in by their set are left out as well.
    std::erase_if(taken, [this](int each) { return GetCells().IsRowHidden(each); });
    return taken;
}

CSchedBrowse* CVantorBarActivitiesList::GetDropBrowse() const
{
    return m_view.m_pTabBrowse != nullptr ? m_view.m_pTabBrowse : m_view.GetActiveBrowse();
}

bool CVantorBarActivitiesList::BeginDragActivities(int row, int col)
{
    if (!IsDragHandle(row, col))
        return false;
    m_dragRow = row;
    m_dragColumn = col;
    CDataObjs objects;
    for (const int each : GetDragRows(row))
        if (CObjActivity* const activity = GetRowActivity(each); activity != nullptr && !activity->IsDeleted())
            objects.Add(activity->m_selfRef);
    // With nothing left to drag, the selection stays as it was.
    if (objects.IsEmpty())
        return false;
    // The selection now matches what is dragged, set members included. It is changed before the
    // browse is looked up, so it stays changed when there is no browse to drop on.
    SelectObjects(objects, true);
    CSchedBrowse* const browse = GetDropBrowse();
    if (browse == nullptr)
        return false;
    CSchedCellPtr lessons = m_view.MakeActivityLessons(objects, true);
    lessons.SetFlags(CSchedCell::kListMark);
    return m_view.BeginNewLessonsDrag(*browse, lessons);
}

BOOL CVantorBarActivitiesList::OnGridLButtonDown(UINT flags, CPoint point)
{
    int row = 0;
    int col = 0;
    HitTest(point, row, col);
    // The view takes the capture for the drag, which the list must then leave alone.
    if (IsDragHandle(row, col) && !GetCells().IsRowHidden(row)) {
        // The press is used up whether or not a drag starts; the grid's own selecting does not run
        // for it.
        BeginDragActivities(row, col);
        return FALSE;
    }
    // Shift extends the rows without telling each step of it.
    m_extendingSelection = !m_editingMode && (flags & MK_SHIFT) != 0;
    // The flag covers just this call. Left set, it would make later selections look like part of
    // this press.
    const BOOL handled = CVantorDbActivitiesList::OnGridLButtonDown(flags, point);
    m_extendingSelection = false;
    return handled;
}

void CVantorBarActivitiesList::OnRButtonDown(UINT, CPoint point)
{
    int row = 0;
    int col = 0;
    HitTest(point, row, col);
    // The right button drags from a handle too, so no menu opens there.
    if (IsDragHandle(row, col) && !GetCells().IsRowHidden(row)) {
        BeginDragActivities(row, col);
        return;
    }
    if (row < 1 || col < kFirstDataColumn)
        return;
    // The hit test needs client coordinates and the menu screen ones, so the point is converted
    // last.
    ClientToScreen(&point);
    OpenContextMenu(point);
}

void CVantorBarActivitiesList::OpenContextMenu(CPoint screen)
{
    // Built aside first: when the build fails, the menu opened before stays in m_menu.
    auto menu = std::make_unique<CVantorActivitiesMenu>();
    if (!menu->Build(m_view))
        return;
    // The member has to hold the menu while it is tracked, because OnMeasureItem and OnDrawItem
    // reach its drawing through m_menu.
    m_menu = std::move(menu);
    // Tracked for the list, which draws its items; the chosen command is the view's, through the
    // thread's main window, and is carried out on the Activities tab.
    const UINT command = static_cast<UINT>(m_menu->GetPopup()->TrackPopupMenu(
        TPM_LEFTBUTTON | TPM_RIGHTBUTTON | TPM_RETURNCMD | (g_bRightToLeft ? TPM_RIGHTALIGN : TPM_LEFTALIGN), screen.x,
        screen.y, this));
    // A command of 0 means the menu was closed without a choice. The command is posted, not sent,
    // so it is handled after this method has returned.
    if (const HWND main = GetThreadMainWnd(); command != 0 && main != nullptr)
        ::PostMessage(main, WM_COMMAND, command, 0);
}

void CVantorBarActivitiesList::OnMeasureItem(int control, MEASUREITEMSTRUCT* measure)
{
    // The base gets the item when no menu has been opened yet or when the menu does not take it as
    // its own.
    if (m_menu == nullptr || !m_menu->GetDrawing().MeasureItem(measure))
        CVantorDbActivitiesList::OnMeasureItem(control, measure);
}

void CVantorBarActivitiesList::OnDrawItem(int control, DRAWITEMSTRUCT* draw)
{
    if (m_menu == nullptr || !m_menu->GetDrawing().DrawItem(draw))
        CVantorDbActivitiesList::OnDrawItem(control, draw);
}
