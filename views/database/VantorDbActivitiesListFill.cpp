// The activities grid's rows: filling them, the resource filter with the totals, the selection
// lists and the object tree in grid order.

#include "views/database/VantorDbActivitiesList.h"
#include "views/database/VantorDbValueTypes.h"

#include "foundation/data/DataTree.h"
#include "foundation/data/DataTreeColumn.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/threads/UtilProgress.h"
#include "grid/list/ListControlIds.h"
#include "model/ObjActivity.h"
#include "model/ObjProperty.h"
#include "model/ObjSet.h"
#include "model/Objs.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>

namespace {

constexpr UINT kActivitiesPhrase = 2507;
constexpr wchar_t kInfinity = L'\x221E';
constexpr wchar_t kInfinityFace[] = L"Tahoma";
constexpr int kStaticTextControl = 52513;

// The control of an activity's cell by the value type of the column's property; 0 keeps the default.
UINT ActivityCellControl(int propId, int subProperty, const CDataTreeColumn& column)
{
    switch (GetPropertyValueType(propId)) {
    case kTypeYesNo:
    case kTypeChoice:
    case kTypeChoices:
        return kListTreeControl;
    case kTypeReference:
    case kTypeReferences:
        return subProperty == kPropName || subProperty == kPropShortName ? kListTreeControl : 0;
    case kTypeText:
        if (column.choiceMode != 0)
            return kListTreeControl;
        [[fallthrough]];
    case kTypeNumber:
    case kTypeStartTime:
    case kTypeDuration:
        return propId == 275 || propId == 276 ? 0 : kListEditControl;
    case kTypeDate:
        return kListCalendarControl;
    default:
        return 0;
    }
}

bool NamesAny(CObjActivity& activity, const CDataObjs& objects)
{
    for (const CDataObjs* list : {&activity.m_teachers, &activity.m_groups, &activity.m_students, &activity.m_subjects,
                                  &activity.m_rooms, &activity.m_equipment}) {
        for (int i = 0; i < list->GetCount(); ++i) {
            if (objects.Find(*list->GetPtrAt(i)) >= 0)
                return true;
        }
    }
    return false;
}

}  // namespace

void CVantorDbActivitiesList::FillList()
{
    CObjs* const activities = Activities();
    if (activities == nullptr || GetRowCount() > 0)
        return;
    const bool progress = IsProgressActive();
    const int count = static_cast<int>(activities->m_list.GetCount());
    if (progress)
        BeginProgressSteps(count, count, GetPhrase(kActivitiesPhrase), 20, 100);
    // A row for each activity and each set's head.
    int rows = 0;
    for (CDataTreeNode* node = activities->m_tree.GetRoot()->GetFirstChild(); node != nullptr; node = node->GetNext()) {
        ++rows;
        for (CDataTreeNode* child = node->GetFirstChild(); child != nullptr; child = child->GetNext())
            ++rows;
    }
    const auto step = [progress] {
        if (progress)
            StepProgress(CString());
    };
    InsertRows(1, rows, kGridNoRedraw);
    int row = 1;
    for (CDataTreeNode* node = activities->m_tree.GetRoot()->GetFirstChild(); node != nullptr; node = node->GetNext()) {
        CObj* const object = node->GetItem().GetObject();
        if (auto* activity = dynamic_cast<CObjActivity*>(object)) {
            FillActivityRow(row++, *activity, 0, false);
            step();
            if (activity->IsDeleted())
                SetRowKeptHidden(*activity, true);
            continue;
        }
        auto* const set = dynamic_cast<CObjSet*>(object);
        if (set == nullptr)
            continue;
        const int head = row++;
        for (CDataTreeNode* child = node->GetFirstChild(); child != nullptr; child = child->GetNext()) {
            auto* const member = dynamic_cast<CObjActivity*>(child->GetItem().GetObject());
            if (member == nullptr)
                continue;
            FillActivityRow(row++, *member, 0, false);
            step();
            if (member->IsDeleted())
                SetRowKeptHidden(*member, true);
        }
        FillSetRow(head, *set, false);
        if (set->IsDeleted())
            SetRowKeptHidden(*set, true);
    }
    if (row - 1 < GetRowCount())
        RemoveRows(row, GetRowCount(), kGridNoRedraw);
    RecountTotals();
    StyleRows(1, 0, true);
    Invalidate();
}

