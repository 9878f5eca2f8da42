/*
 * Shows the activities in the side pane's grid and links it with the background jobs that filter
 * the rows and colour their states. The jobs get their input through ReadFilterWord, GetScope,
 * CopyRows and GetSelectionFilter, and act on the grid through OnThreadCall, which the window
 * carries out for them. Notices of changed objects only mark rows in m_changed; RefreshChangedRows
 * writes them later in one go. Changes of many cells run between a pair of HoldUpdates calls, and
 * the last release repaints. Selections go out through AnnounceSelection to the timetable and the
 * properties page.
 */
#include "views/panes/VantorBarActivitiesList.h"

#include "document/SchedUndo.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "graphics/GrfxUiMetrics.h"
#include "grid/list/ListControlIds.h"
#include "grid/list/ListCtrlState.h"
#include "grid/list/ListCtrlStatic.h"
#include "grid/list/ListCtrlValueCallback.h"
#include "platform/ui/input/Activation.h"
#include "model/ObjActivity.h"
#include "model/quantities/ObjQuantity.h"
#include "model/ObjSet.h"
#include "schedule/browse/SchedPropBrowse.h"
#include "views/VantorView.h"
#include "views/panes/VantorBarActivities.h"
#include "views/panes/VantorBarMini.h"
#include "views/panes/VantorBarPaneForm.h"
#include "views/panes/VantorMiniBarPage.h"
#include "views/panes/lists/PaneListOperations.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CVantorBarActivitiesList, CVantorDbActivitiesList)
    ON_MESSAGE(WM_APP_THREAD_CALL, &CVantorBarActivitiesList::OnThreadCall)
    ON_WM_MOUSEACTIVATE()
    ON_WM_RBUTTONDOWN()
    ON_WM_MEASUREITEM()
    ON_WM_DRAWITEM()
END_MESSAGE_MAP()

namespace {

constexpr int kParticipantsProperty = 289;
constexpr int kFilterQueue = 0;
constexpr int kStateQueue = 1;
constexpr int kHeaderRowGrowth = 6;

}  // namespace

CVantorBarActivitiesList::CVantorBarActivitiesList(CVantorBarActivities& pane, CVantorView& view)
    : m_pane(pane), m_view(view)
{
}

CVantorBarActivitiesList::~CVantorBarActivitiesList() = default;

void CVantorBarActivitiesList::OnInitialUpdate()
{
    // A second run would add up: each pass would freeze one more column and make the controls and
    // jobs anew.
    if (IsInitialized())
        return;
    CVantorDbActivitiesList::OnInitialUpdate();
    RegisterControl(kListStateControl, std::make_unique<CListCtrlState>(this), kGridControlListByName,
                    kListStateControlName);
    RegisterControl(kListValueCallbackControl, std::make_unique<CListCtrlValueCallback>(*this), kGridControlListByName,
                    kListValueCallbackControlName);
    RegisterControl(kListStaticControl, std::make_unique<CListCtrlStatic>(this), kGridControlListByName,
                    kListStaticControlName);
    ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
    if (!m_columnFixedWidths.empty())
        m_columnFixedWidths[0] = kRowHeaderWidth;
    SetRowHeight(0, 0, UiTextHeight + kHeaderRowGrowth, kGridNoRedraw);
    // The state column stays beside the row header when the list scrolls sideways.
    SetFrozenCols(GetCells().GetFrozenCols() + 1, 0, kGridNoRedraw);
    CVantorDoc* const document = m_view.GetDoc();
    // Jobs need a document, and without one m_jobs stays null, which the methods that start jobs
    // test for. The window handle is passed along, so this must run after the window was created.
    // Filter and state jobs get separate thread lists.
    if (document != nullptr)
        m_jobs = std::make_unique<CVantorActivitiesListJobs>(*this, *document, m_hWnd, m_view.GetThreadList(kFilterQueue),
                                                             m_view.GetThreadList(kStateQueue));
    // Puts the list into its drag mode and, on the way, styles the rows and recalculates the
    // columns with the header width set above.
    SetEditingMode(false);
}

void CVantorBarActivitiesList::PostNcDestroy()
{
    // m_pane is a reference, which must not be touched once the pane has gone.
    if (!m_paneGone)
        m_pane.OnListDestroyed();
    // Called last, since the list may be deleted in it.
    CVantorDbActivitiesList::PostNcDestroy();
}

