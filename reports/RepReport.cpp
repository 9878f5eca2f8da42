/*
 * Builds a report's columns and rows for a selection and a filter, keeps its sums up to date and
 * writes the result into a table. BuildFor runs the steps in a fixed order: Build sets up the
 * columns and the total, then user rows go in, rows are split, sorted and numbered, and
 * continuation rows and grid columns come last. Single rows enter through InsertAt and leave
 * through RemoveRow, whose hooks correct the sums. FillGrid needs a finished build; it ties the
 * report to one table, which UpdateRowInGrid later uses to rewrite single rows.
 */
#include "reports/RepReport.h"

#include "document/VantorAppThread.h"
#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/DataObjStr.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxFontDesc.h"
#include "graphics/theme/ThemeColors.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "model/ObjGroup.h"
#include "model/Objs.h"
#include "model/dates/CalendarDates.h"
#include "model/dates/DateSpanTexts.h"
#include "model/seams/ObjInstitution.h"
#include "model/institution/ObjSchool.h"
#include "options/Opts.h"
#include "quantities/ObjectQuantities.h"
#include "platform/mfc/values/Array.h"
#include "reports/RepBuildProgress.h"
#include "reports/RepColumnFormats.h"
#include "reports/RepReportTypes.h"
#include "reports/RepRowSorter.h"
#include "reports/RepTableSink.h"
#include "reports/RepUserData.h"
#include "reports/RepUserRow.h"
#include "schedule/SchedSchedules.h"
#include "schedule/cells/SchedCell.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <array>

namespace {

constexpr UINT kPhraseTitleFaces = 258;
constexpr int kConflictsReport = 1;
constexpr int kChangesReport = 11;
// The title and the captions take the rows above kFirstGridRow, where the report's own rows begin.
constexpr int kTitleGridRow = 0;
constexpr int kCaptionGridRow = 1;
// The grand total's flag while it is written, and after.
constexpr UINT kWritingTotal = 0x40;
constexpr UINT kTotalWritten = 32;
// The screen's row-header column, and what the screen keeps beside a report's columns.
constexpr int kScreenMargin = 16;
constexpr int kScreenReserve = 80;
constexpr UINT kPhraseTitleFontPercent = 264;
// The counting mode of the objects' statistics that sums them day by day.
constexpr int kCountPerDay = 1;

// The properties whose computed cells show the objects' quantity texts.
bool ShowsQuantity(int propId)
{
    constexpr std::array kSingle = {kPropSubjectStudents,   kPropStudentSubjects,     kPropOccurrences,
                                    kPropWeekdays,          kPropStartTime,           kPropEndTime,
                                    kPropFromDate,          kPropToDate,              kPropTotalPlannedQty,
                                    kPropScheduled,         kPropUnscheduled,         kPropUnassignedQty,
                                    kPropActivityScheduled, kPropActivityUnscheduled, kPropStudentEnrolled,
                                    kPropActivityStudentsTotal};
    // The two ranges lean on the numbering of the property ids: an id added between their ends
    // counts as a quantity too.
    return (propId >= kPropActivityTeachers && propId <= kPropObservers)
        || (propId >= kPropDays && propId <= kPropTerms) || std::ranges::find(kSingle, propId) != kSingle.end();
}

}  // namespace

// Sum rows belong to m_sumRows even when they stand among the rows, so deleting them here would
// free them twice.
void CRepRowDeleter::operator()(CRepRow* row) const
{
    if (!row->IsSumRow())
        delete row;
}

CRepReport::CRepReport(int reportType, int category, CRepUserData* userData)
    : m_reportType(reportType), m_category(category), m_userData(userData), m_doc(GetCurrentDoc())
{
    CObjInstitution* school = GetCurrentSchool();
    if (CObjs* activities = school != nullptr ? school->GetObjs(kKindActivity) : nullptr) {
        // Remembered for FormatActivityValue, which narrows the teachers to the main teachers when
        // either role is in use.
        m_assistantsEnabled = activities->m_infos.IsEnabled(kPropAssistants);
        m_observersEnabled = activities->m_infos.IsEnabled(kPropObservers);
    }
}

CRepReport::~CRepReport()
{
    Clear();
}

// Replaces what the report is about without rebuilding it. The rows still show the old selection
// until BuildFor runs.
void CRepReport::SetSelection(const CDataObjs& selection, const CSchedFilter& filter)
{
    m_selection = selection;
    m_filter = filter;
    m_built = false;
}

bool CRepReport::BuildFor(bool changesMode, int objKind, const CDataObjs& selection, const CSchedFilter& filter,
                          const CDataObjs* activities)
{
    m_built = true;
    // A report can insist on changes days, whatever the caller asked for.
    changesMode = changesMode || WorksOnChangesDays();
    Init(changesMode, objKind);
    m_selection = selection;
    m_filter = filter;
    m_activities = activities != nullptr ? *activities : CDataObjs();
    // Keeps one sort of day: ordinary days go in changes mode, changes days otherwise. This comes
    // before ResolveObjects so that the dropped days play no part in it.
    m_filter.m_days.RemoveKind(changesMode ? kKindDay : kKindChangesDay);
    if (m_filter.m_terms.IsEmpty() && !m_filter.m_days.IsEmpty())
        m_filter.ResolveObjects();
    if (!Build())
        return false;
    // The order matters. Splitting has to precede sorting and numbering, as it adds and drops data
    // rows. Continuation rows come after the sort so that they stay beneath their data row, and
    // columns are numbered last because AddContinuationRows hides some of them.
    InsertUserRows();
    SplitRowsByObjects();
    SortRows();
    NumberRows();
    AddContinuationRows();
    NumberColumns();
    return true;
}

void CRepReport::Init(bool changesMode, int objKind)
{
    m_changesMode = changesMode;
    m_objKind = objKind;
    // Clear leaves the title column alone, and AddColumn overwrites it each time, so it starts
    // from these values at every build.
    CRepColumn* title = AddColumn(m_titleColumn.columnId, 3, 1, 0, -1, 100, false, false);
    // The phrase holds a percentage of 120: a value of 150 gives a size of 180.
    title->font = GetGrfxFont(120 * GetPhraseInt(kPhraseTitleFontPercent) / 100, GetPhrase(kPhraseTitleFaces), false,
                              false, false, false, 0);
    title->wordWrap = true;
}

