// Dragging lessons to another time: the grid shows the lessons where the document would place them
// while the pointer moves, and the drop moves (or copies) them in one undoable step. The view keeps
// the capture from the press to the release, so that a release anywhere ends the drag.

#include "views/VantorView.h"

#include "app/VantorMainFrame.h"
#include "controls/TipBalloons.h"
#include "document/SchedUndo.h"
#include "document/SchedUndoDepth.h"
#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "grid/cell/GridTextCell.h"
#include "grid/cells/GridCells.h"
#include "model/Obj.h"
#include "platform/ui/input/Cursor.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/MessageClock.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowTree.h"
#include "schedule/SchedSchedules.h"
#include "views/VantorViewCommandIds.h"
#include "vocabulary/GrfxImage.h"
#include "vocabulary/ProgramLanguage.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

constexpr UINT kDragAndDropPhrase = 3791;
constexpr UINT kDropDeletePhrase = 3257;
constexpr UINT kFixatedPhrase = 5679;
constexpr UINT kOtherDepartmentPhrase = 6551;
constexpr int kRefusalTipMilliseconds = 4000;
constexpr UINT kDragTipPhrase = 6186;
constexpr int kDragTipMilliseconds = 5000;

constexpr UINT kInvertBlocksCommand = 5336;
constexpr UINT kCombinationsCommand = 5419;
// The main menu's Edit popup of page 0; the other pages' follow it.
constexpr int kEditPopupBase = 3;

// Auto-scroll looks at the clock and the queue this often while it pauses.
constexpr DWORD kAutoScrollSlice = 10;

constexpr WORD kMoveCursor = 20805;
constexpr WORD kCopyCursor = 20800;
// The grabbing hand mirrored, toward the side pane; right to left the move cursor already faces it.
constexpr WORD kOverSidePaneCursor = 20803;
constexpr WORD kOverSelectionCursor = 20806;
constexpr WORD kHoldReadyCursor = 20975;
constexpr WORD kHoldingCursor = 20976;

// Each load makes a new handle: the view's thread keeps its own.
HCURSOR GetViewCursor(WORD id)
{
    thread_local std::map<WORD, HCURSOR> cursors;
    HCURSOR& cursor = cursors[id];
    if (cursor == nullptr)
        cursor = ::LoadCursorW(nullptr, MAKEINTRESOURCE(id));
    return cursor;
}

// The copies a drag places are neither fixated nor placeholders, and carry the dragged mark; a copy is
// a new lesson, which a changes day makes a change of its own.
BYTE DraggedCopyFlags(BYTE flags, bool copy)
{
    const int kept = flags & ~(CSchedCell::kFixated | CSchedCell::kDisplayCopy);
    return static_cast<BYTE>(kept | CSchedCell::kListMark | (copy ? CSchedCell::kDocumentMark : 0));
}

// The handle tab is hard to hit: the pointer arms the grid a little around it.
CRect HandleHoverRect(const CRect& handle)
{
    return CRect(handle.left + 1, handle.top - 3, handle.right + 14, handle.bottom + 14);
}

}  // namespace

void CVantorView::OnGridMouseMove(CGridBase* grid, UINT flags, int x, int y)
{
    CGridCells* const cells = FindLiveGrid(grid->GetSafeHwnd());
    if (cells == nullptr || m_bDragging)
        return;
    if (m_bHolding) {
        ::SetCursor(GetViewCursor((flags & (MK_LBUTTON | MK_RBUTTON)) != 0 ? kHoldingCursor : kHoldReadyCursor));
        return;
    }
    const CRect handle = cells->GetHandleRect();
    CSchedBrowse* const browse = GetFilledBrowse(cells);
    if ((flags & MK_LBUTTON) != 0 || browse == nullptr || handle.IsRectEmpty()
        || !HandleHoverRect(handle).PtInRect(CPoint(x, y)) || m_pDoc == nullptr
        || !m_pDoc->IsCommandEnabled(kEditCellsCommand)) {
        cells->SetOwnerClicks(false, false);
        return;
    }
    const CGridCellRange first = cells->GetFirstSelectedRange();
    const CSchedCellPtr lessons = GetRangeLessons(*browse, first);
    if (lessons.IsEmpty()) {
        cells->SetOwnerClicks(false, first.IsValid());
        if (first.IsValid())
            ::SetCursor(GetViewCursor(kHoldReadyCursor));
        return;
    }
    // Once per arrival on the handle; blocked lessons do not move, so nothing to tell.
    if (!cells->IsOwnerDragArmed() && !lessons.IsBlocked()) {
        CRect anchor = handle;
        cells->ClientToScreen(&anchor);
        ShowTipOnce(GetPhrase(kDragTipPhrase), &anchor, kDragTipMilliseconds, kTipBelow, m_hWnd, 0,
                    static_cast<int>(kDragTipPhrase), CString(), CGrfxImage(), 0);
    }
    cells->SetOwnerClicks(true, false);
    ::SetCursor(GetViewCursor(kOverSelectionCursor));
}

