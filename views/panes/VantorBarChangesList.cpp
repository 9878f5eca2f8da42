/*
 * Keeps a grid of timetable changes, one row per change, each with its own copy of the change
 * data. FillList, or a job calling through OnThreadCall, has m_rows produce the rows, which come
 * to rest in SetChangeRow; SortRows then orders them and has m_jobs show those that fit the scope.
 * GetScope and CopyRows give out copies of the pane's settings and of the rows. Selecting rows
 * shows their lessons or objects in the properties pane, and a double click takes the view to the
 * change. The two helpers are made in OnInitialUpdate, so calls that can come sooner test them for
 * null.
 */
#include "views/panes/VantorBarChangesList.h"

#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/threads/UtilWorkingThreadMessageData.h"
#include "grid/list/ListControlIds.h"
#include "grid/list/ListCtrlChanges.h"
#include "model/Obj.h"
#include "model/ObjDay.h"
#include "model/institution/ObjSchool.h"
#include "schedule/SchedSchedules.h"
#include "schedule/browse/SchedPropBrowse.h"
#include "schedule/cells/SchedCell.h"
#include "views/VantorView.h"
#include "views/panes/VantorBarChanges.h"
#include "views/panes/lists/PaneListOperations.h"
#include "vocabulary/PhraseLookup.h"

#include <array>

BEGIN_MESSAGE_MAP(CVantorBarChangesList, CVantorBarPaneList)
    ON_MESSAGE(WM_APP_THREAD_CALL, &CVantorBarChangesList::OnThreadCall)
END_MESSAGE_MAP()

namespace {

constexpr UINT kChangeHeader = 2197;
constexpr UINT kNoChangesPhrase = 6097;

// The slots are untyped pointers, so the caller must have put a Value at this index; a wrong type
// is not detected.
template <class Value>
Value& ChangesSlot(CUtilWorkingThreadMessageData& data, int index)
{
    return *static_cast<Value*>(data.m_slots[static_cast<std::size_t>(index)]);
}

void AnswerInt(CUtilWorkingThreadMessageData& data, int value)
{
    if (data.m_result != nullptr)
        *static_cast<int*>(data.m_result) = value;
}

// The image of the type in the list's strip.
int TypeImage(CVantorBarChangesList::ChangeType type)
{
    using Type = CVantorBarChangesList::ChangeType;
    return type == Type::kCanceled ? 0 : type == Type::kChanged ? 1 : 2;
}

}  // namespace

// A row's change with the colours that its header cell draws.
class CVantorBarChangesList::CRowData final : public CListRowData {
public:
    CChangeData data;
    // False until SetChangeRow fills the row; GetRowInfo answers null for such a row, so empty
    // data is not taken for a change.
    bool written = false;
    CListChangeColours colours;
};

CVantorBarChangesList::CVantorBarChangesList(CVantorBarChanges& pane)
    : CVantorBarPaneList(pane, kChangeHeader, kListChangesControl, kNoChangesPhrase)
{
}

CVantorBarChangesList::~CVantorBarChangesList() = default;

CVantorBarChanges& CVantorBarChangesList::GetChangesPane() const
{
    return static_cast<CVantorBarChanges&>(GetPane());
}

UINT CVantorBarChangesList::GetTypePhrase(ChangeType type)
{
    return type == ChangeType::kCanceled ? 2509 : type == ChangeType::kChanged ? 5291 : 3810;
}

void CVantorBarChangesList::OnInitialUpdate()
{
    CVantorBarPaneList::OnInitialUpdate();
    CVantorDoc& document = *GetView().GetDoc();
    // Both helpers need the view's document, and the jobs also this list's window handle, which is
    // why they are made here and not in the constructor.
    m_rows = std::make_unique<CVantorChangesListRows>(*document.GetChanges(), *this);
    m_jobs = std::make_unique<CVantorChangesListJobs>(*this, document, m_hWnd, GetView().GetThreadList(2));
}

std::unique_ptr<CGXControl> CVantorBarChangesList::MakeMarkerControl()
{
    return std::make_unique<CListCtrlChanges>(this);
}

std::unique_ptr<CListRowData> CVantorBarChangesList::CreateRowData()
{
    return std::make_unique<CRowData>();
}

const CVantorBarChangesList::CChangeData* CVantorBarChangesList::GetRowInfo(int row) const
{
    const auto* const rowData = dynamic_cast<const CRowData*>(GetRowData(row));
    return rowData != nullptr && rowData->written ? &rowData->data : nullptr;
}

const CSchedTime* CVantorBarChangesList::GetRowRange(int row) const
{
    const CChangeData* const data = GetRowInfo(row);
    return data != nullptr ? &data->range : nullptr;
}