bool CRepReport::Build()
{
    // Columns left from an earlier build would keep AddColumn from applying the new definitions.
    Clear();
    DefineColumns();
    if (GetReportsOptions() == nullptr)
        return false;
    ApplyColumnFormats();
    // The total has to exist before rows go in, since each row adds its values to it on insertion.
    ApplyOptions();
    return true;
}

void CRepReport::GetObjectKinds(std::map<int, int>& kinds) const
{
    kinds.clear();
    for (int kind : {kKindTeacher, kKindGroup, kKindStudent, kKindRoom, kKindEquipment, kKindSubject})
        kinds[kind] = 1;
}

void CRepReport::Clear()
{
    // The table shows rows that go now.
    AttachTable(nullptr);
    // The rows point at the sum rows they feed.
    m_rows.clear();
    m_sumRows.clear();
    m_columns.clear();
}

// Defines a column once. If the id is already there, the existing column comes back unchanged and
// the other arguments are ignored, so the first definition wins. The title column is the exception
// and takes the new values every time.
CRepColumn* CRepReport::AddColumn(int columnId, int cellKind, int alignment, int sortLevel, int fixedWidth,
                                  int relativeWidth, bool hidden, bool newLine)
{
    CRepColumn* column = columnId == m_titleColumn.columnId ? &m_titleColumn : FindColumn(columnId);
    if (column == &m_titleColumn || column == nullptr) {
        if (column == nullptr)
            column = AddColumn(std::make_unique<CRepColumn>(columnId));
        column->cellKind = cellKind;
        column->alignment = alignment;
        column->sortLevel = sortLevel;
        column->fixedWidth = fixedWidth;
        column->relativeWidth = relativeWidth;
        column->hidden = hidden;
        column->newLine = newLine;
    }
    return column;
}

// The pointer returned stays good while the list grows or is sorted, as the list holds the columns
// by pointer. Clear ends it.
CRepColumn* CRepReport::AddColumn(std::unique_ptr<CRepColumn> column)
{
    return m_columns.emplace_back(std::move(column)).get();
}

// Finds the first column of that id in the current order, hidden or not. Once the formats are
// applied, several columns can share an id.
CRepColumn* CRepReport::FindColumn(int columnId) const
{
    auto found = std::ranges::find(m_columns, columnId, &CRepColumn::columnId);
    return found != m_columns.end() ? found->get() : nullptr;
}

bool CRepReport::IsColumnShown(int columnId) const
{
    const CRepColumn* column = FindColumn(columnId);
    return column != nullptr && !column->hidden;
}

int CRepReport::GetVisibleColumnCount() const
{
    return static_cast<int>(std::ranges::count(m_columns, false, &CRepColumn::hidden));
}

void CRepReport::ApplyColumnFormats()
{
    if (COptReportsOptions* options = GetReportsOptions())
        CRepColumnFormats(*this, *options).Apply();
}

bool CRepReport::IsColumnAvailable(const COptFormatReportColumn& format) const
{
    if (!CRepColumnFormats::IsKindUsed(*this, format.m_objKind))
        return false;
    CObjInstitution* school = GetCurrentSchool();
    // Periods need more than being in use: without a live period in the institution the column is
    // not available. For other kinds the list stays null and the column is kept.
    CObjs* periods = school != nullptr && format.m_objKind == kKindPeriod ? school->GetObjs(kKindPeriod) : nullptr;
    if (periods == nullptr)
        return true;
    CDataObjs live;
    periods->GetAllRefs(live);
    return live.HasLiveObj();
}

void CRepReport::NumberColumns()
{
    // Has to agree with kFirstGridColumn, from which FillGrid works out the last column. A shown,
    // a hidden and a shown column get 2, -1 and 3.
    int gridColumn = 2;
    for (const auto& column : m_columns)
        column->gridColumn = column->hidden ? -1 : gridColumn++;
}

void CRepReport::ApplyOptions()
{
    const COptReportsOptions* options = GetReportsOptions();
    if (options != nullptr && options->m_total)
        AddSumRow(CString());
}

CRepRow* CRepReport::AddRow(const CString& key)
{
    // The index -2 stands for the end of the list.
    return InsertRow(std::make_unique<CRepRow>(m_category, key, m_userData), -2);
}

// Puts the row after the one at index: -1 means the front, -2 or less the end, and an index past
// the last row also means the end. With three rows, index 0 gives position 1 and index 9 gives
// position 3.
CRepRow* CRepReport::InsertRow(std::unique_ptr<CRepRow> row, int index)
{
    const int count = static_cast<int>(m_rows.size());
    return InsertAt(index <= -2 ? count : std::min(index + 1, count), std::move(row));
}

// The position counts from 0 and may equal the row count, but not exceed it. The row changes owner
// here, and the raw pointer stays valid until the row is removed or the report cleared.
CRepRow* CRepReport::InsertAt(int position, std::unique_ptr<CRepRow> row)
{
    CRepRow* inserted = row.get();
    OnInsertingRow(position, inserted);
    m_rows.insert(m_rows.begin() + position, CRepRowPtr(row.release()));
    // Runs after the insertion because it numbers the grid rows, this one among them.
    OnRowInserted(position, inserted);
    return inserted;
}

void CRepReport::RemoveRow(int index)
{
    CRepRow* row = m_rows.at(index).get();
    OnRemovingRow(index, row);
    // The row is kept alive past the erase so that OnRowRemoved can still take its values out of
    // the sums. By then index names the row that followed it.
    CRepRowPtr removed = std::move(m_rows[index]);
    m_rows.erase(m_rows.begin() + index);
    OnRowRemoved(index, removed.get());
}

// The new row goes to m_sumRows, not among the report's rows, and stays valid until Clear.
CRepSumRow* CRepReport::AddSumRow(const CString& title)
{
    return m_sumRows.emplace_back(std::make_unique<CRepSumRow>(this, m_category, title, false, nullptr)).get();
}