void CVantorView::OnGridRButtonDown(CGridBase* /*grid*/, UINT /*flags*/, int /*x*/, int /*y*/)
{
    auto* const frame = dynamic_cast<CVantorMainFrame*>(CWnd::FromHandlePermanent(GetThreadMainWnd()));
    if (frame == nullptr || m_bDragging || m_bHolding)
        return;
    // Commands on the whole timetable stay off a cell's menu; the combinations bar belongs to the
    // full screen, where its button is hidden.
    std::vector<UINT> removed{kInvertBlocksCommand, kMoveAllCommand, kDeleteAllCommand};
    if (!m_bFullScreen)
        removed.push_back(kCombinationsCommand);
    removed.push_back(0);
    POINT pointer{};
    ::GetCursorPos(&pointer);
    frame->TrackMainMenuPopup(ID_MENU_EDIT, kEditPopupBase + GetViewPage(), pointer.x, pointer.y, removed.data());
}

void CVantorView::OnOwnerClick(CGridBase* grid, int x, int y)
{
    if (CGridCells* const cells = FindLiveGrid(grid->GetSafeHwnd()))
        StartOwnerClick(*cells, x, y, false);
}

void CVantorView::OnOwnerRightClick(CGridBase* grid, int x, int y)
{
    if (CGridCells* const cells = FindLiveGrid(grid->GetSafeHwnd()))
        StartOwnerClick(*cells, x, y, true);
}

void CVantorView::StartOwnerClick(CGridCells& grid, int x, int y, bool rightButton)
{
    const bool drag = grid.IsOwnerDragArmed();
    const bool hold = grid.IsOwnerHoldArmed();
    grid.SetOwnerClicks(false, false);
    // Alt+click only reports the tutorial's checkpoints.
    if ((!rightButton && ReportAltClick(grid)) || m_pDoc == nullptr || !m_pDoc->IsCommandEnabled(kEditCellsCommand))
        return;
    CSchedBrowse* const browse = GetFilledBrowse(&grid);
    const CSchedCellPtr lessons = browse != nullptr && drag ? GetSelectionLessons(*browse) : CSchedCellPtr();
    // Placeholders are not lessons to move: they show where one could go instead.
    if ((hold && !drag) || (!lessons.IsEmpty() && lessons.IsDisplayCopy())) {
        BeginFeasibleHold(rightButton);
        return;
    }
    if (!drag)
        return;
    const bool copy = rightButton || ::GetKeyState(VK_CONTROL) < 0 || ::GetKeyState(VK_SHIFT) < 0;
    BeginCellsDrag(grid, x, y, copy, rightButton);
}

void CVantorView::BeginFeasibleHold(bool rightButton)
{
    if (m_bHolding || m_bDragging)
        return;
    m_bHolding = true;
    m_holdRightButton = rightButton;
    SetCapture();
    ::SetCursor(GetViewCursor(kHoldingCursor));
    const CSchedBrowse* const browse = GetFilledBrowse(m_pActiveGrid);
    if (browse == nullptr)
        return;
    CDataObjs objects;
    CSchedFilter filter;
    CSchedCellPtr lessons;
    GetSelectionContents(*browse, objects, filter, lessons);
    if (rightButton)
        StartFeasibleCellsRightHold(*browse, objects, filter);
    else
        StartFeasibleCellsLeftHold(*browse, objects, filter);
}

void CVantorView::EndFeasibleHold()
{
    if (!m_bHolding)
        return;
    // Cleared first: releasing the capture comes back here.
    m_bHolding = false;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    EndFeasibleDisplay();
}

