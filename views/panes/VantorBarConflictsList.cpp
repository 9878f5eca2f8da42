/*
 * Builds the grid rows for stored conflicts and turns a selected or double-clicked row into a
 * selection or a move in the view. Rows come from m_rows, which hands them back one at a time
 * through SetConflictRow; the filter and recalculations go through m_jobs. Operations on the list
 * also arrive as window messages, which OnThreadCall maps to the same methods that FillList uses.
 * m_rows and m_jobs exist from OnInitialUpdate on, so FillList, ClearRows, SortRows and the calls
 * passed to the jobs test for null. m_rows also keeps counts per conflict kind, so rows are taken
 * out through ClearRows or RemoveRow, which correct the counts.
 */
#include "views/panes/VantorBarConflictsList.h"

#include "app/VantorMainFrame.h"
#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "grid/list/ListControlIds.h"
#include "grid/list/ListCtrlConflicts.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "model/ObjStudent.h"
#include "model/SchedFilter.h"
#include "platform/mfc/WaitCursor.h"
#include "schedule/SchedSchedules.h"
#include "schedule/browse/SchedPropBrowse.h"
#include "schedule/conflicts/ListConflictsData.h"
#include "schedule/conflicts/SchedConflict.h"
#include "schedule/conflicts/SchedConflictKinds.h"
#include "schedule/conflicts/SchedConflictTexts.h"
#include "schedule/conflicts/SchedConflicts.h"
#include "views/VantorView.h"
#include "views/panes/VantorBarConflicts.h"
#include "views/panes/VantorMiniBarPage.h"
#include "views/panes/lists/PaneListOperations.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/PhraseLookup.h"

BEGIN_MESSAGE_MAP(CVantorBarConflictsList, CVantorBarPaneList)
    ON_MESSAGE(WM_APP_THREAD_CALL, &CVantorBarConflictsList::OnThreadCall)
END_MESSAGE_MAP()

namespace {

constexpr UINT kConflictHeader = 2699;
constexpr UINT kEmptyPhrase = 6096;
constexpr UINT kOverlappingCellsPhrase = 5588;
constexpr UINT kAllowedPhrase = 5930;
constexpr int kNoticeMs = 9000;
constexpr int kShortTextProperty = 251;
constexpr int kActivityNameProperty = 246;
constexpr int kBoldWeight = 700;
// The properties pane's selections of cells and of objects.
constexpr int kCellSelectionKind = 7;
constexpr int kObjectSelectionKind = 4;
// The views' mode of the daily changes.
constexpr int kChangesMode = 2;

// The slots are untyped pointers, so Value must be the exact type the sender stored at that index.
// The reference leads to the sender's own variable: reading it takes an argument, and writing it
// hands a value back.
template <class Value>
Value& Slot(CUtilWorkingThreadMessageData& data, int index)
{
    return *static_cast<Value*>(data.m_slots[static_cast<std::size_t>(index)]);
}

// Does nothing when the sender gave no place for a result. Value is deduced from the argument and
// must match the sender's variable, which is why row counts are cast to int at the calls.
template <class Value>
void Answer(CUtilWorkingThreadMessageData& data, const Value& value)
{
    if (data.m_result != nullptr)
        *static_cast<Value*>(data.m_result) = value;
}

// An activity is named by its description, or by the name of its kind when that is empty, so its
// cell does not stay blank. The kind is tested before the static_cast, which relies on it.
CString ObjectText(const CDataObj& object)
{
    if (!object.IsSet())
        return CString();
    if (object.GetKind() == kKindActivity) {
        const CString described = static_cast<CObjActivity*>(object.m_pObj)->Describe(false, -1, kActivityNameProperty);
        return described.IsEmpty() ? GetKindName(kKindActivity) : described;
    }
    return object.m_pObj->GetName();
}

}  // namespace

// A row's conflict with the marker that its header cell draws.
class CVantorBarConflictsList::CRowData final : public CListRowData {
public:
    CConflictData data;
    // Owned here because the header cell is handed a raw pointer to it; it has to live as long as
    // the cell can draw it.
    std::unique_ptr<CListConflictsData> marker;
};

CVantorBarConflictsList::CVantorBarConflictsList(CVantorBarConflicts& pane)
    : CVantorBarPaneList(pane, kConflictHeader, kListConflictsControl, kEmptyPhrase)
{
}

