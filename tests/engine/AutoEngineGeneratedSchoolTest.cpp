// The engine built on the benchmark's generated medium school, read from its timetable file: every
// record's quantity, groups and neighbourhood against a count made here from what the generator laid
// out, by the identifiers the file gives its objects; and its planted timetable loaded whole, which
// keeps every hard limit as the engine measures it.

#include "document/VantorDoc.h"
#include "engine/constraints/AutoConstraint.h"
#include "engine/AutoConstraintInstance.h"
#include "engine/AutoEngine.h"
#include "engine/AutoGroup.h"
#include "engine/AutoIDInfo.h"
#include "foundation/data/ObjKinds.h"
#include "model/institution/ObjSchool.h"
#include "schedule/SchedSchedules.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellPtr.h"
#include "tests/document/TestTimetableFiles.h"
#include "tests/engine/TestGeneratedSchool.h"
#include "platform/win/NativeText.h"
#include "tools/engine/BenchSchool.h"
#include "tools/engine/BenchSchoolFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace test {
namespace {

using bench::BenchSchool;
using bench::BenchSchoolFile;

using ObjectIds = std::set<std::wstring>;
using ObjectIdSets = std::map<std::wstring, ObjectIds>;

// Where the two differ, the first few ids with what each holds.
void ExpectSameIdSets(const char* what, const ObjectIdSets& built, const ObjectIdSets& counted)
{
    constexpr int kShown = 5;
    ObjectIds keys;
    for (const ObjectIdSets* sets : {&built, &counted}) {
        for (const auto& [key, ids] : *sets)
            keys.insert(key);
    }
    int differing = 0;
    for (const std::wstring& key : keys) {
        const auto a = built.find(key);
        const auto b = counted.find(key);
        const ObjectIds none;
        const ObjectIds& left = a != built.end() ? a->second : none;
        const ObjectIds& right = b != counted.end() ? b->second : none;
        if (left == right || ++differing > kShown)
            continue;
        const auto join = [](const ObjectIds& ids) {
            std::wstring text;
            for (const std::wstring& id : ids)
                text += id + L" ";
            return text;
        };
        ADD_FAILURE() << what << " of " << WideToUtf8(key.c_str()) << ": built " << WideToUtf8(join(left).c_str())
                      << "counted " << WideToUtf8(join(right).c_str());
    }
    EXPECT_EQ(differing, 0) << what << ": ids that differ";
}

// What the generator laid out, as the records, groups and neighbourhoods it asks for.
class GeneratedCount {
public:
    explicit GeneratedCount(const BenchSchool& school) : m_school(school)
    {
        for (int a = 0; a < static_cast<int>(school.m_activities.size()); ++a)
            CountActivity(a);
        CountElectiveSets();
        CountNeighbours();
    }

    std::map<std::wstring, int> m_quantities;  // by the record's object
    ObjectIdSets m_firm;                             // a resource's firm members, by the resource
    ObjectIdSets m_soft;                             // the members through the resource's children
    ObjectIdSets m_pairs;                            // a subject's pairs, by "subject,resource"
    ObjectIdSets m_neighbours;                       // by the record's object

private:
    static std::wstring Id(const wchar_t* prefix, int index) { return BenchSchoolFile::Id(prefix, index); }

