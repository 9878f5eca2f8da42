/*
 * Sets up the activities grid and translates between grid columns and property ids, between row
 * numbers and objects, and between a set and its block of rows. OnInitialUpdate registers the cell
 * controls and standard style, then builds the columns from the tree of the school's activity
 * collection. Row data points to its object while the object keeps its row number per grid window,
 * and SetRowDataIndex keeps the second in step with the first. Column lookups rest on
 * GetColumnInfo, or on GetSetRowLayout for head rows. Block lookups go through GetSetBlock, which
 * relies on member rows directly following their head.
 */
#include "views/database/VantorDbActivitiesList.h"

#include "controls/tree/CtrlTreeNotify.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/DataTreeColumn.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "graphics/GrfxUiMetrics.h"
#include "graphics/theme/ThemeColors.h"
#include "grid/list/ListControlIds.h"
#include "grid/list/ListCtrlCalendar.h"
#include "grid/list/ListCtrlCombo.h"
#include "grid/list/ListCtrlComboCheck.h"
#include "grid/list/ListCtrlIcon.h"
#include "grid/list/ListCtrlTree.h"
#include "grid/list/ListCtrlTriangle.h"
#include "model/ObjActivity.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjSet.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "model/seams/ObjInstitution.h"
#include "platform/ui/dialogs/DialogNavigation.h"
#include "views/database/VantorDbDlg.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/KindNames.h"

#include <algorithm>
#include <cwchar>

IMPLEMENT_DYNCREATE(CVantorDbActivitiesList, CListBase)

BEGIN_MESSAGE_MAP(CVantorDbActivitiesList, CListBase)
    ON_WM_CONTEXTMENU()
    ON_WM_KEYDOWN()
    ON_COMMAND(28073, &CVantorDbActivitiesList::OnCopy)
    ON_COMMAND(28225, &CVantorDbActivitiesList::OnCopy)
    ON_COMMAND(28072, &CVantorDbActivitiesList::OnCut)
    ON_COMMAND(28074, &CVantorDbActivitiesList::OnPaste)
    ON_COMMAND(28226, &CVantorDbActivitiesList::OnPaste)
    ON_COMMAND(33596, &CVantorDbActivitiesList::OnPasteOneByOne)
    ON_COMMAND(33599, &CVantorDbActivitiesList::OnPasteOneByOne)
    ON_COMMAND(33598, &CVantorDbActivitiesList::OnPasteInAddition)
    ON_COMMAND(33617, &CVantorDbActivitiesList::OnPasteInAddition)
    ON_COMMAND(33744, &CVantorDbActivitiesList::OnPasteWithCells)
    ON_COMMAND(33745, &CVantorDbActivitiesList::OnPasteWithCells)
    ON_NOTIFY(TREEN_UPDATED, CVantorDbActivitiesList::kCellDropTreeId, &CVantorDbActivitiesList::OnCellDropTreeChanged)
END_MESSAGE_MAP()

namespace {

// Leading columns of these properties stay out of a head row's set fields.
constexpr int kSetRowSkipped[] = {275, 276, 142};
constexpr UINT kFontFacesPhrase = 258;
constexpr UINT kFontSizePhrase = 264;
// The size phrase is a percentage of this value, cut to a whole number: 100 gives 8, 125 gives 10,
// and 110 gives 880 / 100 = 8.
constexpr int kPointsAt100 = 8;
constexpr int kLineSlot = 30;
// White, which is also no colour, shows in this theme slot.
constexpr int kWhiteSetSlot = 20;

}  // namespace

// Leaves all set-up to OnInitialUpdate, because run-time creation calls this constructor before
// there is a window.
CVantorDbActivitiesList::CVantorDbActivitiesList() = default;

