/*
 * Tests which groups an engine derives from the objects its activities use: one per object, one
 * per pair of subject and resource, and the neighbourhoods of records that get in each other's
 * way. Each test arranges objects, references and school settings, and only then builds an engine,
 * which reads them as they stand. The static helpers find records and groups by the address of the
 * school object, so the objects must outlive the engine, and the pointers returned are valid only
 * while the engine lives. Online lessons and column order in the activities list are varied
 * because they change which groups exist.
 */
#include "engine/AutoActivityColumns.h"
#include "engine/AutoEngine.h"
#include "engine/AutoExObjectInfo.h"
#include "engine/AutoGroup.h"
#include "engine/AutoIDInfo.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjActivity.h"
#include "model/ObjGroup.h"
#include "model/ObjProperty.h"
#include "model/ObjPropertyInfos.h"
#include "model/ObjSet.h"
#include "model/ObjSubject.h"
#include "model/Objs.h"
#include "model/institution/LangVocabulary.h"
#include "model/institution/ObjSchool.h"
#include "tests/engine/TestEngineSchool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace test {
namespace {

class AutoEngineResourceGroupsTest : public EngineSchoolTest {
protected:
    // Five days of eight periods serve all the tests here; they are about who shares objects, not
    // about places in the timetable.
    AutoEngineResourceGroupsTest()
    {
        AddShownWeek(5);
        AddPeriods(AddList(AddScale(L"S"), L"L"), 8);
    }
    // Two lessons with every object listed as taking part.
    CObjActivity& AddLessons(const wchar_t* id, std::initializer_list<CObj*> resources)
    {
        CObjActivity& activity = AddActivity(id);
        // Each object goes in as a fixed list of its own under its own kind, so one call can mix
        // teachers, classes, rooms and subjects.
        for (CObj* resource : resources)
            activity.AddRefs(resource->m_kind, List({resource}, CObjActivity::kListFixed));
        // With minutes switched off, the 2 below is a count and not a duration.
        activity.m_inMinutes = false;
        activity.m_quantity = 2;
        return activity;
    }
    // The engine keeps ownership of the record returned. Null means that the activity has no
    // record.
    static CAutoIDInfo* RecordOf(const CAutoEngine& engine, const CObj& object)
    {
        for (const auto& [number, record] : engine.m_infos) {
            if (record->m_pObject == &object)
                return record.get();
        }
        return nullptr;
    }
    // The variant chooses one of the engine's maps: 0 holds groups of all lessons, 1 those of
    // lessons not online, 2 those of online lessons. An object without a group in that variant
    // gives null.
    static const CAutoGroup* GroupOf(const CAutoEngine& engine, const CObj& object, size_t variant = 0)
    {
        const auto found = engine.m_objGroups[variant].find(&object);
        return found == engine.m_objGroups[variant].end() ? nullptr : found->second;
    }
    // The pair group of the subject and the resource, null when there is none.
    static const CAutoGroup* PairOf(const CAutoEngine& engine, const CObj& subject, const CObj& resource)
    {
        // The map goes from subject to resource to group. Either level may lack the entry, and
        // find is used at both so that looking up adds nothing.
        const auto pairs = engine.m_pairGroups[0].find(&subject);
        if (pairs == engine.m_pairGroups[0].end())
            return nullptr;
        const auto found = pairs->second.find(&resource);
        return found == pairs->second.end() ? nullptr : found->second;
    }

    // Whether b's record is in a's neighbourhood.
    static bool AreNeighbours(const CAutoEngine& engine, const CObj& a, const CObj& b)
    {
        // Both activities need a record, and the one for a is dereferenced here. A record without
        // a neighbourhood has no neighbours. The question has a direction, so tests that expect
        // symmetry ask it both ways.
        const CAutoGroup* neighbourhood = RecordOf(engine, a)->m_pNeighbourhood;
        return neighbourhood != nullptr && neighbourhood->m_members.contains(RecordOf(engine, b));
    }

