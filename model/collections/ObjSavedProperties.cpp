/*
 * Keeps copied property values in two maps: values by row and property id, and cells by row and
 * column, which hold only a property id. Reading what a cell shows therefore takes GetCell and
 * then GetValue. SaveObject and RestoreObject walk the enabled, live schema rows of the object at
 * hand, with CanPaste as the filter on the way back. CollapseFrom and ExpandFrom write into this
 * table without emptying it first. The row objects are plain pointers that the table does not own.
 */
#include "model/collections/ObjSavedProperties.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/Obj.h"
#include "model/ObjDayLessons.h"
#include "model/ObjPropertyInfo.h"
#include "model/Objs.h"

#include <algorithm>
#include <vector>

namespace {

bool IsNeverPasted(int propId)
{
    switch (propId) {
    case kPropId:
    case kPropDeleted:
    case kPropParents:
    case kPropSelectionDays:
    case kPropSelectionObjects:
    case kPropSelectionWeekdays:
    case kPropSelectionStart:
    case kPropSelectionEnd:
        return true;
    default:
        return (propId >= kPropScaleAllFirst && propId <= kPropScaleAllLast)
            || (propId >= kPropScaleObjsFirst && propId <= kPropScaleObjsLast);
    }
}

// The enabled, live rows of the object's schema.
std::vector<const CObjPropertyInfo*> CopiedRows(const CObj& obj)
{
    std::vector<const CObjPropertyInfo*> rows;
    const CObjs* objs = obj.GetObjs(-1);
    if (objs == nullptr)
        return rows;
    for (int i = 0; i < objs->m_infos.GetCount(); ++i) {
        const CObjPropertyInfo* row = objs->m_infos.GetAt(i);
        if (row->m_bEnabled && !row->m_deleted)
            rows.push_back(row);
    }
    return rows;
}

}  // namespace

void CObjSavedProperties::Clear()
{
    m_rowCount = 0;
    m_columnCount = 0;
    m_savedObjects.RemoveAll(true);
    m_values.clear();
    m_cells.clear();
    m_rowObjects.clear();
}

void CObjSavedProperties::SetSize(int rows, int columns)
{
    // Only the counts change: no entry is made or dropped. SaveObject does not raise them, so the
    // caller sets the size to match the rows it fills.
    m_rowCount = rows;
    m_columnCount = columns;
}

void CObjSavedProperties::SetValue(int row, const CObjProperty& value)
{
    auto owned = std::make_unique<CObjProperty>(value);
    owned->MakeOwned();
    m_values[{row, value.GetPropertyId()}] = std::move(owned);
}

const CObjProperty* CObjSavedProperties::GetValue(int row, int propId) const
{
    const auto found = m_values.find({row, propId});
    return found != m_values.end() ? found->second.get() : nullptr;
}

void CObjSavedProperties::SetCell(int row, int column, int propId)
{
    if (propId == 0)
        m_cells.erase({row, column});
    else
        m_cells[{row, column}] = propId;
}

int CObjSavedProperties::GetCell(int row, int column) const
{
    const auto found = m_cells.find({row, column});
    return found != m_cells.end() ? found->second : 0;
}

void CObjSavedProperties::SetRowObject(int row, CObj* obj)
{
    m_rowObjects[row] = obj;
}

CObj* CObjSavedProperties::GetRowObject(int row) const
{
    const auto found = m_rowObjects.find(row);
    return found != m_rowObjects.end() ? found->second : nullptr;
}

void CObjSavedProperties::SaveObject(int row, CObj& obj)
{
    for (const CObjPropertyInfo* schemaRow : CopiedRows(obj)) {
        CObjProperty value;
        SetValue(row, obj.GetPropertyValue(value, schemaRow->GetPropertyId()));
    }
    SetRowObject(row, &obj);
    m_savedObjects.Add(obj.m_selfRef);
}

void CObjSavedProperties::RestoreObject(int row, CObj& obj) const
{
    // The rows are those of the object pasted onto, so a saved property that its schema lacks or
    // has switched off is passed over.
    for (const CObjPropertyInfo* schemaRow : CopiedRows(obj)) {
        const CObjProperty* saved = GetValue(row, schemaRow->GetPropertyId());
        if (saved == nullptr)
            continue;
        // CanPaste may change the value, so it gets a copy and the saved one can go onto further
        // objects unchanged.
        CObjProperty value = *saved;
        if (CanPaste(obj, value))
            obj.SetPropertyValue(value);
    }
}