// Needs the report's user data. The row is stored there first, and the report then shows a linked
// copy of it.
CRepUserRow* CRepReport::AddUserRow(int index, bool textRow)
{
    auto row = std::make_unique<CRepUserRow>(m_category, m_objKind);
    row->SetTextRow(textRow);
    return InsertUserRow(*m_userData->AddUserRow(m_category, std::move(row)), index);
}

// The report owns a copy, so clearing the report leaves the stored row in place. Unlike in
// InsertRow, index is the position itself, clamped to the list.
CRepUserRow* CRepReport::InsertUserRow(CRepUserRow& stored, int index)
{
    auto copy = std::make_unique<CRepUserRow>(m_category, stored.GetObjKind());
    copy->CopyFrom(stored);
    copy->LinkToStoredRow(&stored);
    CRepUserRow* inserted = copy.get();
    InsertAt(std::clamp(index, 0, static_cast<int>(m_rows.size())), std::move(copy));
    return inserted;
}

void CRepReport::InsertUserRows()
{
    // User rows accompany other rows; a report without any stays empty.
    if (m_rows.empty() || m_userData == nullptr)
        return;
    for (const auto& stored : m_userData->GetUserRows(m_category)) {
        if (IsRowIncluded(*stored))
            InsertUserRow(*stored, static_cast<int>(m_rows.size()) - 1);
    }
}

bool CRepReport::IsRowIncluded(const CRepUserRow& stored) const
{
    return stored.rowType == CRepRow::kUserRow && stored.GetObjKind() == m_objKind && stored.GetMode() == m_category;
}

// Turns a data row into one row per combination of the objects in the columns marked for it. Two
// teachers and three rooms give six rows, each with one teacher and one room.
void CRepReport::SplitRowsByObjects()
{
    // One entry per column id and property: a property with linked items makes several columns
    // from the same objects, which must not multiply the rows again.
    std::vector<const CRepColumn*> splits;
    for (const auto& column : m_columns) {
        const bool seen = std::ranges::any_of(splits, [&column](const CRepColumn* split) {
            return split->columnId == column->columnId && split->propertyId == column->propertyId;
        });
        if (column->rowPerObject && !seen)
            splits.push_back(column.get());
    }
    if (splits.empty())
        return;
    // The objects of a split column: a reference list's value, else the cell's objects.
    auto objectsOf = [](CRepRow& row, const CRepColumn& column) {
        CDataObjs objects;
        if (GetPropertyValueType(column.propertyId) != PROP_TYPE_OBJS)
            objects = row.GetCellObjects(column.columnId);
        else if (const CRepCellValue* value = row.GetCell(column.columnId, true)->FindValue(column.propertyId))
            objects = value->value.GetRefs();
        // Deleted objects get no row of their own.
        objects.RemoveDeleted();
        return objects;
    };
    for (int i = 0; i < static_cast<int>(m_rows.size()); ++i) {
        if (m_rows[i]->rowType != CRepRow::kDataRow)
            continue;
        std::vector<CDataObjs> lists;
        int combinations = 1;
        for (const CRepColumn* split : splits) {
            // All lists are read before the row is changed, as the loop below overwrites the cells
            // they come from.
            lists.push_back(objectsOf(*m_rows[i], *split));
            // An empty list counts as one, or it would bring the product to 0 and lose the row.
            combinations *= std::max(lists.back().GetCount(), 1);
        }
        // Nothing to split: the row stays as it is, without the selection test below.
        if (combinations == 1)
            continue;
        // Taken before the first combination is written into the original row, so that each
        // further row starts from the full cells.
        const CRepRow kept(*m_rows[i]);
        for (int k = 0; k < combinations; ++k) {
            if (k > 0) {
                // The first combination reuses the original row. Each later one goes in right
                // after row i, and i then steps onto it.
                InsertRow(std::make_unique<CRepRow>(kept), i);
                ++i;
            }
            CRepRow& row = *m_rows[i];
            bool dropped = false;
            int divisor = 1;
            for (std::size_t j = 0; j < splits.size(); ++j) {
                const int count = lists[j].GetCount();
                if (count == 0)
                    continue;
                // Counts through the combinations like digits, the first list changing fastest.
                // With lists of 2 and 3, k = 3 takes index 3 % 2 = 1 from the first and (3 / 2) %
                // 3 = 1 from the second.
                const CDataObj object = lists[j].GetAt((k / divisor) % count);
                divisor *= count;
                const CRepColumn& split = *splits[j];
                CRepCell* cell = row.GetCell(split.columnId, true);
                CObjProperty value(split.propertyId, nullptr);
                if (GetPropertyValueType(split.propertyId) == PROP_TYPE_OBJS) {
                    value.SetRefs(CDataObjs(object));
                } else {
                    cell->SetObjects(CDataObjs(object));
                    // The cell now has one object, so the property's value is read afresh from it.
                    if (object.m_pObj != nullptr)
                        object.m_pObj->GetPropertyValue(value, split.propertyId);
                }
                if (split.propertyId != 0)
                    cell->SetValue(value);
                // A row can be in the report for one selected object and name others of the same
                // kind; the combinations of those others go.
                dropped = dropped || (object.GetKind() == m_objKind && !IsAnySelected(CDataObjs(object)));
            }
            if (dropped) {
                RemoveRow(i);
                // Steps back so that the next combination takes the freed place. At the top of the
                // list this gives -1, which InsertRow reads as the front.
                --i;
            }
        }
    }
}

void CRepReport::SortRows()
{
    CRepRowSorter(*this, GetReportsOptions()).Sort();
}

// Data rows alone are counted, so user and other rows leave no gap in the numbers.
void CRepReport::NumberRows()
{
    int number = 0;
    for (const auto& row : m_rows) {
        if (row->rowType == CRepRow::kDataRow)
            row->rowNumber = ++number;
    }
}

