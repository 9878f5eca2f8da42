/*
 * Keeps a grid row for each constraint instance it is filled with, holding a pointer to the
 * instance and a snapshot of its score. A fill evaluates the instances, filters each row as it is
 * written, then sorts and renews the empty text. Later filter changes work on the snapshots, in a
 * thread job when one starts, whose flags return through OnThreadCall and count only while
 * m_rowsState is unchanged. The engine owns the instances, so rows must be refilled or removed
 * when it replaces them. Selections feed the solver pane, and double clicks lead to the timetable
 * or the constraint.
 */
#include "views/panes/VantorBarViolationsList.h"

#include "engine/AutoConstraintInstance.h"
#include "engine/AutoEngine.h"
#include "engine/AutoGroup.h"
#include "engine/constraints/Constraint.h"
#include "engine/constraints/Constraints.h"
#include "controls/paint/GradientFills.h"
#include "engine/patterns/AutoValueArray.h"
#include "foundation/data/DataColors.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/text/UtilString.h"
#include "foundation/threads/UtilProgress.h"
#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "graphics/GrfxUiMetrics.h"
#include "graphics/theme/ThemeColors.h"
#include "grid/list/ListControlIds.h"
#include "grid/list/ListCtrlIcon.h"
#include "grid/list/ListCtrlImage.h"
#include "grid/list/ListCtrlValueCallback.h"
#include "grid/list/ListCtrlViolation.h"
#include "model/ObjActivity.h"
#include "platform/gdi/DrawText.h"
#include "platform/mfc/DC.h"
#include "platform/ui/input/Activation.h"
#include "platform/ui/input/Cursor.h"
#include "platform/win/TickCount.h"
#include "document/VantorDoc.h"
#include "views/VantorView.h"
#include "views/panes/VantorBarMiniEngine.h"
#include "views/panes/VantorBarViolations.h"
#include "views/panes/VantorBarViolationsDetail.h"
#include "views/panes/lists/VantorViolationsFilterJob.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <numeric>
#include <set>

BEGIN_MESSAGE_MAP(CVantorBarViolationsList, CListBase)
    ON_MESSAGE(WM_APP_THREAD_CALL, &CVantorBarViolationsList::OnThreadCall)
    ON_WM_LBUTTONDBLCLK()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

namespace {

constexpr UINT kViolationHeaderPhrase = 3518;
constexpr UINT kConstraintHeaderPhrase = 3605;
constexpr UINT kResourcesHeaderPhrase = 3606;
constexpr UINT kNoViolationsText = 6098;
constexpr UINT kViolationsPhrase = 3609;
constexpr UINT kSeveralSelectedPhrase = 6129;
constexpr UINT kDetectingPhrase = 3608;
constexpr int kFillProgressRange = 100;
constexpr int kViolationColumnWidth = 50;
constexpr int kGridLineSlot = 5;
constexpr int kHeaderRowTextSlot = 8;
constexpr int kHeaderRowBackSlot = 14;
constexpr int kConstraintTextSlot = 16;
constexpr int kResourcesCellBackSlot = 21;
constexpr int kResourcesCellTextSlot = 27;
constexpr int kBadgeWeight = 700;
// A second click on the same header within this time reverses the order.
constexpr DWORD kReverseSortTicks = 5000;

}  // namespace

// What a row carries besides its cell styles. The instance is borrowed from the engine, while the
// snapshot is a copy, so sorting, filtering and drawing read the snapshot without touching the
// engine's object.
class CVantorBarViolationsList::CViolationData final : public CListRowData {
public:
    CAutoConstraintInstance* instance = nullptr;
    CVantorViolationRow shown;
};

CVantorBarViolationsList::CVantorBarViolationsList(CVantorBarViolations& bar) : m_bar(bar) {}

CVantorBarViolationsList::~CVantorBarViolationsList() = default;

std::unique_ptr<CListRowData> CVantorBarViolationsList::CreateRowData()
{
    return std::make_unique<CViolationData>();
}