void CVantorView::BeginCellsDrag(CGridCells& grid, int x, int y, bool copy, bool rightButton)
{
    grid.SetOwnerClicks(false, false);
    if (m_bDragging || m_bHolding || m_pDoc == nullptr || !m_pDoc->IsCommandEnabled(kEditCellsCommand) || GetFilledBrowse(&grid) == nullptr)
        return;
    m_drag = CLessonDrag();
    m_drag.grid = &grid;
    m_drag.copy = copy;
    m_drag.rightButton = rightButton;
    m_drag.overGrid = true;
    m_drag.startRanges = std::make_shared<const CGridCellRanges>(grid.GetSelection());
    CollectDraggedLessons(grid);
    if (m_drag.lessons.empty()) {
        m_drag = CLessonDrag();
        return;
    }
    CSchedCellPtr shown(nullptr, false);
    for (const CDraggedLesson& dragged : m_drag.lessons)
        shown.AddCell(dragged.lesson);
    CGridTextCell picture;
    FillInnerCells(*GetFilledBrowse(&grid), picture, shown.GetFirst(), CDataObjs(), nullptr);
    BuildDragImage(picture, -1, -1, -1, -1);
    m_bDragging = true;
    grid.BeginCellDrag(x, y, copy, nullptr, 0, 0, 0, 0);
    SetCapture();
    ::SetCursor(GetViewCursor(copy ? kCopyCursor : kMoveCursor));
}

bool CVantorView::BeginNewLessonsDrag(const CSchedBrowse& browse, const CSchedCellPtr& lessons)
{
    CGridCells* const grid = GetBrowseGrid(browse);
    if (m_bDragging || m_bHolding || m_pDoc == nullptr || !m_pDoc->IsCommandEnabled(kEditCellsCommand) || grid == nullptr
        || GetFilledBrowse(grid) == nullptr || lessons.IsEmpty())
        return false;
    m_drag = CLessonDrag();
    m_drag.grid = grid;
    m_drag.copy = true;
    m_drag.fresh = true;
    m_drag.startRanges = std::make_shared<const CGridCellRanges>(grid->GetSelection());
    for (const CSchedCell* lesson = lessons.GetFirst(); lesson != nullptr; lesson = lesson->m_next) {
        m_drag.lessons.push_back({*lesson, CGridInnerTextCell()});
        m_drag.lessons.back().lesson.m_next = nullptr;
    }
    m_bDragging = true;
    // Off the grid until the pointer reaches it.
    const CGridTextCell::CInnerCells none;
    grid->BeginCellDrag(-1, -1, true, &none, 0, 0, 0, 0);
    SetCapture();
    ::SetCursor(GetViewCursor(kCopyCursor));
    return true;
}

void CVantorView::CollectDraggedLessons(CGridCells& grid)
{
    CGridTextCell::CInnerCells blocks;
    for (POSITION at = grid.GetSelection().GetHeadPosition(); at != nullptr;)
        grid.CollectInnerCells(grid.GetSelection().GetNext(at), blocks, false, false);
    CSchedCellPtr seen;
    bool outsideDepartment = false;
    bool fixated = false;
    // A moved lesson leaves its place: outside the changes mode, not one of another department nor a
    // fixated one.
    const bool moving = !m_drag.copy && GetScheduleMode() != kModeChanges;
    const auto take = [&](const CSchedCell& lesson, const CGridInnerTextCell& block, bool refusable) {
        if (lesson.m_activity.IsNull() || seen.FindMatch(lesson, 0) != nullptr)
            return;
        seen.AddCell(lesson);
        if (refusable && moving && !lesson.IsInDepartment(CString())) {
            outsideDepartment = true;
        } else if (refusable && moving && lesson.IsFixated()) {
            fixated = true;
        } else {
            m_drag.lessons.push_back({lesson, block});
            m_drag.lessons.back().lesson.m_next = nullptr;
        }
    };
    for (POSITION at = blocks.GetHeadPosition(); at != nullptr;) {
        const CGridInnerTextCell& block = blocks.GetNext(at);
        // A lesson over several positions comes as one piece per position.
        for (const CSchedCell* lesson = block.m_cells.GetFirst(); lesson != nullptr; lesson = lesson->m_next)
            take(*lesson, block, true);
    }
    // A Simultaneously set moves as a whole, its partners with it whatever their marks; a partner shown
    // elsewhere has no block in this grid.
    if (GetCopyWidening()) {
        CSchedCellPtr widened(nullptr, false);
        for (const CDraggedLesson& dragged : m_drag.lessons)
            widened.AddCell(dragged.lesson);
        AddSimultaneousPartners(widened);
        const CGridInnerTextCell unseen;
        for (const CSchedCell* lesson = widened.GetFirst(); lesson != nullptr; lesson = lesson->m_next)
            take(*lesson, unseen, false);
    }
    if (m_drag.lessons.empty() && (outsideDepartment || fixated)) {
        POINT pointer{};
        ::GetCursorPos(&pointer);
        ShowTipAtPoint(GetPhrase(outsideDepartment ? kOtherDepartmentPhrase : kFixatedPhrase), pointer, m_hWnd,
                       kRefusalTipMilliseconds, 0);
    }
}