// MFC's own view handler would also make the clicked view the frame's active one. This answer lets
// the click through and leaves the active view as it is.
int CVantorBarActivitiesList::OnMouseActivate(CWnd*, UINT, UINT)
{
    return MA_ACTIVATE;
}

// Modes and the state column.

void CVantorBarActivitiesList::SetEditingMode(bool on)
{
    HoldUpdates(true);
    // Set before the rows are styled, because SetRowControls chooses the cells' controls by this
    // flag.
    m_editingMode = on;
    GetParam().m_selectionMode = on ? 0U : static_cast<UINT>(kGridSelectMultiRow);
    StyleRows(1, 0, false);
    RecalcColumns();
    int row = 0;
    int col = 0;
    // The selection left from the other mode has the wrong shape, so it is made anew around the
    // current cell: that one cell for editing, its whole row for dragging. Row 0 is the header and
    // is left out.
    if (GetCurrentCell(row, col) && row > 0) {
        ClearSelection(kGridNoRedraw);
        SelectRange(on ? CGXRange(row, col) : CGXRange::Rows(row, row), true, kGridNoRedraw);
        if (IsWindowVisible())
            ScrollCellIntoView(row, col);
    }
    HoldUpdates(false);
}

void CVantorBarActivitiesList::SetRowControls(int row)
{
    CVantorDbActivitiesList::SetRowControls(row);
    const int last = GetLastTreeColumn();
    // Without data columns the range below would run backwards.
    if (last < kFirstDataColumn)
        return;
    CGXStyle style;
    if (!m_editingMode) {
        // Rows are dragged, not edited.
        style.m_controlId = kListStaticControl;
        SetStyleRange(CGXRange(row, kFirstDataColumn, row, last), style, GridStyleMode::override, kGridNoRedraw);
    } else if (const int participants = GetPropertyColumns(kParticipantsProperty); participants != 0) {
        // Participants cannot be typed over even in editing mode. A column of 0 means that the
        // list has no such column.
        style.m_readOnly = true;
        SetStyleRange(CGXRange(row, participants), style, GridStyleMode::override, kGridNoRedraw);
    }
}

// Looks at the hidden flag and the width, which ShowStateColumn sets together. The size is tested
// before the index, since the widths may not have been set up yet.
bool CVantorBarActivitiesList::IsStateColumnShown() const
{
    return !GetCells().IsColHidden(kStateColumn) && m_columnFixedWidths.size() > kStateColumn
           && m_columnFixedWidths[kStateColumn] != 0;
}

void CVantorBarActivitiesList::ShowStateColumn(bool show, bool allResources)
{
    if (m_columnFixedWidths.size() <= kStateColumn)
        return;
    m_columnFixedWidths[kStateColumn] = show ? kStateWidth : 0;
    HideCols(kStateColumn, kStateColumn, !show, kGridNoRedraw);
    RecalcColumns();
    Invalidate();
    // Comes last, because StartStateJob does nothing until IsStateColumnShown is true. Forced,
    // since no state job is started while the column is hidden.
    if (show)
        StartStateJob(allResources, true);
}

// Jobs and their operations.

void CVantorBarActivitiesList::StartFilterJob(int firstRow, int lastRow)
{
    if (m_jobs != nullptr)
        m_jobs->StartFilterJob(firstRow, lastRow);
}

void CVantorBarActivitiesList::RefreshIfStateFiltered()
{
    if (m_jobs != nullptr)
        m_jobs->RefreshIfStateFiltered();
}

void CVantorBarActivitiesList::StartStateJob(bool allResources, bool force)
{
    if (m_jobs != nullptr && IsStateColumnShown())
        m_jobs->StartStateJob(allResources, force);
}

int CVantorBarActivitiesList::ReadFilterWord()
{
    return m_pane.ReadFilterWord();
}

void CVantorBarActivitiesList::GetScope(CSchedBrowse& browse, bool& byObjects)
{
    // The view's terms and days narrow every scope.
    browse = m_pane.GetViewBrowse();
    const int scope = m_pane.GetActiveScope();
    // Tells the caller whether the browse's objects count. With the All tab active it is false,
    // although the view's objects are still in the browse.
    byObjects = scope == CVantorBarActivities::kScopeTree || scope == CVantorBarActivities::kScopeView;
    if (scope == CVantorBarActivities::kScopeTree)
        browse.m_objects = m_pane.GetTreeBrowse().m_objects;
}

