/*
 * Describes the settings of a time scale as schema rows and supplies the choices that some of them
 * offer. The constructor adds the rows, fills three choice trees and then points the matching rows
 * at them. The rows keep plain pointers to trees that are members of the collection, so the trees
 * can be refilled in place without linking them again.
 */
#include "model/collections/ObjsObjectLessons.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjObjectLessons.h"
#include "model/ObjPropertyInfo.h"
#include "model/collections/ChoiceTree.h"
#include "model/collections/ObjsSchemaRows.h"
#include "model/seams/ObjInstitution.h"

#include <initializer_list>

namespace {

// Shared by the six rows that take in a whole kind, such as allgroups and allrooms.
constexpr int kScaleAllOfKindTip = 5970;
// Shared by the six rows that list single objects of a kind.
constexpr int kScaleObjectsTip = 5971;

// From allsubjects on the rows come in pairs for one kind: a row for the whole kind, then a row
// for chosen objects. Their property ids are a base plus the kind, as in kPropScaleAllFirst +
// kKindRoom and kPropScaleObjsFirst + kKindRoom. The second row of a pair also names its kind,
// where the first has -1.
constexpr CObjsSchemaRow kTimeScaleRows[] = {
    {kPropName, L"name", 1772, 0, 0, L"", -1, 0, L"100%"},
    {kPropScaleStartTime, L"starttime", 3355, 0, 5963, L"I", -1, 0, L""},
    {kPropScaleEndTime, L"endtime", 3356, 0, 5964, L"E", -1, 0, L""},
    {kPropScaleTimeUnits, L"timescale", 5590, 0, 5965, L"timescale", -1, 0, L""},
    {kPropScaleInterval, L"timeperiods", 3878, 0, 5966, L"timeperiods", -1, 0, L""},
    {kPropScaleSubInterval, L"timesubperiods", 3879, 0, 5967, L"timesubperiods", -1, 0, L""},
    {kPropScalePrecision, L"precision", 3880, 0, 5968, L"minprecision", -1, 0, L""},
    {kPropScalePeriodsColumn, L"lessonscol", 6241, 0, 6244, L"lessonscol", -1, 0, L""},
    {kPropScalePeriodsSize, L"lessonssize", 6341, 0, 6344, L"lessonssize", -1, 0, L""},
    {kPropScaleContinuous, L"continuous", 6316, 0, 6317, L"continuous", -1, 0, L""},
    {kPropScaleAllObjects, L"allobjects", 3606, 0, 5969, L"allobjects", -1, 0, L""},
    {kPropScaleAllFirst + kKindSubject, L"allsubjects", 2623, 0, kScaleAllOfKindTip, L"allsubjects", -1, 0, L""},
    {kPropScaleObjsFirst + kKindSubject, L"subjects", 2500, 0, kScaleObjectsTip, L"U", kKindSubject, 6, L""},
    {kPropScaleAllFirst + kKindGroup, L"allgroups", 2622, 0, kScaleAllOfKindTip, L"allgroups", -1, 0, L""},
    {kPropScaleObjsFirst + kKindGroup, L"groups", 2501, 0, kScaleObjectsTip, L"G", kKindGroup, 6, L""},
    {kPropScaleAllFirst + kKindStudent, L"allstudents", 2628, 0, kScaleAllOfKindTip, L"allstudents", -1, 0, L""},
    {kPropScaleObjsFirst + kKindStudent, L"students", 2486, 0, kScaleObjectsTip, L"S", kKindStudent, 6, L""},
    {kPropScaleAllFirst + kKindTeacher, L"allteachers", 2621, 0, kScaleAllOfKindTip, L"allteachers", -1, 0, L""},
    {kPropScaleObjsFirst + kKindTeacher, L"teachers", 2504, 0, kScaleObjectsTip, L"T", kKindTeacher, 6, L""},
    {kPropScaleAllFirst + kKindRoom, L"allrooms", 2624, 0, kScaleAllOfKindTip, L"allrooms", -1, 0, L""},
    {kPropScaleObjsFirst + kKindRoom, L"rooms", 2502, 0, kScaleObjectsTip, L"R", kKindRoom, 6, L""},
    {kPropScaleAllFirst + kKindEquipment, L"allequip", 3645, 0, kScaleAllOfKindTip, L"allequip", -1, 0, L""},
    {kPropScaleObjsFirst + kKindEquipment, L"equipment", 2505, 0, kScaleObjectsTip, L"Q", kKindEquipment, 6, L""},
};

struct ScaleChoice {
    int phrase;
    int value;
};

// Starts the tree with its header, then adds the choices in the order given, each with the value
// it stands for.
void FillScaleChoices(CDataTree& tree, int header, std::initializer_list<ScaleChoice> choices)
{
    StartChoiceTree(tree, {{header}});
    for (const ScaleChoice& choice : choices)
        AddChoiceRow(tree, choice.phrase, choice.value);
}

}  // namespace

CObjsObjectLessons::CObjsObjectLessons(CObjInstitution* school)
    : CObjs(school, kKindTimeScale, L"objectslessons", L"B")
{
    // The rows must be in place first, because the lines below use what Find returns without a
    // test for null.
    AddSchemaRows(*this, kTimeScaleRows);
    CObjPropertyInfo& name = *m_infos.Find(kPropName);
    name.m_bExcluded = true;
    name.m_bReadOnly = true;
    FillChoiceTrees();
    m_infos.Find(kPropScaleTimeUnits)->m_pChoices = &m_timeUnitsChoices;
    m_infos.Find(kPropScalePeriodsColumn)->m_pChoices = &m_periodsColumnChoices;
    m_infos.Find(kPropScalePeriodsSize)->m_pChoices = &m_periodsSizeChoices;
    // These choices belong to the institution and not to this collection; without an institution
    // the row has none.
    m_infos.Find(kPropScaleAllObjects)->m_pChoices = school != nullptr ? school->GetScopeChoices() : nullptr;
}

void CObjsObjectLessons::FillChoiceTrees()
{
    // The header numbers are those of the matching schema rows, here 5590 as in the timescale row,
    // so a change to one belongs in both.
    FillScaleChoices(m_timeUnitsChoices, 5590,
                     {{2503, CObjObjectLessons::kUnitPeriods},
                      {5911, CObjObjectLessons::kUnitHours},
                      {6297, CObjObjectLessons::kUnitHoursAndPeriods}});
    FillScaleChoices(m_periodsColumnChoices, 6241, {{6242, 0}, {6243, 1}});
    FillScaleChoices(m_periodsSizeChoices, 6341, {{6342, 0}, {6343, 1}});
}