// Moves the columns that start a new line out of the grid and into rows of their own beneath each
// data row. A CSV export keeps them as ordinary columns.
void CRepReport::AddContinuationRows()
{
    if (exportTarget == kExportCsv)
        return;
    std::vector<int> newLines;
    for (int index = 0; index < static_cast<int>(m_columns.size()); ++index) {
        CRepColumn& column = *m_columns[index];
        if (column.newLine && !column.hidden) {
            newLines.push_back(index);
            // Hidden before NumberColumns runs, so the column gets no place in the grid.
            column.hidden = true;
        }
    }
    if (newLines.empty())
        return;
    for (int i = 0; i < static_cast<int>(m_rows.size()); ++i) {
        if (m_rows[i]->rowType != CRepRow::kDataRow)
            continue;
        CRepRow& data = *m_rows[i];
        CRepRow* last = nullptr;
        for (int index : newLines) {
            // A column without text in this row takes no line.
            if (data.GetCellText(m_columns[index]->columnId).IsEmpty())
                continue;
            auto continuation = std::make_unique<CRepRow>(data);
            // The type has to change before InsertRow: as a data row the copy would be counted in
            // the sums a second time.
            continuation->rowType = CRepRow::kDetailRow;
            // An index into the column list, not a column id, so the columns must keep their order
            // from here on.
            continuation->detailColumn = index;
            continuation->rowNumber = -1;
            continuation->borderFlags = 0;
            // The row goes in after i, and i moves onto it. A data row at 4 with two texts gets
            // lines at 5 and 6, and the outer loop goes on at 7.
            last = InsertRow(std::move(continuation), i++);
        }
        if (last != nullptr) {
            // The line that closes a group moves to the last continuation row, or it would cut the
            // data row off from its own lines.
            last->borderFlags |= data.borderFlags & CRepRow::kEndsGroup;
            data.borderFlags &= ~CRepRow::kEndsGroup;
        }
    }
}

// Half of a pair: the old value leaves the sums here, and OnCellChanged adds the new one. The row
// count stays out of it, as the row itself remains.
void CRepReport::OnCellChanging(CRepRow* row, CRepCell* cell)
{
    if (row->IsIncluded())
        UpdateSums(false, row, cell, false, false);
}

void CRepReport::OnCellChanged(CRepRow* row, CRepCell* cell)
{
    if (row->IsIncluded())
        UpdateSums(true, row, cell, false, false);
}

// Moves a whole row, with all its columns and its count, into the sums or out of them.
void CRepReport::AddRowToSums(CRepRow* row, bool add)
{
    UpdateSums(add, row, nullptr, true, true);
}

void CRepReport::OnInsertingRow(int, CRepRow*)
{
}

void CRepReport::OnRowInserted(int index, CRepRow* row)
{
    if (m_table != nullptr)
        NumberGridRows(index);
    // The cells' values join the sums as the row takes them in again.
    row->AttachToReport(this);
    // With no cell named and allColumns off, this call changes the row count alone.
    if (IsCounted(*row))
        UpdateSums(true, row, nullptr, false, true);
}

void CRepReport::OnRemovingRow(int, CRepRow*)
{
}

bool CRepReport::OnRowRemoved(int index, CRepRow* row)
{
    if (m_table != nullptr)
        NumberGridRows(index);
    // Takes out all columns and the count in one call, the counterpart of both steps in
    // OnRowInserted.
    if (IsCounted(*row))
        UpdateSums(false, row, nullptr, true, true);
    // Removing a user row removes its stored original too. Clear does not come through here, so a
    // rebuild keeps the stored rows.
    auto* user = dynamic_cast<CRepUserRow*>(row);
    if (user != nullptr && user->GetStoredRow() != nullptr && m_userData != nullptr)
        m_userData->RemoveUserRow(m_category, user->GetStoredRow());
    return row->IsUserRow();
}

void CRepReport::OnSumRowChanging(CRepSumRow*)
{
}

void CRepReport::UpdateRowInGrid(CRepRow* row)
{
    // A position of -1 marks a row that the grid does not show.
    if (m_table == nullptr || row->position == -1)
        return;
    m_table->SetReadOnlyProtection(false);
    row->WriteToTable(*m_table, row->position, m_columns, exportTarget == kExportCsv);
    m_table->SetReadOnlyProtection(true);
}

// Passes a change on to the grand total and to the subtotals the row feeds. Rows of other types
// are ignored, which keeps continuation rows from counting twice.
void CRepReport::UpdateSums(bool add, CRepRow* row, CRepCell* cell, bool allColumns, bool count)
{
    if (row->rowType != CRepRow::kDataRow)
        return;
    CRepSumRow* total = GetGrandTotal();
    if (total != nullptr)
        AddRowValuesToSum(*total, add, row, cell, allColumns, count);
    for (CRepSumRow* subtotal : row->GetSumRows()) {
        // The total may also be in the row's own list and has been served above.
        if (subtotal != total)
            AddRowValuesToSum(*subtotal, add, row, cell, allColumns, count);
    }
}

void CRepReport::AddRowValuesToSum(CRepSumRow& sumRow, bool add, CRepRow* row, CRepCell* cell, bool allColumns,
                                   bool count)
{
    if (row->IsTextRow() || row->IsSumRow())
        return;
    // Paired with EndUpdate at the end. The skips in between leave the loop round, not the method,
    // so the pair stays complete.
    sumRow.BeginUpdate();
    for (const auto& column : m_columns) {
        // A changed cell concerns every column with its id, and the formats can make several of
        // those.
        if (!allColumns && (cell == nullptr || cell->GetColumnId() != column->columnId))
            continue;
        if (!IsSummable(*column))
            continue;
        CString text = row->GetColumnText(*column);
        if (column->propertyId >= kPropFirstExtra) {
            if (text.IsEmpty())
                continue;
            // Extra properties hold free text, so it is brought into decimal form before it is
            // summed.
            text = CDataDecimal(text).Format(CString());
        }
        CRepSum& sum = sumRow.GetSum(column.get());
        if (add)
            sum.Add(text);
        else
            sum.Subtract(text);
    }
    if (count) {
        // The sum without a column is the row counter.
        CRepSum& rows = sumRow.GetSum(nullptr);
        if (add)
            rows.AddCount(1);
        else
            rows.SubtractCount(1);
    }
    sumRow.EndUpdate();
}

bool CRepReport::IsCounted(const CRepRow& row)
{
    return row.IsIncluded() && row.rowType == CRepRow::kDataRow;
}

