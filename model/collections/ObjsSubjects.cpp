/*
 * Describes the properties a subject has and loads the subjects of an institution. The constructor
 * adds the rows from three tables with the shared rows between them, then adjusts single rows
 * through m_infos, which works only once those rows exist. Loading takes two passes over the same
 * XML: the first creates the nested subjects, the second reads the references between them.
 */
#include "model/collections/ObjsSubjects.h"

#include "foundation/container/DataContainerFile.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/text/DataPhraseServices.h"
#include "foundation/xml/DataMemoryXml.h"
#include "model/Obj.h"
#include "model/ObjPropertyInfo.h"
#include "model/collections/ObjsNestedItems.h"
#include "model/collections/ObjsSchemaRows.h"

#include <utility>
#include <vector>

namespace {

// The institution's own lists of the possible types and levels; rows without one stay off.
constexpr UINT kPhraseSubjectTypeChoices = 6248;
constexpr UINT kPhraseSubjectLevelChoices = 6442;

constexpr CObjsSchemaRow kSubjectRows[] = {
    {kPropName, L"name", 1772, 0, 5946, L"N", -1, 0, L"100%"},
    {kPropShortName, L"short", 1773, 0, 5947, L"k", -1, 0, L""},
    {kPropColor, L"color", 2043, 0, 5949, L"z", -1, 0, L""},
    {kPropParents, L"parents", 3888, 0, 5979, L"P", kKindSubject, 0, L""},
    {kPropSubjectTypes, L"type", 6252, 0, 6249, L"ty", -1, 0x400, L""},
    {kPropSubjectLevels, L"level", 6441, 0, 0, L"lv", -1, 0x400, L""},
    {kPropSubjectStudents, L"students", 2486, 0, 5980, L"", kKindStudent, 0, L""},
    {kPropSubjectTermStudents, L"studentspersem", 2486, 0, 0, L"", kKindStudent, 0, L""},
    {kPropSubjectMaxStudents, L"maxstudents", 3516, 2486, 5981, L"ms", -1, 0, L""},
    {kPropSubjectTeachers, L"teachers", 2504, 0, 5982, L"", kKindTeacher, 0, L""},
    {kPropSubjectRooms, L"rooms", 2502, 0, 5983, L"", kKindRoom, 0x2, L""},
};

// After the quantity, activities and overlap rows.
constexpr CObjsSchemaRow kSubjectOverlapRows[] = {
    {kPropSubjectMayNotOverlap, L"confwith", 6280, 0, 6281, L"cw", kKindSubject, 0x2, L""},
};

// A separate table because these rows follow the note and department rows, which the base class
// adds.
constexpr CObjsSchemaRow kSubjectLastRows[] = {
    {kPropTelegramChannel, L"telegram-channel", 6487, 0, 6488, L"Tc", -1, 0, L""},
    {kPropSubjectTerms, L"semesters", 3886, 0, 0, L"", kKindTerm, 0, L"80"},
};

}  // namespace

CObjsSubjects::CObjsSubjects(CObjInstitution* school) : CObjs(school, kKindSubject, L"U", L"u")
{
    m_bOwnItemsPart = true;
    AddSchemaRows(*this, kSubjectRows);
    AddQuantityProperties();
    AddActivitiesProperty();
    AddOverlapProperty();
    AddSchemaRows(*this, kSubjectOverlapRows);
    AddNoteProperty();
    AddDepartmentProperty();
    AddSchemaRows(*this, kSubjectLastRows);

    // Pairs each row with the phrase that lists its choices. The result of Find is used unchecked
    // here and in the loops below, which holds only because the rows were added above; removing
    // one from the tables means removing it here too.
    for (const auto& [propId, phrase] : {std::pair{kPropSubjectTypes, kPhraseSubjectTypeChoices},
                                        std::pair{kPropSubjectLevels, kPhraseSubjectLevelChoices}}) {
        CObjPropertyInfo* row = m_infos.Find(propId);
        const CString choices = GetDataPhrase(phrase);
        // An empty phrase leaves no values to choose from, so the row is switched off; a phrase
        // with text switches it on.
        row->m_bEnabled = !choices.IsEmpty();
        row->m_bExtra = true;
        row->SetPossibleValuesText(choices);
    }
    // These rows exist from the start but begin disabled. The row for checking conflicts is among
    // them, which decides the overlap mode set at the end.
    for (const int propId : {kPropSubjectStudents, kPropSubjectMaxStudents, kPropSubjectTeachers, kPropSubjectRooms,
                             kPropCheckConflicts, kPropSubjectMayNotOverlap, kPropTelegramChannel})
        m_infos.Find(propId)->m_bEnabled = false;
    // A subject's students and terms are marked as computed, while the students per term are not,
    // although they are excluded below like the terms.
    for (const int propId : {kPropSubjectStudents, kPropSubjectTerms})
        m_infos.Find(propId)->m_bComputed = true;
    for (const int propId : {kPropSubjectTermStudents, kPropSubjectTerms})
        m_infos.Find(propId)->m_bExcluded = true;
    m_infos.Find(kPropSubjectTerms)->m_bHidden = true;
    m_infos.Find(kPropSubjectMaxStudents)->m_bZeroIsInfinite = true;
    // Comes last because the mode is derived from the row for checking conflicts, whose state was
    // settled above. Called from a constructor, it runs this class's own version.
    UpdateOverlapMode();
}

void CObjsSubjects::UpdateOverlapMode()
{
    // The mode is a stored copy of the row's state, so this must run again whenever that row is
    // switched on or off.
    m_nOverlapMode = m_infos.IsEnabled(kPropCheckConflicts) ? kOverlapPerObject : kOverlapNone;
}

void CObjsSubjects::LoadXml(CDataContainerFile& container)
{
    RemoveAll();
    const CDataMemoryXml part = container.ReadXml(m_strTag);
    // Each entry keeps a subject together with its XML element. The elements belong to the
    // document, so part must live until the second pass is over.
    const std::vector<CObjsNestedItem> read = ReadNestedItems(*this, part.GetRootElement());
    if (CObjPropertyInfo* row = m_infos.Find(kPropSubjectMayNotOverlap)) {
        // A subject may name one that stands later in the part. If the first of three subjects
        // names the third, that one does not exist yet when the first is created, but it does now.
        for (const CObjsNestedItem& item : read) {
            if (!item.obj->IsDeleted())
                item.obj->ReadXmlProperty(item.element, row);
        }
    }
    SetModified(false);
}