void CVantorBarViolationsList::OnInitialUpdate()
{
    // A repeated call would register the controls again and clear the rows, so everything after
    // the first is ignored.
    if (m_initialised)
        return;
    CListBase::OnInitialUpdate();
    RegisterControl(kListIconControl, std::make_unique<CListCtrlIcon>(this), kGridControlListByName, kListIconControlName);
    RegisterControl(kListImageControl, std::make_unique<CListCtrlImage>(this), kGridControlListByName,
                    kListImageControlName);
    RegisterControl(kListValueCallbackControl, std::make_unique<CListCtrlValueCallback>(*this), kGridControlListByName,
                    kListValueCallbackControlName);
    RegisterControl(kListViolationControl, std::make_unique<CListCtrlViolation>(this), kGridControlListByName,
                    kListViolationControlName);
    SetRowCount(0);
    SetColCount(kResourcesColumn);
    GetCells().SetValue(0, kViolationColumn, GetPhrase(kViolationHeaderPhrase));
    GetCells().SetValue(0, kConstraintColumn, GetPhrase(kConstraintHeaderPhrase));
    GetCells().SetValue(0, kResourcesColumn, GetPhrase(kResourcesHeaderPhrase));
    // The entries with a fixed width have no weight, and the 30 and 70 belong to the constraint
    // and resources columns, which have no fixed width.
    m_columnWeights = {0, 0, 30, 70, 0};
    m_columnFixedWidths = {UiIconColumnWidth, kViolationColumnWidth, 0, 0, 0};
    CGXStyle header;
    header.m_controlId = kListIconControl;
    header.m_textColour = GetThemeColor(kHeaderRowTextSlot);
    header.m_interior = CGXInterior{GetThemeColor(kHeaderRowBackSlot), false};
    header.m_horizontalAlignment = DT_CENTER;
    for (const GridBorderSide side : {kGridBorderLeft, kGridBorderRight, kGridBorderBottom})
        header.m_borders[side] = CGXPen{PS_SOLID, GetThemeColor(kGridLineSlot)};
    SetStyleRange(CGXRange::Rows(0, 0), header, GridStyleMode::override, kGridNoRedraw);
    RecalcColumns();
    m_initialised = true;
    Invalidate();
}

// Only a null engine empties the list here. After a change to another engine the rows still point
// to the former one's instances until one of the fills runs.
void CVantorBarViolationsList::SetEngine(CAutoEngine* engine)
{
    if (engine == nullptr)
        RemoveAllRows();
    m_engine = engine;
}

// Evaluates the instance once and scores the values twice: the weighted score only decides whether
// the instance counts as ignored, and the unweighted one gives the counts and the too many and too
// few flags shown. The result holds copies, so it does not follow later changes of the instance.
CVantorViolationRow CVantorBarViolationsList::Snapshot(const CAutoConstraintInstance& instance)
{
    CVantorViolationRow row;
    CAutoValueArray values;
    instance.Evaluate(values, nullptr);
    bool above = false;
    bool below = false;
    const CAutoScore weighted = instance.ScoreOfValues(values, above, below, -1, true);
    const CAutoScore raw = instance.ScoreOfValues(values, row.tooMany, row.tooFew, -1, false);
    // A negative part is shown as no violation: a raw part of -2 is stored as 0, one of 3 stays 3.
    for (int part = 0; part < CAutoScore::kParts; ++part)
        row.score[static_cast<std::size_t>(part)] = std::max(0, raw.Get(part));
    row.ignored = !instance.IsActive(weighted);
    // An instance without a constraint is a scheduling row, and other code tells it by this kind.
    row.kind = instance.m_pConstraint != nullptr ? instance.m_pConstraint->m_typeCode : CVantorViolationRow::kSchedulingKind;
    if (instance.m_pGroup != nullptr) {
        row.resourceText = instance.m_pGroup->GetName();
        row.resources = instance.m_pGroup->m_objects;
    }
    return row;
}