std::vector<CVantorActivitiesListSource::CRow> CVantorBarActivitiesList::CopyRows(int firstRow, int lastRow)
{
    // In a list of 30 rows, 1 and 0 give the rows 1 to 30, 5 and 99 give 5 to 30, and 0 and 3 give
    // 1 to 3.
    const int last = lastRow == 0 ? GetRowCount() : std::min(lastRow, GetRowCount());
    std::vector<CRow> rows;
    for (int row = std::max(firstRow, 1); row <= last; ++row) {
        CRow copy;
        copy.row = row;
        if (CObj* const object = GetRowObject(row))
            copy.object = object->m_selfRef;
        if (SetBlock block; GetSetBlock(row, block)) {
            copy.blockFirst = block.head;
            copy.blockLast = block.last;
        }
        // A row without an object is copied too, with an empty reference, so the copies follow the
        // grid's rows without gaps.
        rows.push_back(copy);
    }
    return rows;
}

CSchedFilter CVantorBarActivitiesList::GetSelectionFilter()
{
    return m_pane.GetViewFilter();
}

LRESULT CVantorBarActivitiesList::OnThreadCall(WPARAM operation, LPARAM record)
{
    // The record is the caller's: arguments are read from its slots and answers written back into
    // it, so it has to live until this call returns. The return value is 0 for every operation.
    auto& data = *reinterpret_cast<CUtilWorkingThreadMessageData*>(record);
    namespace Op = ActivitiesListOperation;
    switch (static_cast<int>(operation)) {
    case Op::kShowRows: {
        const int first = OperationArgument<int>(data, 0);
        // The list may have become shorter since the job counted its rows. The flags start at the
        // first row: for rows 5 to 9 there are five of them, and if only 7 rows are left, flags 0
        // to 2 are read.
        const int last = std::min(OperationArgument<int>(data, 1), GetRowCount());
        const int* const flags = static_cast<const int*>(data.m_slots[2]);
        if (first < 1 || first > last)
            break;
        std::vector<bool> hidden;
        for (int row = first; row <= last; ++row)
            hidden.push_back(flags[row - first] != 0);
        HideRows(first, last, false, &hidden);
        break;
    }
    case Op::kIsRowHidden:
        AnswerOperation(data, GetCells().IsRowHidden(OperationArgument<int>(data, 0)));
        break;
    case Op::kRowOfObject: {
        CObj* const object = OperationArgument<CDataObj>(data, 0).m_pObj;
        // GetObjectRow gives 0 for an object without a row, while the jobs are told -1.
        const int row = object != nullptr ? GetObjectRow(*object) : 0;
        AnswerOperation(data, row != 0 ? row : -1);
        break;
    }
    case Op::kObjectOfRow: {
        CObj* const object = GetRowObject(OperationArgument<int>(data, 0));
        AnswerOperation(data, object != nullptr ? object->m_selfRef : CDataObj());
        break;
    }
    case Op::kRowDataOfRow:
        AnswerOperation(data, GetRowData(OperationArgument<int>(data, 0)));
        break;
    case Op::kRowOfRowData: {
        const CListRowData* const wanted = OperationArgument<CListRowData*>(data, 0);
        int found = -1;
        // Row data is compared by address, row by row, so the cost grows with the list. The answer
        // is -1 when no row holds that data any more.
        for (int row = 1; row <= GetRowCount() && found < 0; ++row)
            if (GetRowData(row) == wanted)
                found = row;
        AnswerOperation(data, found);
        break;
    }
    case Op::kRowCount:
        AnswerOperation(data, GetRowCount());
        break;
    case Op::kRowBlock: {
        SetBlock block;
        const bool inBlock = GetSetBlock(OperationArgument<int>(data, 0), block);
        // The block's bounds go back through the argument slots, with 0 for both when the row is
        // in no block; the answer itself only says whether there is one.
        OperationArgument<int>(data, 1) = inBlock ? block.head : 0;
        OperationArgument<int>(data, 2) = inBlock ? block.last : 0;
        AnswerOperation(data, inBlock);
        break;
    }
    case Op::kHoldUpdates:
        // Uses the same count as the list's own changes, so a job has to send one release for each
        // hold.
        HoldUpdates(OperationArgument<int>(data, 0) != 0);
        break;
    case Op::kPaintState:
        PaintState(OperationArgument<int>(data, 0), OperationArgument<CSchedFilter>(data, 1), OperationArgument<bool>(data, 2));
        break;
    case Op::kResetState:
        ResetState(OperationArgument<int>(data, 0));
        break;
    case Op::kRedraw:
        Invalidate();
        break;
    case Op::kScheduledQuantity:
        // The quantity is written straight into the caller's object, so without one there is
        // nothing to work out.
        if (data.m_result != nullptr)
            OperationArgument<CObjActivity*>(data, 0)->GetScheduledQuantity(
                *static_cast<CObjQuantity*>(data.m_result), OperationArgument<CDataObjs>(data, 1),
                OperationArgument<CDataObjs>(data, 2), nullptr, nullptr, OperationArgument<int*>(data, 3), nullptr, -1);
        break;
    default:
        break;
    }
    return 0;
}