void CVantorDbActivitiesList::FillActivityRow(int row, CObjActivity& activity, int propId, bool notify)
{
    if (propId == 0) {
        if (CHoursRowData* const data = RowData(row))
            data->object = &activity;
        SetObjectRow(activity, row);
    }
    int first = kFirstDataColumn;
    int last = GetLastTreeColumn();
    if (propId != 0)
        first = GetPropertyColumns(propId, &last);
    for (int col = first; first != 0 && col <= last; ++col) {
        const CDataTreeColumn* const column = GetColumnInfo(col);
        if (column == nullptr)
            continue;
        CObjProperty value;
        activity.GetPropertyValue(value, column->property);
        const CString text = value.FormatWith(activity.m_pObjs, GetColumnTextProperty(col), &activity, 0, 0);
        GetCells().SetValue(row, col, text);
        if (column->property == kPropQuantityText || column->property == 128) {
            CGXStyle font;
            const bool infinite = text.GetLength() == 1 && text[0] == kInfinity;
            font.m_fontFace = infinite ? CString(kInfinityFace) : ListFontFace();
            SetStyleRange(CGXRange(row, col), font, GridStyleMode::override, kGridNoRedraw);
        }
    }
    if (propId == 0)
        StyleRows(row, row, notify);
}

void CVantorDbActivitiesList::FillSetRow(int row, CObjSet& set, bool notify)
{
    if (CHoursRowData* const data = RowData(row))
        data->object = &set;
    SetObjectRow(set, row);
    for (int col = kFirstDataColumn; col <= GetLastTreeColumn(); ++col)
        GetCells().SetValue(row, col, CString());
    const SetRowLayout layout = GetSetRowLayout();
    if (layout.name.first != 0)
        GetCells().SetValue(row, layout.name.first, set.m_strName);
    if (layout.type.first != 0 && set.m_setType != CObjSet::SET_NONE)
        GetCells().SetValue(row, layout.type.first, GetSetTypeText(set.m_setType));
    StyleRows(row, row, notify);
}

void CVantorDbActivitiesList::SetRowControls(int row)
{
    const auto setControl = [this, row](int first, int last, UINT control, bool readOnly) {
        CGXStyle style;
        style.m_controlId = control;
        if (readOnly)
            style.m_readOnly = true;
        SetStyleRange(CGXRange(row, first, row, last), style, GridStyleMode::override, kGridNoRedraw);
    };
    if (IsSetHeadRow(row)) {
        const SetRowLayout layout = GetSetRowLayout();
        if (layout.name.first != 0)
            setControl(layout.name.first, layout.name.last, kListEditControl, false);
        if (layout.type.first != 0)
            setControl(layout.type.first, layout.type.last, kListTreeControl, false);
        if (layout.filler.first != 0)
            setControl(layout.filler.first, layout.filler.last, kStaticTextControl, true);
        return;
    }
    for (int col = kFirstDataColumn; col <= GetLastTreeColumn(); ++col) {
        int subProperty = kPropName;
        const int propId = GetColumnProperty(col, false, &subProperty);
        const CDataTreeColumn* const column = GetColumnInfo(col);
        if (column == nullptr)
            continue;
        if (const UINT control = ActivityCellControl(propId, subProperty, *column))
            setControl(col, col, control, false);
    }
}

void CVantorDbActivitiesList::RefreshAllRows()
{
    DefineColumns();
    for (int row = 1; row <= GetRowCount(); ++row) {
        CObj* const object = GetRowObject(row);
        if (auto* activity = dynamic_cast<CObjActivity*>(object))
            FillActivityRow(row, *activity, 0, false);
        else if (auto* set = dynamic_cast<CObjSet*>(object))
            FillSetRow(row, *set, false);
    }
    Invalidate();
}

