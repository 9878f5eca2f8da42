/*
 * Sets up the collection of groups: its schema, the participation modes new groups start with, a
 * settings tree with one check item, and the reading of nested groups. The modes are members of
 * the collection that property code reaches through GetMemberPtr, and InitNewObject copies them
 * into a new group. Loading runs in two passes because groups can name one another.
 */
#include "model/collections/ObjsGroups.h"

#include "foundation/container/DataContainerFile.h"
#include "foundation/data/DataObj.h"
#include "foundation/data/DataStringID.h"
#include "foundation/data/DataTreeItem.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/text/DataPhraseServices.h"
#include "foundation/xml/DataMemoryXml.h"
#include "model/ObjGroup.h"
#include "model/ObjPropertyInfo.h"
#include "model/collections/ObjsNestedItems.h"
#include "platform/ui/Notifications.h"

#include <vector>

namespace {

// Both the caption of the check item and the data stored in it; GetToolTip recognises the item by
// this number.
constexpr UINT kPhraseAllActivities = 5929;
constexpr UINT kPhraseParticipationTip = 6332;
constexpr DWORD kCheckStyle = 1;

// A collection's mode when it sets one, else the default.
WORD ModeOrDefault(int mode, WORD fallback)
{
    // Any number other than the two modes counts as not set, so the caller's default applies.
    return mode == CObjGroup::kModeAll || mode == CObjGroup::kModeSome ? static_cast<WORD>(mode) : fallback;
}

}  // namespace

// Rows are added in schema order, and the helpers between the AddRows calls add theirs at that
// point, so moving a call moves its rows.
CObjsGroups::CObjsGroups(CObjInstitution* school) : CObjsHumans(school, kKindGroup, L"G", L"g")
{
    m_bOwnItemsPart = true;
    const CDataStringID students(2486);
    const CDataStringID maxStudents(3516, L" ", students);
    AddNameRows();
    AddRows({
        {kPropGroupGrade, L"grade", L"gr", 6629, 0, -1, 0, L"", kRowUnlisted},
        {kPropGroupSection, L"section", L"se", 6630, 0, -1, 0, L"", kRowUnlisted},
    });
    AddContactRows(kRowDisabled);
    // kPropGroupMaxStudents has neither key nor attribute and is hidden: it describes the number
    // beside a group in the activities' kPropMaxStudentsPerGroup row, which names it as its
    // quantity property. As with the activities, the total limit uses 0 for unlimited and the male
    // and female limits a negative number.
    AddRows({
        {kPropColor, L"color", L"z", 2043, 5949, -1, 0, L"", 0},
        {kPropParents, L"parents", L"P", 3675, 5990, kKindGroup, 0, L"", 0},
        {kPropGroupStudents, L"students", L"", students, 5991, kKindStudent, 0, L"", 0},
        {kPropGroupManualStudents, L"num-students-manual", L"m", CDataStringID(5561, L" (", 5243, L")"), 5992, -1, 0, L"",
         kRowDisabled},
        {kPropGroupStudentsTotal, L"num-students-total", L"", CDataStringID(5561, L" (", 3514, L")"), 5993, -1, 0, L"",
         kRowDisabled | kRowReadOnly},
        {kPropGroupStudentLimit, L"maxstudents", L"ms", maxStudents, 5994, -1, 0, L"", kRowDisabled | kRowZeroIsInfinite},
        {kPropGroupMaleLimit, L"maxstudents-male", L"msm", 6193, 5994, -1, 0, L"", kRowUnlisted | kRowNegativeIsInfinite},
        {kPropGroupFemaleLimit, L"maxstudents-female", L"msf", 6194, 5994, -1, 0, L"",
         kRowUnlisted | kRowNegativeIsInfinite},
        {kPropGroupMaxStudents, L"", L"", maxStudents, 0, kKindGroup, 2050, L"30%", kRowUnlisted | kRowHidden},
        {kPropGroupTeachers, L"teachers", L"", 2504, 5995, kKindTeacher, 0, L"", kRowDisabled},
        {kPropStudentsAny, L"students-any", L"Sa", 5353, 0, -1, 0, L"", kRowUnlisted},
        {kPropTeachersAny, L"teachers-any", L"Ta", 5353, 0, -1, 0, L"", kRowUnlisted},
    });
    AddQuantityProperties();
    AddActivitiesProperty();
    AddOverlapProperty();
    AddRows({
        {kPropGroupMayNotOverlap, L"confwith", L"cw", 6280, 6281, kKindGroup, 2, L"", kRowDisabled},
        {kPropGroupMayOverlap, L"nonconfwith", L"nc", 6449, 6450, kKindGroup, 2, L"", kRowDisabled},
    });
    AddNoteProperty();
    AddDepartmentProperty();
    AddRows({{kPropTelegramChannel, L"telegram-channel", L"Tc", 6487, 6488, -1, 0, L"", kRowDisabled}});
    // Groups always decide overlapping cells one by one.
    m_infos.Find(kPropCheckConflicts)->m_bEnabled = true;
    // Runs after the overlap rows have been added and kPropCheckConflicts has been enabled.
    UpdateOverlapMode();

    m_settings.AddColumn(0, CString(), 0, -1, 100);
    CDataTreeNode* check = m_settings.InsertItem(CDataStringID(static_cast<int>(kPhraseAllActivities)), TVI_ROOT,
                                                 TVI_LAST, nullptr, false);
    check->GetItem().SetData(kPhraseAllActivities);
    check->GetItem().SetStyle(kCheckStyle);
}