// Decides by the property's value type first, then by the columns that hold amounts whatever their
// property, then by certain text properties. Custom columns are all let through.
bool CRepReport::IsSummable(const CRepColumn& column)
{
    const int propId = column.propertyId;
    const int type = GetPropertyValueType(propId);
    if (type == PROP_TYPE_INT || type == PROP_TYPE_DECIMAL || type == PROP_TYPE_DURATION)
        return true;
    const int id = column.columnId;
    if (id == CRepColumn::kColumnLength || id == CRepColumn::kColumnTotal || id == CRepColumn::kColumnUnits)
        return true;
    if (type == PROP_TYPE_TEXT && ((propId >= 266 && propId <= 278) || propId >= kPropFirstExtra))
        return true;
    return id >= CRepColumn::kFirstCustomColumn;
}

// An empty selection means everything is selected, but an empty list is still not: that test comes
// first. The list is passed by value because deleted objects are taken out of it.
bool CRepReport::IsAnySelected(CDataObjs objects) const
{
    objects.RemoveDeleted();
    if (objects.IsEmpty())
        return false;
    if (m_selection.IsEmpty())
        return true;
    for (int i = 0; i < objects.GetCount(); ++i) {
        if (m_selection.Find(objects.GetAt(i)) >= 0)
            return true;
    }
    return false;
}

// The groups come as a callable so that they are gathered only when the direct test fails and the
// report's kind calls for them.
template <class GroupsOf>
bool CRepReport::IsSelectedOrByGroups(const CDataObjs& objects, GroupsOf groupsOf) const
{
    if (IsAnySelected(objects))
        return true;
    // A student or teacher takes part through the groups.
    return (m_objKind == kKindStudent || m_objKind == kKindTeacher) && IsAnySelected(groupsOf());
}

bool CRepReport::IsCellIncluded(const CSchedCell& cell) const
{
    // An empty activity list sets no limit.
    if (!m_activities.IsEmpty() && m_activities.Find(cell.m_activity) < 0)
        return false;
    if (!IsSelectedOrByGroups(cell.GetObjects(m_objKind), [&cell] { return cell.GetObjects(kKindGroup); }))
        return false;
    return IsTimeIncluded(cell.m_time);
}

bool CRepReport::IsActivityIncluded(CObj& activity, const CDataObjs* objects) const
{
    auto* own = dynamic_cast<CObjActivity*>(&activity);
    if (own == nullptr || own->IsDeleted())
        return false;
    if (!m_activities.IsEmpty() && m_activities.Find(activity.m_selfRef) < 0)
        return false;
    // The caller can name the objects to test instead of the activity's own references to the
    // report's kind.
    const CDataObjs& listed = objects != nullptr ? *objects : own->GetRefs(m_objKind);
    if (!IsSelectedOrByGroups(listed, [own] { return own->GetRefs(kKindGroup); }))
        return false;
    // The activity's terms must meet the filter's, where both name any.
    return CSchedFilter::ListsMatch(m_filter.m_terms, own->GetOccurrenceFilter(kKindSet).m_terms);
}

// Collects the objects of a kind from one activity, or from the activities directly below a set.
// Teachers and students who take part through groups are added, and the selection is applied where
// it concerns the report's own kind.
CDataObjs CRepReport::GetActivityObjects(CObj& activityOrSet, int kind) const
{
    std::vector<CObjActivity*> activities;
    if (auto* activity = dynamic_cast<CObjActivity*>(&activityOrSet)) {
        activities.push_back(activity);
    } else if (const CDataObjs* children = activityOrSet.GetChildren()) {
        for (int i = 0; i < children->GetCount(); ++i) {
            if (auto* child = dynamic_cast<CObjActivity*>(children->GetAt(i).m_pObj))
                activities.push_back(child);
        }
    }
    // The main teachers count as teachers here and get the groups' teachers too; assistants and
    // observers do not.
    const bool teachers = kind == kKindTeacher || kind == kKindMainTeachers;
    CDataObjs objects;
    for (CObjActivity* activity : activities) {
        if (activity->IsDeleted())
            continue;
        CDataObjs roles;
        objects.AddArray(activity->GetRefsOrRole(kind, roles));
        if (!teachers && kind != kKindStudent)
            continue;
        const CDataObjs& groups = activity->GetRefs(kKindGroup);
        for (int i = 0; i < groups.GetCount(); ++i) {
            if (auto* group = dynamic_cast<CObjGroup*>(groups.GetAt(i).m_pObj))
                objects.AddArray(teachers ? group->m_teachers : group->m_students);
        }
    }
    objects.RemoveDeleted();
    const bool teacherKind = teachers || kind == kKindAssistants || kind == kKindObservers;
    // The selection holds objects of the report's kind, so it can narrow no other. With one
    // teacher selected, a teacher report lists that teacher but still every room. All teacher
    // roles count as teachers for this.
    const bool ownKind = teacherKind ? m_objKind == kKindTeacher : kind == m_objKind;
    if (m_selection.IsEmpty() || !ownKind)
        return objects;
    CDataObjs selected;
    for (int i = 0; i < objects.GetCount(); ++i) {
        if (m_selection.Find(objects.GetAt(i)) >= 0)
            selected.Add(objects.GetAt(i));
    }
    return selected;
}

bool CRepReport::IsTimeIncluded(const CSchedTime& time) const
{
    return m_filter.Matches(time);
}

// Fills in the days when the filter names none and loads the changes days among them. It belongs
// before the reading of schedule data for those days.
void CRepReport::PrepareFilter()
{
    if (m_filter.m_days.IsEmpty()) {
        CDataObjs days;
        m_filter.ExpandDays(m_changesMode, nullptr, days, nullptr, false, nullptr);
        m_filter.m_days = days;
        if (m_changesMode) {
            // Cut to the start of the day so that today's changes are kept. Days the user chose
            // are not cut, as this runs for an empty day list only.
            const COleDateTime today = AtStartOfDay(COleDateTime::GetCurrentTime());
            CDataObjs upcoming;
            for (int i = 0; i < m_filter.m_days.GetCount(); ++i) {
                const CDataObj& day = *m_filter.m_days.GetPtrAt(i);
                if (!day.IsDatedDay() || day.GetDayDate() >= today)
                    upcoming.Add(day);
            }
            m_filter.m_days = upcoming;
        }
    }
    if (m_doc == nullptr)
        return;
    for (int i = 0; i < m_filter.m_days.GetCount(); ++i) {
        const CDataObj& day = *m_filter.m_days.GetPtrAt(i);
        // Also applies to changes days that were in the filter from the start.
        if (day.GetKind() == kKindChangesDay)
            m_doc->GetSchedules().LoadChangesDay(day);
    }
}