void CVantorBarActivitiesList::PaintState(int row, const CSchedFilter& filter, bool skipHidden)
{
    CObj* const object = GetRowObject(row);
    CVantorDoc* const document = m_view.GetDoc();
    // A job's row number may be out of date on arrival, so a row that has no object now is passed
    // over. With skipHidden set, a hidden row costs no look at the conflicts.
    if (object == nullptr || document == nullptr || (skipHidden && GetCells().IsRowHidden(row)))
        return;
    const int flags = CVantorActivitiesListJobs::GetStateFlags(document->GetConflicts(), object->m_selfRef, filter, nullptr);
    CGXStyle style;
    style.m_controlId = kListStateControl;
    if (const std::optional<COLORREF> color = CVantorActivitiesListJobs::GetStateColor(flags))
        style.m_interior = CGXInterior{*color};
    // While redrawing is off the cell is only stored, and the repaint that ends the hold shows it.
    SetStyleRange(CGXRange(row, kStateColumn), style, GridStyleMode::override, IsRedrawOn() ? kGridInvalidate : kGridNoRedraw);
}

void CVantorBarActivitiesList::ResetState(int row)
{
    // Keeps the header row and rows that have gone since from being given the state control.
    // Nothing is drawn here; kRedraw does that.
    if (row < 1 || row > GetRowCount())
        return;
    CGXStyle style;
    style.m_controlId = kListStateControl;
    SetStyleRange(CGXRange(row, kStateColumn), style, GridStyleMode::override, kGridNoRedraw);
}

void CVantorBarActivitiesList::HoldUpdates(bool hold)
{
    // The holds nest: after two holds and one release the count is 1 and nothing is repainted, and
    // the second release brings it to 0 and repaints. A surplus release stays at 0 instead of
    // going negative, which would cancel the next hold.
    m_lockedUpdates = std::max(0, m_lockedUpdates + (hold ? 1 : -1));
    if (m_lockedUpdates == 0 && m_hWnd != nullptr)
        Invalidate();
}

// Selection.

CDataObjs CVantorBarActivitiesList::SelectedObjects()
{
    // Collected anew first, so that the answer matches the grid's selection at this moment.
    CollectSelection(true);
    return GetSelectedObjects();
}

void CVantorBarActivitiesList::SelectObjects(const CDataObjs& objects, bool notify)
{
    HoldUpdates(true);
    const std::vector<int> rows = GetObjectRows(objects, true, false);
    CGXRangeList ranges;
    // Joins neighbouring rows into one range: 3, 4, 5 and 9 become 3 to 5 and 9. Testing for at
    // most one more also takes in a row that is listed twice. The rows have to be in ascending
    // order for this.
    for (std::size_t i = 0; i < rows.size();) {
        std::size_t end = i;
        while (end + 1 < rows.size() && rows[end + 1] <= rows[end] + 1)
            ++end;
        ranges.Add(m_editingMode ? CGXRange(rows[i], kFirstDataColumn, rows[end], GetLastTreeColumn())
                                 : CGXRange::Rows(rows[i], rows[end]));
        i = end + 1;
    }
    SetSelection(ranges, kGridNoRedraw);
    int current = 0;
    int col = kFirstDataColumn;
    GetCurrentCell(current, col);
    // The current cell stays where it is if its row is among the selected ones; otherwise it moves
    // to the first of them, in editing mode keeping its column where that is a data column.
    if (!rows.empty() && std::ranges::find(rows, current) == rows.end()) {
        SetCurrentCell(rows.front(), m_editingMode ? std::max(col, kFirstDataColumn) : kFirstDataColumn, 0);
        if (IsWindowVisible())
            ScrollCellIntoView(rows.front(), kFirstDataColumn);
    }
    // The pane passes false when the list merely follows the timetable, so that the selection is
    // not sent back to where it came from.
    if (notify)
        AnnounceSelection(true);
    HoldUpdates(false);
}