void CVantorDbActivitiesList::OnInitialUpdate()
{
    // A repeated call ends before the base class, so the controls are registered once and rows
    // already filled are not removed.
    if (m_initialized)
        return;
    CListBase::OnInitialUpdate();
    // The controls come before DefineColumns, whose row header style refers to one of them by id.
    RegisterControl(kListComboCheckControl, std::make_unique<CListCtrlComboCheck>(this), kGridControlListByName,
                    kListComboCheckControlName);
    RegisterControl(kListTreeControl, std::make_unique<CListCtrlTree>(this), kGridControlListByName, kListTreeControlName);
    RegisterControl(kListCalendarControl, std::make_unique<CListCtrlCalendar>(this), kGridControlListByName,
                    kListCalendarControlName);
    RegisterControl(kListComboControl, std::make_unique<CListCtrlCombo>(this), kGridControlListByName,
                    kListComboControlName);
    RegisterControl(kListIconControl, std::make_unique<CListCtrlIcon>(this), kGridControlListByName, kListIconControlName);
    RegisterControl(kListTriangleControl, std::make_unique<CListCtrlTriangle>(this), kGridControlListByName,
                    kListTriangleControlName);
    // The program's list font, with dotted cell lines.
    CGXStyle& standard = GetStylesMap().GetStandardStyle();
    standard.m_fontFace = ListFontFace();
    standard.m_fontSize = static_cast<int>(std::wcstol(GetPhrase(kFontSizePhrase), nullptr, 10)) * kPointsAt100 / 100;
    // Right and bottom lines are enough, since a cell's left and top edges are drawn by its
    // neighbours.
    for (const GridBorderSide side : {kGridBorderRight, kGridBorderBottom})
        standard.m_borders[side] = CGXPen{kGridPenDotted, GetThemeColor(kLineSlot)};
    DefineColumns();
    // Column 1 exists only once DefineColumns has set the column count, so hiding it has to
    // follow.
    HideCols(1, 1, true, kGridNoRedraw);
    RemoveAllRows();
    // Set last, so that IsInitialized still answers false while the columns are being built.
    m_initialized = true;
}

CString CVantorDbActivitiesList::ListFontFace()
{
    const CString faces = GetPhrase(kFontFacesPhrase);
    const int comma = faces.Find(L',');
    // A phrase without a comma is taken whole as a single face name.
    return comma >= 0 ? faces.Left(comma) : faces;
}

CObjs* CVantorDbActivitiesList::Activities()
{
    return GetSchool().GetObjs(kKindActivity);
}

const CObjs* CVantorDbActivitiesList::Activities() const
{
    // The lookup may fill the cached school pointer, so the const form borrows the non-const one.
    return const_cast<CVantorDbActivitiesList*>(this)->Activities();
}

CObjSchool& CVantorDbActivitiesList::GetSchool()
{
    // The school is looked up while the pointer is null and then kept, so later calls do not ask
    // for the current school again.
    if (m_pSchool == nullptr)
        m_pSchool = dynamic_cast<CObjSchool*>(GetCurrentSchool());
    return *m_pSchool;
}

CWnd* CVantorDbActivitiesList::GetDatabaseDialog() const
{
    // The search starts at the parent and climbs, so the grid may sit any number of windows deep
    // inside the dialog.
    for (CWnd* window = GetParent(); window != nullptr; window = window->GetParent()) {
        if (dynamic_cast<CVantorDbDlg*>(window) != nullptr)
            return window;
    }
    return nullptr;
}

// Columns.

const CDataTreeColumn* CVantorDbActivitiesList::GetColumnInfo(int col) const
{
    const CObjs* const activities = Activities();
    // Columns 0 and 1 have no counterpart in the tree; grid column 2 is tree column 0.
    if (activities == nullptr || col < kFirstDataColumn)
        return nullptr;
    return activities->m_tree.GetColumn(col - kFirstDataColumn);
}

int CVantorDbActivitiesList::GetLastTreeColumn() const
{
    const CObjs* const activities = Activities();
    // A tree of 7 columns fills grid columns 2 to 8, so the last is 7 + 1. Without columns the
    // answer is 1, below kFirstDataColumn, and loops over the data columns do not run.
    return (activities != nullptr ? activities->m_tree.GetColumnCount() : 0) + 1;
}