    CObj& m_teacher = AddObject(kKindTeacher, L"T1");
    CObj& m_subject = AddObject(kKindSubject, L"Math");
};

TEST_F(AutoEngineResourceGroupsTest, AClassIsAFirmMemberAndItsParentASoftOne)
{
    CObj& grade = AddObject(kKindGroup, L"Grade 7");
    CObj& form = AddObject(kKindGroup, L"7A");
    // Only the class is listed in the activity; the grade is reached through this parent link.
    form.SetParent(grade.m_selfRef, false);
    CObjActivity& activity = AddLessons(L"A", {&m_teacher, &form});
    const EnginePtr engine = BuildEngine();
    CAutoIDInfo* record = RecordOf(*engine, activity);
    ASSERT_NE(record, nullptr);
    const CAutoGroup* own = GroupOf(*engine, form);
    const CAutoGroup* parent = GroupOf(*engine, grade);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(parent, nullptr);
    // The value in m_members is the soft flag: false for the class named by the activity, true for
    // the parent it brings along. A missing record would make at() throw instead of comparing as
    // false.
    EXPECT_EQ(own->m_members.at(record), false);
    EXPECT_EQ(parent->m_members.at(record), true);
    EXPECT_EQ(own->GetName(), CString(L"7A"));
    // Linked back to the record.
    EXPECT_EQ(record->m_groups.at(own->m_nID), own);
}

TEST_F(AutoEngineResourceGroupsTest, PairsAreMadeForTheClassAndNotForTheTeacherBesideIt)
{
    CObj& form = AddObject(kKindGroup, L"7A");
    // The class takes the subject's pair and the teacher gets none. In the later case "classes
    // used", where the activity lists no class, the teacher gets the pair.
    AddLessons(L"A", {&m_teacher, &form, &m_subject});
    const EnginePtr engine = BuildEngine();
    const CAutoGroup* pair = PairOf(*engine, m_subject, form);
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(pair->GetName(), CString(L"Math, 7A"));
    EXPECT_EQ(PairOf(*engine, m_subject, m_teacher), nullptr);
}

// The activities list of the test's window: the columns of the properties it is given.
class ActivityColumns {
public:
    explicit ActivityColumns(std::map<int, int> columns)
    {
        // The lookup is a lambda without captures, so it can reach the columns only through a
        // static member. Only one object of this class may be alive at a time, because a second
        // would replace the columns of the first.
        s_columns = std::move(columns);
        SetActivityColumnLookup([](int propId) {
            const auto found = s_columns.find(propId);
            return found != s_columns.end() ? found->second : -1;
        });
    }
    // Removes the lookup again, so that an engine built later finds no list answering.
    ~ActivityColumns() { SetActivityColumnLookup(nullptr); }
    // A copy would remove the lookup in its destructor while the original still needs it.
    ActivityColumns(const ActivityColumns&) = delete;
    ActivityColumns& operator=(const ActivityColumns&) = delete;

private:
    static inline std::map<int, int> s_columns;
};

TEST_F(AutoEngineResourceGroupsTest, WithoutClassesSubjectsPairWithRoomsWhenTheListShowsRoomsFirst)
{
    // The two column constants are keys for the lookup, and the four switch constants are phrases
    // whose vocabulary entry turns a kind of object on or off.
    constexpr int kTeachersColumn = 76;
    constexpr int kRoomsColumn = 78;
    constexpr UINT kTeachersSwitch = 3854;
    constexpr UINT kGroupsSwitch = 3855;
    constexpr UINT kRoomsSwitch = 3856;
    constexpr UINT kStudentsSwitch = 3858;
    struct Case {
        const char* name;
        bool listed;  // whether a list answers at all
        std::map<int, int> columns;
        std::vector<UINT> switchedOff;
        bool withRoom;
        bool roomPair;
    };
    // Classes count as unused only with groups and students both off; the cases "classes used" and
    // "students used" each leave one of them on, and no room pair is made.
    const std::vector<UINT> classesOff = {kGroupsSwitch, kStudentsSwitch};
    // A room pair needs classes and students off, rooms on, a room in the activity, and a list
    // that shows a rooms column. With teachers on, that column must also come before the teachers'
    // column, if there is one: 1 against 3 pairs the room, 3 against 1 does not. With teachers
    // off, the order no longer matters.
    const Case cases[] = {
        {"no list", false, {}, classesOff, true, false},
        {"rooms before teachers", true, {{kRoomsColumn, 1}, {kTeachersColumn, 3}}, classesOff, true, true},
        {"teachers before rooms", true, {{kRoomsColumn, 3}, {kTeachersColumn, 1}}, classesOff, true, false},
        {"no teachers column", true, {{kRoomsColumn, 2}}, classesOff, true, true},
        {"no rooms column", true, {{kTeachersColumn, 0}}, classesOff, true, false},
        {"teachers not used", true, {{kRoomsColumn, 3}, {kTeachersColumn, 1}},
         {kGroupsSwitch, kStudentsSwitch, kTeachersSwitch}, true, true},
        {"classes used", true, {{kRoomsColumn, 1}, {kTeachersColumn, 3}}, {kStudentsSwitch}, true, false},
        {"students used", true, {{kRoomsColumn, 1}, {kTeachersColumn, 3}}, {kGroupsSwitch}, true, false},
        {"rooms not used", true, {{kRoomsColumn, 1}, {kTeachersColumn, 3}},
         {kGroupsSwitch, kStudentsSwitch, kRoomsSwitch}, true, false},
        // Teachers pair only when the rooms did not.
        {"no room listed", true, {{kRoomsColumn, 1}, {kTeachersColumn, 3}}, classesOff, false, false},
    };
    CObj& room = AddObject(kKindRoom, L"R1");
    int made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case's own activity, the earlier ones deleted.
        CObjActivity& activity = AddLessons((L"A" + std::to_wstring(++made)).c_str(), {&m_teacher, &m_subject});
        if (c.withRoom)
            activity.AddRefs(kKindRoom, List({&room}, CObjActivity::kListFixed));
        // All four switches are written for every case, on as well as off, so nothing carries over
        // from the case before.
        for (const UINT phrase : {kTeachersSwitch, kGroupsSwitch, kRoomsSwitch, kStudentsSwitch}) {
            const bool off = std::ranges::find(c.switchedOff, phrase) != c.switchedOff.end();
            School().m_vocabulary.SetPropertyValue(
                CObjProperty(CLangVocabulary::PropertyOfPhrase(phrase), CObjPropertyValue(off ? L"0" : L"1")));
        }
        // Stays empty for the case without a list, so no lookup is installed at all. Otherwise it
        // lives until the end of the round, and the engine declared after it is destroyed first.
        std::optional<ActivityColumns> list;
        if (c.listed)
            list.emplace(c.columns);
        const EnginePtr engine = BuildEngine();
        const CAutoGroup* roomPair = PairOf(*engine, m_subject, room);
        EXPECT_EQ(roomPair != nullptr, c.roomPair);
        if (roomPair != nullptr) {
            EXPECT_EQ(roomPair->GetName(), CString(L"Math, R1"));
        }
        // Teachers that are not used pair with nothing.
        const bool teachersUsed = std::ranges::find(c.switchedOff, kTeachersSwitch) == c.switchedOff.end();
        // At most one of the two pairs exists: the teacher's is expected when teachers are used
        // and the room took no pair.
        EXPECT_EQ(PairOf(*engine, m_subject, m_teacher) != nullptr, teachersUsed && !c.roomPair);
        // Takes this activity out of the next case's engine, where its pair would otherwise still
        // be found.
        activity.m_deleted = true;
    }
}