void CRepReport::GetObjectKindsWithTimes(std::map<int, int>& kinds) const
{
    // The base list clears the map, so the two kinds of time have to be added after it.
    CRepReport::GetObjectKinds(kinds);
    kinds[kKindPeriod] = 1;
    kinds[kKindDay] = 1;
}

bool CRepReport::IsSchoolInCurrentMode()
{
    CObjInstitution* school = GetCurrentSchool();
    return school != nullptr && school->IsCurrentMode();
}

void CRepReport::AddObjectKindColumn()
{
    // Activities and kinds without a column of their own get none here. The column holds objects
    // and is the first sort level.
    if (const int kindColumn = GetColumnIdOfKind(m_objKind, false); m_objKind != kKindActivity && kindColumn >= 0)
        AddColumn(kindColumn, 3, 0, 1, -1, 10, false, false);
}

CObjs* CRepReport::GetSchoolObjs() const
{
    CObjInstitution* school = GetCurrentSchool();
    return school != nullptr ? school->GetObjs(m_objKind) : nullptr;
}

// Visits the live objects of the report's kind that the selection admits, and all live ones
// without a selection. The progress counts every object, visited or not.
void CRepReport::ForEachSelectedObject(const std::function<void(CObj&)>& visit) const
{
    CObjs* objs = GetSchoolObjs();
    if (objs == nullptr)
        return;
    CArray<CObj*> items;
    objs->GetObjArray(items);
    CRepBuildProgress progress(m_doc);
    progress.BeginSteps(static_cast<int>(items.GetSize()), 0, 100);
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        progress.Step();
        if (IsAnySelected(CDataObjs(items[i]->m_selfRef)))
            visit(*items[i]);
    }
}

// Start and end are taken separately: a filter with a start but an end of -1 keeps its start and
// takes the end of the document's day.
CSchedTime CRepReport::GetDayRange(const CDataObj& day, const CSchedFilter& filter) const
{
    const CSchedTime whole = m_doc != nullptr ? m_doc->GetDayRange() : CSchedTime();
    return CSchedTime(day, filter.m_start >= 0 ? filter.m_start : whole.m_start, filter.m_end >= 0 ? filter.m_end : whole.m_end);
}

// The column that shows objects of a kind, or -1, which callers must test for. With
// studentsAsGroups, students share the groups' column.
int CRepReport::GetColumnIdOfKind(int objKind, bool studentsAsGroups)
{
    switch (objKind) {
    case kKindTeacher:
        return CRepColumn::kColumnTeacher;
    case kKindGroup:
        return CRepColumn::kColumnGroup;
    case kKindRoom:
        return CRepColumn::kColumnRoom;
    case kKindEquipment:
        return CRepColumn::kColumnEquipment;
    case kKindStudent:
        return studentsAsGroups ? CRepColumn::kColumnGroup : CRepColumn::kColumnStudents;
    case kKindSubject:
        return CRepColumn::kColumnSubject;
    case kKindActivity:
        return CRepColumn::kColumnActivity;
    case kKindDay:
        return CRepColumn::kColumnDay;
    case kKindPeriod:
        return CRepColumn::kColumnPeriod;
    case kKindInstitution:
        return CRepColumn::kColumnInstitution;
    default:
        return -1;
    }
}

// A COLORREF has blue in its high byte and red in its low one, so 0x0000FF is red. Codes 1 and 2
// have print shades that apply whatever the theme.
COLORREF CRepReport::GetStatusColor(int code) const
{
    switch (code) {
    case 0:
        return 0x0000FF;
    case 1:
        return printFlag ? 0x00A4A4 : (DarkThemeActive ? 0x00D4D4 : 0x008080);
    case 2:
        return printFlag ? 0x00C000 : (DarkThemeActive ? 0x00D400 : 0x00A400);
    case 3:
        return DarkThemeActive ? 0xFFC000 : 0xA48000;
    default:
        return 0;
    }
}

CObj* CRepReport::GetSchoolObject() const
{
    CObjSchool* school = m_doc != nullptr ? m_doc->GetSchool() : nullptr;
    return school != nullptr ? &school->GetInstitutionObject() : nullptr;
}

CString CRepReport::FormatActivityValue(CObj* activity, wchar_t format, int propId, int fallbackPropId,
                                        CRepCellValue& out) const
{
    // The caller's value can hold the look of an earlier cell, and the returns below leave these
    // fields as set here.
    out.textColor = 0;
    out.imageIndex = -1;
    out.glyph.Empty();
    if (propId == kPropActivityTeachers && (m_assistantsEnabled || m_observersEnabled))
        propId = kPropMainTeachers;
    CObjTextFormat textFormat;
    textFormat.SetPropIds(propId, fallbackPropId);
    // The texts of the institution and the selection need no activity, so they come before the
    // test for one.
    if (format == kInstitutionText) {
        CObj* school = GetSchoolObject();
        return school != nullptr ? CDataObjs(school->m_selfRef).Format(textFormat) : CString();
    }
    if (format == kSelectionText)
        return m_selection.Format(textFormat);
    if (format == kYearText)
        return L"2024";
    if (activity == nullptr || !ShowsQuantity(propId))
        return CString();
    // The scheduled quantity over the days the filter lists counts by day.
    const int countingMode = propId == kPropScheduled && !m_filter.m_days.IsEmpty() ? kCountPerDay : -1;
    int percent = kQuantityNoPercent;
    CDataObjStr text;
    FormatObjectQuantities(text, activity, propId, true, &m_filter, &m_filter.m_days, countingMode, fallbackPropId, 1,
                           &percent, &out.value);
    // A fully scheduled activity gets the colour of status 2 and a mark.
    if (propId == kPropActivityScheduled && percent == 100) {
        out.textColor = GetStatusColor(2);
        out.glyph = L"Wingdings:\xF0FC";
    }
    return text.m_strText;
}