// Shares out the columns left after the skipped leading ones, by their number. With 9 tree columns
// of which the first two are skipped, first is 4, last is 10 and count is 7: name 4 to 5, type 6
// to 7, triangle 8, filler 9 to 10.
CVantorDbActivitiesList::SetRowLayout CVantorDbActivitiesList::GetSetRowLayout() const
{
    SetRowLayout layout;
    const int last = GetLastTreeColumn();
    int first = kFirstDataColumn;
    // Only the leading run is skipped; the same property further right stays in the layout. The
    // lookup must pass false for setRow, because with true GetColumnProperty would call back into
    // this method without end.
    while (first <= last && std::ranges::find(kSetRowSkipped, GetColumnProperty(first, false)) != std::end(kSetRowSkipped))
        ++first;
    const int count = last - first + 1;
    const auto range = [first](int from, int to) { return SetRowLayout::Range{first + from, first + to}; };
    // With fewer than two columns every range stays 0, meaning no field. With exactly two, only
    // the name is placed, on the first.
    if (count < 2)
        return layout;
    layout.name = range(0, count >= 6 ? 1 : 0);
    if (count == 3 || count == 4 || count == 5)
        layout.type = range(1, 1);
    if (count == 4 || count == 5)
        layout.triangle = range(2, 2);
    if (count == 5)
        layout.filler = range(3, 3);
    if (count == 6) {
        layout.type = range(2, 2);
        layout.triangle = range(3, 3);
        layout.filler = range(4, 4);
    }
    if (count >= 7) {
        // From seven columns on, the filler takes all that remains, so extra tree columns widen it
        // and leave the other fields in place.
        layout.type = range(2, 3);
        layout.triangle = range(4, 4);
        layout.filler = {first + 5, last};
    }
    return layout;
}

// The same column can mean different things on an activity row and on a head row, so the caller
// has to say which it asks about. subProperty is written only when a data column is read as an
// activity row's; on the other paths it keeps the caller's value.
int CVantorDbActivitiesList::GetColumnProperty(int col, bool setRow, int* subProperty) const
{
    if (col == 0)
        return kRowHeaderProperty;
    if (col == 1)
        return kHiddenColumnProperty;
    if (col > GetLastTreeColumn())
        return 0;
    if (setRow) {
        const SetRowLayout layout = GetSetRowLayout();
        if (layout.name.first != 0 && IsBetween(col, layout.name.first, layout.name.last))
            return kPropName;
        if (layout.type.first != 0 && IsBetween(col, layout.type.first, layout.type.last))
            return kPropSetType;
        // Triangle and filler columns end here too: they have no property on this path, though
        // GetPropertyColumns finds them by their pseudo ids.
        return 0;
    }
    const CDataTreeColumn* const column = GetColumnInfo(col);
    if (subProperty != nullptr)
        *subProperty = column != nullptr ? column->subProperty : kPropName;
    return column != nullptr ? column->property : 0;
}

int CVantorDbActivitiesList::GetColumnTextProperty(int col) const
{
    const CDataTreeColumn* const column = GetColumnInfo(col);
    if (column == nullptr)
        return kPropName;
    // Columns of these properties show the short name or name, whatever sub property the tree
    // column carries.
    constexpr int kByName[] = {85, 86, 87, 88, 187};
    return std::ranges::find(kByName, column->property) != std::end(kByName) ? kPropShortOrName : column->subProperty;
}

// The reverse of GetColumnProperty. Not found is reported as column 0, which is also the true
// answer for kRowHeaderProperty, so callers should read 0 as none only for other properties.
int CVantorDbActivitiesList::GetPropertyColumns(int propId, int* lastCol) const
{
    const auto answer = [lastCol](int first, int last) {
        if (lastCol != nullptr)
            *lastCol = last;
        return first;
    };
    if (propId == kRowHeaderProperty)
        return answer(0, 0);
    if (propId == kHiddenColumnProperty)
        return answer(1, 1);
    const SetRowLayout layout = GetSetRowLayout();
    const SetRowLayout::Range* const setField = propId == kPropName                ? &layout.name
                                              : propId == kPropSetType             ? &layout.type
                                              : propId == kSetTriangleProperty     ? &layout.triangle
                                              : propId == kSetFillerProperty       ? &layout.filler
                                                                                   : nullptr;
    // Type, triangle and filler are answered from the head row layout, as 0 when absent. The name
    // goes on to the search below, because it is also a column of the activity rows.
    if (setField != nullptr && propId != kPropName)
        return answer(setField->first, setField->last);
    const int last = GetLastTreeColumn();
    for (int col = kFirstDataColumn; col <= last; ++col) {
        if (GetColumnProperty(col, false) != propId)
            continue;
        // Neighbouring columns of one property form a run: if 4, 5 and 6 share it, the answer is 4
        // with lastCol 6. A second run further right is not reported.
        int end = col;
        while (end < last && GetColumnProperty(end + 1, false) == propId)
            ++end;
        return answer(col, end);
    }
    return answer(0, 0);
}

