/*
 * Sets up the teachers' properties and their two extra arrangements, and loads the teachers from
 * their part. Rows are added in blocks, with the shared ones from the base classes between the
 * teachers' own. Clearing empties the arrangements before the teachers themselves, and both
 * loading and destruction go through it.
 */
#include "model/collections/ObjsTeachers.h"

#include "foundation/container/DataContainerFile.h"
#include "foundation/data/DataStringID.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/text/DataPhraseServices.h"
#include "foundation/xml/DataMemoryXml.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjTeacher.h"

namespace {

constexpr UINT kPhraseEmployerChoices = 6448;

}  // namespace

CObjsTeachers::CObjsTeachers(CObjInstitution* school) : CObjsHumans(school, kKindTeacher, L"T", L"t")
{
    m_bOwnItemsPart = true;
    AddMemberTree(m_byGroups, kKindGroup, CObjTeacher::kGroupHeader, kPropTeacherGroups);
    AddMemberTree(m_bySubjects, kKindSubject, CObjTeacher::kSubjectHeader, kPropTeacherSubjects);
    // This caption is joined from two phrases with a space between them, so it is built here and
    // handed to its row in place of a single phrase number.
    const CDataStringID maxStudents(3516, L" ", 2486);
    AddNameRows();
    AddContactRows(0);
    AddPersonProperties();
    AddRows({
        {kPropColor, L"color", L"z", 2043, 5949, -1, 0, L"", 0},
        {kPropTeacherGroups, L"groups", L"G", 2501, 6000, kKindGroup, 0, L"", kRowDisabled},
        {kPropTeacherSubjects, L"subjects", L"U", 2500, 6001, kKindSubject, 0, L"", kRowDisabled},
        {kPropTeacherEmployers, L"employer", L"ey", 6447, 0, -1, 1024, L"", kRowDisabled | kRowUserDefined},
        {kPropTeacherJobCode, L"jobcode", L"jc", 6258, 6250, -1, 0, L"", kRowUnlisted},
    });
    AddQuantityProperties();
    AddRows({
        {kPropTeacherMaxStudents, L"maxstudents", L"ms", maxStudents, 6591, -1, 0, L"", kRowDisabled | kRowZeroIsInfinite},
        {kPropTeacherUnits, L"units", L"un", 6570, 6571, -1, 0, L"", kRowDisabled | kRowZeroIsEmpty},
        {kPropTeacherEmployerQuantity, L"quantityperemployer", L"qp", 6447, 0, -1, 0, L"", kRowUnlisted},
    });
    AddActivitiesProperty();
    AddOverlapProperty();
    AddNoteProperty();
    AddDepartmentProperty();
    // Has to follow the AddRows call that creates this row, since the result of Find is used
    // unchecked. Only the choices are set; the row stays disabled as it was declared.
    m_infos.Find(kPropTeacherEmployers)->SetPossibleValuesText(GetDataPhrase(kPhraseEmployerChoices));
}

CObjsTeachers::~CObjsTeachers()
{
    // Runs while the two trees still exist, as members are destroyed only after this body.
    CObjsTeachers::RemoveAll();
}

void CObjsTeachers::RemoveAll()
{
    m_byGroups.ClearAll(true);
    m_bySubjects.ClearAll(true);
    CObjsHumans::RemoveAll();
}

void CObjsTeachers::LoadXml(CDataContainerFile& container)
{
    RemoveAll();
    const CDataMemoryXml part = container.ReadXml(m_strTag);
    // No progress object is passed, so this load reports none. The modified mark is cleared
    // afterwards, so that freshly read teachers do not count as changed.
    ReadItems(part.GetRootElement(), nullptr);
    SetModified(false);
}