// Rebuilds the list from the engine's whole instance map in the calling thread, with a wait cursor
// and progress. Without an engine the rows are left as they are.
void CVantorBarViolationsList::FillFromEngine()
{
    if (m_engine == nullptr)
        return;
    const HCURSOR cursor = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    RemoveAllRows();
    HWND bar = nullptr;
    HWND text = nullptr;
    if (CVantorDoc* const document = m_bar.GetView().GetDoc())
        document->GetProgressWindows(bar, text);
    // The instance map is ordered by serial number already.
    const auto& instances = m_engine->m_constraints.GetInstances();
    BeginProgress(bar, text, kFillProgressRange, CString());
    BeginProgressSteps(static_cast<int>(instances.size()), kFillProgressRange, GetPhrase(kDetectingPhrase), 0, 100);
    // The list was emptied above, so each number is one past the last row and AddOrUpdateRow
    // appends.
    int row = 1;
    for (const auto& [serial, instance] : instances) {
        AddOrUpdateRow(*instance, row++);
        StepProgress(CString());
    }
    // The rows went in by serial number; sorting once at the end restores the user's column and
    // direction.
    ResortRows();
    EndProgress();
    Invalidate();
    UpdateEmptyText();
    SetCursor(cursor);
}

// Fills the list from a solver's problem queue instead of the instance map, with the pending
// instances at the end.
void CVantorBarViolationsList::FillFromQueue(const CAutoConstraints::ProblemQueue& problems,
                                             const std::vector<CAutoConstraintInstance*>& pending)
{
    if (m_engine == nullptr)
        return;
    RemoveAllRows();
    std::vector<CAutoConstraintInstance*> order;
    problems.GetElements(order);
    CAutoConstraintInstance* top = nullptr;
    CAutoScore score;
    // The top is taken out of its place and put first, so it is not listed twice. Elements A, B, C
    // with top C and pending D give C, A, B, D; the sort below is stable, so this order remains
    // among rows that compare equal.
    if (problems.Top(top, score)) {
        std::erase(order, top);
        order.insert(order.begin(), top);
    }
    order.insert(order.end(), pending.begin(), pending.end());
    int row = 1;
    for (CAutoConstraintInstance* instance : order)
        AddOrUpdateRow(*instance, row++);
    ResortRows();
    Invalidate();
    UpdateEmptyText();
}

// Writes one instance into a row: data, four styled cells and the hidden state. It neither sorts
// nor renews the empty text, which is left to the caller so that a fill does both just once.
void CVantorBarViolationsList::AddOrUpdateRow(CAutoConstraintInstance& instance, int row)
{
    // A number past the end means append, however large it is: with 4 rows, both 5 and 9 write row
    // 5.
    if (row > GetRowCount()) {
        row = GetRowCount() + 1;
        InsertRows(row, 1, kGridNoRedraw);
    }
    // Called for an overwritten row too, because filter flags worked out from its former snapshot
    // no longer fit it.
    RowsChanged();
    auto* const data = static_cast<CViolationData*>(GetRowData(row));
    if (data == nullptr)
        return;
    data->instance = &instance;
    data->shown = Snapshot(instance);
    const CVantorViolationRow& shown = data->shown;

    CGXStyle strip;
    strip.m_controlId = kListValueCallbackControl;
    strip.m_borders[kGridBorderLeft] = CGXPen{PS_SOLID, GetThemeColor(kGridLineSlot)};
    strip.m_borders[kGridBorderTop] = CGXPen{PS_SOLID, GetThemeColor(kGridLineSlot)};
    SetStyleRange(CGXRange(row, kStripColumn), strip, GridStyleMode::override, kGridNoRedraw);

    CGXStyle violation;
    violation.m_controlId = kListViolationControl;
    violation.m_value = shown.GetViolationText(g_bRightToLeft);
    violation.m_horizontalAlignment = DT_CENTER;
    violation.m_fontWeight = kBadgeWeight;
    violation.m_interior = CGXInterior{RGB(255, 255, 255), false};
    violation.m_textColour = shown.GetStatusColor();
    // The status colour goes in twice, as the text colour and as the item data of the cell's
    // violation control.
    violation.m_itemData = CGXItemData::Colour(shown.GetStatusColor());
    SetStyleRange(CGXRange(row, kViolationColumn), violation, GridStyleMode::override, kGridNoRedraw);

    CGXStyle name;
    name.m_controlId = kListImageControl;
    name.m_value = instance.m_pConstraint != nullptr ? instance.m_pConstraint->GetDisplayName() : CString();
    name.m_textColour = GetThemeColor(kConstraintTextSlot);
    name.m_horizontalAlignment = DT_LEFT;
    SetStyleRange(CGXRange(row, kConstraintColumn), name, GridStyleMode::override, kGridNoRedraw);

    CGXStyle resources;
    resources.m_value = shown.resourceText;
    resources.m_horizontalAlignment = DT_LEFT;
    resources.m_interior = CGXInterior{GetThemeColor(kResourcesCellBackSlot), false};
    resources.m_textColour = GetThemeColor(kResourcesCellTextSlot);
    SetStyleRange(CGXRange(row, kResourcesColumn), resources, GridStyleMode::override, kGridNoRedraw);

    // The filter is applied at once, so a fill needs no filter pass after it. The call also shows
    // a row again when its new snapshot passes.
    const bool passes = shown.PassesFilter(m_bar.GetFilterObjects(), m_bar.GetFilterMask());
    HideRows(row, row, !passes);
}