int CVantorDbActivitiesList::GetInfoColumn(int index) const
{
    return GetPropertyColumns(GetInfoPropertyId(index));
}

int CVantorDbActivitiesList::GetPropertyLastColumn(int propId) const
{
    // Starting from 0 covers an override of GetPropertyColumns that leaves lastCol untouched; the
    // first column is then returned.
    int last = 0;
    const int first = GetPropertyColumns(propId, &last);
    return last > first ? last : first;
}

int CVantorDbActivitiesList::GetInfoPropertyId(int index) const
{
    const CObjs* const activities = Activities();
    if (activities == nullptr || index < 0 || index >= activities->m_infos.GetCount())
        return 0;
    return activities->m_infos.GetAt(index)->GetPropertyId();
}

const CObjPropertyInfo* CVantorDbActivitiesList::FindInfo(int propId) const
{
    const CObjs* const activities = Activities();
    for (int i = 0; activities != nullptr && i < activities->m_infos.GetCount(); ++i) {
        if (activities->m_infos.GetAt(i)->GetPropertyId() == propId)
            return activities->m_infos.GetAt(i);
    }
    return nullptr;
}

int CVantorDbActivitiesList::GetPropertyObjKind(int propId) const
{
    const CObjPropertyInfo* const info = FindInfo(propId);
    // The range test depends on the order of the kind constants: a kind placed between teacher and
    // subject would be accepted as well.
    return info != nullptr && info->m_nRefKind >= kKindTeacher && info->m_nRefKind <= kKindSubject ? info->m_nRefKind : -1;
}

void CVantorDbActivitiesList::DefineColumns()
{
    const int last = GetLastTreeColumn();
    SetColCount(last, kGridNoRedraw);
    // Both lists are indexed by grid column, hence one entry more than the last column number.
    // Columns passed over below keep weight 0 and width 0.
    m_columnWeights.assign(static_cast<std::size_t>(last) + 1, 0);
    m_columnFixedWidths.assign(static_cast<std::size_t>(last) + 1, 0);
    const bool inDialog = GetDatabaseDialog() != nullptr;
    for (int col = kFirstDataColumn; col <= last; ++col) {
        const CDataTreeColumn* const column = GetColumnInfo(col);
        const bool scheduled = column != nullptr && (column->property == 275 || column->property == 276);
        // In the database dialog the columns of these two properties are left out, but they keep
        // their grid numbers, so the col - 2 mapping still holds.
        if (column == nullptr || column->hidden || (inDialog && scheduled))
            continue;
        const CString title = column->property == kPropName ? GetKindPluralPhrase(kKindActivity).GetText()
                                                            : column->title.GetText();
        GetCells().SetValue(0, col, title);
        // A negative width asks for at least one share: width -1 with share 0 gives weight 1,
        // share 3 stays 3, and width 60 with share 0 gives weight 0.
        m_columnWeights[static_cast<std::size_t>(col)] = std::max(column->widthShare, column->width < 0 ? 1 : 0);
        m_columnFixedWidths[static_cast<std::size_t>(col)] = column->width;
    }
    m_columnFixedWidths[0] = UiIconColumnWidth;
    CGXStyle header;
    header.m_controlId = kListIconControl;
    header.m_textColour = GetThemeColor(8);
    header.m_interior = CGXInterior{GetThemeColor(5)};
    SetStyleRange(CGXRange::Columns(0, 0), header, GridStyleMode::override, kGridNoRedraw);
    RecalcColumns();
}

// Rows and objects.

std::unique_ptr<CListRowData> CVantorDbActivitiesList::CreateRowData()
{
    // RowData and SetRowDataIndex cast without a check, so an override must return a CHoursRowData
    // or a class derived from it.
    return std::make_unique<CHoursRowData>();
}