void CVantorBarChangesList::FillList()
{
    if (m_rows == nullptr)
        return;
    RemoveAllRows();
    // The objects are gathered first and the walk over the schedules ends with this block, before
    // any row is added.
    std::vector<CDataObj> objects;
    {
        CSchedSchedules::CWalk walk(GetView().GetDoc()->GetSchedules());
        CObj* obj = nullptr;
        CSchedObject* schedule = nullptr;
        while (walk.Next(obj, schedule))
            objects.push_back(obj->m_selfRef);
    }
    // Change rows start at 1. AddObjectRows returns the row at which the next object continues, so
    // an object that fills rows 1 to 3 would hand on 4.
    int row = 1;
    for (const CDataObj& object : objects)
        row = m_rows->AddObjectRows(row, object);
    SortRows();
    Invalidate();
}

// The caller supplies the locked changes that the colour lookup reads. The row is created if the
// grid is still too short, and written again if it exists.
void CVantorBarChangesList::SetChangeRow(int row, const CSchedChanges::CLocked& changes, const CChangeData& data)
{
    GrowTo(row);
    auto* const rowData = dynamic_cast<CRowData*>(GetRowData(row));
    if (rowData == nullptr)
        return;
    rowData->data = data;
    rowData->written = true;
    std::array<COLORREF, 2> colours{rowData->colours.from, rowData->colours.to};
    GetView().GetDoc()->GetChanges()->GetChangeColors(changes, data.range, colours);
    rowData->colours.from = colours[0];
    rowData->colours.to = colours[1];
    SetMarkerCell(row, &rowData->colours);
    SetCommonCells(row, data.object.IsSet() ? data.object.m_pObj->GetName() : CString(), data.range.GetDayName(true),
                   data.range.Format());
    // The type sits in the high 16 bits of the type word: 0x20005 gives 2.
    const auto type = static_cast<ChangeType>(data.typeWord >> 16);
    SetKindCell(row, GetPhrase(GetTypePhrase(type)), TypeImage(type), kImageList);
}

void CVantorBarChangesList::SortRows()
{
    // Rows without change data go to the end and count as equal among themselves, which keeps the
    // order consistent for the sort.
    MoveRowsInto([this](int first, int second) {
        const CChangeData* const a = GetRowInfo(first);
        const CChangeData* const b = GetRowInfo(second);
        if (a == nullptr || b == nullptr)
            return a == b ? 0 : a == nullptr ? 1 : -1;
        return CVantorChangesListRows::CompareRows(*a, *b);
    });
    // Sorting gives changes new row numbers, so which rows are shown has to be worked out again.
    ShowCheckedChanges();
}

void CVantorBarChangesList::ShowCheckedChanges()
{
    if (m_jobs != nullptr)
        m_jobs->ShowCheckedChanges();
}

void CVantorBarChangesList::UpdateAllChanges(const CSchedChangesRecalcData& recalculation)
{
    if (m_jobs != nullptr)
        m_jobs->UpdateAllChanges(recalculation);
}

bool CVantorBarChangesList::IsPaneShown()
{
    return m_hWnd != nullptr && IsWindowVisible();
}

void CVantorBarChangesList::GetScope(CScope& scope)
{
    const CVantorBarChanges& pane = GetChangesPane();
    const int kind = pane.GetBrowseKind();
    const bool kindTab = pane.IsScopeTabShown(CVantorBarPaneForm::kTabKind);
    // The high half holds the filter's type bits and the low half the kind bits. With filter mask
    // 3 and kind 2 on the kind tab this is 0x30000 | 0x4 = 0x30004. On another tab, or with no
    // kind (negative), all 16 kind bits are set, giving 0x3FFFF.
    scope.masks = pane.GetFilterMask() << 16 | (kindTab && kind >= 0 ? 1 << kind : 0xFFFF);
    scope.browse = pane.GetBrowse();
    scope.resourceTab = pane.IsScopeTabShown(CVantorBarPaneForm::kTabBrowse);
    scope.filter = pane.GetFilter();
    scope.timeTab = pane.IsScopeTabShown(CVantorBarPaneForm::kTabTime);
}

std::vector<CVantorBarChangesList::CChangeData> CVantorBarChangesList::CopyRows()
{
    std::vector<CChangeData> rows;
    for (int row = 1; row <= GetRowCount(); ++row) {
        const CChangeData* const data = GetRowInfo(row);
        // A row without data still gets an empty entry, so that entry n always belongs to row n +
        // 1.
        rows.push_back(data != nullptr ? *data : CChangeData());
    }
    return rows;
}

