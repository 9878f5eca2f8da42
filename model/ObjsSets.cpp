/*
 * Builds the schema of the set collection from one table and answers what the collection decides
 * about sets. The constructor turns each table row into a property info and then sets the flags
 * the table has no column for, so a flag can only go to a property that already has its row.
 * GetMemberPtr and GetDefaultSetType share m_defaultSetType: the first exposes it as a property,
 * the second resolves its automatic value. The tree methods build on the base collection and treat
 * set nodes specially.
 */
#include "model/ObjsSets.h"

#include "foundation/data/DataStringID.h"
#include "foundation/data/DataTreeItem.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjSet.h"
#include "model/dates/WeekdayChoices.h"
#include "model/seams/ObjInstitution.h"

#include <memory>

namespace {

constexpr int kEditList = 2;
constexpr int kTipMaxStudents = 6019;

// One schema row in the order the property info takes its arguments. Rows with a refKind of 0 or
// more also carry kEditList; the others have -1 and 0.
struct SetRow {
    int propId;
    const wchar_t* key;
    const wchar_t* attr;
    CDataStringID caption;
    int tip;  // 0: none
    int refKind;
    int editMode;
    const wchar_t* width;
};

}  // namespace

CObjsSets::CObjsSets(CObjInstitution* school) : CObjs(school, kKindSet, L"sets", L"Z")
{
    const SetRow rows[] = {
        {246, L"name", L"N", 1772, 5946, -1, 0, L"100%"},
        {250, L"short", L"k", 1773, 5948, -1, 0, L""},
        {26, L"color", L"z", 2043, 5949, -1, 0, L""},
        {kPropSetType, L"settype", L"type", 3617, 6111, -1, 0, L""},
        {kPropMaxStudents, L"maxstudents", L"ms", CDataStringID(3516, L" ", 2486), kTipMaxStudents, -1, 0, L""},
        {kPropMaxStudentsMale, L"maxstudents-male", L"msm", 6193, kTipMaxStudents, -1, 0, L""},
        {kPropMaxStudentsFemale, L"maxstudents-female", L"msf", 6194, kTipMaxStudents, -1, 0, L""},
        {88, L"semester", L"y", 3886, 0, 22, kEditList, L""},
        {87, L"weeks", L"W", 2506, 0, 9, kEditList, L""},
        {85, L"days", L"D", 3765, 0, 11, kEditList, L""},
        {226, L"start-date", L"H", 3875, 0, -1, 0, L""},
        {227, L"end-date", L"J", 3876, 0, -1, 0, L""},
        {142, L"num-days", L"nd", CDataStringID(3765, L" (", 3514, L")"), 0, -1, 0, L""},
        {143, L"every-days", L"ev", 6291, 0, -1, 0, L""},
        {144, L"every-weeks", L"ew", 6419, 0, -1, 0, L""},
        {kPropWeekdays, L"weekdays", L"V", 3874, 0, -1, 0, L""},
        {86, L"lessons", L"L", 2503, 0, 13, kEditList, L""},
        {196, L"starttime", L"I", 3355, 0, -1, 0, L""},
        {204, L"endtime", L"E", 3356, 0, -1, 0, L""},
        {290, L"times", L"ts", 6287, 0, -1, 0, L""},
    };
    // Without an institution the set type row is still added, but with no choices.
    CDataTree* setTypes = school != nullptr ? school->GetSetTypeChoices() : nullptr;
    for (const SetRow& row : rows) {
        // Only the set type and the weekdays get a tree of choices; the other rows pass null.
        CDataTree* choices = row.propId == kPropSetType ? setTypes : row.propId == kPropWeekdays ? &g_WeekdayChoices : nullptr;
        m_infos.Add(std::make_unique<CObjPropertyInfo>(row.propId, kKindSet, row.key, row.caption,
                                                       CDataStringTipID(row.tip), row.attr, row.refKind, row.editMode,
                                                       choices, row.width, false));
    }
    // The results of Find are used unchecked here and below, so these ids must stay in the table.
    for (const int counter : {142, 143, 144})
        m_infos.Find(counter)->m_bZeroIsEmpty = true;
    m_infos.Find(kPropSetType)->m_bAlwaysEnabled = true;
    for (const int limit : {kPropMaxStudentsMale, kPropMaxStudentsFemale}) {
        CObjPropertyInfo* row = m_infos.Find(limit);
        row->m_bExcluded = true;
        row->m_bNegativeIsInfinite = true;
    }
    // Zero stands for no limit here, while the male and female limits above use a negative number
    // for that, which leaves 0 as a real limit for them.
    CObjPropertyInfo* maxStudents = m_infos.Find(kPropMaxStudents);
    maxStudents->m_bEnabled = false;
    maxStudents->m_bZeroIsInfinite = true;
}

void* CObjsSets::GetMemberPtr(int propId)
{
    // Only the default set type lives in this class; other ids go on to the base.
    return propId == kPropDefaultSetType ? &m_defaultSetType : CObjs::GetMemberPtr(propId);
}

void CObjsSets::UpdateItem(CDataTree* tree, CDataTreeNode* node)
{
    // The base fills the item first, and the bold is put on top of what it set. Nodes without an
    // object or of another kind keep the base look.
    CObjs::UpdateItem(tree, node);
    const CObj* obj = node->GetItem().GetObject();
    if (obj != nullptr && obj->m_kind == kKindSet)
        node->GetItem().SetCellBold(true, 0);
}

void CObjsSets::FillOwnKindLevel(CDataTree* tree, const CDataObjs* keep, CDataTreeNode* first,
                                 const CDataArrMap<int>*)
{
    CDataArrMap<int> sets;
    sets.Add(kKindSet);
    FillTreeLevel(tree, keep, first, &sets, true, false);
}

int CObjsSets::GetDefaultSetType() const
{
    // A stored type wins over the mode, whatever it is; -1 must therefore never become the number
    // of a real type.
    if (m_defaultSetType != -1)
        return m_defaultSetType;
    return m_pSchool != nullptr && m_pSchool->IsCurrentMode() ? CObjSet::SET_SIMULTANEOUS : CObjSet::SET_NONE;
}