void CVantorDbActivitiesList::SetRowDataIndex(CListRowData* data, int row)
{
    // Writes the row number back into the object, which is what GetObjectRow later reads. Row data
    // without an object has nothing to update.
    if (auto* const hours = static_cast<CHoursRowData*>(data); hours != nullptr && hours->object != nullptr)
        SetObjectRow(*hours->object, row);
}

CVantorDbActivitiesList::CHoursRowData* CVantorDbActivitiesList::RowData(int row) const
{
    // Row 0 is both the header and the answer for an object without a row, so a failed
    // GetObjectRow can be passed in and gives null.
    return row > 0 ? static_cast<CHoursRowData*>(GetRowData(row)) : nullptr;
}

CObj* CVantorDbActivitiesList::GetRowObject(int row) const
{
    const CHoursRowData* const data = row <= GetRowCount() ? RowData(row) : nullptr;
    return data != nullptr ? data->object : nullptr;
}

CObjActivity* CVantorDbActivitiesList::GetRowActivity(int row) const
{
    return dynamic_cast<CObjActivity*>(GetRowObject(row));
}

int CVantorDbActivitiesList::GetObjectRow(const CObj& object) const
{
    // Rows are kept per window handle, so one object can stand in several grids at different rows.
    if (const auto* activity = dynamic_cast<const CObjActivity*>(&object))
        return activity->m_listRows.FindRowData(m_hWnd);
    if (const auto* set = dynamic_cast<const CObjSet*>(&object))
        return set->m_listRows.FindRowData(m_hWnd);
    return 0;
}

void CVantorDbActivitiesList::SetObjectRow(CObj& object, int row)
{
    if (auto* activity = dynamic_cast<CObjActivity*>(&object))
        activity->m_listRows.SetRow(m_hWnd, row);
    else if (auto* set = dynamic_cast<CObjSet*>(&object))
        set->m_listRows.SetRow(m_hWnd, row);
}

int CVantorDbActivitiesList::CountMemberRows(CObjSet& set) const
{
    int count = 0;
    const CDataObjs& members = *set.GetChildren();
    for (int i = 0; i < members.GetCount(); ++i) {
        // Members without a row in this grid are left out; otherwise the block would reach into
        // the rows below it.
        if (members.GetPtrAt(i)->m_pObj != nullptr && GetObjectRow(*members.GetPtrAt(i)->m_pObj) != 0)
            ++count;
    }
    return count;
}

bool CVantorDbActivitiesList::GetSetBlock(int row, SetBlock& block) const
{
    CObj* const object = GetRowObject(row);
    CObjSet* set = dynamic_cast<CObjSet*>(object);
    // A member's row leads to its set through the parent, so any row of a block yields the same
    // block.
    if (set == nullptr && object != nullptr)
        set = dynamic_cast<CObjSet*>(object->GetParent().m_pObj);
    const int head = set != nullptr ? GetObjectRow(*set) : 0;
    if (head == 0)
        return false;
    block.set = set;
    block.head = head;
    // A head at row 5 with three member rows gives last 8. If the object of row 8 is deleted,
    // lastLive becomes 7.
    block.last = head + CountMemberRows(*set);
    block.color = set->m_color == CObj::kNoColor ? GetThemeColor(kWhiteSetSlot) : set->m_color;
    block.lastLive = block.last;
    // Only deleted rows at the bottom are trimmed; one between live members stays inside. When all
    // members are deleted, lastLive stops at the head.
    while (block.lastLive > head && GetRowObject(block.lastLive) != nullptr && GetRowObject(block.lastLive)->IsDeleted())
        --block.lastLive;
    return true;
}

bool CVantorDbActivitiesList::IsSetHeadRow(int row) const
{
    SetBlock block;
    return GetSetBlock(row, block) && block.head == row;
}

void CVantorDbActivitiesList::SetRowKeptHidden(CObj& object, bool hidden)
{
    const int row = GetObjectRow(object);
    CHoursRowData* const data = RowData(row);
    if (data == nullptr)
        return;
    // The flag must be set before the call, because showing rows goes through the HideRows
    // override, which reads it.
    data->keptHidden = hidden;
    HideRows(row, row, hidden);
}