void CVantorBarActivitiesList::SelectObjectRow(CObj& object, bool notify, bool keepCurrentCell)
{
    const int row = GetObjectRow(object);
    // An object without a visible row leaves the present selection untouched.
    if (row == 0 || GetCells().IsRowHidden(row))
        return;
    int current = 0;
    int col = 0;
    const bool hadCell = GetCurrentCell(current, col);
    SelectObjects(CDataObjs(object.m_selfRef), notify);
    // SelectObjects may have moved the current cell to the object's row, so the old position is
    // put back.
    if (keepCurrentCell && hadCell)
        SetCurrentCell(current, col, 0);
}

void CVantorBarActivitiesList::OnEndSelection(const CGXRange& changed)
{
    CVantorDbActivitiesList::OnEndSelection(changed);
    CVantorDoc* const document = m_view.GetDoc();
    // A selection that a change step makes is told when the step ends.
    if (document != nullptr && document->GetUndo().GetOpenStep(nullptr)) {
        // AnnounceSelection clears this again, called from the pane's OnChangeApplied.
        m_selectionPending = true;
        return;
    }
    if (!m_extendingSelection)
        AnnounceSelection(true);
}

void CVantorBarActivitiesList::AnnounceSelection(bool notify)
{
    m_selectionPending = false;
    const CDataObjs selected = SelectedObjects();
    // A timetable of activities shows the selected ones.
    CSchedBrowse* const active = m_view.GetActiveBrowse();
    // In editing mode the timetable follows only while it shows no objects, so going from cell to
    // cell does not switch it. An empty selection never clears it.
    if (active != nullptr && CVantorBarPaneForm::KindOfBrowse(*active) == kKindActivity && !m_view.m_bDragging
        && (!m_editingMode || active->m_objects.IsEmpty()) && !selected.IsEmpty()) {
        active->m_objects = selected;
        m_view.SetActiveBrowse(active, true, false, false);
    }
    // The flag governs only the properties page; the timetable above has followed either way. The
    // page is given an empty selection too.
    if (!notify)
        return;
    auto* const mini = dynamic_cast<CVantorBarMini*>(m_view.m_pMiniBar.get());
    if (CVantorMiniBarPage* const properties = mini != nullptr ? mini->GetPage(CVantorBarMini::kTabProperties) : nullptr)
        properties->ShowPropBrowse(CSchedPropBrowse(kKindActivity, selected));
}

// The document's notices.

void CVantorBarActivitiesList::SetFrozen(bool frozen)
{
    HoldUpdates(frozen);
}

void CVantorBarActivitiesList::SetRedraw(bool redraw)
{
    // Turning redraw off is a hold, hence the negation. SetFrozen uses the same count, so the two
    // can overlap, but each needs its own closing call.
    HoldUpdates(!redraw);
}

bool CVantorBarActivitiesList::ShowsColumn(int propId) const
{
    const int col = GetPropertyColumns(propId);
    return col != 0 && !GetCells().IsColHidden(col) && GetColWidth(col) > 0;
}

int CVantorBarActivitiesList::FindPropertyColumn(int, int) const
{
    // The grid shows the resources by name only.
    return -1;
}

bool CVantorBarActivitiesList::HasKindRows(int kind) const
{
    return kind == kKindActivity || kind == kKindSet;
}

void CVantorBarActivitiesList::MarkKindRows(int kind)
{
    // For a kind that has rows of its own only those rows are marked. For any other kind, such as
    // a teacher's, every row with an object is marked, since any of them may show something of
    // that kind.
    for (int row = 1; row <= GetRowCount(); ++row)
        if (CObj* const object = GetRowObject(row); object != nullptr && (!HasKindRows(kind) || object->m_kind == kind))
            m_changed[object];
}

void CVantorBarActivitiesList::MarkRow(const CObj& object)
{
    // Going by way of the row gives the list's own non-const pointer, which is the key of
    // m_changed.
    if (CObj* const row = GetRowObject(GetObjectRow(object)))
        m_changed[row];
}

void CVantorBarActivitiesList::RefreshProperty(const CObj& object, int propId)
{
    if (CObj* const row = GetRowObject(GetObjectRow(object)))
        m_changed[row].push_back(propId);
}

