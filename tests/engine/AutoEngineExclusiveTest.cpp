/*
 * Each test puts rooms, equipment and sometimes activities into the fixture's document, has
 * BuildEngine turn them into engine records, and then checks those records directly. The document
 * has to be complete before BuildEngine, including deletion marks, parent links and distances,
 * because the records are derived from it there. The first three tests look at the records
 * themselves: numbers, capacities, partners and travel times. The last two build on them with sets
 * of objects and collections, whose entries carry an amount and a pointer to the collection that
 * owns them.
 */
#include "engine/AutoEngine.h"

#include "engine/AutoCellEx.h"
#include "engine/AutoExCollections.h"
#include "engine/AutoExObjectInfo.h"
#include "engine/AutoExObjects.h"
#include "engine/AutoExTypeInfo.h"
#include "model/ObjActivity.h"
#include "model/ObjEquipment.h"
#include "model/ObjRoom.h"
#include "tests/engine/TestEngineSchool.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace test {
namespace {

class AutoEngineExclusiveTest : public EngineSchoolTest {
protected:
    // The one time scale added here is why a record's m_occupancy is expected to have exactly one
    // element.
    AutoEngineExclusiveTest()
    {
        AddShownWeek(2);
        AddPeriods(AddList(AddScale(L"S"), L"L"), 3);
    }
    // Returns a reference so that a test can still mark the room deleted or give it distances
    // before the engine is built.
    CObjRoom& AddRoom(const wchar_t* id, int limit = 1)
    {
        auto& room = AddObject<CObjRoom>(kKindRoom, id);
        room.m_maxActivities = limit;
        return room;
    }
    CObjEquipment& AddEquipment(const wchar_t* id, int quantity)
    {
        auto& item = AddObject<CObjEquipment>(kKindEquipment, id);
        item.m_quantity = quantity;
        return item;
    }
    // Links both directions, the parent in the part and the child in the whole, so the hierarchy
    // can be followed from either end.
    static void MakePart(CObj& part, CObj& whole)
    {
        part.m_parents.Add(whole.m_selfRef);
        whole.m_children.Add(part.m_selfRef);
    }
    // Finds the record by the object's own reference. Use it only for objects that the engine
    // keeps a record of; a deleted room gets none.
    CAutoExObjectInfo& Info(const CAutoEngine& engine, const CObj& obj)
    {
        CAutoExObjectInfo* info = engine.FindExObject(obj.m_selfRef);
        EXPECT_NE(info, nullptr) << static_cast<LPCTSTR>(obj.m_strId);
        return *info;
    }
};

TEST_F(AutoEngineExclusiveTest, RoomsAndEquipmentGetIdentifiersInTurnAndCapacitiesWithoutALimitUnlimited)
{
    // Zero and negative limits both have to come out as kUnlimited; only the gym's positive 2 is
    // taken over as it is.
    CObjRoom& none = AddRoom(L"R0", 0);
    CObjRoom& negative = AddRoom(L"R-", -1);
    CObjRoom& gym = AddRoom(L"Gym", 2);
    // The deleted room must not use up a number: three rooms take 1 to 3, so the first equipment
    // gets 4.
    AddRoom(L"Gone").m_deleted = true;
    CObjEquipment& projectors = AddEquipment(L"Q0", 0);
    CObjEquipment& pair = AddEquipment(L"Q2", 2);
    const EnginePtr engine = BuildEngine();
    // Types are numbered in a sequence of their own, while the objects below share one sequence
    // across both types.
    EXPECT_EQ(engine->m_pRoomType->m_nID, 1);
    EXPECT_EQ(engine->m_pRoomType->m_objKind, kKindRoom);
    EXPECT_EQ(engine->m_pEquipmentType->m_nID, 2);
    EXPECT_EQ(engine->m_pEquipmentType->m_objKind, kKindEquipment);
    const struct {
        CObj* obj;
        int id;
        int capacity;
        CAutoExTypeInfo* type;
    } expected[] = {{&none, 1, CAutoExObjectInfo::kUnlimited, engine->m_pRoomType},
                    {&negative, 2, CAutoExObjectInfo::kUnlimited, engine->m_pRoomType},
                    {&gym, 3, 2, engine->m_pRoomType},
                    {&projectors, 4, CAutoExObjectInfo::kUnlimited, engine->m_pEquipmentType},
                    {&pair, 5, 2, engine->m_pEquipmentType}};
    for (const auto& [obj, id, capacity, type] : expected) {
        const CAutoExObjectInfo& info = Info(*engine, *obj);
        EXPECT_EQ(info.m_nID, id) << static_cast<LPCTSTR>(obj->m_strId);
        EXPECT_EQ(info.m_nCapacity, capacity) << static_cast<LPCTSTR>(obj->m_strId);
        EXPECT_EQ(info.m_pType, type);
        // The map by number and the lookup by reference must lead to the same record, not to equal
        // copies.
        EXPECT_EQ(engine->m_exInfos.at(id).get(), &info);
        EXPECT_EQ(info.m_strName, obj->m_strName);
        // A fully defined empty day of every engine day, per time scale.
        ASSERT_EQ(info.m_occupancy.size(), 1U);
        EXPECT_NE(info.m_occupancy[0].GetDay(1), nullptr);
    }
    EXPECT_EQ(engine->m_exInfos.size(), 5U);
    EXPECT_EQ(engine->m_roomInfos.size(), 3U);
}

TEST_F(AutoEngineExclusiveTest, ADividedRoomAndItsPartsArePartnersAndADeletedPartIsLeftOut)
{
    CObjRoom& building = AddRoom(L"B");
    CObjRoom& hall = AddRoom(L"Hall");
    CObjRoom& east = AddRoom(L"East");
    CObjRoom& west = AddRoom(L"West");
    CObjRoom& gone = AddRoom(L"Gone");
    MakePart(hall, building);
    for (CObjRoom* part : {&east, &west, &gone})
        MakePart(*part, hall);
    // Marked only after linking, so the hall still lists this part as a child and the build has to
    // leave it out.
    gone.m_deleted = true;
    const EnginePtr engine = BuildEngine();
    CAutoExObjectInfo& whole = Info(*engine, hall);
    EXPECT_EQ(whole.m_secondPartners.size(), 2U);
    EXPECT_TRUE(whole.m_secondPartners.contains(&Info(*engine, east)));
    EXPECT_TRUE(whole.m_secondPartners.contains(&Info(*engine, west)));
    // First partners are the rooms that contain this one, second partners the rooms inside it.
    EXPECT_EQ(whole.m_firstPartners.size(), 1U);
    EXPECT_TRUE(whole.m_firstPartners.contains(&Info(*engine, building)));
    CAutoExObjectInfo& part = Info(*engine, east);
    // Partners reach through all levels: the east part has the hall and the building, and the
    // building has the hall, east and west, which makes 3.
    EXPECT_EQ(part.m_firstPartners.size(), 2U);
    EXPECT_TRUE(part.m_firstPartners.contains(&whole));
    EXPECT_TRUE(part.m_secondPartners.empty());
    EXPECT_EQ(Info(*engine, building).m_secondPartners.size(), 3U);

    CAutoExObjects used;
    used.SetAt(&part, CAutoCellNotes());
    EXPECT_TRUE(used.ContainsOrPartner(&whole));
    EXPECT_TRUE(used.ContainsOrPartner(&part));
    // Two parts of one hall do not exclude each other, although each of them excludes the hall.
    EXPECT_FALSE(used.ContainsOrPartner(&Info(*engine, west)));
    // More objects than the whole has parts, among them its parts; and the room that holds the whole.
    CAutoExObjects several;
    for (CObjRoom* room : {&building, &west, &east})
        several.SetAt(&Info(*engine, *room), CAutoCellNotes());
    EXPECT_TRUE(several.ContainsOrPartner(&whole));
    CAutoExObjects container;
    container.SetAt(&Info(*engine, building), CAutoCellNotes());
    // The check looks only for the asked object or its parts in the set, so a set holding the
    // building does not count as holding the hall.
    EXPECT_FALSE(container.ContainsOrPartner(&whole));
}

TEST_F(AutoEngineExclusiveTest, EachPairOfRoomsIsAskedOnceEarlierFirstAndNoDistanceMakesNoEntry)
{
    CObjRoom& first = AddRoom(L"R1");
    CObjRoom& second = AddRoom(L"R2");
    CObjRoom& third = AddRoom(L"R3");
    CObjRoom& fourth = AddRoom(L"R4");
    // Entries on one room alone: only the earlier room's entry is found by asking it.
    first.m_distances.Add(CDataObj(&second, 10));
    // The pair is asked from the first room, which has no entry for the fourth, so this 7 is never
    // seen and both rooms stay without it.
    fourth.m_distances.Add(CDataObj(&first, 7));
    second.SetDistance(third.m_selfRef, 4);
    const EnginePtr engine = BuildEngine();
    CAutoExObjectInfo& one = Info(*engine, first);
    CAutoExObjectInfo& two = Info(*engine, second);
    CAutoExObjectInfo& three = Info(*engine, third);
    CAutoExObjectInfo& four = Info(*engine, fourth);
    // Rooms three and four are absent rather than stored with a time of 0.
    EXPECT_EQ(one.m_travelTimes.size(), 1U);
    EXPECT_EQ(one.m_travelTimes.at(&two), 10);
    // One answer is stored on both records, so either room can be asked later.
    EXPECT_EQ(two.m_travelTimes.at(&one), 10);
    EXPECT_EQ(two.m_travelTimes.at(&three), 4);
    EXPECT_EQ(one.m_nMaxTravelTime, 10);
    // The maximum covers both neighbours, 10 to the first room and 4 to the third. With no entries
    // it stays 0, as for the fourth room.
    EXPECT_EQ(two.m_nMaxTravelTime, 10);
    EXPECT_EQ(three.m_nMaxTravelTime, 4);
    EXPECT_TRUE(four.m_travelTimes.empty());
    EXPECT_EQ(four.m_nMaxTravelTime, 0);
}

TEST_F(AutoEngineExclusiveTest, ObjectSetsAddSubtractAndCompareByAmountAndOwner)
{
    CObjRoom& room = AddRoom(L"R1");
    CObjEquipment& item = AddEquipment(L"Q", 5);
    const EnginePtr engine = BuildEngine();
    CAutoExObjectInfo* roomInfo = &Info(*engine, room);
    // These two collections serve as distinct owners; the notes refer to them by pointer.
    CAutoExCollection owner(engine->m_pRoomType);
    CAutoExCollection other(engine->m_pRoomType);

    CAutoExObjects from;
    CDataObjs refs;
    refs.Add(CDataObj(&room, 0));
    refs.Add(CDataObj(&item, 3));
    from.AddFromReferences(*engine, refs, &owner);
    CAutoCellNotes notes;
    ASSERT_TRUE(from.Lookup(roomInfo, notes));
    // The reference carried the value 0, which counts as one object, while the equipment's 3 is
    // taken as the amount.
    EXPECT_EQ(notes.m_amount, 1);
    EXPECT_EQ(notes.m_pOwner, &owner);
    ASSERT_TRUE(from.Lookup(&Info(*engine, item), notes));
    EXPECT_EQ(notes.m_amount, 3);
    EXPECT_EQ(from.m_chooseOne, 0);
    refs.SetFlags(CObjActivity::kListChoice);
    CAutoExObjects choice;
    choice.AddFromReferences(*engine, refs, &owner);
    EXPECT_EQ(choice.m_chooseOne, 1);

    CAutoExObjects cell;
    cell.AddAll(from);
    // Adding the same object for the same owner sums the amounts, 1 + 1 = 2.
    cell.AddAll(from);
    ASSERT_TRUE(cell.Lookup(roomInfo, notes));
    EXPECT_EQ(notes.m_amount, 2);
    CAutoExObjects foreign;
    foreign.SetAt(roomInfo, CAutoCellNotes{0, 1, 0, &other});
    cell.AddAll(foreign);
    ASSERT_TRUE(cell.Lookup(roomInfo, notes));
    // An entry of another owner replaces the one held instead of adding to it: the amount is 1,
    // not 3, and the owner changes too.
    EXPECT_EQ(notes.m_amount, 1);
    EXPECT_EQ(notes.m_pOwner, &other);

    // Same objects, other owners: not equal; subtracting what does not match leaves the entries.
    CAutoExObjects same = from;
    same.SetOwner(&other);
    EXPECT_TRUE(same.IsDifferent(from));
    EXPECT_TRUE(CAutoExObjects(from).IsEqual(from));
    CAutoExObjects left = from;
    left.Subtract(same);
    // Subtract matches on the owner as well as the object, so both entries survive although the
    // objects and amounts are the same.
    EXPECT_EQ(left.GetCount(), 2);

    const struct {
        int held;
        int taken;
        bool stays;
    } subtractions[] = {{2, 2, false}, {2, 3, false}, {3, 2, true}};
    for (const auto& [held, taken, stays] : subtractions) {
        CAutoExObjects set;
        set.SetAt(roomInfo, CAutoCellNotes{0, held, 0, &owner});
        CAutoExObjects away;
        away.SetAt(roomInfo, CAutoCellNotes{0, taken, 0, &owner});
        set.Subtract(away);
        EXPECT_EQ(set.Contains(roomInfo), stays) << held << " less " << taken;
        if (stays && set.Lookup(roomInfo, notes)) {
            EXPECT_EQ(notes.m_amount, held - taken);
        }
    }
    EXPECT_EQ(from.SelectByOwner(&owner).GetCount(), 2);
    EXPECT_EQ(from.SelectByOwner(&other).GetCount(), 0);

    CAutoCellEx original;
    original.m_objects.AddAll(from);
    const CAutoCellEx copy = original;
    // Emptying the original shows that the copied cell has its own set of objects.
    original.m_objects.RemoveAll();
    EXPECT_TRUE(copy.m_objects.IsEqual(from));
}

TEST_F(AutoEngineExclusiveTest, ActivitiesGetCollectionsByTheirListsFlagsAndCopiesOwnTheirEntries)
{
    CObjRoom& lab = AddRoom(L"Lab");
    CObjRoom& hall = AddRoom(L"Hall");
    CObjRoom& gone = AddRoom(L"Gone");
    CObjEquipment& projector = AddEquipment(L"P", 2);
    CObjActivity& required = AddActivity(L"A1");
    required.ApplyRefs(kKindRoom, List({&lab, &gone}, CObjActivity::kListFixed));
    required.ApplyRefs(kKindEquipment, List({&projector}, CObjActivity::kListFixed));
    CObjActivity& chosen = AddActivity(L"A2");
    chosen.ApplyRefs(kKindRoom, List({&lab, &hall}, CObjActivity::kListChoice));
    CObjActivity& anyRoom = AddActivity(L"A3");
    // An empty choice list stands for all rooms that are not deleted, here the lab and the hall.
    anyRoom.ApplyRefs(kKindRoom, List({}, CObjActivity::kListChoice));
    CObjActivity& unflagged = AddActivity(L"A4");
    // Without a fixed or choice flag the list yields no collection, so the lookup for this
    // activity finds nothing.
    unflagged.ApplyRefs(kKindRoom, List({&hall}, 0));
    gone.m_deleted = true;
    const EnginePtr engine = BuildEngine();
    CAutoExTypeInfo* rooms = engine->m_pRoomType;

    CAutoExCollections collections;
    // The choice comes before the required lists on purpose. The order grows from the choice
    // alone, to required rooms then choice, to equipment, rooms, choice, and the open choice of
    // the third activity goes last.
    for (CObjActivity* activity : {&chosen, &required, &anyRoom, &unflagged}) {
        collections.AddForActivity(*engine, rooms, activity->m_selfRef);
        collections.AddForActivity(*engine, engine->m_pEquipmentType, activity->m_selfRef);
    }
    // Required objects at the front, the latest type first, then one of alternatives per activity.
    ASSERT_EQ(collections.GetCount(), 4);
    EXPECT_EQ(collections.GetAt(0).m_pType, engine->m_pEquipmentType);
    CAutoExCollection& front = collections.GetAt(1);
    EXPECT_EQ(front.m_pType, rooms);
    EXPECT_EQ(front.m_objects.m_chooseOne, 0);
    // The list named two rooms, but the deleted one is dropped.
    EXPECT_EQ(front.m_objects.GetCount(), 1);
    EXPECT_TRUE(front.m_objects.Contains(&Info(*engine, lab)));
    EXPECT_EQ(collections.GetAt(2).m_objects.m_chooseOne, 1);
    EXPECT_EQ(collections.GetAt(2).m_objects.GetCount(), 2);
    EXPECT_EQ(collections.FindByReference(rooms, chosen.m_selfRef), &collections.GetAt(2));
    EXPECT_EQ(collections.FindByReference(rooms, unflagged.m_selfRef), nullptr);
    // The hall is also in the last collection; the earliest one that holds it is returned.
    EXPECT_EQ(collections.FindByObject(&Info(*engine, hall)), &collections.GetAt(2));
    // Every acceptable room.
    CAutoExCollection& every = collections.GetAt(3);
    EXPECT_EQ(every.m_objects.m_chooseOne, 1);
    EXPECT_EQ(every.m_objects.GetCount(), 2);
    EXPECT_EQ(every.m_refs.GetCount(), 1);

    // Copying has to point each entry's owner at the new collection, otherwise the copy would
    // refer into the source.
    CAutoExCollections copy(collections);
    ASSERT_EQ(copy.GetCount(), 4);
    for (int i = 0; i < copy.GetCount(); ++i) {
        for (const auto& [object, notes] : copy.GetAt(i).m_objects.GetObjects())
            EXPECT_EQ(notes.m_pOwner, &copy.GetAt(i)) << i;
    }
    CAutoExObjects cell = collections.GetAt(2).m_objects;
    // A cell filled from one set of collections is carried over by position: owners at index 2 of
    // the source become index 2 of the copy.
    cell.RemapOwners(collections, copy);
    for (const auto& [object, notes] : cell.GetObjects())
        EXPECT_EQ(notes.m_pOwner, &copy.GetAt(2));
    // Collections are told apart by identity. The copy has a counterpart at index 0, yet the
    // source's own collection is not found in it.
    EXPECT_EQ(copy.IndexOf(&collections.GetAt(0)), -1);
}

}  // namespace
}  // namespace test