void CVantorBarViolationsList::RemoveAllRows()
{
    RowsChanged();
    if (GetRowCount() > 0)
        RemoveRows(1, GetRowCount(), kGridNoRedraw);
}

// Brings the rows of one document instance's variant in line with the engine, or takes them out
// when remove is set. With remove the rows' instances are read without a check that they still
// exist, so that call has to come before the engine drops them.
void CVantorBarViolationsList::UpdateInstanceRows(const CConstInstance& document, int index, bool remove)
{
    if (m_engine == nullptr)
        return;
    const auto& instances = m_engine->m_constraints.GetInstances();
    // The addresses the engine holds now. A row's pointer is looked up here before it is followed,
    // since its instance may have been destroyed.
    std::set<const CAutoConstraintInstance*> live;
    if (!remove) {
        for (const auto& [serial, instance] : instances)
            live.insert(instance.get());
    }
    const auto ofDocument = [&document, index](const CAutoConstraintInstance& instance) {
        return instance.m_pDocInstance == &document && instance.m_nIndex == index;
    };
    std::set<const CAutoConstraintInstance*> written;
    // The loop has no step of its own: after a removal the next row moves up into the same number.
    // With row 2 of 3 removed, the former row 3 is read as row 2.
    for (int row = 1; row <= GetRowCount();) {
        CAutoConstraintInstance* const instance = GetRowInstance(row);
        // Compiling one document instance may take over or drop an engine instance of another that
        // shares its group: a row of an instance gone is dropped unread.
        const bool gone = instance != nullptr && !remove && !live.contains(instance);
        // The test for gone comes first and ends the check, so an instance that no longer exists
        // is never passed to ofDocument.
        if (instance != nullptr && (gone || (remove && ofDocument(*instance)))) {
            RemoveRows(row, row, kGridNoRedraw);
            RowsChanged();
            continue;
        }
        if (instance != nullptr && !remove && ofDocument(*instance)) {
            AddOrUpdateRow(*instance, row);
            written.insert(instance);
        }
        ++row;
    }
    if (remove)
        return;
    // Instances the compile has newly made have no row yet and are appended at the end, unsorted.
    // The written set keeps those updated above from getting a second row.
    for (const auto& [serial, instance] : instances)
        if (ofDocument(*instance) && !written.contains(instance.get()))
            AddOrUpdateRow(*instance, GetRowCount() + 1);
}

// Null for the header row, for numbers below it and for a row not yet filled.
CAutoConstraintInstance* CVantorBarViolationsList::GetRowInstance(int row) const
{
    const auto* const data = row > 0 ? static_cast<const CViolationData*>(GetRowData(row)) : nullptr;
    return data != nullptr ? data->instance : nullptr;
}