TEST_F(AutoEngineResourceGroupsTest, StudentsOfTheSameRecordsShareOnePairGroup)
{
    CObj& first = AddObject(kKindStudent, L"Ann");
    CObj& second = AddObject(kKindStudent, L"Bob");
    CObjActivity& activity = AddActivity(L"A");
    activity.AddRefs(kKindStudent, List({&first, &second}, CObjActivity::kListFixed));
    activity.AddRefs(kKindSubject, List({&m_subject}, CObjActivity::kListFixed));
    activity.m_inMinutes = false;
    activity.m_quantity = 2;
    const EnginePtr engine = BuildEngine();
    // Both students take part in the same single activity, so their groups would have the same
    // members. Which of them is kept is left open here and settled by the next test.
    const CAutoGroup* kept = PairOf(*engine, m_subject, first);
    const CAutoGroup* merged = PairOf(*engine, m_subject, second);
    // One of the two stays, under a name that counts the other.
    ASSERT_NE(kept == nullptr, merged == nullptr);
    const CAutoGroup* pair = kept != nullptr ? kept : merged;
    // The suffix counts the students merged into the group, while m_representedCount includes the
    // one kept: two students give +1 and 2.
    EXPECT_EQ(pair->GetName().Right(2), CString(L"+1"));
    EXPECT_EQ(pair->m_representedCount, 2);
}