CVantorBarConflictsList::~CVantorBarConflictsList() = default;

CVantorBarConflicts& CVantorBarConflictsList::GetConflictsPane() const
{
    return static_cast<CVantorBarConflicts&>(GetPane());
}

// The base class goes first, and the window must exist by now because the jobs are given its
// handle.
void CVantorBarConflictsList::OnInitialUpdate()
{
    CVantorBarPaneList::OnInitialUpdate();
    CVantorDoc& document = *GetView().GetDoc();
    m_rows = std::make_unique<CVantorConflictsListRows>(document.GetConflicts(), *this);
    m_jobs = std::make_unique<CVantorConflictsListJobs>(*this, document, m_hWnd, GetView().GetThreadList(3));
}

std::unique_ptr<CGXControl> CVantorBarConflictsList::MakeMarkerControl()
{
    return std::make_unique<CListCtrlConflicts>(this);
}

std::unique_ptr<CListRowData> CVantorBarConflictsList::CreateRowData()
{
    return std::make_unique<CRowData>();
}

// Also null for a row that was grown but not yet filled, whose data holds no conflict. A result
// that is not null therefore has a conflict, and the pointer is good until the row is removed.
const CVantorBarConflictsList::CConflictData* CVantorBarConflictsList::GetRowInfo(int row) const
{
    const auto* const rowData = dynamic_cast<const CRowData*>(GetRowData(row));
    return rowData != nullptr && rowData->data.GetConflict() != nullptr ? &rowData->data : nullptr;
}

// Points into the row's own data. The range is there for an untimed conflict too, so its validity
// has to be tested separately.
const CSchedTime* CVantorBarConflictsList::GetRowRange(int row) const
{
    const CConflictData* const data = GetRowInfo(row);
    return data != nullptr ? &data->range : nullptr;
}

void CVantorBarConflictsList::FillList()
{
    if (m_rows == nullptr)
        return;
    ClearRows();
    // The fill starts over, so an earlier truncation no longer counts; SortRows reads the mark
    // again at the end.
    m_rows->ClearTruncated();
    CSchedConflicts& store = GetView().GetDoc()->GetConflicts();
    std::vector<CDataObj> objects;
    {
        // The objects are collected first and the walk ends with this block, so no walk over the
        // schedules is open while rows are added.
        CSchedSchedules::CWalk walk(store.GetSchedules());
        CObj* obj = nullptr;
        CSchedObject* schedule = nullptr;
        while (walk.Next(obj, schedule))
            objects.push_back(obj->m_selfRef);
    }
    // Row 0 is the header. Each call returns the row where the next object starts: if the first
    // object fills rows 1 to 3, the second begins at 4.
    int row = 1;
    for (const CDataObj& object : objects)
        row = m_rows->AddObjectRows(row, object);
    SortRows();
    Invalidate();
}

// The counts per kind are emptied together with the rows; left standing, they would use up the
// limit of each kind with rows that are gone.
void CVantorBarConflictsList::ClearRows()
{
    RemoveAllRows();
    if (m_rows != nullptr)
        m_rows->ClearKindRows();
}

void CVantorBarConflictsList::RemoveRow(int row)
{
    // Counted off before the removal, because the kind bits are read from data that goes with the
    // row.
    if (const CConflictData* const data = GetRowInfo(row))
        m_rows->CountKindRows(data->GetKindBits(), -1);
    RemoveRows(row, row, kGridNoRedraw);
}