// Added and changed lessons are looked up on the change's own date. A canceled one is taken from
// the weekly plan and copied; the result is empty if the range's object is not a day or no weekly
// day is found for its date.
CSchedCellPtr CVantorBarChangesList::GetRowCells(const CChangeData& data) const
{
    CVantorDoc& document = *GetView().GetDoc();
    if (static_cast<ChangeType>(data.typeWord >> 16) != ChangeType::kCanceled)
        return document.GetSchedules().GetCells(data.object, data.range, CSchedCellQuery());
    // A canceled lesson stands in the planned timetable, on the weekly day that the date falls on.
    const auto* const day = dynamic_cast<const CObjDay*>(data.range.m_obj.m_pObj);
    CObjSchool* const school = document.GetSchool();
    const CDataObj weekly = day != nullptr && school != nullptr ? school->GetDayForDate(day->m_date, true) : CDataObj();
    if (!weekly.IsSet())
        return CSchedCellPtr();
    const CSchedCellPtr lessons = document.GetSchedules().GetCells(
        data.object, CSchedTime(weekly, data.range.m_start, data.range.m_end), CSchedCellQuery());
    // Copies are made for the change's own day, so that the display flag set below goes on them
    // and not on the planned lessons.
    CSchedCell* const copies = CSchedCellPtr::CopyChainCells(lessons.GetFirst(), data.range.m_obj, false);
    for (CSchedCell* cell = copies; cell != nullptr; cell = cell->m_next)
        cell->m_flags |= CSchedCell::kDisplayCopy;
    CSchedCellPtr marked;
    marked.SetCells(copies);
    return marked;
}

void CVantorBarChangesList::OnRowsSelected(const std::vector<int>& rows)
{
    CDataObjs objects;
    CSchedCellPtr cells;
    for (const int row : rows) {
        const CChangeData& data = *GetRowInfo(row);
        // Several selected changes may concern one object; it is listed once, while the cells of
        // every row are gathered.
        if (objects.Find(data.object) < 0)
            objects.Add(data.object);
        cells.AddCells(GetRowCells(data).GetFirst());
    }
    CSchedBrowse* const active = GetView().m_pActiveBrowse;
    // Lessons come first and need an active browse to be shown with. If no row yields cells, or
    // there is no active browse, the objects themselves are shown.
    if (!cells.IsEmpty() && active != nullptr)
        ShowInPropertiesPane(CSchedPropBrowse(7, *active, CDataObjs(), cells.GetFilter(), cells.GetFirst()));
    else if (objects.GetCount() > 0)
        ShowInPropertiesPane(CSchedPropBrowse(4, objects));
}

void CVantorBarChangesList::OnRowDoubleClick(int row)
{
    // A copy, not a reference into the row, since moving the view below may lead to the list being
    // filled again.
    const CChangeData data = *GetRowInfo(row);
    CVantorView& view = GetView();
    CSchedBrowse* const active = view.m_pActiveBrowse;
    if (!data.object.IsSet() || !data.range.IsValid() || active == nullptr)
        return;
    // If the current browse can already select the change, the view stays where it is.
    if (view.SelectObjectTime(*active, data.object, data.range, false))
        return;
    // The active browse's days are kept when the change's day is among them; otherwise the new
    // browse gets that day alone.
    CDataObjs days = active->m_filter.m_days;
    if (days.Find(data.range.m_obj) < 0) {
        days = CDataObjs();
        days.Add(data.range.m_obj);
    }
    view.GoToBrowse(ObjectBrowse(data.object, CSchedFilter(days, -1, -1)), false, nullptr, true);
    // The active browse is read again because GoToBrowse may have replaced it; the pointer taken
    // above could be out of date.
    if (view.m_pActiveBrowse != nullptr)
        view.SelectObjectTime(*view.m_pActiveBrowse, data.object, data.range, false);
}

// The record carries the arguments in its slots and a place for the answer. The message result is
// 0 for every operation, so a caller has to read its answer from the record.
LRESULT CVantorBarChangesList::OnThreadCall(WPARAM operation, LPARAM record)
{
    auto& data = *reinterpret_cast<CUtilWorkingThreadMessageData*>(record);
    namespace Op = ChangesListOperation;
    switch (static_cast<int>(operation)) {
    case Op::kShowRows:
        ShowRows(data);
        break;
    case Op::kRowCount:
        AnswerInt(data, GetRowCount());
        break;
    case Op::kRemoveRow:
        // Slot 0 serves as both first and last row, so exactly one row goes, without redrawing;
        // kRedraw is a separate operation.
        RemoveRows(ChangesSlot<int>(data, 0), ChangesSlot<int>(data, 0), kGridNoRedraw);
        break;
    case Op::kGetRowInfo:
        // For a row without change data the three output slots keep what the caller put there.
        if (const CChangeData* const row = GetRowInfo(ChangesSlot<int>(data, 0))) {
            ChangesSlot<CDataObj>(data, 1) = row->object;
            ChangesSlot<CSchedTime>(data, 2) = row->range;
            ChangesSlot<int>(data, 3) = row->typeWord;
        }
        break;
    case Op::kAddObjectRows:
        // The answer is the row at which the caller can go on adding, as in FillList.
        AnswerInt(data, m_rows->AddObjectRows(ChangesSlot<int>(data, 0), ChangesSlot<CDataObj>(data, 1)));
        break;
    case Op::kAddSectionRows:
        AnswerInt(data, m_rows->AddSectionRows(ChangesSlot<int>(data, 0), ChangesSlot<CDataObj>(data, 1),
                                                ChangesSlot<CDataObj>(data, 2)));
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