// The pointer leads into the row's own data, so it is of no use once the row is removed. A row
// without an instance gives null rather than an empty snapshot.
const CVantorViolationRow* CVantorBarViolationsList::GetRowShown(int row) const
{
    const auto* const data = row > 0 ? static_cast<const CViolationData*>(GetRowData(row)) : nullptr;
    return data != nullptr && data->instance != nullptr ? &data->shown : nullptr;
}

std::vector<CAutoConstraintInstance*> CVantorBarViolationsList::GetSelectedInstances() const
{
    std::vector<CAutoConstraintInstance*> instances;
    for (const int row : GetSelectedRows()) {
        CAutoConstraintInstance* const instance = GetRowInstance(row);
        // A selected range can run across rows the filter has hidden; these are left out, so
        // counts and details match what the user sees.
        if (instance != nullptr && !GetCells().IsRowHidden(row))
            instances.push_back(instance);
    }
    return instances;
}

// Selects a row from code and tells the parent as a click would. The result is the parent's
// answer, or 0 for a row without an instance, in which case the selection is left alone.
LRESULT CVantorBarViolationsList::SelectRowAndNotify(int row)
{
    CAutoConstraintInstance* const instance = GetRowInstance(row);
    if (instance == nullptr)
        return 0;
    ClearSelection();
    SetCurrentCell(row, kViolationColumn, kGridCellClearSelection | kGridCellScrollIntoView);
    SelectRangeNotify(CGXRange(row, kViolationColumn, row, kResourcesColumn), true, true);
    return NotifyParent(instance);
}

// SendMessage returns only after the parent has handled the instance. A click on a row without one
// sends null.
LRESULT CVantorBarViolationsList::NotifyParent(CAutoConstraintInstance* instance)
{
    CWnd* const parent = GetParent();
    return parent != nullptr ? parent->SendMessage(WM_APP_LIST_CHECK_CHANGED, reinterpret_cast<WPARAM>(instance), 0) : 0;
}

// Decides anew which rows are hidden, in a thread job when asked for and one starts, otherwise
// right here. The current m_rowsState goes along so that the job's answer can be matched to the
// rows it was made for.
void CVantorBarViolationsList::StartFilter(bool threaded)
{
    std::vector<CVantorViolationRow> rows;
    for (int row = 1; row <= GetRowCount(); ++row) {
        const CVantorViolationRow* const shown = GetRowShown(row);
        // A row without a snapshot still takes a place, because the position in the vector stands
        // for the row number: index 0 is row 1.
        rows.push_back(shown != nullptr ? *shown : CVantorViolationRow());
    }
    const CDataObjs& objects = m_bar.GetFilterObjects();
    const int mask = m_bar.GetFilterMask();
    if (threaded && CVantorViolationsFilterJob::Start(m_bar.GetView().GetThreadList(CVantorView::kGridJobList),
                                                      *m_bar.GetView().GetDoc(), m_hWnd, std::move(rows), objects,
                                                      mask, m_rowsState))
        return;
    // Reached without a started job. The copies were handed over with a move, so the snapshots are
    // read from the rows again; a row without one stays visible.
    std::vector<bool> hidden;
    for (int row = 1; row <= GetRowCount(); ++row) {
        const CVantorViolationRow* const shown = GetRowShown(row);
        hidden.push_back(shown != nullptr && !shown->PassesFilter(objects, mask));
    }
    // Without rows the range would run from 1 to 0.
    if (!hidden.empty())
        HideRows(1, GetRowCount(), true, &hidden);
    Invalidate();
    UpdateEmptyText();
}