TEST_F(AutoEngineResourceGroupsTest, TheFirstListedOfStudentsOfTheSameRecordsKeepsTheirGroupWhereverTheyLie)
{
    std::vector<CObj*> students;
    for (const wchar_t* id : {L"S1", L"S2", L"S3"})
        students.push_back(&AddObject(kKindStudent, id));
    // Ordered from the highest address down, against the order of a map of the students.
    std::ranges::sort(students, std::greater<>());
    const wchar_t* const names[] = {L"Ann", L"Bob", L"Cid"};
    for (size_t i = 0; i < students.size(); ++i) {
        // Order and names rise while addresses fall. A choice by address would keep students[2], a
        // choice by listing keeps students[0], so the two cannot be confused.
        students[i]->m_order = static_cast<int>(i) + 1;
        students[i]->m_strName = names[i];
    }
    CObjActivity& activity = AddActivity(L"A");
    activity.AddRefs(kKindStudent, List({students[0], students[1], students[2]}, CObjActivity::kListFixed));
    activity.AddRefs(kKindSubject, List({&m_subject}, CObjActivity::kListFixed));
    activity.m_inMinutes = false;
    activity.m_quantity = 2;
    // Makes sure that the references really start with the first student; without this the
    // expectation below would say nothing about listing order.
    ASSERT_EQ(activity.GetRefs(kKindStudent).GetAt(0).m_pObj, students[0]);
    const EnginePtr engine = BuildEngine();
    for (size_t i = 0; i < students.size(); ++i)
        EXPECT_EQ(PairOf(*engine, m_subject, *students[i]) != nullptr, i == 0) << static_cast<LPCTSTR>(names[i]);
}

TEST_F(AutoEngineResourceGroupsTest, APartlyOnlineTeacherHasAGroupOfAllAndOneOfEachKindOfLesson)
{
    School().m_online = 2;
    // The online property is enabled for activities in addition to the school's setting, before
    // the flag is set on one of the two lessons.
    School().GetObjs(kKindActivity)->m_infos.Find(kPropActivityOnline)->m_bEnabled = true;
    CObjActivity& frontal = AddLessons(L"A", {&m_teacher});
    CObjActivity& online = AddLessons(L"B", {&m_teacher});
    online.m_online = true;
    const EnginePtr engine = BuildEngine();
    const CAutoGroup* all = GroupOf(*engine, m_teacher, 0);
    const CAutoGroup* notOnline = GroupOf(*engine, m_teacher, 1);
    const CAutoGroup* onlineOnly = GroupOf(*engine, m_teacher, 2);
    ASSERT_NE(all, nullptr);
    ASSERT_NE(notOnline, nullptr);
    ASSERT_NE(onlineOnly, nullptr);
    // Variant 0 holds both records and the other two hold one each, so every lesson is in the
    // common group and in exactly one of the split groups.
    EXPECT_EQ(all->m_members.size(), 2U);
    EXPECT_TRUE(notOnline->m_members.contains(RecordOf(*engine, frontal)));
    EXPECT_EQ(notOnline->m_members.size(), 1U);
    EXPECT_TRUE(onlineOnly->m_members.contains(RecordOf(*engine, online)));
    EXPECT_EQ(onlineOnly->m_members.size(), 1U);
    EXPECT_EQ(notOnline->GetName(), CString(L"T1 (Not online)"));
    EXPECT_EQ(onlineOnly->GetName(), CString(L"T1 (Online)"));
}