// Keeps rows marked keptHidden out of sight when a range is shown. A given list holds one entry
// per row, counted from first, and then decides instead of hide. Showing rows 3 to 5 with row 4
// kept hidden passes on false, true, false.
bool CVantorDbActivitiesList::HideRows(int first, int last, bool hide, const std::vector<bool>* hidden)
{
    if (hide && hidden == nullptr)
        return CListBase::HideRows(first, last, hide, hidden);
    std::vector<bool> states;
    for (int row = first; row <= last; ++row) {
        const CHoursRowData* const data = RowData(row);
        const bool given = hidden != nullptr ? (*hidden)[static_cast<std::size_t>(row - first)] : false;
        states.push_back(given || (data != nullptr && data->keptHidden));
    }
    return CListBase::HideRows(first, last, false, &states);
}

int CVantorDbActivitiesList::CountShownRows(int first, int last) const
{
    int count = 0;
    for (int row = first; row < last; ++row) {
        if (!GetCells().IsRowHidden(row))
            ++count;
    }
    return count;
}

std::vector<int> CVantorDbActivitiesList::GetObjectRows(const CDataObjs& objects, bool ascending, bool withMembers) const
{
    std::vector<int> rows;
    for (int i = 0; i < objects.GetCount(); ++i) {
        CObj* const object = objects.GetPtrAt(i)->m_pObj;
        if (object == nullptr)
            continue;
        if (const int row = GetObjectRow(*object))
            rows.push_back(row);
        auto* const set = withMembers ? dynamic_cast<CObjSet*>(object) : nullptr;
        const CDataObjs* const members = set != nullptr ? set->GetChildren() : nullptr;
        for (int j = 0; members != nullptr && j < members->GetCount(); ++j) {
            CObj* const member = members->GetPtrAt(j)->m_pObj;
            // A member that is itself in the list adds its own row, so taking it here as well
            // would give that row twice.
            if (member != nullptr && objects.Find(member->m_selfRef) < 0)
                if (const int row = GetObjectRow(*member))
                    rows.push_back(row);
        }
    }
    if (ascending)
        std::ranges::sort(rows);
    else
        std::ranges::sort(rows, std::greater<>());
    return rows;
}

// Walks the collected row objects, not the grid's current ranges. onMemberSet runs once per
// selected member, so two members of one set report that set twice. Empty callbacks are skipped.
void CVantorDbActivitiesList::ForEachSelectedRow(const std::function<void(CObjSet&)>& onSet,
                                                 const std::function<void(CObjSet&)>& onMemberSet,
                                                 const std::function<void(CObjActivity&)>& onActivity, int* count) const
{
    int standAlone = 0;
    for (int i = 0; i < m_selectedRows.GetCount(); ++i) {
        CObj* const object = m_selectedRows.GetPtrAt(i)->m_pObj;
        if (auto* set = dynamic_cast<CObjSet*>(object)) {
            if (onSet)
                onSet(*set);
        } else if (auto* activity = dynamic_cast<CObjActivity*>(object)) {
            if (auto* own = dynamic_cast<CObjSet*>(activity->GetParent().m_pObj)) {
                if (onMemberSet)
                    onMemberSet(*own);
            } else {
                // Counted even without an onActivity callback, so a caller can ask for the number
                // alone.
                ++standAlone;
                if (onActivity)
                    onActivity(*activity);
            }
        }
    }
    if (count != nullptr)
        *count = standAlone;
}

void CVantorDbActivitiesList::RefreshObjectRows(CObj& object)
{
    const int row = GetObjectRow(object);
    if (row == 0)
        return;
    SetBlock block;
    // A set restyles its head and members together; a changed member restyles only its own row.
    if (dynamic_cast<CObjSet*>(&object) != nullptr && GetSetBlock(row, block))
        StyleRows(block.head, block.last, true);
    else
        StyleRows(row, row, true);
}

UINT CVantorDbActivitiesList::OnGridGetDlgCode()
{
    // Inside a dialog this keeps keys such as arrows, Tab and Enter with the grid instead of the
    // dialog's own navigation.
    return DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTALLKEYS;
}

// Not calling the base class ends the message here; default handling would pass it on to the
// parent window.
void CVantorDbActivitiesList::OnContextMenu(CWnd*, CPoint)
{
    // The grid has no menu of its own.
}