    void CountActivity(int a)
    {
        const BenchSchool::Activity& activity = m_school.m_activities[static_cast<size_t>(a)];
        const std::wstring record = Id(L"A", a);
        // The file gives the periods of the week, a double counting two.
        m_quantities[record] = BenchSchool::PeriodsOf(activity);
        ObjectIds& persons = m_persons[record];
        persons.insert(Id(L"T", activity.teacher));
        if (activity.classIndex >= 0) {
            // A class takes part with all its students.
            persons.insert(Id(L"G", activity.classIndex));
            for (int s = 0; s < BenchSchool::kStudentsPerClass; ++s)
                persons.insert(Id(L"S", activity.classIndex * BenchSchool::kStudentsPerClass + s));
            m_pairs[Id(L"U", activity.subject) + L"," + Id(L"G", activity.classIndex)].insert(record);
        }
        // An option takes its students through their classes' sub-groups, which stand in the classes.
        for (size_t g = 0; g < m_school.m_optionGroups.size(); ++g) {
            const BenchSchool::OptionGroup& group = m_school.m_optionGroups[g];
            if (group.activity != a)
                continue;
            persons.insert(Id(L"E", static_cast<int>(g)));
            for (const int student : group.students)
                persons.insert(Id(L"S", student));
            m_soft[Id(L"G", group.classIndex)].insert(record);
            m_pairs[Id(L"U", activity.subject) + L"," + Id(L"E", static_cast<int>(g))].insert(record);
        }
        for (const std::wstring& person : persons)
            m_firm[person].insert(record);
        m_firm[Id(L"U", activity.subject)].insert(record);
        m_firm[Id(L"R", activity.room)].insert(record);
        // A room stands in its building; the hall's parts in the hall, which stands in the first.
        const BenchSchool::Room& room = m_school.m_rooms[static_cast<size_t>(activity.room)];
        const bool hallPart = room.kind == BenchSchool::kHallPart;
        m_soft[hallPart ? Id(L"B", 0) : Id(L"B", room.building)].insert(record);
        if (hallPart)
            m_soft[L"H1"].insert(record);
        if (activity.projector >= 0)
            m_firm[L"Q1"].insert(record);
    }

    // A year's options are placed together: the set's own record asks for no lesson, each option
    // takes the fewest periods of them.
    void CountElectiveSets()
    {
        for (int year = 0; year < BenchSchool::kYears; ++year) {
            const std::wstring set = Id(L"Z", year);
            m_quantities[set] = 0;
            int fewest = -1;
            for (int a = 0; a < static_cast<int>(m_school.m_activities.size()); ++a) {
                if (m_school.m_activities[static_cast<size_t>(a)].year != year)
                    continue;
                const std::wstring option = Id(L"A", a);
                m_options[set].insert(option);
                fewest = fewest < 0 ? m_quantities[option] : std::min(fewest, m_quantities[option]);
            }
            for (const std::wstring& option : m_options[set]) {
                m_quantities[option] = fewest;
                m_persons[set].insert(m_persons[option].begin(), m_persons[option].end());
            }
        }
    }

    // Records that share a person may not meet at the same time; rooms and equipment are kept apart
    // by their capacities, not by neighbourhoods. A set's record stands for its options, which meet
    // together and so are nobody's neighbours among themselves.
    void CountNeighbours()
    {
        ObjectIdSets byPerson;
        for (const auto& [record, persons] : m_persons) {
            if (m_quantities[record] == 0)
                continue;
            for (const std::wstring& person : persons)
                byPerson[person].insert(record);
        }
        for (const auto& [record, persons] : m_persons) {
            ObjectIds& neighbours = m_neighbours[record];
            for (const std::wstring& person : persons)
                neighbours.insert(byPerson[person].begin(), byPerson[person].end());
            neighbours.erase(record);
        }
        for (const auto& [set, options] : m_options) {
            for (const std::wstring& option : options) {
                for (const std::wstring& other : options)
                    m_neighbours[option].erase(other);
                m_neighbours[set].erase(option);
            }
        }
    }

    const BenchSchool& m_school;
    ObjectIdSets m_persons;  // the teachers, classes and students a record engages
    ObjectIdSets m_options;  // a set's members
};

class AutoEngineGeneratedSchoolTest : public GeneratedSchoolTest {
protected:
    AutoEngineGeneratedSchoolTest() : GeneratedSchoolTest(BenchSchoolFile::kFull) {}