// Receives what the filter job sends to this window. The record's slots hold, in order, the rows'
// state, the first row, the last row and the flags.
LRESULT CVantorBarViolationsList::OnThreadCall(WPARAM operation, LPARAM record)
{
    auto& data = *reinterpret_cast<CUtilWorkingThreadMessageData*>(record);
    switch (static_cast<int>(operation)) {
    case ViolationsListOperation::kShowRows: {
        // Flags for rows as they were before a refill or a sort would hide others.
        if (*static_cast<const int*>(data.m_slots[0]) != m_rowsState)
            break;
        const int first = *static_cast<const int*>(data.m_slots[1]);
        // The flags begin at the first row, not at row 1: for rows 101 to 200, flags[0] belongs to
        // row 101. The last row is cut to the rows there are, and an empty or reversed range is
        // dropped.
        const int last = std::min(*static_cast<const int*>(data.m_slots[2]), GetRowCount());
        const int* const flags = static_cast<const int*>(data.m_slots[3]);
        if (first < 1 || first > last)
            break;
        std::vector<bool> hidden;
        for (int row = first; row <= last; ++row)
            hidden.push_back(flags[row - first] != 0);
        HideRows(first, last, true, &hidden);
        break;
    }
    case ViolationsListOperation::kRedraw:
        Invalidate();
        break;
    case ViolationsListOperation::kUpdateEmptyText:
        UpdateEmptyText();
        break;
    case ViolationsListOperation::kUpdateSelectionInfo:
        UpdateSelectionInfo();
        break;
    default:
        break;
    }
    return 0;
}

// Renews the selection details first, since hiding rows changes which selected ones count, and
// then sets a text only if no row is visible.
void CVantorBarViolationsList::UpdateEmptyText()
{
    UpdateSelectionInfo();
    for (int row = 1; row <= GetRowCount(); ++row) {
        if (!GetCells().IsRowHidden(row)) {
            ClearEmptyText();
            return;
        }
    }
    CString filters;
    // The default mask is no narrowing worth naming, so its category names are dropped from the
    // heading.
    if (const int mask = m_bar.GetFilterMask(filters); mask == CVantorViolationRow::kDefaultMask)
        filters.Empty();
    CString heading = m_bar.IsSelectionTabActive() ? m_bar.GetSelectionLabel() : CString();
    if (!filters.IsEmpty())
        heading = heading.IsEmpty() ? filters : heading + L", " + filters;
    CString text = GetPhrase(kNoViolationsText);
    text.Replace(L". ", L".\n");
    // The heading names what narrows the list: a selection label X and checked categories Y and Z
    // give "X, Y, Z:" on a line above the text.
    SetEmptyText(heading.IsEmpty() ? text : heading + L":\n" + text);
}

void CVantorBarViolationsList::UpdateSelectionInfo()
{
    CVantorView& view = m_bar.GetView();
    CVantorBarMiniEngine* const solver = FindSolverPane(view);
    // While the solver runs its message is left alone, and a list that is not visible does not
    // overwrite what the pane shows.
    if (m_hWnd == nullptr || !IsWindowVisible() || solver == nullptr || solver->IsRunning())
        return;
    const std::vector<CAutoConstraintInstance*> shown = GetSelectedInstances();
    if (shown.empty()) {
        solver->ShowAutomaticNotice();
        return;
    }
    CString text;
    if (shown.size() == 1)
        text = GetDetailText(*shown.front());
    else
        text.Format(L"|{[%s]}+{%s (%d)}+{%s}", static_cast<LPCTSTR>(GetPhraseImage(kViolationsPhrase, 0).GetKeyText()),
                    static_cast<LPCTSTR>(GetPhrase(kViolationsPhrase)), static_cast<int>(shown.size()),
                    static_cast<LPCTSTR>(GetPhrase(kSeveralSelectedPhrase)));
    if (!text.IsEmpty())
        view.ShowSolverMessage(text, true, false);
}

// Takes a fresh snapshot instead of the row's stored one, so the details can be newer than the
// row's cells when the engine has moved on.
CString CVantorBarViolationsList::GetDetailText(const CAutoConstraintInstance& instance) const
{
    // The detail object keeps a reference to the days, so the empty set used without an engine has
    // to be an object that stays alive.
    static const CDataObjs kNoDays;
    CVantorDoc* const document = m_bar.GetView().GetDoc();
    const auto* const constraints =
        document != nullptr ? dynamic_cast<const CConstraints*>(document->GetConstraints()) : nullptr;
    // A scheduling instance has no constraint and so no kind, which leaves the image empty.
    const CConstraint* const kind = constraints != nullptr && instance.m_pConstraint != nullptr
                                        ? constraints->GetConstraint(instance.m_pConstraint->m_typeCode)
                                        : nullptr;
    const CVantorViolationRow shown = Snapshot(instance);
    const CDataObjs& days = m_engine != nullptr ? m_engine->m_dayObjs : kNoDays;
    return CVantorBarViolationsDetail(instance, shown, days, kind).GetText(g_bRightToLeft);
}