CString CRepReport::GetTitle() const
{
    CString title = m_titleColumn.caption;
    if (title.IsEmpty())
        title = GetReportName(m_reportType, m_objKind);
    title.Trim();
    auto append = [&title](const CString& text) {
        if (!title.IsEmpty())
            title += L" - ";
        title += text;
    };
    // A single activity names the report even when a selection is set as well.
    if (m_activities.GetCount() == 1) {
        auto* activity = dynamic_cast<CObjActivity*>(m_activities.GetAt(0).m_pObj);
        append(activity != nullptr ? activity->Describe(false, -1, kPropName) : m_activities.GetTextFor(kPropName));
    } else if (m_selection.GetCount() == 1) {
        append(m_selection.GetTextFor(kPropName));
    } else if (m_selection.GetCount() > 1) {
        if (!selectionText.IsEmpty()) {
            append(selectionText);
        } else if (m_objKind != kKindActivity) {
            const CString caption = FormatKindCount(m_selection.GetCount(), m_objKind, false, CString(), CString());
            // If the count text already starts with the title, it takes the title's place: "Rooms"
            // and "Rooms: 3" give "Rooms: 3", not "Rooms - Rooms: 3". An empty title is replaced
            // in the same way.
            if (caption.Left(title.GetLength()) == title)
                title = caption;
            else
                append(caption);
        }
    } else if (m_reportType == kConflictsReport || m_reportType == kChangesReport) {
        // With nothing selected, these two report types name the kind they are listed by; others
        // keep the plain title.
        append(GetKindPluralName(m_objKind));
    }
    if (const CString filter = m_filter.GetDescription(false, false, kDateStyleDefault); !filter.IsEmpty()) {
        if (!title.IsEmpty())
            title += L'\n';
        title += filter;
    }
    return title;
}

CString CRepReport::GetFullTitle() const
{
    // The prefix and postfix enclose the whole title, the filter's line included.
    return m_titleColumn.prefix + GetTitle() + m_titleColumn.postfix;
}

void CRepReport::FillGrid(CRepTableSink& table, bool fitColumns)
{
    AttachTable(&table);
    table.SetReadOnlyProtection(false);
    int topRow = 0;
    int leftColumn = 0;
    // Remembered before the table is resized, to return to the same place at the end.
    table.GetTopLeftCell(topRow, leftColumn);
    const bool print = table.IsPrintTable();
    // Print leaves out excluded rows. The writing loop and NumberGridRows apply the same test, and
    // the three must agree, or the table size and row positions no longer fit.
    const int shown = static_cast<int>(
        std::ranges::count_if(m_rows, [print](const CRepRowPtr& row) { return !print || row->IsIncluded(); }));
    CRepSumRow* total = GetGrandTotal();
    const int lastColumn = kFirstGridColumn + GetVisibleColumnCount() - 1;
    const int rowCount = kFirstGridRow + shown + (total != nullptr ? 1 : 0);
    table.SetTableSize(rowCount, lastColumn + 1);
    const COLORREF text = GetThemeColor(THEME_TEXT);
    const COLORREF line = GetThemeColor(THEME_LINE);

    table.SetCellValue(kTitleGridRow, kMarkGridColumn, GetFullTitle());
    table.CoverCells(kTitleGridRow, kMarkGridColumn, lastColumn);
    table.SetCellFont(kTitleGridRow, kMarkGridColumn, GetHeadingFont(m_titleColumn), true);
    table.SetCellAlignment(kTitleGridRow, kMarkGridColumn, m_titleColumn.alignment);
    table.SetCellTextColor(kTitleGridRow, kMarkGridColumn, text);
    for (const auto& column : m_columns) {
        if (column->hidden)
            continue;
        CString caption = column->caption;
        // On screen the first three sort levels show in the caption: level 2 adds "^2".
        if (column->sortLevel >= 1 && column->sortLevel <= 3 && !printFlag)
            caption.AppendFormat(L"^%d", column->sortLevel);
        const int at = column->gridColumn;
        table.SetCellValue(kCaptionGridRow, at, caption);
        table.SetCellFont(kCaptionGridRow, at, GetHeadingFont(*column), false);
        table.SetCellAlignment(kCaptionGridRow, at, column->alignment);
        table.SetBorders(kCaptionGridRow, at, at, 0, 1, line);
        table.SetCellTextColor(kCaptionGridRow, at, text);
    }
    table.SetBorders(kCaptionGridRow, kMarkGridColumn, kMarkGridColumn, 0, 1, line);
    table.SetCellTextColor(kCaptionGridRow, kMarkGridColumn, text);
    LayoutColumnWidths(table);
    table.ApplyBaseStyles();

    if (total != nullptr && !m_rows.empty()) {
        // The total stands right below the last row, which therefore gives up its closing group
        // line.
        m_rows.back()->borderFlags &= ~CRepRow::kEndsGroup;
        total->borderFlags = kTotalWritten;
    }
    const bool csv = exportTarget == kExportCsv;
    {
        CRepBuildProgress progress(m_doc, CRepBuildProgress::kPhraseDisplayingReport);
        // Without a progress target the writing runs to 50, as fitting the rows and columns still
        // follows.
        progress.BeginSteps(static_cast<int>(m_rows.size()), 0, table.HasProgressTarget() ? 100 : 50);
        // The first screen shows while the rest is written.
        const int firstScreen = table.GetVisibleRowCount() + 1;
        int written = 0;
        for (const auto& row : m_rows) {
            progress.Step();
            if (print && !row->IsIncluded())
                continue;
            // Counts the rows written, not those passed over, so the grid has no gaps.
            row->WriteToTable(table, kFirstGridRow + written++, m_columns, csv);
            if (written == firstScreen)
                table.Redraw();
        }
        if (total != nullptr) {
            total->borderFlags |= kWritingTotal;
            total->WriteToTable(table, kFirstGridRow + written, m_columns, csv);
            table.SetBorders(kFirstGridRow + written, kMarkGridColumn, kMarkGridColumn, 0, 1, line);
        }
        if (!table.HasProgressTarget())
            table.FitRowsAndColumns(fitColumns);
    }
    // Gives the rows the positions they were just written to, which UpdateRowInGrid needs later.
    NumberGridRows(0);
    if (print)
        table.ApplyColors();
    // The report may have shrunk, so the old place is limited to the new size. The inner max keeps
    // the upper bound from falling below the lower one, which std::clamp does not allow.
    table.SetTopLeftCell(std::clamp(topRow, kFirstGridRow, std::max(rowCount - 1, kFirstGridRow)),
                         std::clamp(leftColumn, kMarkGridColumn, std::max(lastColumn, kMarkGridColumn)));
    table.SetReadOnlyProtection(true);
}