void CVantorBarConflictsList::SetConflictRow(int row, const CConflictData& data)
{
    GrowTo(row);
    auto* const rowData = dynamic_cast<CRowData*>(GetRowData(row));
    CSchedConflict* const conflict = data.GetConflict();
    if (rowData == nullptr || conflict == nullptr)
        return;
    rowData->data = data;
    // Assigning the new marker frees the old one, to which the cell may still point, so the cell
    // gets the new pointer straight away.
    rowData->marker = std::make_unique<CListConflictsData>(*conflict);
    SetMarkerCell(row, rowData->marker.get());
    // A row that is set again may still have cells joined from an untimed conflict; they are
    // separated before the new texts go in.
    RemoveCoveredCells(row, kObjectColumn, kGridNoRedraw);
    const bool timed = data.range.IsValid();
    const CDataObj& partner = data.partner;
    CString objectText = ObjectText(data.object);
    CString extraText;
    // For a student A, a partner B and a subject S, the object column reads "A, B" and S takes the
    // place of the time text.
    if (GetConflictKindBits(conflict->GetKind()) == CONFLICT_NOT_ENROLLED) {
        // The record names the enrolment's other party as its partner and the subject by its value.
        objectText += L", " + ObjectText(partner);
        if (const CObj* const subject = GetConflictValueObject(*conflict))
            extraText = ObjectText(subject->m_selfRef);
    }
    const CString dayText = timed ? data.range.GetDayName(true)
                            : partner.IsSet() ? partner.GetTextFor(kShortTextProperty)
                                              : CString();
    SetCommonCells(row, objectText, dayText, extraText.IsEmpty() ? GetConflictTimeText(*conflict) : extraText);
    int image = 0;
    SetKindCell(row, GetConflictTitle(*conflict, &image, nullptr, false, nullptr), image, kImageList);
    // Without a time, the object's text spreads over the columns to its right. It covers the time
    // column too unless a subject stands there; then it stops at the day column and the subject is
    // set in bold.
    if (!timed) {
        SetCoveredCells(CGXRange(row, kObjectColumn, row, extraText.IsEmpty() ? kTimeColumn : kDayColumn), kGridNoRedraw);
        if (!extraText.IsEmpty()) {
            CGXStyle bold;
            bold.m_fontWeight = kBoldWeight;
            SetStyleRange(CGXRange(row, kTimeColumn), bold, GridStyleMode::override, kGridNoRedraw);
        }
    }
}

void CVantorBarConflictsList::SortRows()
{
    // Rows without a conflict sort last: two of them compare equal, and one against a filled row
    // gives 1 or -1, so CompareRows gets two real conflicts.
    MoveRowsInto([this](int first, int second) {
        const CConflictData* const a = GetRowInfo(first);
        const CConflictData* const b = GetRowInfo(second);
        if (a == nullptr || b == nullptr)
            return a == b ? 0 : a == nullptr ? 1 : -1;
        return CVantorConflictsListRows::CompareRows(*a, *b);
    });
    // The rows have moved, so which of them are hidden has to be worked out again.
    ShowCheckedConflicts();
    // While the list is hidden the flag stays false, so a truncation met then is still announced
    // by a later sort with the list visible.
    if (m_rows != nullptr && m_rows->IsTruncated() && !m_truncationShown && IsWindowVisible()) {
        if (auto* const frame = dynamic_cast<CVantorMainFrame*>(CWnd::FromHandlePermanent(GetThreadMainWnd()))) {
            const CString text = GetPhrase(kNoticePhrase)
                                 + L" If conflicts are allowed for some resources, please set their \""
                                 + GetPhrase(kOverlappingCellsPhrase) + L"\" property to \"" + GetPhrase(kAllowedPhrase)
                                 + L"\".";
            frame->ShowWindowNotice(*this, text, false, kNoticeMs, 0);
        }
        m_truncationShown = true;
    }
}

void CVantorBarConflictsList::ShowCheckedConflicts()
{
    if (m_jobs != nullptr)
        m_jobs->ShowCheckedConflicts();
}

void CVantorBarConflictsList::UpdateAllConflicts(const CSchedConflictsRecalcData& recalculation)
{
    if (m_jobs != nullptr)
        m_jobs->UpdateAllConflicts(recalculation);
}

// IsWindowVisible is also false when a parent window is hidden, so a list on a tab that is not
// showing does not count as shown.
bool CVantorBarConflictsList::IsPaneShown()
{
    return m_hWnd != nullptr && IsWindowVisible();
}