    static std::wstring IdOf(const CObj& object) { return static_cast<LPCTSTR>(object.m_strId); }
};

TEST_F(AutoEngineGeneratedSchoolTest, EveryRecordHasTheQuantityGroupsAndNeighboursTheGeneratorLaidOut)
{
    const GeneratedCount counted(m_school);
    const EnginePtr engine = BuildEngine();

    // One record for each activity and each set of options, none split.
    std::map<std::wstring, int> quantities;
    ObjectIdSets neighbours;
    for (const auto& [number, record] : engine->m_infos) {
        const std::wstring id = IdOf(*record->m_pObject);
        EXPECT_TRUE(quantities.emplace(id, record->m_quantity).second)
            << "a second record of " << WideToUtf8(id.c_str());
        ASSERT_NE(record->m_pNeighbourhood, nullptr);
        ObjectIds& ids = neighbours[id];
        for (const auto& [neighbour, value] : record->m_pNeighbourhood->m_members)
            ids.insert(IdOf(*neighbour->m_pObject));
    }
    EXPECT_EQ(quantities, counted.m_quantities);

    const std::set<int> resourceKinds = {kKindTeacher, kKindGroup,   kKindRoom,
                                         kKindEquipment, kKindStudent, kKindSubject};
    ObjectIdSets firm;
    ObjectIdSets soft;
    for (const auto& [object, group] : engine->m_objGroups[0]) {
        if (!resourceKinds.contains(object->m_kind)) {
            // An activity's or a set's group is its own record's.
            ASSERT_EQ(group->m_members.size(), 1U) << WideToUtf8(IdOf(*object).c_str());
            EXPECT_EQ(group->m_members.begin()->first->m_pObject, object);
            continue;
        }
        for (const auto& [member, isSoft] : group->m_members)
            (isSoft ? soft : firm)[IdOf(*object)].insert(IdOf(*member->m_pObject));
    }
    ExpectSameIdSets("firm members", firm, counted.m_firm);
    ExpectSameIdSets("soft members", soft, counted.m_soft);

    ObjectIdSets pairs;
    for (const auto& [subject, byResource] : engine->m_pairGroups[0]) {
        for (const auto& [resource, group] : byResource) {
            for (const auto& [member, isSoft] : group->m_members)
                pairs[IdOf(*subject) + L"," + IdOf(*resource)].insert(IdOf(*member->m_pObject));
        }
    }
    ExpectSameIdSets("pairs", pairs, counted.m_pairs);

    ExpectSameIdSets("neighbours", neighbours, counted.m_neighbours);
}

TEST_F(AutoEngineGeneratedSchoolTest, ThePlantedTimetableLoadsWithoutContradictionAndEveryGroupHoldsTheDocumentsCells)
{
    const EnginePtr engine = BuildEngine();
    EXPECT_EQ(engine->m_messages.size(), 0U)
        << (engine->m_messages.empty() ? "" : WideToUtf8(static_cast<LPCTSTR>(engine->m_messages.front())));

    // The periods of a day that the object's lessons in the document cover, of a single time scale.
    CSchedSchedules& schedules = m_document->GetSchedules();
    CSchedCellQuery query;
    query.withDescendants = true;
    const auto documentBits = [&](const CObj& object, int day, int scale) {
        const int lessons = engine->GetDayLessonCount(scale, day);
        CSchedTime whole = engine->GetLessonTime(CAutoTimeSlot(0, day, scale));
        whole.m_end = engine->GetLessonTime(CAutoTimeSlot(lessons - 1, day, scale)).m_end;
        uint32_t bits = 0;
        const CSchedCellPtr cells = schedules.GetCells(object.m_selfRef, whole, query);
        for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next) {
            for (int lesson = 0; cell->GetActivity() != nullptr && lesson < lessons; ++lesson) {
                const CSchedTime& period = engine->GetLessonTime(CAutoTimeSlot(lesson, day, scale));
                if (cell->m_time.m_start < period.m_end && period.m_start < cell->m_time.m_end)
                    bits |= 1U << lesson;
            }
        }
        return bits;
    };
    int groups = 0;
    int differing = 0;
    for (const auto& [object, group] : engine->m_objGroups[0]) {
        // A set's own record heads its options and holds no lesson itself.
        if (object->m_kind == kKindSet)
            continue;
        ASSERT_GE(group->m_singleTimeScale, 0) << WideToUtf8(IdOf(*object).c_str());
        ++groups;
        for (int day = 0; day < engine->GetDayCount(); ++day) {
            const uint32_t held = group->m_occupancy.GetDay(day)->m_bits;
            const uint32_t placed = documentBits(*object, day, group->m_singleTimeScale);
            if (held != placed && ++differing <= 5)
                ADD_FAILURE() << WideToUtf8(IdOf(*object).c_str()) << " day " << day << ": held " << held << ", placed "
                              << placed;
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(groups, m_school.Size().classes * BenchSchool::kStudentsPerClass);
}

// The benchmark's solves count on a timetable without hard violation existing: the generator's
// constraints and the engine's measures of them must agree on the one it lays out.
void ExpectEveryHardLimitKept(const CAutoEngine& engine)
{
    int violated = 0;
    int soft = 0;
    for (const auto& [id, instance] : engine.m_constraints.GetInstances()) {
        const CAutoScore score = instance->ComputeScore(nullptr);
        soft += score.Get(3) + score.Get(4);
        if (score.Get(0) == 0 && score.Get(1) == 0 && score.Get(2) == 0)
            continue;
        if (++violated <= 5)
            ADD_FAILURE() << "kind " << instance->m_pConstraint->m_typeCode << " of "
                          << WideToUtf8(static_cast<LPCTSTR>(instance->m_pGroup->GetName())) << " scores "
                          << WideToUtf8(static_cast<LPCTSTR>(score.Format()));
    }
    EXPECT_EQ(violated, 0);
    // The desirable values are not all met, so the instances were measured on the timetable.
    EXPECT_GT(soft, 0);
}

TEST_F(AutoEngineGeneratedSchoolTest, ThePlantedTimetableKeepsEveryHardLimitAsTheEngineMeasuresIt)
{
    ExpectEveryHardLimitKept(*BuildEngine());
}

class AutoEngineHarderSchoolTest : public GeneratedSchoolTest {
protected:
    AutoEngineHarderSchoolTest()
        : GeneratedSchoolTest(BenchSchoolFile::kFull, BenchSchool(GeneratedMediumSize(), 1, BenchSchool::kHarder))
    {
    }
};

// The harder variant holds the planted timetable's own consecutive periods and late starts of each
// teacher and days of each split activity as hard limits, which it keeps.
TEST_F(AutoEngineHarderSchoolTest, ThePlantedTimetableKeepsEveryHardLimitOfTheHarderVariant)
{
    const EnginePtr engine = BuildEngine();
    ExpectEveryHardLimitKept(*engine);
    // The limits of each kind, by the objects they hold.
    std::map<int, std::set<const void*>> limited;
    for (const auto& [id, instance] : engine->m_constraints.GetInstances())
        limited[instance->m_pConstraint->m_typeCode].insert(instance->m_pGroup);
    const auto kinds = [&](int kind) { return limited[kind].size(); };
    const size_t teachers = m_school.m_teachers.size();
    const auto partTimers = static_cast<size_t>(std::ranges::count_if(m_school.m_teachers, &BenchSchool::Teacher::partTime));
    const auto split = static_cast<size_t>(std::ranges::count_if(
        m_school.m_activities, [](const BenchSchool::Activity& activity) { return activity.lessons.size() > 1; }));
    EXPECT_EQ(kinds(kConstraintAdjacency), teachers);
    EXPECT_EQ(kinds(kConstraintWeeklyLateStarts), teachers);
    EXPECT_EQ(kinds(kConstraintFilledDays), partTimers + split);
    EXPECT_LT(m_school.m_teachers.size(), static_cast<size_t>(GeneratedMediumSize().teachers));
    EXPECT_LT(m_school.m_rooms.size(), static_cast<size_t>(GeneratedMediumSize().rooms));
}

}  // namespace
}  // namespace test
