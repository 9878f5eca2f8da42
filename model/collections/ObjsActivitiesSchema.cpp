/*
 * Builds the ordered table of activity properties and the lookup from a resource kind or role to
 * its row. A local table of ids, keys, attributes, captions and flags becomes one CObjPropertyInfo
 * per entry in the caller's collection. The passes after it set, by property id, what the table
 * has no column for: reference flags, read-only and extra marks, the meaning of zero and the
 * choice lists. Those passes look the rows up again, so they have to run after the rows are added.
 */
#include "model/collections/ObjsActivitiesSchema.h"

#include "foundation/data/DataStringID.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/text/DataPhraseServices.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjPropertyInfos.h"
#include "model/dates/WeekdayChoices.h"
#include "model/seams/ObjInstitution.h"

#include <memory>
#include <utility>

namespace {

// GetActivityRefRow and the flag pass of AddActivityRows share this map. A kind added here
// therefore needs a row with that property id in the activity table, because the flag pass uses
// the found row at once, and its number must be a valid index of CActivityRefFlags, below 50.
constexpr std::array<std::pair<int, int>, 11> kRefRows = {{
    {0, 76},
    {1, 77},
    {2, 78},
    {3, 79},
    {4, 80},
    {5, 81},
    {37, kPropStartRoom},
    {38, kPropEndRoom},
    {kKindMainTeachers, kPropMainTeachers},
    {43, 83},
    {44, 84},
}};

// The rows whose possible values are the text of a phrase.
constexpr std::pair<int, UINT> kActivityChoicePhrases[] = {
    {kPropActivityTypes, 6248},
    {kPropLevels, 6442},
    {kPropActivityEmployer, 6448},
};

struct ActivityRow {
    int propId;
    const wchar_t* key;
    const wchar_t* attr;  // empty: not stored in the activity element
    CDataStringID caption;
    int tip;  // 0: none
    // -1 for a value that refers to no objects; 0 cannot mean that, since it is itself a kind, the
    // one of the teacher rows.
    int refKind;
    int flags;  // for the property editors; 0: the default of the value type, or of the referenced kind
    // Kept as text because it holds either a plain number such as 50 or a share such as 17%.
    const wchar_t* width;
    bool enabled;
};

}  // namespace

// Kind 4 gives 80, for example. The 0 for an unlisted kind doubles as "no row", which
// CObjsChangeActivities::FindInfoForKind tests before it searches its own schema.
int GetActivityRefRow(int kind)
{
    for (const auto& [rowKind, propId] : kRefRows) {
        if (rowKind == kind)
            return propId;
    }
    return 0;
}