void CVantorBarConflictsList::GetScope(CScope& scope)
{
    const CVantorBarConflicts& pane = GetConflictsPane();
    const bool kindTab = pane.IsScopeTabShown(CVantorBarPaneForm::kTabKind);
    // On the kind tab one object bit is set, on the other tabs all seven. The filter's kinds sit
    // above the low eight bits: a filter mask of 0x05 on the time tab gives 0x57F.
    const int objectBits = kindTab ? ConflictObjectBit(pane.GetBrowseKind()) : 0x7F;
    scope.masks = pane.GetFilterMask() << 8 | objectBits;
    scope.browse = pane.GetBrowse();
    scope.resourceTab = pane.IsScopeTabShown(CVantorBarPaneForm::kTabBrowse);
    scope.filter = pane.GetFilter();
    scope.timeTab = pane.IsScopeTabShown(CVantorBarPaneForm::kTabTime);
    scope.allDays = kindTab || pane.IsScopeTabShown(CVantorBarPaneForm::kTabAll);
    scope.changesMode = GetView().GetScheduleMode() == kChangesMode;
}

void CVantorBarConflictsList::EnsureConflicts()
{
    const CVantorBarConflicts& pane = GetConflictsPane();
    const bool all = pane.IsScopeTabShown(CVantorBarPaneForm::kTabAll);
    const bool kindTab = pane.IsScopeTabShown(CVantorBarPaneForm::kTabKind);
    const CWaitCursor wait;
    // The tabs become three cases: everything, one kind of object, or the browse, which serves
    // both the browse tab and the time tab. A kind of -1 means that the kind tab is not showing.
    CVantorConflictsListJobs::EnsureConflicts(GetView().GetDoc()->GetConflicts(), pane.GetBrowse(), all,
                                              kindTab ? pane.GetBrowseKind() : -1, !all && !kindTab,
                                              GetView().GetScheduleMode() == kChangesMode);
}

std::vector<CVantorBarConflictsList::CConflictData> CVantorBarConflictsList::CopyRows()
{
    std::vector<CConflictData> rows;
    for (int row = 1; row <= GetRowCount(); ++row) {
        const CConflictData* const data = GetRowInfo(row);
        // A row without a conflict gets an empty entry instead of being skipped, so entry i stays
        // row i + 1.
        rows.push_back(data != nullptr ? *data : CConflictData());
    }
    return rows;
}

void CVantorBarConflictsList::OnRowsSelected(const std::vector<int>& rows)
{
    CDataObjs objects;
    CSchedCellPtr cells;
    for (const int row : rows) {
        const CConflictData& data = *GetRowInfo(row);
        // An object with several selected conflicts is listed once.
        if (objects.Find(data.object) < 0)
            objects.Add(data.object);
        cells.AddCells(data.GetConflict()->m_cells.GetFirst());
    }
    CSchedBrowse* const timetable = GetTimetableBrowse();
    // Cells take precedence. The objects are shown when the conflicts have no cells or when there
    // is no timetable to place them in.
    if (!cells.IsEmpty() && timetable != nullptr)
        ShowInPropertiesPane(CSchedPropBrowse(kCellSelectionKind, *timetable, CDataObjs(), cells.GetFilter(), cells.GetFirst()));
    else if (objects.GetCount() > 0)
        ShowInPropertiesPane(CSchedPropBrowse(kObjectSelectionKind, objects));
}

void CVantorBarConflictsList::OnRowDoubleClick(int row)
{
    // A copy, because the moves below may lead to the rows being refilled, which would take the
    // row's own data away.
    const CConflictData data = *GetRowInfo(row);
    CSchedBrowse* const timetable = GetTimetableBrowse();
    if (!data.object.IsSet() || timetable == nullptr)
        return;
    CVantorView& view = GetView();
    if (data.range.IsValid()) {
        // The properties pane hears of the cell only where it shows a cell already.
        const CVantorMiniBarPage* const properties = GetPropertiesPane();
        const bool notify = properties != nullptr && properties->GetPropBrowse().m_kind == kCellSelectionKind;
        // The timetable on show is tried first; the view moves to the object's own browse when the
        // time cannot be selected there.
        if (view.SelectObjectTime(*timetable, data.object, data.range, false, notify))
            return;
        view.GoToBrowse(ObjectBrowse(data.object, DayBrowseFilter(timetable->m_filter, data.range.m_obj)), false, nullptr,
                        true);
        // Asked for again, since GoToBrowse may have changed what the view shows.
        if (CSchedBrowse* const shown = GetTimetableBrowse())
            view.SelectObjectTime(*shown, data.object, data.range, false, notify);
        return;
    }
    // Comes before the object is shown below, because the request is carried out when the
    // properties pane next shows the student.
    OpenEnrolmentRow(data);
    CSchedFilter filter = timetable->m_filter;
    filter.m_start = -1;
    filter.m_end = -1;
    view.GoToBrowse(ObjectBrowse(data.object, filter), false, nullptr, true);
    ShowInPropertiesPane(CSchedPropBrowse(kObjectSelectionKind, CDataObjs(data.object)));
}

