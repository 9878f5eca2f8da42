// The property rows that stand for a list of objects: their captions count the live objects, and
// their child rows, one per listed object, are made only when the row is opened or was left open.
#include "views/panes/properties/VantorBarMiniProperties.h"

#include "document/VantorDoc.h"
#include "foundation/data/DataObjStrs.h"
#include "foundation/data/DataTreeT.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "foundation/text/UtilString.h"
#include "graphics/GrfxUiMetrics.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "views/panes/properties/VantorPropertyRowValues.h"
#include "views/panes/properties/VantorPropertyRows.h"
#include "vocabulary/KindNames.h"

#include <map>

namespace values = property_row_values;

namespace {

CString TextOf(const CDataObj& ref)
{
    return ref.Format(CObjTextFormat());
}

}  // namespace

void CVantorBarMiniProperties::FillChildren(CDataTree* model, CDataTreeNode* node)
{
    if (model != &m_rows || node == nullptr)
        return;
    if (CObj* const object = m_tree.GetItemObject(node))
        FillListRow(static_cast<int>(m_tree.GetItemData(node)), *object, node);
}

void CVantorBarMiniProperties::FillListRow(int propId, CObj& object, HTREEITEM row)
{
    switch (propId) {
    case kPropGroupStudents:
        FillPersonRefRows(object, kKindStudent, row);
        break;
    case kPropGroupTeachers:
        FillPersonRefRows(object, kKindTeacher, row);
        break;
    case kPropStudentGroups:
    case kPropTeacherGroups:
        FillGroupTreeRows(object, row);
        break;
    case property_rows::kActivityStudents:
        FillObjectListRows(kKindStudent, values::RefsOf(object, property_rows::kActivityStudents), row, true);
        break;
    case kPropMaxStudentsPerGroup:
        FillGroupStudentRows(object, row);
        break;
    case kPropStudentSubjects:
    case kPropTeacherSubjects:
    case kPropStudentTermSubjects:
        FillSubjectRows(object, row);
        break;
    default:
        break;
    }
}

bool CVantorBarMiniProperties::BeginListFill(HTREEITEM row, int liveCount)
{
    if (m_tree.IsItemChildrenPending(row) && !IsItemExpanded(row)) {
        m_tree.SetItemChildrenPending(row, liveCount > 0);
        return false;
    }
    m_tree.DeleteChildItems(row);
    m_tree.SetItemChildrenPending(row, false);
    return true;
}

void CVantorBarMiniProperties::FillPersonRefRows(CObj& group, int kind, HTREEITEM row)
{
    FillObjectListRows(kind, values::RefsOf(group, kind == kKindStudent ? kPropGroupStudents : kPropGroupTeachers), row, false);
}

void CVantorBarMiniProperties::FillObjectListRows(int kind, CDataObjs list, HTREEITEM row, bool withImages)
{
    const int live = list.CountLive();
    m_tree.SetItemText(row, 0, CDataStringID(FormatKindCount(live, kind, false, CString(), CString())));
    if (!BeginListFill(row, live))
        return;
    list.Sort(true);
    for (int index = 0; index < list.GetCount(); ++index) {
        const CDataObj& listed = *list.GetPtrAt(index);
        if (listed.m_pObj == nullptr || listed.m_pObj->IsDeleted())
            continue;
        const HTREEITEM child = withImages
            ? m_tree.InsertItemWithImage(CDataStringID(TextOf(listed)), GetKindImage(kind, UiIconSizeClass), row, TVI_LAST)
            : m_tree.InsertItem(CDataStringID(TextOf(listed)), row, TVI_LAST);
        m_tree.SetItemSpan(child, 0, m_tree.GetColumnCount());
        m_tree.SetItemData(child, static_cast<DWORD>(kind));
        m_tree.SetItemObject(child, listed.m_pObj);
        m_tree.SetItemLink(child, 0, true);
    }
    m_tree.Expand(row, CCtrlTree::kExpand, false, false, false);
}