std::vector<CObjActivity*> CVantorDbActivitiesList::RowActivities(int row, int& last) const
{
    std::vector<CObjActivity*> activities;
    SetBlock block;
    if (GetSetBlock(row, block)) {
        for (int member = block.head + 1; member <= block.last; ++member) {
            if (CObjActivity* activity = GetRowActivity(member))
                activities.push_back(activity);
        }
        last = block.last;
        return activities;
    }
    last = row;
    if (CObjActivity* activity = GetRowActivity(row))
        activities.push_back(activity);
    return activities;
}

void CVantorDbActivitiesList::FilterByResources(const CDataObjs& objects)
{
    if (objects.IsEmpty()) {
        HideRows(1, GetRowCount(), false);
        m_shownTotals = m_totals;
        m_shownLoad = m_load;
        Invalidate();
        return;
    }
    m_shownTotals.Reset();
    m_shownLoad.Reset();
    for (int row = 1; row <= GetRowCount();) {
        int last = row;
        const std::vector<CObjActivity*> activities = RowActivities(row, last);
        const bool matches = std::ranges::any_of(activities, [&](CObjActivity* each) { return NamesAny(*each, objects); });
        HideRows(row, last, !matches);
        SetBlock block;
        if (matches && GetSetBlock(row, block)) {
            m_shownLoad.AddSet(*block.set);
            for (CObjActivity* member : activities) {
                if (!member->IsDeleted())
                    m_shownTotals.AddActivity(*member);
            }
        } else if (matches && !activities.empty()) {
            m_shownTotals.AddActivity(*activities.front());
            m_shownLoad.AddActivity(*activities.front());
        }
        row = last + 1;
    }
    Invalidate();
}

void CVantorDbActivitiesList::RecountTotals()
{
    for (CActivityTotals* totals : {&m_totals, &m_load, &m_shownTotals, &m_shownLoad})
        totals->Reset();
    // Deleted objects count for nothing, a set's load once for its block.
    for (int row = 1; row <= GetRowCount();) {
        int last = row;
        const std::vector<CObjActivity*> activities = RowActivities(row, last);
        const bool shown = !GetCells().IsRowHidden(row);
        SetBlock block;
        const bool isBlock = GetSetBlock(row, block);
        if (!isBlock || !block.set->IsDeleted()) {
            for (CObjActivity* activity : activities) {
                if (activity->IsDeleted())
                    continue;
                m_totals.AddActivity(*activity);
                if (shown)
                    m_shownTotals.AddActivity(*activity);
                if (!isBlock)
                    m_load.AddActivity(*activity);
                if (!isBlock && shown)
                    m_shownLoad.AddActivity(*activity);
            }
        }
        if (isBlock && !block.set->IsDeleted()) {
            m_load.AddSet(*block.set);
            if (shown)
                m_shownLoad.AddSet(*block.set);
        }
        row = std::max(row, last) + 1;
    }
}

void CVantorDbActivitiesList::AddSetToTotals(CObjSet& set, CActivityTotals& totals, CActivityTotals& load, int sign) const
{
    const CDataObjs& members = *set.GetChildren();
    for (int i = 0; i < members.GetCount(); ++i) {
        if (auto* activity = dynamic_cast<CObjActivity*>(members.GetPtrAt(i)->m_pObj)) {
            if (sign > 0)
                totals.AddActivity(*activity);
            else
                totals.SubtractActivity(*activity);
        }
    }
    if (sign > 0)
        load.AddSet(set);
    else
        load.SubtractSet(set);
}