CSchedFilter CVantorBarConflictsList::DayBrowseFilter(const CSchedFilter& timetable, const CDataObj& day)
{
    CSchedFilter filter;
    filter.m_terms = timetable.m_terms;
    // With Monday to Friday in the timetable, a Wednesday keeps all five days, while a Saturday
    // gives a filter of Saturday alone.
    if (timetable.m_days.Find(day) >= 0) {
        filter.m_days = timetable.m_days;
        return filter;
    }
    filter.m_days.Add(day);
    if (!CSchedFilter::MatchesTerms(filter.m_terms, day))
        filter.ResolveObjects();
    return filter;
}

void CVantorBarConflictsList::OpenEnrolmentRow(const CConflictData& data) const
{
    const CSchedConflict* const conflict = data.GetConflict();
    // The kind bits are compared as a whole, so a row that combines this kind with another is
    // passed over.
    if (conflict == nullptr || data.GetKindBits() != CONFLICT_NOT_ENROLLED || data.object.GetKind() != kKindStudent)
        return;
    const CObj* const subject = GetConflictValueObject(*conflict);
    const auto* const student = dynamic_cast<const CObjStudent*>(data.object.m_pObj);
    CVantorMiniBarPage* const properties = GetPropertiesPane();
    if (subject != nullptr && student != nullptr && student->UsesTermSubjects() && properties != nullptr)
        properties->OpenRowWhenShown(kPropStudentTermSubjects, CDataObjs(subject->m_selfRef));
}

// Windows runs this on the thread that owns the window, so the grid is changed there whichever
// thread sent the message. The operation decides which slots are read or written; answers go
// through the record, and the return value is 0 throughout.
LRESULT CVantorBarConflictsList::OnThreadCall(WPARAM operation, LPARAM record)
{
    auto& data = *reinterpret_cast<CUtilWorkingThreadMessageData*>(record);
    namespace Op = ConflictsListOperation;
    switch (static_cast<int>(operation)) {
    case Op::kShowRows:
        ShowRows(data);
        break;
    case Op::kRowCount:
        Answer(data, static_cast<int>(GetRowCount()));
        break;
    case Op::kClear:
        ClearRows();
        Invalidate();
        break;
    case Op::kGetRowInfo:
        // Slot 0 is the row asked for and slots 1 to 4 receive its data. For a row without a
        // conflict they keep what the sender put in them.
        if (const CConflictData* const row = GetRowInfo(Slot<int>(data, 0))) {
            Slot<CDataObj>(data, 1) = row->object;
            Slot<CSchedTime>(data, 2) = row->range;
            Slot<int>(data, 3) = row->kindWord;
            Slot<CDataObj>(data, 4) = row->partner;
        }
        break;
    case Op::kRemoveRow:
        RemoveRow(Slot<int>(data, 0));
        break;
    case Op::kBeginAdding:
        // Existing rows stay. The truncation mark is reset for the coming additions, and the
        // answer is the number of rows already there.
        m_rows->ClearTruncated();
        Answer(data, static_cast<int>(GetRowCount()));
        break;
    case Op::kAddObjectRows:
        Answer(data, m_rows->AddObjectRows(Slot<int>(data, 0), Slot<CDataObj>(data, 1)));
        break;
    case Op::kAddPartnerRows:
        Answer(data, m_rows->AddPartnerRows(Slot<int>(data, 0), Slot<CDataObj>(data, 1), Slot<CDataObj>(data, 2)));
        break;
    case Op::kAddPartnerListRows:
        Answer(data, m_rows->AddPartnerListRows(Slot<int>(data, 0), Slot<CDataObj>(data, 1), Slot<CDataObjs>(data, 2)));
        break;
    case Op::kSortRows:
        SortRows();
        break;
    case Op::kRedraw:
        Invalidate();
        break;
    case Op::kUpdateEmptyText:
        UpdateEmptyText();
        break;
    default:
        break;
    }
    return 0;
}