bool CObjSavedProperties::CanPaste(CObj& obj, CObjProperty& value)
{
    const int propId = value.GetPropertyId();
    if (IsNeverPasted(propId))
        return false;
    if (propId == kPropScaleAllObjects || propId == kPropListAllDays) {
        value.SetOwnedValue(CObjPropertyValue(0));
        return true;
    }
    if (obj.m_kind != kKindPeriod)
        return true;
    if (propId == kPropPeriodFilledStart || propId == kPropPeriodFilledEnd)
        return false;
    if (propId != kPropPeriodStartTime && propId != kPropPeriodEndTime)
        return true;
    // The period itself is left out of the search, so it may take the time it already has. With a
    // parent that is no CObjDayLessons there is nothing to compare with, and the time is allowed.
    auto* list = dynamic_cast<CObjDayLessons*>(obj.GetParent().m_pObj);
    return list == nullptr || !list->HasPeriodWithValue(value, &obj);
}

void CObjSavedProperties::CollapseFrom(const CObjSavedProperties& other)
{
    for (const auto& [cell, propId] : other.m_cells) {
        const auto& [row, column] = cell;
        SetCell(0, column, propId);
        if (const CObjProperty* value = other.GetValue(row, propId)) {
            const auto into = m_values.find({0, propId});
            if (into != m_values.end())
                into->second->Add(*value);
            else
                SetValue(0, *value);
        }
        // Cells come in order of row, so row 0 ends with the object of the last row that has a
        // cell.
        SetRowObject(0, other.GetRowObject(row));
    }
    m_rowCount = 1;
}

void CObjSavedProperties::ExpandFrom(const CObjSavedProperties& other)
{
    int newRow = 0;
    for (int row = 0; row < other.m_rowCount; ++row) {
        // The non-empty reference lists of the row, from its last column to its first.
        struct ListCell {
            int column;
            int propId;
            const CDataObjs* refs;
        };
        // The pointers reach into the other table's values, so that table must not be this one:
        // SetValue below would replace lists still being read.
        std::vector<ListCell> lists;
        // Starts at 1, so a row without lists still yields one row, which gets no cells and no row
        // object. Empty lists are skipped below, since a count of 0 would make the product 0 and
        // drop the row.
        int combinations = 1;
        for (int column = other.m_columnCount - 1; column >= 0; --column) {
            const int propId = other.GetCell(row, column);
            const CObjProperty* value = other.GetValue(row, propId);
            if (value == nullptr || value->GetValueType() != PROP_TYPE_OBJS || !value->HasValue())
                continue;
            const CDataObjs& refs = *static_cast<const CDataObjs*>(value->GetValuePtr());
            if (refs.IsEmpty())
                continue;
            lists.push_back({column, propId, &refs});
            combinations *= refs.GetCount();
        }
        for (int combination = 0; combination < combinations; ++combination, ++newRow) {
            // The combination is read as a number whose digits are list positions, last column
            // first. With 2 references in column 0 and 3 in column 1 there are 6 rows; combination
            // 4 takes 4 % 3 = 1 in column 1, then 4 / 3 = 1 and 1 % 2 = 1 in column 0, so the
            // second reference of each.
            int rest = combination;
            for (const ListCell& list : lists) {
                const int length = list.refs->GetCount();
                CObjProperty chosen(list.propId, CObjPropertyValue(CDataObjs(*list.refs->GetPtrAt(rest % length))));
                rest /= length;
                SetValue(newRow, chosen);
                SetCell(newRow, list.column, list.propId);
                SetRowObject(newRow, other.GetRowObject(row));
            }
        }
    }
    m_rowCount = newRow;
    m_columnCount = other.m_columnCount;
}

int CObjSavedProperties::CountNonSetRows() const
{
    // Rows without an object count as non-sets: 3 rows of which one holds a set give 2. The lower
    // bound matters when objects were stored without the row count being set.
    const auto sets = std::ranges::count_if(m_rowObjects, [](const auto& entry) {
        return entry.second != nullptr && entry.second->m_kind == kKindSet;
    });
    return std::max(m_rowCount - static_cast<int>(sets), 0);
}

template <class SetTest>
bool CObjSavedProperties::AllActivitiesWhoseSet(SetTest test) const
{
    // A null row object fails the test, while a table with no row objects passes it, so both
    // public questions answer true for an empty table.
    return std::ranges::all_of(m_rowObjects, [&test](const auto& entry) {
        return entry.second != nullptr && entry.second->m_kind == kKindActivity && test(entry.second->GetParent());
    });
}

bool CObjSavedProperties::AllActivitiesInOneSet() const
{
    CObj* first = m_rowObjects.empty() ? nullptr : m_rowObjects.begin()->second;
    const CObj* set = first != nullptr ? first->GetParent().m_pObj : nullptr;
    return AllActivitiesWhoseSet([set](const CDataObj& parent) { return parent.IsSet() && parent.m_pObj == set; });
}

bool CObjSavedProperties::AllActivitiesWithoutSet() const
{
    return AllActivitiesWhoseSet([](const CDataObj& parent) { return parent.IsNull(); });
}