void CVantorView::OnCellsDragBegin(CGridBase* grid, int left, int top, int right, int bottom, bool /*copy*/)
{
    if (!m_bDragging || grid != m_drag.grid)
        return;
    m_drag.units.SetRect(left, top, right, bottom);
    const CSchedBrowse* const browse = GetFilledBrowse(grid);
    if (browse == nullptr)
        return;
    CSchedCellPtr dragged(nullptr, false);
    for (const CDraggedLesson& lesson : m_drag.lessons)
        dragged.AddCell(lesson.lesson);
    const CSchedBrowse range = GetRangeBrowse(*browse, m_drag.grid->GetFirstSelectedRange());
    StartFeasibleCellsForCell(*browse, dragged.GetFirst(), nullptr, &range);
}

bool CVantorView::ComputeDrop(CGridBase* grid, int x, int y, CSchedCellPtr& placed, CList<CGridInnerTextCell>* blocks)
{
    CSchedBrowse* const browse = GetFilledBrowse(grid);
    if (browse == nullptr || grid != m_drag.grid || m_drag.lessons.empty())
        return false;
    const CSchedFilter to = GetTimeRectFilter(grid, CRect(x, y, x + 1, y + 1));
    const CDataObjs toObjects = GetMergedCellObjects(grid, x, y);
    if (to.m_times.IsEmpty() || toObjects.IsEmpty())
        return false;
    const CSchedTime target = to.m_times.GetHead();
    // New lessons have no place of their own: each is laid out from the target as its activity's length asks.
    CSchedTime origin = target;
    if (!m_drag.fresh) {
        const CSchedFilter from = GetTimeRectFilter(grid, CRect(m_drag.units.TopLeft(), CSize(1, 1)));
        // The lessons keep their objects: another object's line takes no drop.
        if (from.m_times.IsEmpty() || !(GetMergedCellObjects(grid, m_drag.units.left, m_drag.units.top) == toObjects))
            return false;
        origin = from.m_times.GetHead();
    }
    const CDataObj& object = *toObjects.GetPtrAt(0);
    for (const CDraggedLesson& dragged : m_drag.lessons) {
        CSchedTimes times;
        if (!m_pDoc->LayOutCell(dragged.lesson, browse, origin, target, times, true, false))
            return false;
        for (POSITION at = times.GetHeadPosition(); at != nullptr;) {
            CSchedCell piece(dragged.lesson);
            piece.m_time = times.GetNext(at);
            piece.m_flags = DraggedCopyFlags(piece.m_flags, m_drag.copy);
            placed.AddCell(piece);
            if (blocks == nullptr || dragged.block.m_cells.IsEmpty())
                continue;
            CGridInnerTextCell block(dragged.block);
            block.m_cells = CSchedCellPtr(piece, false);
            block.m_span = MakeTimeRect(grid, GetObjectDayRect(grid, object, piece.m_time.m_obj), piece.m_time.m_start,
                                        piece.m_time.m_end);
            RefreshDraggedCellTimes(*browse, block);
            blocks->AddTail(block);
        }
    }
    return !placed.IsEmpty();
}

bool CVantorView::GetDropCells(CGridBase* grid, int x, int y, CList<CGridInnerTextCell>& cells)
{
    CSchedCellPtr placed;
    return ComputeDrop(grid, x, y, placed, &cells);
}

bool CVantorView::OnCellsDrop(CGridBase* grid, int left, int top, int /*right*/, int /*bottom*/, int x, int y)
{
    // Back where it began, a moving drag changes nothing.
    if (!m_drag.copy && CPoint(left, top) == CPoint(x, y))
        return false;
    CSchedCellPtr placed;
    CSchedBrowse* const browse = GetFilledBrowse(grid);
    if (browse == nullptr || !ComputeDrop(grid, x, y, placed, nullptr))
        return false;
    return PlaceDroppedLessons(*browse, placed);
}