// Returns the address of the member itself, so a write through it changes the mode that later
// groups receive. Ids not handled here go to the base class.
void* CObjsGroups::GetMemberPtr(int propId)
{
    switch (propId) {
    case kPropStudentsMode:
        return &m_studentsMode;
    case kPropTeachersMode:
        return &m_teachersMode;
    default:
        return CObjsHumans::GetMemberPtr(propId);
    }
}

// The base initialises first and the modes are applied over it. Unset modes give a new group all
// for its students and some for its teachers; changing a mode later does not touch groups that
// exist already.
void CObjsGroups::InitNewObject(CObj* obj)
{
    CObjsHumans::InitNewObject(obj);
    auto* group = dynamic_cast<CObjGroup*>(obj);
    if (group == nullptr)
        return;
    group->m_students.SetFlags(ModeOrDefault(m_studentsMode, CObjGroup::kModeAll));
    group->m_teachers.SetFlags(ModeOrDefault(m_teachersMode, CObjGroup::kModeSome));
}

// The first pass creates the whole tree of groups, the second reads the two overlap lists. If a
// group lists one that stands further down in the document, that group exists by the time the list
// is read; in a single pass it would not. The elements kept in the result point into part, which
// therefore has to live until the second pass is done.
void CObjsGroups::LoadXml(CDataContainerFile& container)
{
    RemoveAll();
    const CDataMemoryXml part = container.ReadXml(m_strTag);
    const std::vector<CObjsNestedItem> read = ReadNestedItems(*this, part.GetRootElement());
    for (const int propId : {kPropGroupMayNotOverlap, kPropGroupMayOverlap}) {
        CObjPropertyInfo* row = m_infos.Find(propId);
        if (row == nullptr)
            continue;
        // Groups marked as deleted stay in the result but get no overlap lists.
        for (const CObjsNestedItem& item : read) {
            if (!item.obj->IsDeleted())
                item.obj->ReadXmlProperty(item.element, row);
        }
    }
    SetModified(false);
}

// The item's data alone decides; any other row gets an empty tip.
CString CObjsGroups::GetToolTip(CCtrlTree*, CDataTreeNode*, DWORD data, CObj*, int)
{
    return data == kPhraseAllActivities ? GetDataPhrase(kPhraseParticipationTip) : CString();
}