TEST_F(AutoEngineResourceGroupsTest, ARoomNoActivityUsesHasAGroupLinkedToItsExclusiveRecord)
{
    CObj& room = AddObject(kKindRoom, L"R1");
    // The activity leaves the room out, so its group cannot come from a record's references.
    AddLessons(L"A", {&m_teacher});
    const EnginePtr engine = BuildEngine();
    const CAutoGroup* group = GroupOf(*engine, room);
    ASSERT_NE(group, nullptr);
    CAutoExObjectInfo* info = engine->FindExObject(room.m_selfRef);
    ASSERT_NE(info, nullptr);
    // The link must hold both ways: the exclusive record knows its group, and the group knows the
    // record and the type for rooms.
    EXPECT_EQ(info->m_pGroup, group);
    EXPECT_EQ(group->m_pExFilter, info);
    EXPECT_EQ(group->m_pExType, engine->m_pRoomType);
}

TEST_F(AutoEngineResourceGroupsTest, NeighboursShareAnObjectUnlessTheyArePlacedTogether)
{
    CObj& form = AddObject(kKindGroup, L"7A");
    CObj& other = AddObject(kKindTeacher, L"T2");
    CObjActivity& first = AddLessons(L"A", {&m_teacher});
    CObjActivity& second = AddLessons(L"B", {&m_teacher});
    CObjActivity& alone = AddLessons(L"C", {&other});
    CObjSet& together = AddSet(L"Set", CObjSet::SET_SIMULTANEOUS);
    CObjActivity& left = AddLessons(L"D", {&form});
    CObjActivity& right = AddLessons(L"E", {&form});
    // D and E share the class, but as members of a simultaneous set they are placed in the same
    // slot, so neither may count as the other's neighbour.
    left.SetParent(together.m_selfRef, false);
    right.SetParent(together.m_selfRef, false);
    const EnginePtr engine = BuildEngine();
    EXPECT_TRUE(AreNeighbours(*engine, first, second));
    EXPECT_TRUE(AreNeighbours(*engine, second, first));
    EXPECT_FALSE(AreNeighbours(*engine, first, alone));
    EXPECT_FALSE(AreNeighbours(*engine, left, right));
    EXPECT_FALSE(AreNeighbours(*engine, right, left));
    // A record shares every object with itself and must still not be its own neighbour.
    EXPECT_FALSE(AreNeighbours(*engine, first, first));
    // Nobody is online: no online neighbourhood.
    EXPECT_EQ(RecordOf(*engine, first)->m_pOnlineNeighbourhood, nullptr);
}

TEST_F(AutoEngineResourceGroupsTest, LessonsOfOneSubjectForOthersAreNoNeighbours)
{
    CObj& other = AddObject(kKindTeacher, L"T2");
    CObjActivity& first = AddLessons(L"A", {&m_teacher, &m_subject});
    CObjActivity& second = AddLessons(L"B", {&other, &m_subject});
    const EnginePtr engine = BuildEngine();
    // The shared subject does have a group. This rules out that the two are no neighbours merely
    // because the group is missing.
    ASSERT_NE(GroupOf(*engine, m_subject), nullptr);
    EXPECT_FALSE(AreNeighbours(*engine, first, second));
    EXPECT_FALSE(AreNeighbours(*engine, second, first));
}