void CVantorBarActivitiesList::MoveToSet(CObj& activity, CObj* oldSet, CObj* newSet)
{
    // A null set stays null through the cast, which is how an activity that leaves a set or joins
    // its first one is passed on.
    if (auto* const moved = dynamic_cast<CObjActivity*>(&activity))
        MoveActivityRow(*moved, dynamic_cast<CObjSet*>(oldSet), dynamic_cast<CObjSet*>(newSet));
}

void CVantorBarActivitiesList::InsertRow(CObj& object, const CObj* below)
{
    auto* const activity = dynamic_cast<CObjActivity*>(&object);
    auto* const set = dynamic_cast<CObjSet*>(&object);
    if ((activity == nullptr && set == nullptr) || HasRow(object))
        return;
    // Without a row to go below, the new row goes to the top, as row 1.
    int after = below != nullptr ? GetObjectRow(*below) : 0;
    SetBlock block;
    CObj* const parent = object.GetParent().m_pObj;
    // Keeps a foreign set's block whole: with its rows at 4 to 7 and the row below which to insert
    // at 5, an object from outside goes in at row 8.
    if (after != 0 && GetSetBlock(after, block) && block.set != parent)
        after = block.last;
    // A member has to lie within its own set's block. If that block is at 4 to 7 and the place
    // found is after row 10, the member is put at row 8, right behind the block.
    if (SetBlock own; parent != nullptr && GetSetBlock(GetObjectRow(*parent), own) && (after < own.head || after > own.last))
        after = own.last;
    const int row = after + 1;
    HoldUpdates(true);
    InsertRows(row, 1, kGridNoRedraw);
    if (activity != nullptr)
        FillActivityRow(row, *activity, 0, false);
    else
        FillSetRow(row, *set, false);
    // Asked again after the insertion, because the new row has moved the block's bounds.
    if (GetSetBlock(row, block))
        StyleRows(block.head, block.last, true);
    HoldUpdates(false);
    // Only the new row has to be tested against the filter.
    StartFilterJob(row, row);
}

void CVantorBarActivitiesList::ShowRow(const CObj& object, bool show)
{
    CObj* const rowObject = GetRowObject(GetObjectRow(object));
    if (rowObject == nullptr)
        return;
    // Showing only lifts the mark that keeps the row hidden; whether the row then appears is left
    // to the filter job for that one row.
    SetRowKeptHidden(*rowObject, !show);
    if (show) {
        const int row = GetObjectRow(object);
        StartFilterJob(row, row);
    }
}

void CVantorBarActivitiesList::Rebuild()
{
    // All rows are written afresh below, so the old marks have nothing left to do, and their keys
    // are plain pointers that should not outlast the rows.
    m_changed.clear();
    HoldUpdates(true);
    RemoveAllRows();
    FillList();
    HoldUpdates(false);
    StartFilterJob(1, 0);
}

void CVantorBarActivitiesList::RefreshChangedRows()
{
    if (m_changed.empty())
        return;
    HoldUpdates(true);
    // A member's change may move it within its set's rows: the set's block is written whole.
    std::vector<CObjSet*> sets;
    for (const auto& [object, properties] : m_changed) {
        auto* set = dynamic_cast<CObjSet*>(object);
        if (set == nullptr)
            set = dynamic_cast<CObjSet*>(object->GetParent().m_pObj);
        // Each set is collected once, so three changed members of one set cause one rewrite of its
        // block. Their lists of properties are not needed, as the rows are written in full.
        if (set != nullptr) {
            if (std::ranges::find(sets, set) == sets.end())
                sets.push_back(set);
            continue;
        }
        auto* const activity = dynamic_cast<CObjActivity*>(object);
        const int row = GetObjectRow(*object);
        if (activity == nullptr || row == 0)
            continue;
        // An empty list stands for the whole row, which is asked for with property 0; otherwise
        // only the listed properties are written.
        if (properties.empty())
            FillActivityRow(row, *activity, 0, false);
        for (const int propId : properties)
            FillActivityRow(row, *activity, propId, false);
    }
    for (CObjSet* const set : sets) {
        SetBlock block;
        // A set that has no block in the list is skipped.
        if (!GetSetBlock(GetObjectRow(*set), block))
            continue;
        FillSetRow(block.head, *set, false);
        for (int row = block.head + 1; row <= block.last; ++row)
            if (CObjActivity* const member = GetRowActivity(row))
                FillActivityRow(row, *member, 0, false);
        RefreshObjectRows(*set);
    }
    // Emptied while the updates are still held, so the marks are gone before the repaint is asked
    // for.
    m_changed.clear();
    HoldUpdates(false);
}
