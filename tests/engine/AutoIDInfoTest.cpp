/*
 * Sets up small schools and checks what a CAutoIDInfo reports about the object in its m_pObject.
 * The record has no object until a test assigns one, and the same record can be pointed at another
 * object, with its name and activities following. Counting, collecting and naming are checked for
 * a single activity and for a set that is the parent of activities. The last test leaves m_pObject
 * alone and fills the record's m_exCollections, then matches lists of claimed rooms against them.
 * In each test the objects that the checks rely on for resources are complete before BuildEngine
 * is called.
 */
#include "engine/AutoExObjectInfo.h"
#include "engine/AutoIDInfo.h"
#include "model/ObjActivity.h"
#include "model/ObjRoom.h"
#include "model/ObjSet.h"
#include "tests/engine/TestEngineSchool.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

namespace test {
namespace {

// gtest constructs the fixture anew for each test, so each one starts from a school with one shown
// week and a list of two periods on a scale, and adds its own objects to that.
class AutoIDInfoTest : public EngineSchoolTest {
protected:
    AutoIDInfoTest()
    {
        AddShownWeek(1);
        AddPeriods(AddList(AddScale(L"S"), L"L"), 2);
    }
};

TEST_F(AutoIDInfoTest, ResourcesCountAllOfListsWholeAndAlternativesOnce)
{
    CObj& t1 = AddObject(kKindTeacher, L"T1");
    CObj& t2 = AddObject(kKindTeacher, L"T2");
    CObj& g1 = AddObject(kKindGroup, L"G1");
    CObj& g2 = AddObject(kKindGroup, L"G2");
    auto& r1 = AddObject<CObjRoom>(kKindRoom, L"R1");
    auto& r2 = AddObject<CObjRoom>(kKindRoom, L"R2");
    CObjActivity& lesson = AddActivity(L"A", {&t1, &t2, &g1, &g2});
    // kListChoice makes the two rooms alternatives, so together they add 1 to the count: 2
    // teachers + 2 groups + 1 = 5.
    lesson.ApplyRefs(kKindRoom, List({&r1, &r2}, CObjActivity::kListChoice));
    CObjActivity& other = AddActivity(L"B", {&t1});
    CObjSet& set = AddSet(L"S", CObjSet::SET_NONE);
    // Both activities hang under the set before the engine is built, and both have T1, which is
    // the object that could be listed twice.
    lesson.SetParent(set.m_selfRef, false);
    other.SetParent(set.m_selfRef, false);
    const EnginePtr engine = BuildEngine();

    // The set's 6 is the lesson's 5 plus 1 for the teacher of the other activity. T1 is therefore
    // counted once per activity here, whereas the collecting calls below merge it into one entry.
    const struct {
        const char* name;
        CObj* object;
        int activities;
        int resources;
    } records[] = {
        // Two teachers and two groups counted whole, the rooms to choose from once.
        {"activity", &lesson, 1, 5},
        // A chain counts its activities' resources together.
        {"set", &set, 2, 6},
    };
    for (const auto& c : records) {
        SCOPED_TRACE(c.name);
        CAutoIDInfo record(engine.get());
        record.m_pObject = c.object;
        EXPECT_EQ(record.GetActivities().GetCount(), c.activities);
        EXPECT_EQ(record.CountResources(), c.resources);
        // The rooms to choose from are resources, but no cell occupies them before one is chosen.
        CDataObjs resources;
        record.CollectResources(resources);
        CDataObjs occupied;
        record.CollectConflictObjects(occupied);
        for (CObj* object : {&t1, &t2, &g1, &g2}) {
            // Find returns an index, so 0 is a hit and a negative result means absent; comparing
            // with 0 as if it were false would misread the first entry.
            EXPECT_GE(resources.Find(object->m_selfRef), 0);
            EXPECT_GE(occupied.Find(object->m_selfRef), 0);
        }
        for (CObj* room : {&r1, &r2}) {
            EXPECT_GE(resources.Find(room->m_selfRef), 0);
            EXPECT_LT(occupied.Find(room->m_selfRef), 0);
        }
        // The teacher whom the chain's activities share is listed once.
        const auto occurrences = [&](const CDataObjs& objects) {
            // Find only shows that T1 is present, so duplicates are counted by comparing object
            // pointers over the whole list.
            int count = 0;
            for (int i = 0; i < objects.GetCount(); ++i)
                count += objects.GetPtrAt(i)->m_pObj == &t1 ? 1 : 0;
            return count;
        };
        EXPECT_EQ(occurrences(resources), 1);
        EXPECT_EQ(occurrences(occupied), 1);
    }
}

TEST_F(AutoIDInfoTest, NamesOfActivitiesSetsAndOtherObjects)
{
    CObjActivity& lesson = AddActivity(L"A", {&AddObject(kKindTeacher, L"T1")});
    CObjSet& named = AddSet(L"S1");
    named.m_strName = L"Lab week";
    CObjSet& unnamed = AddSet(L"S2");
    // The name is emptied explicitly, so that the case doesn't depend on what AddSet puts there.
    unnamed.m_strName.Empty();
    const EnginePtr engine = BuildEngine();
    CAutoIDInfo record(engine.get());
    EXPECT_EQ(record.GetName(), L"");
    record.m_pObject = &lesson;
    EXPECT_EQ(record.GetName(), lesson.Describe(false, -1, 246));
    record.m_pObject = &named;
    // A set's name is the phrase, a space and the set's own name; with an empty name the space is
    // left out as well, as the unnamed set shows.
    EXPECT_EQ(record.GetName(), GetPhrase(3877) + L" Lab week");
    record.m_pObject = &unnamed;
    EXPECT_EQ(record.GetName(), GetPhrase(3877));
    // A room is neither an activity nor a set, so it yields an empty name and no activities, just
    // as a missing object yields an empty name.
    record.m_pObject = &AddObject(kKindRoom, L"R");
    EXPECT_EQ(record.GetName(), L"");
    EXPECT_TRUE(record.GetActivities().IsEmpty());
}

TEST_F(AutoIDInfoTest, ExclusiveObjectsMatchEveryCollectionAndKeepWhatTheyClaim)
{
    auto& lab = AddObject<CObjRoom>(kKindRoom, L"Lab");
    auto& hall = AddObject<CObjRoom>(kKindRoom, L"Hall");
    auto& yard = AddObject<CObjRoom>(kKindRoom, L"Yard");
    auto& spare = AddObject<CObjRoom>(kKindRoom, L"Spare");
    CObjActivity& required = AddActivity(L"A1");
    required.ApplyRefs(kKindRoom, List({&lab}, CObjActivity::kListFixed));
    CObjActivity& chosen = AddActivity(L"A2");
    chosen.ApplyRefs(kKindRoom, List({&hall, &yard}, CObjActivity::kListChoice));
    const EnginePtr engine = BuildEngine();
    CAutoIDInfo record(engine.get());
    // The order of this list fixes the indexes used below: collection 0 demands the lab,
    // collection 1 offers the hall or the yard.
    for (CObjActivity* activity : {&required, &chosen})
        record.m_exCollections.AddForActivity(*engine, engine->m_pRoomType, activity->m_selfRef);
    ASSERT_EQ(record.m_exCollections.GetCount(), 2);
    CAutoExCollection& all = record.m_exCollections.GetAt(0);
    CAutoExCollection& any = record.m_exCollections.GetAt(1);
    // Enters a room together with the collection it is claimed for, since matching looks at the
    // owner in the notes and not only at the room.
    const auto use = [&](CAutoExObjects& objects, CObj& room, CAutoExCollection* owner) {
        CAutoCellNotes notes;
        notes.m_pOwner = owner;
        objects.SetAt(engine->FindExObject(room.m_selfRef), notes);
    };

    CAutoExObjects objects;
    // The lab meets the first collection and the yard the second. The spare room is claimed for a
    // collection that doesn't list it, so a successful match drops it and the count goes from 3 to
    // 2.
    use(objects, lab, &all);
    use(objects, yard, &any);
    use(objects, spare, &any);
    EXPECT_TRUE(record.MatchExclusiveObjects(objects));
    EXPECT_EQ(objects.GetCount(), 2);
    EXPECT_FALSE(objects.Contains(engine->FindExObject(spare.m_selfRef)));

    // In both cases the yard meets the choice, so it is the first collection that is left without
    // its lab.
    const struct {
        CObj* room;
        CAutoExCollection* owner;
    } failing[] = {{&hall, &any}, {&lab, &any}};
    for (const auto& c : failing) {
        // The lab missing from the all-of collection, or claimed for the wrong one.
        CAutoExObjects partial;
        use(partial, *c.room, c.owner);
        use(partial, yard, &any);
        // A failed match must leave the list as it was; entries are dropped only when the whole
        // match succeeds.
        const int before = partial.GetCount();
        EXPECT_FALSE(record.MatchExclusiveObjects(partial));
        EXPECT_EQ(partial.GetCount(), before);
    }
    // The opposite gap: the fixed room is there, but nothing was picked from the hall and the
    // yard.
    CAutoExObjects noChoice;
    use(noChoice, lab, &all);
    EXPECT_FALSE(record.MatchExclusiveObjects(noChoice));
}

} // namespace
} // namespace test