void CVantorBarViolationsList::OnEndSelection(const CGXRange& changed)
{
    CListBase::OnEndSelection(changed);
    UpdateSelectionInfo();
}

void CVantorBarViolationsList::ResortRows()
{
    SortRowsBy(m_sortColumn, m_sortAscending);
}

void CVantorBarViolationsList::SortRowsBy(int column, bool ascending)
{
    m_sortColumn = column;
    m_sortAscending = ascending;
    // Every sort restarts the time for a second header click, including the one at the end of a
    // fill.
    m_sortTime = GetTickCount();
    if (GetRowCount() < 2)
        return;
    const auto compare = [this, column](int first, int second) {
        const CVantorViolationRow* const a = GetRowShown(first);
        const CVantorViolationRow* const b = GetRowShown(second);
        // Rows without a snapshot compare greater than the others, so they come last in ascending
        // order and first in descending order.
        if (a == nullptr || b == nullptr)
            return a == b ? 0 : (a == nullptr ? 1 : -1);
        if (column == kViolationColumn)
            return CVantorViolationRow::CompareViolations(*a, *b);
        if (column == kResourcesColumn)
            return CVantorViolationRow::CompareResources(*a, *b);
        return CompareNaturalText(GetCells().GetValue(first, column), GetCells().GetValue(second, column));
    };
    std::vector<int> rows(static_cast<std::size_t>(GetRowCount()));
    // Holds the present row numbers, which the sort puts into their new order. The rows themselves
    // stay put until MoveRowsTogether, so the comparison can read them by number throughout.
    std::iota(rows.begin(), rows.end(), 1);
    std::stable_sort(rows.begin(), rows.end(), [&compare, ascending](int first, int second) {
        // Descending swaps the arguments instead of negating the result, which keeps equal rows in
        // their present order in both directions.
        return ascending ? compare(first, second) < 0 : compare(second, first) < 0;
    });
    MoveRowsTogether(rows);
    RowsChanged();
    ScrollCellIntoView(1, kViolationColumn);
}

BOOL CVantorBarViolationsList::OnGridLButtonDown(UINT flags, CPoint point)
{
    int row = -1;
    int col = -1;
    if (HitTest(point, row, col) == GridHit::colHeader && row == 0 && col > 0) {
        // A click on the column sorted ascending reverses it after 4000 ms but sorts it ascending
        // again after 6000 ms; another column always starts ascending. The unsigned difference
        // stays right when the tick count wraps around.
        const bool reverse = col == m_sortColumn && m_sortAscending && GetTickCount() - m_sortTime <= kReverseSortTicks;
        SortRowsBy(col, !reverse);
        Invalidate();
        // The base class does not see a header click, so it changes no selection.
        return TRUE;
    }
    if (row > 0)
        NotifyParent(GetRowInstance(row));
    return CListBase::OnGridLButtonDown(flags, point);
}

// Draws the colour strip of the row's resources in the strip column; other columns and rows
// without a snapshot are left to the control.
void CVantorBarViolationsList::OnBeforeDrawCallbackCell(int row, int col, CGXStyle& style, CDC* dc, const CRect& rect)
{
    const CVantorViolationRow* const shown = col == kStripColumn ? GetRowShown(row) : nullptr;
    if (shown == nullptr)
        return;
    CVantorView& view = m_bar.GetView();
    CDataColor text;
    CDataColors colours;
    view.GetObjectsColors(view.GetActiveBrowse() != nullptr ? *view.GetActiveBrowse() : CSchedBrowse(), shown->resources, text,
                          colours);
    dc->FillSolidRect(rect, GetThemeColor(kHeaderRowBackSlot));
    CRect strip(rect.left + 3, rect.top + 3, rect.right - 2, rect.bottom - 3);
    // The frame takes one pixel on each side, so a strip of 2 or less would have nothing inside. A
    // cell of 20 by 20 gives a strip of 15 by 14 and a gradient of 13 by 12.
    if (strip.Width() <= 2 || strip.Height() <= 2)
        return;
    dc->FillSolidRect(strip, GetThemeColor(kGridLineSlot));
    strip.DeflateRect(1, 1);
    FillGradientColors(dc, strip.left, strip.top, strip.right, strip.bottom, &colours, true);
    // The control paints no background over the strip.
    style.m_interior.reset();
}