TEST_F(AutoEngineResourceGroupsTest, SubjectsThatMayNotOverlapMakeNeighboursOfOneClass)
{
    School().GetObjs(kKindSubject)->m_infos.Find(kPropSubjectMayNotOverlap)->m_bEnabled = true;
    CObj& form = AddObject(kKindGroup, L"7A");
    CObj& other = AddObject(kKindTeacher, L"T2");
    auto& english = AddObject<CObjSubject>(kKindSubject, L"English");
    // Entered on one subject only, yet the neighbourhood is expected in both directions. The list
    // counts only because its property was enabled above.
    static_cast<CObjSubject&>(m_subject).m_mayNotOverlap.Add(english.m_selfRef);
    CObjActivity& math = AddLessons(L"A", {&m_teacher, &m_subject});
    CObjActivity& language = AddLessons(L"B", {&other, &english});
    math.AddRefs(kKindGroup, List({&form}, CObjActivity::kListFixed));
    language.AddRefs(kKindGroup, List({&form}, CObjActivity::kListFixed));
    const EnginePtr engine = BuildEngine();
    EXPECT_TRUE(AreNeighbours(*engine, math, language));
    EXPECT_TRUE(AreNeighbours(*engine, language, math));
}

TEST_F(AutoEngineResourceGroupsTest, ASubjectKeptApartThroughItsParentMakesNeighboursOfThatSubjectAlone)
{
    School().GetObjs(kKindSubject)->m_infos.Find(kPropSubjectMayNotOverlap)->m_bEnabled = true;
    // A shared room makes no neighbours by itself.
    CObj& room = AddObject(kKindRoom, L"R1");
    auto& languages = AddObject<CObjSubject>(kKindSubject, L"Languages");
    auto& english = AddObject<CObjSubject>(kKindSubject, L"English");
    auto& art = AddObject<CObjSubject>(kKindSubject, L"Art");
    // English has no entry of its own: it is kept apart from the fixture's subject only through
    // its parent, Languages.
    english.SetParent(languages.m_selfRef, false);
    // Kept apart both ways, as the subjects' list stores it.
    languages.m_mayNotOverlap.Add(m_subject.m_selfRef);
    static_cast<CObjSubject&>(m_subject).m_mayNotOverlap.Add(languages.m_selfRef);
    std::vector<CObjActivity*> lessons;
    for (CObj* subject : {static_cast<CObj*>(&art), &m_subject, static_cast<CObj*>(&art), static_cast<CObj*>(&english)}) {
        // The number of lessons so far names the teacher, T0 to T3, so no two lessons share one.
        // The room is the only object common to all four.
        CObj& teacher = AddObject(kKindTeacher, L"T" + CString(std::to_wstring(lessons.size()).c_str()));
        lessons.push_back(&AddLessons(L"L", {&teacher, subject, &room}));
    }
    const EnginePtr engine = BuildEngine();
    for (size_t a = 0; a < lessons.size(); ++a) {
        for (size_t b = 0; b < lessons.size(); ++b) {
            // The lessons are Art, Math, Art, English, so only 1 and 3 are kept apart. All 16
            // ordered pairs are checked, the Art lessons and each lesson with itself among them.
            const bool apart = (a == 1 && b == 3) || (a == 3 && b == 1);
            EXPECT_EQ(AreNeighbours(*engine, *lessons[a], *lessons[b]), apart) << a << " beside " << b;
        }
    }
}

