/*
 * Rebuilds the report's row list in sorted order, one level inside the other. Sort takes the rows
 * out of the report as raw pointers, SortLevel splits them into groups by key, and PlaceGroup
 * sorts a group on the deeper levels before appending it to the outer list with its heading and
 * subtotal. Sum rows are created in the report's m_sumRows and placed among the rows by pointer;
 * the first entry there survives from one sort to the next.
 */
#include "reports/RepRowSorter.h"

#include "foundation/data/DataPriorityQueue.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/Objs.h"
#include "model/dates/TimeOfDayText.h"
#include "model/seams/ObjInstitution.h"
#include "options/reports/OptReportsOptions.h"
#include "reports/RepReport.h"
#include "vocabulary/KeywordTables.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>

namespace {

constexpr UINT kPhraseSubtotal = 5849;
// The property under which a key holds the objects of a name column.
constexpr int kPropObjectList = 46;

constexpr UINT GroupEndBit(int level)
{
    return level == 1 ? CRepRow::kEndsLevel1 : level == 2 ? CRepRow::kEndsLevel2 : CRepRow::kEndsLevel3;
}

bool Holds(const CDataEnums& levels, int level)
{
    return levels.Find(level) >= 0;
}

}  // namespace

void CRepRowSorter::Sort()
{
    std::vector<CRepRow*> rows;
    for (CRepRowPtr& row : m_report.m_rows) {
        if (row == nullptr || row->IsSumRow())
            continue;
        row->borderFlags &= ~CRepRow::kEndsGroup;
        // These pointers lead to sum rows that the resize below destroys, so they have to go
        // first.
        row->GetSumRows().clear();
        rows.push_back(row.release());
    }
    m_report.m_rows.clear();
    // The size is checked because resize(1) on an empty list would add a null entry. The row list
    // is emptied before this, so no entry in it is left pointing to a destroyed sum row.
    if (m_report.m_sumRows.size() > 1)
        m_report.m_sumRows.resize(1);
    SortLevel(1, rows);
    for (CRepRow* row : rows)
        m_report.m_rows.emplace_back(row);
    if (CRepSumRow* total = m_report.GetGrandTotal()) {
        CRepSortKey selection;
        selection.value = CObjProperty(kPropObjectList, nullptr);
        selection.value.SetRefs(m_report.m_selection);
        total->SetGroupKey(selection);
        total->Finish();
    }
}

void CRepRowSorter::SortLevel(int level, std::vector<CRepRow*>& rows)
{
    // PlaceGroup asks for the level after its own, so the recursion ends here and leaves the rows
    // of a level 3 group in the order they came in.
    if (level > 3)
        return;
    const CRepColumn* column = FindSortColumn(level);
    // A level without a shown column makes no groups, headings or subtotals, and the rows pass
    // unchanged to the next level.
    if (column == nullptr) {
        SortLevel(level + 1, rows);
        return;
    }
    // Rows of equal keys form a group in their order; the keys hash by their texts. The user rows are
    // a group of their own before the others.
    std::vector<CRepRow*> userRows;
    std::vector<std::pair<CRepSortKey, std::vector<CRepRow*>>> groups;
    std::unordered_map<std::wstring, std::vector<int>> groupsByText;
    CDataPriorityQueue<int, CRepSortKey, void> queue(false);
    for (CRepRow* row : rows) {
        if (row->rowType == CRepRow::kUserRow) {
            userRows.push_back(row);
            continue;
        }
        const CRepSortKey key = GetKey(*row, *column);
        std::vector<int>& sameText = groupsByText[static_cast<LPCTSTR>(key.text)];
        // The text only narrows the search; the whole key decides. Two different objects that both
        // show "A1" share one list here but form two groups if their values compare as different.
        const auto found = std::ranges::find_if(sameText, [&](int group) { return groups[group].first == key; });
        int group = found != sameText.end() ? *found : -1;
        if (group < 0) {
            group = static_cast<int>(groups.size());
            groups.emplace_back(key, std::vector<CRepRow*>());
            sameText.push_back(group);
            queue.Push(group, key);
        }
        groups[group].second.push_back(row);
    }
    rows.clear();
    if (!userRows.empty())
        PlaceGroup(level, CRepSortKey(), userRows, rows);
    int group = -1;
    CRepSortKey priority;
    // The queue holds only indexes into groups. That vector no longer grows at this point, so the
    // references passed to PlaceGroup stay valid.
    while (queue.Top(group, priority)) {
        queue.Remove(group);
        PlaceGroup(level, groups[group].first, groups[group].second, rows);
    }
}