// The school may be null: the departments then get no choice list and the start and end rooms are
// treated as outside transport. Rows are found again by property id, so an id already present in
// infos would make those lookups ambiguous. The closing loop puts three rows directly behind
// kPropQuantityText, one after the other; as the last one moved stands first, the result is
// departments, types, levels.
void AddActivityRows(CObjPropertyInfos& infos, CObjInstitution* school, const CActivityRefFlags& refFlags)
{
    const CDataStringID students(2486);
    // A composed caption can be part of another: this one is used as it is for kPropMaxStudents
    // and again, with a bracketed addition, for kPropMaxStudentsPerGroup.
    const CDataStringID maxStudents(3516, L" ", students);
    // The order of the entries is the order in which the rows are added, so inserting one in the
    // middle shifts what follows it wherever the schema's order is used.
    const ActivityRow rows[] = {
        {kPropName, L"name", L"", 1772, 0, -1, 0, L"", true},
        {kPropActivityScheduled, L"scheduled", L"", 2579, 5987, -1, 0, L"50", true},
        {kPropActivityUnscheduled, L"remainingqtystr", L"", 5476, 5988, -1, 0, L"50", false},
        {250, L"short", L"k", 1773, 5948, -1, 0, L"", true},
        {40, L"set", L"Z", 3877, 6013, 7, 0x1, L"", true},
        {81, L"subject", L"u", 2576, 6014, 5, 0, L"17%", true},
        {kPropSection, L"section", L"se", 5943, 6012, -1, 0, L"50", false},
        {kPropActivityTypes, L"type", L"ty", 6252, 6249, -1, 0x400, L"", false},
        {20, L"online", L"on", 6321, 6422, -1, 0, L"", false},
        {kPropDepartments, L"department", L"dp", 6256, 6257, -1, 0x400, L"", false},
        {77, L"group", L"G", 2575, 6015, 1, 0, L"17%", true},
        {80, L"students", L"S", students, 6016, 4, 0, L"16%", true},
        {127, L"num-students-manual", L"m", CDataStringID(5561, L" (", 5243, L")"), 6017, -1, 0, L"", false},
        {kPropActivityStudentsTotal, L"num-students", L"", CDataStringID(5561, L" (", 3514, L")"), 6018, -1, 0, L"50",
         false},
        {kPropMaxStudents, L"maxstudents", L"ms", maxStudents, 6019, -1, 0, L"", false},
        {kPropMaxStudentsMale, L"maxstudents-male", L"msm", 6193, 6019, -1, 0, L"", true},
        {kPropMaxStudentsFemale, L"maxstudents-female", L"msf", 6194, 6019, -1, 0, L"", true},
        {kPropMaxStudentsPerGroup, L"maxstudents-pergroup", L"msp",
         CDataStringID(maxStudents, L" (", 3636, L" ", 2501, L")"), 6191, 1, 0x802, L"", false},
        {76, L"teacher", L"t", 2577, 6020, 0, 0, L"17%", true},
        {kPropMainTeachers, L"teacher1", L"", 2577, 6020, 0, 0, L"", true},
        {83, L"teacher2", L"", 6537, 6020, 0, 0, L"", false},
        {84, L"teacher3", L"", 6538, 6020, 0, 0, L"", false},
        {78, L"room", L"R", 2581, 6021, 2, 0, L"17%", true},
        {kPropStartRoom, L"start-room", L"", 5562, 6022, 2, 0, L"17%", true},
        {kPropEndRoom, L"end-room", L"", 5563, 6023, 2, 0, L"17%", true},
        {kPropActivityEquipment, L"equip", L"Q", 2505, 6024, 3, 0, L"16%", true},
        {272, L"lengthstr", L"n", 2580, 6025, -1, 0, L"50", true},
        {273, L"spanstr", L"sp", 5934, 6026, -1, 0, L"50", false},
        {kPropQuantityText, L"quantitystr", L"K", 2578, 6027, -1, 0, L"50", true},
        {kPropUnits, L"units", L"un", 6568, 6569, -1, 0, L"", false},
        {291, L"link", L"li", 6324, 6325, -1, 0, L"", false},
        {kPropLevels, L"level", L"lv", 6441, 0, -1, 0x400, L"", false},
        {kPropActivityEmployer, L"employer", L"ey", 6447, 0, -1, 0x2, L"", false},
        {88, L"semester", L"y", 3886, 6028, 22, 0, L"", false},
        {87, L"weeks", L"W", 2506, 6029, 9, 0, L"", false},
        {85, L"days", L"D", 3765, 6030, 11, 0, L"", false},
        {226, L"start-date", L"H", 3875, 6031, -1, 0, L"", false},
        {227, L"end-date", L"J", 3876, 6032, -1, 0, L"", false},
        {142, L"num-days", L"nd", CDataStringID(3765, L" (", 3514, L")"), 6290, -1, 0, L"", false},
        {143, L"every-days", L"ev", 6291, 6292, -1, 0, L"", false},
        {144, L"every-weeks", L"ew", 6419, 6420, -1, 0, L"", false},
        {kPropWeekdays, L"weekdays", L"V", 3874, 6033, -1, 0, L"", false},
        {86, L"lessons", L"L", 2503, 6034, 13, 0, L"", false},
        {196, L"starttime", L"I", 3355, 6035, -1, 0, L"", false},
        {204, L"endtime", L"E", 3356, 6036, -1, 0, L"", false},
        {290, L"times", L"ts", 6287, 6288, -1, 0, L"", false},
        {kPropSourceActivity, L"source-activity", L"sa", 3842, 0, kKindActivity, 0, L"", true},
    };
    // Add takes ownership and hands back the stored row, through which the enabled mark is set, as
    // it is not among the constructor arguments used here. The null argument is the choice list,
    // filled in further down for the rows that have one.
    for (const ActivityRow& row : rows) {
        infos.Add(std::make_unique<CObjPropertyInfo>(row.propId, kKindActivity, row.key, row.caption,
                                                     CDataStringTipID(row.tip), row.attr, row.refKind, row.flags,
                                                     nullptr, row.width, false))
            ->m_bEnabled = row.enabled;
    }
    // Kind 3, for instance, copies refFlags[3] to property 79. The main teachers take the word of
    // kKindTeacher instead of one under their own index, while the other roles (37, 38, 43 and 44)
    // read their own entries.
    for (const auto& [kind, propId] : kRefRows)
        infos.Find(propId)->m_nRefFlags = refFlags[kind == kKindMainTeachers ? kKindTeacher : kind];

    // Excluded is a mark apart from enabled: these five rows are enabled in the table and excluded
    // all the same.
    for (const int propId : {kPropName, kPropMaxStudentsMale, kPropMaxStudentsFemale, kPropMainTeachers,
                             kPropSourceActivity})
        infos.Find(propId)->m_bExcluded = true;
    for (const int propId : {kPropActivityScheduled, kPropActivityUnscheduled}) {
        infos.Find(propId)->m_bReadOnly = true;
        infos.Find(propId)->m_bComputed = true;
    }
    infos.Find(kPropActivityStudentsTotal)->m_bReadOnly = true;
    for (const int propId : {kPropSection, kPropActivityTypes, kPropLevels, kPropActivityEmployer})
        infos.Find(propId)->m_bExtra = true;
    // The total limit codes "unlimited" as 0, but the male and female limits code it as a negative
    // number, so that 0 there remains an ordinary limit.
    infos.Find(kPropMaxStudents)->m_bZeroIsInfinite = true;
    infos.Find(kPropMaxStudentsMale)->m_bNegativeIsInfinite = true;
    infos.Find(kPropMaxStudentsFemale)->m_bNegativeIsInfinite = true;
    // These two rows carry a number beside each referenced object; the ids name the rows of the
    // groups' and the equipment's schemas that describe that number.
    infos.Find(kPropMaxStudentsPerGroup)->m_nQuantityProperty = kPropGroupMaxStudents;
    infos.Find(kPropActivityEquipment)->m_nQuantityProperty = kPropEquipmentCount;
    for (const int propId : {kPropUnits, 142, 143, 144})
        infos.Find(propId)->m_bZeroIsEmpty = true;
    infos.Find(kPropDepartments)->m_pChoices = school != nullptr ? school->GetDepartmentChoices() : nullptr;
    infos.Find(kPropWeekdays)->m_pChoices = &g_WeekdayChoices;
    // Overrides the enabled value the table gave both room rows. At a transport institution they
    // are enabled and not excluded; elsewhere, and without a school, they are disabled and
    // excluded.
    const bool transport = school != nullptr && school->IsTransport();
    for (const int propId : {kPropStartRoom, kPropEndRoom}) {
        infos.Find(propId)->m_bEnabled = transport;
        infos.Find(propId)->m_bExcluded = !transport;
    }

    // The institution words the lists of types, levels and employers in its own vocabulary.
    for (const auto& [propId, phrase] : kActivityChoicePhrases)
        infos.Find(propId)->SetPossibleValuesText(GetDataPhrase(phrase));

    // Department, type and level follow the planned quantity.
    for (const int propId : {kPropLevels, kPropActivityTypes, kPropDepartments})
        infos.MoveAfter(infos.IndexOf(propId), kPropQuantityText);
}