bool CVantorView::PlaceDroppedLessons(const CSchedBrowse& browse, CSchedCellPtr& placed)
{
    CSchedCellPtr moved;
    for (const CDraggedLesson& dragged : m_drag.lessons)
        moved.AddCell(dragged.lesson);
    return PlaceMovedLessons(*m_drag.grid, browse, moved, placed, m_drag.startRanges, m_drag.copy);
}

bool CVantorView::PlaceMovedLessons(CGridCells& grid, const CSchedBrowse& browse, CSchedCellPtr moved,
                                    CSchedCellPtr& placed, const std::shared_ptr<const CGridCellRanges>& before,
                                    bool copy)
{
    // Another window or user may have deleted an activity while its lesson was dragged.
    placed.RemoveDeletedActivityCells();
    moved.RemoveDeletedActivityCells();
    if (placed.IsEmpty() || moved.IsEmpty())
        return false;
    CRect rect;
    grid.GetWindowRect(&rect);
    CSchedUndo& journal = m_pDoc->GetUndo();
    if (!journal.BeginStep(&browse, GetPhrase(kDragAndDropPhrase), CSchedUndoDepth().m_updateMask, rect))
        return false;
    // Undo selects again what the drag began with.
    if (CSchedUndoDepth* const step = journal.GetOpenStepRecord())
        step->m_rangesBefore = before;
    if (!copy)
        m_pDoc->GetSchedules().RemoveCells(moved.GetFirst(), CString());
    CSchedCellPtr result;
    const int placing = m_pDoc->PlaceCells(placed.GetFirst(), nullptr, copy, false, nullptr, &result, nullptr);
    // Without a placed lesson the journal takes the removal back.
    const bool done = (placing & CVantorDoc::kPlaced) != 0;
    journal.EndStep(done, &result);
    return done;
}

void CVantorView::TrackCellsDrag(CPoint point)
{
    if (!m_bDragging || m_drag.grid == nullptr || !IsLiveGrid(m_drag.grid)) {
        EndCellsDrag(true);
        return;
    }
    POINT screen = point;
    ::ClientToScreen(m_hWnd, &screen);
    CGridCells& grid = *m_drag.grid;
    const HWND under = ::WindowFromPoint(screen);
    TrackDragImage(under, screen);
    m_drag.overGrid = under == grid.m_hWnd;
    m_drag.overDeleteTarget = !m_drag.overGrid && IsDeleteDropTarget(under);
    if (m_drag.overDeleteTarget) {
        grid.ShowCellDragAtSource(false);
        ::SetCursor(GetViewCursor(g_bRightToLeft ? kMoveCursor : kOverSidePaneCursor));
        return;
    }
    if (!m_drag.overGrid) {
        grid.ShowCellDragAtSource(true);
        ::SetCursor(::LoadCursorW(nullptr, IDC_NO));
        AutoScrollGrid(CPoint(screen), grid);
        return;
    }
    POINT local = screen;
    ::ScreenToClient(grid.m_hWnd, &local);
    grid.MoveCellDrag(local.x, local.y);
    ::SetCursor(GetViewCursor(m_drag.copy ? kCopyCursor : kMoveCursor));
}

int CVantorView::AutoScrollPause(DWORD elapsed)
{
    const int tenths = static_cast<int>(elapsed / 100);
    return std::max(0, 150 - tenths * tenths) + 20;
}

void CVantorView::AutoScrollGrid(CPoint screen, CGridCells& grid)
{
    CRect window;
    grid.GetWindowRect(&window);
    if (window.PtInRect(screen))
        return;
    const bool forward = g_bRightToLeft ? screen.x < window.left : screen.x >= window.right;
    const bool across = screen.x < window.left || screen.x >= window.right;
    const UINT code = across ? (forward ? SB_LINERIGHT : SB_LINELEFT) : screen.y >= window.bottom ? SB_LINEDOWN : SB_LINEUP;
    const auto waiting = [this] {
        MSG message;
        return ::PeekMessage(&message, m_hWnd, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_NOREMOVE)
            || ::PeekMessage(&message, m_hWnd, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE);
    };
    const DWORD start = MessageClock::Ticks();
    // The pace quickens the longer the pointer stays out; a waiting move or release ends it at once.
    while (m_bDragging && IsLiveGrid(&grid) && ::GetKeyState(VK_LBUTTON) < 0 && !waiting()) {
        if (across)
            grid.OnHScroll(code, 0, nullptr);
        else
            grid.OnVScroll(code, 0, nullptr);
        grid.UpdateWindow();
        const DWORD line = MessageClock::Ticks();
        const auto pause = static_cast<DWORD>(AutoScrollPause(line - start));
        while (MessageClock::Ticks() - line < pause && !waiting())
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, kAutoScrollSlice, QS_MOUSEMOVE | QS_MOUSEBUTTON);
    }
}