int CVantorBarViolationsList::OnMouseActivate(CWnd*, UINT, UINT)
{
    // Activates the window and still lets the click through, so one click both activates the list
    // and selects.
    return MA_ACTIVATE;
}

void CVantorBarViolationsList::OnLButtonDblClk(UINT, CPoint point)
{
    int row = -1;
    int col = -1;
    if (HitTest(point, row, col) == GridHit::none || row < 1 || col < 1)
        return;
    // This may refill the list from another engine, so the row's instance is read only afterwards.
    m_bar.FollowEngine();
    const CAutoConstraintInstance* const instance = GetRowInstance(row);
    // Both targets below need a first resource, and ShowResources reads the group without checking
    // again.
    if (instance == nullptr || instance->m_pGroup == nullptr || instance->m_pGroup->m_objects.GetCount() == 0)
        return;
    // The violation column leads to the constraint, which a scheduling row does not have; the
    // other columns lead to the timetable.
    if (col != kViolationColumn)
        ShowResources(*instance);
    else if (instance->m_pConstraint != nullptr && instance->m_pConstraint->m_typeCode != CVantorViolationRow::kSchedulingKind)
        m_bar.ShowConstraint(*instance);
}

// Opens the timetable of the instance's resource and selects the matching cells in it. The caller
// makes sure that the group exists and is not empty.
void CVantorBarViolationsList::ShowResources(const CAutoConstraintInstance& instance)
{
    CVantorView& view = m_bar.GetView();
    const CDataObjs& resources = instance.m_pGroup->m_objects;
    CSchedBrowse browse = view.GetActiveBrowse() != nullptr ? *view.GetActiveBrowse() : CSchedBrowse();
    // With exactly two resources, the first a subject, the second one's timetable is opened and
    // the subject is what gets selected. In other cases the first resource is opened.
    const bool subjectWithOther = resources.GetCount() == 2 && resources.GetAt(0).GetKind() == kKindSubject;
    const CDataObj shown = resources.GetAt(subjectWithOther ? 1 : 0);
    // The subject's or the activity's cells are selected in the timetable of the others.
    CDataObj selected = subjectWithOther ? resources.GetAt(0) : CDataObj();
    CDataObjs objects(shown);
    if (shown.GetKind() == kKindActivity && shown.m_pObj != nullptr) {
        selected = shown;
        // An activity is shown through the objects it refers to of the view's present kind. If it
        // has none of that kind, the activity itself stays the object to browse.
        const CDataObjs& refs = static_cast<CObjActivity*>(shown.m_pObj)->GetRefs(browse.m_viewKind & 0xFFFF);
        if (refs.GetCount() > 0)
            objects = refs;
    }
    browse.m_objects = objects;
    browse.m_objectKind = objects.GetAt(0).GetKind();
    // The low word takes the new kind and the high word is kept: 0x00020003 with kind 5 becomes
    // 0x00020005.
    browse.m_viewKind = (browse.m_viewKind & ~0xFFFF) | browse.m_objectKind;
    view.GoToBrowse(browse, true, nullptr, true);
    // The active browse is fetched again after GoToBrowse, because the cells have to be selected
    // in the timetable just opened.
    if (selected.m_pObj != nullptr && view.GetActiveBrowse() != nullptr) {
        CVantorObjectCellsRequest request;
        request.browse = view.GetActiveBrowse();
        request.object = selected;
        view.SelectObjectCells(request);
    }
}