void CVantorBarMiniProperties::FillGroupTreeRows(CObj& person, HTREEITEM row)
{
    const CDataObjs groups = values::RefsOf(person, person.m_kind == kKindStudent ? kPropStudentGroups : kPropTeacherGroups);
    const int live = groups.CountLive();
    m_tree.SetItemText(row, 0, CDataStringID(FormatKindCount(live, kKindGroup, false, CString(), CString())));
    if (!BeginListFill(row, live))
        return;
    CObjs* const collection = Doc()->GetSchool()->GetObjs(kKindGroup);
    if (collection == nullptr)
        return;
    // The groups' hierarchy down to the listed groups; the ancestors shown only for it are greyed.
    CDataTreeT<CDataObj> hierarchy;
    collection->BuildRefTree(hierarchy, &groups, nullptr, nullptr);
    const auto addLevel = [&](const auto& self, const CDataTreeTNode<CDataObj>* node, HTREEITEM parent) -> void {
        for (; node != nullptr; node = node->GetNext()) {
            const CDataObj& group = node->GetItem();
            const HTREEITEM child = m_tree.InsertItemWithImage(
                CDataStringID(TextOf(group)), GetKindImage(kKindGroup, UiIconSizeClass), parent, TVI_LAST);
            m_tree.SetItemSpan(child, 0, m_tree.GetColumnCount());
            m_tree.SetItemData(child, static_cast<DWORD>(kKindGroup));
            m_tree.SetItemObject(child, group.m_pObj);
            m_tree.SetItemLink(child, 0, true);
            if (group.m_pObj != nullptr && group.m_pObj->IsDeleted())
                m_tree.HideItem(child, true, false);
            if (groups.Find(group) < 0)
                m_tree.SetItemDisabled(child, 0, true, m_tree.GetColumnCount() - 1);
            self(self, node->GetFirstChild(), child);
            m_tree.Expand(child, CCtrlTree::kExpand, false, false, false);
        }
    };
    addLevel(addLevel, hierarchy.GetRoot()->GetFirstChild(), row);
    m_tree.Expand(row, CCtrlTree::kExpand, false, false, false);
}

void CVantorBarMiniProperties::FillGroupStudentRows(CObj& activity, HTREEITEM row)
{
    CDataObjs maxima = values::RefsOf(activity, kPropMaxStudentsPerGroup);
    if (!BeginListFill(row, maxima.CountLive()))
        return;
    maxima.Sort(true);
    // The activity's students per group they belong to.
    std::map<const CObj*, int> inGroup;
    const CDataObjs students = values::RefsOf(activity, property_rows::kActivityStudents);
    for (int index = 0; index < students.GetCount(); ++index)
        if (CObj* const student = students.GetPtrAt(index)->m_pObj; student != nullptr && !student->IsDeleted()) {
            const CDataObjs memberOf = values::RefsOf(*student, kPropStudentGroups);
            for (int group = 0; group < memberOf.GetCount(); ++group)
                ++inGroup[memberOf.GetPtrAt(group)->m_pObj];
        }
    for (int index = 0; index < maxima.GetCount(); ++index) {
        const CDataObj& group = *maxima.GetPtrAt(index);
        if (group.m_pObj == nullptr || group.m_pObj->IsDeleted())
            continue;
        CString text = TextOf(group);
        if (const auto found = inGroup.find(group.m_pObj); found != inGroup.end() && found->second >= 1)
            text.AppendFormat(L" (%d)", found->second);
        const HTREEITEM child = m_tree.InsertItem(CDataStringID(text), row, TVI_LAST);
        m_tree.SetItemText(child, values::kValueColumn, CDataStringID(IntToString(std::max(1, static_cast<int>(group.m_qty)))));
        m_tree.SetItemEditKind(child, values::kValueColumn, values::kEditNumber);
        m_tree.SetItemData(child, kPropGroupMaxStudents);
        m_tree.SetItemObject(child, group.m_pObj);
    }
    m_tree.Expand(row, CCtrlTree::kExpand, false, false, false);
}

void CVantorBarMiniProperties::FillEmployerRows(CObj& teacher, HTREEITEM row)
{
    CString employersText;
    CString quantitiesText;
    teacher.GetPropertyText(employersText, kPropTeacherEmployers);
    teacher.GetPropertyText(quantitiesText, kPropTeacherEmployerQuantity);
    const CDataObjStrs employers(employersText);
    const CDataObjStrs quantities(quantitiesText);
    if (employers.GetCount() < 2)
        return;
    for (int index = 0; index < employers.GetCount(); ++index) {
        const HTREEITEM child = m_tree.InsertItem(CDataStringID(employers.GetAt(index).m_strText), row, TVI_LAST);
        const int quantity = index < quantities.GetCount() ? static_cast<int>(std::wcstol(quantities.GetAt(index).m_strText, nullptr, 10)) : 0;
        m_tree.SetItemText(child, values::kValueColumn, CDataStringID(quantity >= 1 ? IntToString(quantity) : CString()));
        m_tree.SetItemEditKind(child, values::kValueColumn, values::kEditNumber);
        m_tree.SetItemData(child, kPropTeacherEmployerQuantity);
        m_tree.SetItemObject(child, &teacher);
    }
    m_tree.Expand(row, CCtrlTree::kExpand, false, false, false);
}