void CVantorDbActivitiesList::SubtractFromTotals(const CDataObjs& objects, CDataObjs& sets)
{
    for (int i = 0; i < objects.GetCount(); ++i) {
        CObj* const object = objects.GetPtrAt(i)->m_pObj;
        auto* const activity = dynamic_cast<CObjActivity*>(object);
        CObj* const set = activity != nullptr ? activity->GetParent().m_pObj : object;
        if (activity != nullptr && set == nullptr) {
            for (CActivityTotals* totals : {&m_totals, &m_load, &m_shownTotals, &m_shownLoad})
                totals->SubtractActivity(*activity);
        } else if (dynamic_cast<CObjSet*>(set) != nullptr && sets.Find(set->m_selfRef) < 0) {
            sets.Add(set->m_selfRef);
        }
    }
    for (int i = 0; i < sets.GetCount(); ++i) {
        if (auto* set = dynamic_cast<CObjSet*>(sets.GetPtrAt(i)->m_pObj)) {
            AddSetToTotals(*set, m_totals, m_load, -1);
            AddSetToTotals(*set, m_shownTotals, m_shownLoad, -1);
        }
    }
}

void CVantorDbActivitiesList::AddToTotals(const CDataObjs& objects, CDataObjs& sets)
{
    for (int i = 0; i < objects.GetCount(); ++i) {
        CObj* const object = objects.GetPtrAt(i)->m_pObj;
        auto* const activity = dynamic_cast<CObjActivity*>(object);
        if (activity != nullptr && activity->GetParent().m_pObj == nullptr) {
            for (CActivityTotals* totals : {&m_totals, &m_load, &m_shownTotals, &m_shownLoad})
                totals->AddActivity(*activity);
        } else if (activity == nullptr && dynamic_cast<CObjSet*>(object) != nullptr && sets.Find(object->m_selfRef) < 0) {
            sets.Add(object->m_selfRef);
        }
    }
    for (int i = 0; i < sets.GetCount(); ++i) {
        if (auto* set = dynamic_cast<CObjSet*>(sets.GetPtrAt(i)->m_pObj)) {
            AddSetToTotals(*set, m_totals, m_load, 1);
            AddSetToTotals(*set, m_shownTotals, m_shownLoad, 1);
        }
    }
}

void CVantorDbActivitiesList::CollectSelection(bool keepOrder)
{
    m_selectedObjects.RemoveAll(false);
    m_selectedRows.RemoveAll(false);
    std::vector<int> rows = GetSelectedRows();
    int currentRow = 0;
    int currentCol = 0;
    if (rows.empty() && GetCurrentCell(currentRow, currentCol))
        rows.push_back(currentRow);
    std::erase_if(rows, [this](int row) { return row < 1 || GetCells().IsRowHidden(row); });
    std::ranges::sort(rows);
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    std::vector<CObj*> objects;
    std::vector<CObj*> rowObjects;
    const CObj* currentSet = nullptr;
    for (const int row : rows) {
        CObj* const object = GetRowObject(row);
        if (object == nullptr)
            continue;
        if (dynamic_cast<CObjSet*>(object) != nullptr) {
            objects.push_back(object);
            currentSet = object;
        } else if (object->GetParent().m_pObj == nullptr || object->GetParent().m_pObj != currentSet) {
            objects.push_back(object);
        }
        rowObjects.push_back(object);
    }
    if (!keepOrder) {
        std::ranges::reverse(objects);
        std::ranges::reverse(rowObjects);
    }
    for (CObj* object : objects)
        m_selectedObjects.AddUnchecked(object->m_selfRef);
    for (CObj* object : rowObjects)
        m_selectedRows.AddUnchecked(object->m_selfRef);
}

void CVantorDbActivitiesList::FillObjectTree(CDataTree& tree)
{
    if (!m_initialized)
        return;
    tree.ClearAll(true);
    CDataTreeNode* setNode = nullptr;
    for (int row = 1; row <= GetRowCount(); ++row) {
        CObj* const object = GetRowObject(row);
        if (object == nullptr)
            continue;
        const bool isSet = dynamic_cast<CObjSet*>(object) != nullptr;
        const bool inSet = !isSet && object->GetParent().m_pObj != nullptr && setNode != nullptr;
        CDataTreeNode* const node = tree.InsertObjectItem(object, inSet ? setNode : nullptr, TVI_LAST, false);
        if (node == nullptr)
            continue;
        if (isSet)
            setNode = node;
        if (object->m_pObjs != nullptr)
            object->m_pObjs->UpdateItem(&tree, node);
    }
}