void CRepRowSorter::PlaceGroup(int level, const CRepSortKey& key, std::vector<CRepRow*>& group,
                               std::vector<CRepRow*>& rows)
{
    // This comes first because it puts the deeper headings and subtotals into the group, and the
    // loop below then carries them along in their places.
    SortLevel(level + 1, group);
    if (HasHeadings(level)) {
        CString title;
        // One space of indent for each outer level that has subtitles: at level 3 with subtitles
        // for 1, 2 and 3 the title gets two spaces, with subtitles for 1 and 3 only one.
        for (int outer = level - 1; outer >= 1; --outer) {
            if (Holds(m_options->m_subtitlesFor, outer))
                title += L' ';
        }
        rows.push_back(AddSumRow(title + key.text, true, nullptr));
    }
    CRepSumRow* subtotal = HasSubtotals(level) ? AddSumRow(GetPhrase(kPhraseSubtotal) + L" " + key.text, false, &key)
                                               : nullptr;
    for (CRepRow* row : group) {
        rows.push_back(row);
        if (subtotal == nullptr)
            continue;
        // The link is made even for a row that isn't counted now. The deeper levels have already
        // run, so a row's list goes from the innermost subtotal outwards.
        row->GetSumRows().push_back(subtotal);
        if (CRepReport::IsCounted(*row))
            m_report.AddRowValuesToSum(*subtotal, true, row, nullptr, true, true);
    }
    if (subtotal != nullptr) {
        subtotal->Finish();
        rows.push_back(subtotal);
    }
    // The bit lands on the subtotal if there is one, else on the group's last row. Without
    // subtotals, a row that ends groups of levels 1 and 2 together carries 4 | 2 = 6.
    rows.back()->borderFlags |= GroupEndBit(level);
}

// The list holds unique_ptrs, so the returned pointer stays valid when later sum rows make the
// list grow.
CRepSumRow* CRepRowSorter::AddSumRow(const CString& title, bool heading, const CRepSortKey* key)
{
    return m_report.m_sumRows
        .emplace_back(std::make_unique<CRepSumRow>(&m_report, m_report.m_category, title, heading, key))
        .get();
}

const CRepColumn* CRepRowSorter::FindSortColumn(int level) const
{
    for (const auto& column : m_report.m_columns) {
        if (!column->hidden && column->sortLevel == level)
            return column.get();
    }
    return nullptr;
}

CRepSortKey CRepRowSorter::GetKey(CRepRow& row, const CRepColumn& column) const
{
    CRepSortKey key;
    CRepCell* cell = row.GetCell(column.columnId, true);
    if (row.rowType == CRepRow::kUserRow)
        return key;
    key.text = cell->GetText(&column);
    if (IsObjectNameColumn(column)) {
        key.value = CObjProperty(kPropObjectList, nullptr);
        key.value.SetRefs(cell->GetObjects());
    } else {
        key.value = cell->GetValue(&column);
    }
    // A sort number of the cell takes precedence over the time. In the from and to columns "9:00"
    // becomes 540 and "10:00" becomes 600; a key left at -1 is compared by value or text instead.
    if (cell->GetSortNumber() >= 0)
        key.order = cell->GetSortNumber();
    else if (column.columnId == CRepColumn::kColumnFrom || column.columnId == CRepColumn::kColumnTo)
        key.order = ParseTimeOfDay(key.text);
    return key;
}

// A name or short name column needs a name property in its own kind's collection. A column of
// linked objects qualifies only if its second property is the name and the collection it refers to
// has names. Without a current school the answer is false, and GetKey takes the cell's plain
// value.
bool CRepRowSorter::IsObjectNameColumn(const CRepColumn& column) const
{
    CObjInstitution* school = GetCurrentSchool();
    const int kind = GetColumnObjKind(column.columnId);
    CObjs* objs = school != nullptr && kind >= 0 ? school->GetObjs(kind) : nullptr;
    if (objs == nullptr)
        return false;
    const bool named = objs->m_infos.Find(kPropName) != nullptr;
    if (column.propertyId == kPropName || column.propertyId == kPropShortName)
        return named;
    const int type = GetPropertyValueType(column.propertyId);
    if ((type != PROP_TYPE_OBJ && type != PROP_TYPE_OBJS) || column.secondPropertyId != kPropName)
        return false;
    const CObjPropertyInfo* info = objs->m_infos.Find(column.propertyId);
    CObjs* linked = info != nullptr && info->m_nRefKind >= 0 ? school->GetObjs(info->m_nRefKind) : nullptr;
    return linked != nullptr && linked->m_infos.Find(kPropName) != nullptr;
}

bool CRepRowSorter::HasHeadings(int level) const
{
    return m_options != nullptr && m_options->m_subtitles && Holds(m_options->m_subtitlesFor, level);
}

bool CRepRowSorter::HasSubtotals(int level) const
{
    return m_options != nullptr && m_options->m_subtotals && Holds(m_options->m_subtotalsFor, level);
}