TEST_F(AutoEngineResourceGroupsTest, MembersOfAMayOverlapSetAreNeighboursOnlyWithMatchingSections)
{
    CObjSet& set = AddSet(L"Set", CObjSet::SET_MAY_OVERLAP);
    CObjActivity& first = AddLessons(L"A", {&m_teacher});
    CObjActivity& second = AddLessons(L"B", {&m_teacher});
    CObjActivity& third = AddLessons(L"C", {&m_teacher});
    for (CObjActivity* member : {&first, &second, &third})
        member->SetParent(set.m_selfRef, false);
    // All three share the teacher, so the sections alone decide: 1 and 1b match and make
    // neighbours, 1 and 2 do not.
    first.m_strSection = L"1";
    second.m_strSection = L"1b";
    third.m_strSection = L"2";
    const EnginePtr engine = BuildEngine();
    EXPECT_TRUE(AreNeighbours(*engine, first, second));
    EXPECT_FALSE(AreNeighbours(*engine, first, third));
}

TEST_F(AutoEngineResourceGroupsTest, OnlineNeighboursNeedASwitchTime)
{
    School().m_online = 2;
    School().GetObjs(kKindActivity)->m_infos.Find(kPropActivityOnline)->m_bEnabled = true;
    CObjActivity& frontal = AddLessons(L"A", {&m_teacher});
    CObjActivity& online = AddLessons(L"B", {&m_teacher});
    online.m_online = true;
    // Only the time from home changes between the two engines: at 0 there is no online
    // neighbourhood at all, at 30 it holds the online lesson of the same teacher.
    for (const int minutes : {0, 30}) {
        School().m_minutesFromHome = minutes;
        const EnginePtr engine = BuildEngine();
        const CAutoGroup* neighbours = RecordOf(*engine, frontal)->m_pOnlineNeighbourhood;
        if (minutes == 0) {
            EXPECT_EQ(neighbours, nullptr);
        } else {
            ASSERT_NE(neighbours, nullptr);
            EXPECT_TRUE(neighbours->m_members.contains(RecordOf(*engine, online)));
        }
    }
}

TEST_F(AutoEngineResourceGroupsTest, GroupsThatMayOverlapLeaveTheFrontalNeighbourhoodAlone)
{
    School().m_online = 2;
    School().m_minutesFromHome = 30;
    School().GetObjs(kKindActivity)->m_infos.Find(kPropActivityOnline)->m_bEnabled = true;
    School().GetObjs(kKindGroup)->m_infos.Find(kPropGroupMayOverlap)->m_bEnabled = true;
    auto& first = AddObject<CObjGroup>(kKindGroup, L"7A");
    CObj& second = AddObject(kKindGroup, L"7B");
    // 7A and 7B may overlap, while both activities still share the teacher. The two neighbourhoods
    // treat this differently, which is what the test sets apart.
    first.m_mayOverlap.Add(second.m_selfRef);
    CObjActivity& frontal = AddLessons(L"A", {&m_teacher, &first});
    CObjActivity& online = AddLessons(L"B", {&m_teacher, &second});
    CObjActivity& other = AddLessons(L"C", {&m_teacher});
    online.m_online = true;
    const EnginePtr engine = BuildEngine();
    const CAutoIDInfo* record = RecordOf(*engine, frontal);
    ASSERT_NE(record->m_pNeighbourhood, nullptr);
    ASSERT_NE(record->m_pOnlineNeighbourhood, nullptr);
    // Returns the members' objects sorted by address, since the order of the map of records is not
    // part of the expectation. The expected lists go through the same sorting.
    const auto members = [&](const CAutoGroup& group) {
        std::vector<const CObj*> objects;
        for (const auto& [member, soft] : group.m_members)
            objects.push_back(member->m_pObject);
        std::ranges::sort(objects);
        return objects;
    };
    const auto sorted = [](std::vector<const CObj*> objects) {
        std::ranges::sort(objects);
        return objects;
    };
    // The online lesson is missing from the first neighbourhood because its class may overlap with
    // this one, but stays in the online neighbourhood. The lesson without a class is in both.
    EXPECT_EQ(members(*record->m_pNeighbourhood), sorted({&other}));
    EXPECT_EQ(members(*record->m_pOnlineNeighbourhood), sorted({&online, &other}));
}

}  // namespace
}  // namespace test
