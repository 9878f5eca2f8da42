#include "engine/constraints/Constraint.h"

#include "engine/patterns/AutoCompiled.h"
#include "foundation/data/ObjKinds.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

namespace {

struct ConstraintKindRow {
    int id;
    UINT name;
    UINT description;
    UINT violation;
    int tag;
    int unit;
    std::initializer_list<int> objKinds;
    std::initializer_list<int> standsFor;  // empty: the kind itself
};

constexpr int kT = kKindTeacher;
constexpr int kG = kKindGroup;
constexpr int kR = kKindRoom;
constexpr int kQ = kKindEquipment;
constexpr int kS = kKindStudent;
constexpr int kU = kKindSubject;
constexpr int kA = kKindActivity;

const ConstraintKindRow kConstraintKindRows[] = {
    {kConstraintScheduling, 5370, 0, 6130, 11, kUnitNumber, {}, {}},
    {kConstraintGaps, 5371, 0, 0, -1, kUnitNumber, {}, {kConstraintWeeklyGaps, kConstraintDailyGaps, kConstraintGapSize}},
    {kConstraintWeeklyGaps, 5372, 5693, 6131, 0, kUnitNumber, {kT, kG, kR, kQ, kS, kA}, {}},
    {kConstraintDailyGaps, 5373, 5693, 6136, 1, kUnitNumber, {kT, kG, kR, kQ, kS, kA}, {}},
    {kConstraintGapSize, 5374, 5694, 6137, 2, kUnitNumber, {kT, kG, kR, kQ, kS, kA}, {}},
    {kConstraintLateStarts, 5375, 0, 0, -1, kUnitNumber, {}, {kConstraintWeeklyLateStarts, kConstraintLateStartSize}},
    {kConstraintWeeklyLateStarts, 5376, 5695, 6138, 3, kUnitNumber, {kT, kG, kR, kQ, kS}, {}},
    {kConstraintLateStartSize, 5377, 5696, 6139, 4, kUnitNumber, {kT, kG, kR, kQ, kS}, {}},
    {kConstraintLessonsPerDay, 5379, 5698, 6141, 5, kUnitNumber, {kT, kG, kR, kQ, kS, kU, kA}, {}},
    {kConstraintLessonsPerWeek, 6284, 6285, 6286, 11, kUnitNumber, {kG, kR, kQ, kU}, {}},
    {kConstraintAdjacency, 5378, 5697, 6140, 6, kUnitNumber, {kT, kG, kR, kQ, kS, kU, kA}, {}},
    {kConstraintLessonRange, 5380, 5699, 6142, 9, kUnitPeriod, {kT, kG, kR, kQ, kS, kU, kA}, {}},
    {kConstraintLastLesson, 6398, 6399, 6400, 9, kUnitLastLesson, {kU, kA}, {}},
    {kConstraintFilledDays, 5880, 5881, 6143, 10, kUnitNumber, {kT, kG, kR, kQ, kS, kU, kA}, {}},
    {kConstraintFilledLessons, 5882, 5883, 6144, 10, kUnitNumber, {kT, kG, kR, kQ, kS, kU, kA}, {}},
    {kConstraintGapOfDaysSize, 5884, 5885, 6145, 2, kUnitNumber, {kT, kG, kR, kQ, kS, kA}, {}},
};

const ConstraintKindRow* FindConstraintKindRow(int id)
{
    const auto found = std::ranges::find(kConstraintKindRows, id, &ConstraintKindRow::id);
    return found != std::end(kConstraintKindRows) ? &*found : nullptr;
}

}  // namespace

bool CConstraint::Exists(int id)
{
    return FindConstraintKindRow(id) != nullptr;
}

int CConstraint::UnitOf(int id)
{
    const ConstraintKindRow* row = FindConstraintKindRow(id);
    return row != nullptr ? row->unit : kUnitNumber;
}

CConstraint::CConstraint(int id) : m_id(id)
{
    const ConstraintKindRow& row = *FindConstraintKindRow(id);
    m_tag = row.tag;
    m_unit = row.unit;
    m_namePhrase = row.name;
    m_descriptionPhrase = row.description;
    m_name = GetPhrase(row.name);
    m_description = GetPhrase(row.description);
    m_violation = GetPhrase(row.violation);
    // The composite kinds show no icon.
    if (row.standsFor.size() == 0)
        m_image = GetPhraseImage(row.name, 0);
    m_objKinds.insert(row.objKinds.begin(), row.objKinds.end());
    m_standsFor.assign(row.standsFor.begin(), row.standsFor.end());
}

CConstraint::~CConstraint()
{
    for (CAutoCompiledConstraint* compiled : m_compiled)
        compiled->DetachDocumentConstraint();
}

void CConstraint::GetKinds(std::vector<int>& kinds) const
{
    if (m_standsFor.empty())
        kinds.push_back(m_id);
    else
        kinds.insert(kinds.end(), m_standsFor.begin(), m_standsFor.end());
}