// Keeps the link the same from both sides: a table knows one report and a report one table. The
// old table is let go first, and a table taken from another report is detached there. Null just
// detaches.
void CRepReport::AttachTable(CRepTableSink* table)
{
    if (m_table == table)
        return;
    if (m_table != nullptr)
        m_table->m_report = nullptr;
    if (table != nullptr) {
        if (table->m_report != nullptr)
            table->m_report->DetachTable();
        table->m_report = this;
    }
    m_table = table;
}

CGrfxFontDesc CRepReport::GetHeadingFont(const CRepColumn& column)
{
    CGrfxFontDesc font;
    // Headings take the size of the column's font and nothing else of it, enlarged by a fifth: 100
    // becomes 120.
    if (column.font != nullptr)
        font.size = column.font->desc.size * 120 / 100;
    font.bold = true;
    return font;
}

// Both indexes count in the report's own lists, not in grid rows and columns, and at throws for
// one out of range.
CRepCell* CRepReport::GetGridCell(int rowIndex, int columnIndex) const
{
    return m_rows.at(rowIndex)->GetCell(m_columns.at(columnIndex)->columnId, true);
}

// Renumbers from firstIndex on. Rows before it are counted but not touched: with firstIndex 3 and
// one of the first three left out in print, numbering resumes at kFirstGridRow + 2.
void CRepReport::NumberGridRows(int firstIndex)
{
    const int first = std::max(firstIndex, 0);
    const bool print = m_table != nullptr ? m_table->IsPrintTable() : printFlag;
    auto shown = [print](const CRepRow& row) { return !print || row.IsIncluded(); };
    int gridRow = kFirstGridRow
        + static_cast<int>(std::count_if(m_rows.begin(), m_rows.begin() + std::min(first, static_cast<int>(m_rows.size())),
                                         [&shown](const CRepRowPtr& row) { return shown(*row); }));
    for (int i = first; i < static_cast<int>(m_rows.size()); ++i)
        m_rows[i]->position = shown(*m_rows[i]) ? gridRow++ : -1;
    // The total follows the last shown row, so it moves with any change above it.
    if (CRepSumRow* total = GetGrandTotal())
        total->position = gridRow;
}

// Shares the window's width among the visible columns, which need their grid numbers by now. On
// screen, fixed widths are taken as they are and relative ones share the rest. In print, the fixed
// widths are scaled as a group first.
void CRepReport::LayoutColumnWidths(CRepTableSink& table) const
{
    const bool print = table.IsPrintTable();
    const int margin = print ? 0 : kScreenMargin;
    const int available = table.GetWindowWidth() - margin - (print ? 0 : table.GetScrollBarWidth() + 1);
    int budget = table.GetScreenWidth() - kScreenReserve;
    if (print)
        budget = budget * 9 / 16;
    std::vector<const CRepColumn*> shown;
    for (const auto& column : m_columns) {
        if (!column->hidden)
            shown.push_back(column.get());
    }
    std::vector<int> widths(shown.size(), 0);
    int rest = available;
    int relativeTotal = 0;
    int fixedTotal = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const CRepColumn& column = *shown[i];
        if (!print && column.fixedWidth != -1) {
            widths[i] = column.fixedWidth;
            rest -= column.fixedWidth;
        } else if (print && column.fixedWidth > 0) {
            fixedTotal += column.fixedWidth;
        } else {
            relativeTotal += column.relativeWidth;
        }
    }
    // Without fixed widths in print they take no share, and nothing is divided by the budget.
    int fixedShare = 0;
    if (print && fixedTotal > 0) {
        // Keeps the fixed columns to half the width at most when they exceed the budget. With 900
        // available, 300 fixed and a budget of 200, the budget becomes 600 and the share 900 * 300
        // / 600 = 450.
        if (budget < fixedTotal)
            budget = 2 * fixedTotal;
        fixedShare = available * fixedTotal / budget;
        rest = available - fixedShare;
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const CRepColumn& column = *shown[i];
        if (!print && column.fixedWidth != -1)
            continue;
        // Continuing that example, a column of 100 out of 300 gets 150.
        if (print && column.fixedWidth >= 0 && fixedTotal > 0)
            widths[i] = column.fixedWidth * fixedShare / fixedTotal;
        else if (column.relativeWidth >= 0 && relativeTotal > 0)
            widths[i] = column.relativeWidth * rest / relativeTotal;
    }
    int leftover = available;
    for (int width : widths)
        leftover -= width;
    // The divisions round down, so the rest is handed out one unit at a time from the left. Three
    // equal columns in 100 get 33 each, and the first becomes 34. Where fixed widths already
    // overrun the window, nothing is added.
    for (std::size_t i = 0; leftover > 0 && !widths.empty(); i = (i + 1) % widths.size(), --leftover)
        ++widths[i];
    for (std::size_t i = 0; i < shown.size(); ++i)
        table.SetColumnWidth(shown[i]->gridColumn, widths[i]);
    table.SetColumnWidth(0, std::max(margin, 0));
    table.ResetDefaultRowHeight();
}

// Null without a document or its options, which Build takes as a failed build. The print flag is
// passed on, so it must be set before the report is built.
COptReportsOptions* CRepReport::GetReportsOptions() const
{
    auto* options = m_doc != nullptr ? dynamic_cast<COpts*>(m_doc->GetOptions()) : nullptr;
    return options != nullptr ? options->GetReportsOptions(printFlag) : nullptr;
}