void CVantorView::EndCellsDrag(bool cancel)
{
    if (!m_bDragging)
        return;
    // Cleared first: releasing the capture comes back here.
    m_bDragging = false;
    EndDragImage(m_drag);
    CLessonDrag drag = m_drag;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    EndFeasibleDisplay();
    if (drag.grid != nullptr && IsLiveGrid(drag.grid))
        drag.grid->EndCellDrag(cancel || !drag.overGrid, true);
    m_drag = CLessonDrag();
    // Lessons that came from a pane were never placed: back on it they are nothing to delete.
    if (!cancel && drag.overDeleteTarget && !drag.fresh && drag.grid != nullptr && IsLiveGrid(drag.grid))
        DeleteDroppedLessons(drag);
}

bool CVantorView::IsDeleteDropTarget(HWND window) const
{
    if (window == nullptr || m_pObjectsBar == nullptr)
        return false;
    const auto holds = [window](HWND target) { return target != nullptr && (target == window || ::IsChild(target, window)); };
    const CVantorActivitiesList* const list = m_pObjectsBar->GetActivitiesList();
    const CWnd* const tree = m_pObjectsBar->GetResourcesTree();
    return (list != nullptr && holds(list->GetDropWindow())) || (tree != nullptr && holds(tree->m_hWnd));
}

void CVantorView::DeleteDroppedLessons(const CLessonDrag& drag)
{
    CSchedBrowse* const browse = GetFilledBrowse(drag.grid);
    if (browse == nullptr || m_pDoc == nullptr || !m_pDoc->IsCommandEnabled(kEditCellsCommand))
        return;
    CSchedCellPtr lessons;
    for (const CDraggedLesson& dragged : drag.lessons)
        lessons.AddCell(dragged.lesson);
    // A copying drag carries fixated lessons and those of other departments too, which stay; another
    // window or user may have deleted an activity meanwhile.
    if (GetScheduleMode() != kModeChanges) {
        lessons.RemoveFixated();
        DropOutsideDepartment(lessons);
    }
    lessons.RemoveDeletedActivityCells();
    if (lessons.IsEmpty())
        return;
    CRect rect;
    drag.grid->GetWindowRect(&rect);
    CSchedUndo& journal = m_pDoc->GetUndo();
    if (!journal.BeginStep(browse, GetPhrase(kDropDeletePhrase), CSchedUndoDepth().m_updateMask, rect))
        return;
    if (CSchedUndoDepth* const step = journal.GetOpenStepRecord())
        step->m_rangesBefore = drag.startRanges;
    m_pDoc->GetSchedules().RemoveCells(lessons.GetFirst(), CString());
    journal.EndStep(true);
}

void CVantorView::OnMouseMove(UINT flags, CPoint point)
{
    if (m_bDragging)
        TrackCellsDrag(point);
    CBaseFormView::OnMouseMove(flags, point);
}

void CVantorView::OnLButtonUp(UINT flags, CPoint point)
{
    if (m_bDragging && !m_drag.rightButton) {
        TrackCellsDrag(point);
        EndCellsDrag(false);
        return;
    }
    if (m_bHolding && !m_holdRightButton) {
        EndFeasibleHold();
        return;
    }
    CBaseFormView::OnLButtonUp(flags, point);
}

void CVantorView::OnRButtonUp(UINT flags, CPoint point)
{
    if (m_bDragging && m_drag.rightButton) {
        TrackCellsDrag(point);
        EndCellsDrag(false);
        return;
    }
    if (m_bHolding && m_holdRightButton) {
        EndFeasibleHold();
        return;
    }
    CBaseFormView::OnRButtonUp(flags, point);
}

void CVantorView::OnCaptureChanged(CWnd* window)
{
    EndCellsDrag(true);
    EndFeasibleHold();
    CBaseFormView::OnCaptureChanged(window);
}
