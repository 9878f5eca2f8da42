/*
 * Checks that rooms and equipment, and rooms among themselves, stay linked consistently from both
 * ends, and that undo restores both ends. The link tests write a list as short text through
 * SetPropertyValue, then compare the lists of the objects concerned as text, so a change that
 * reaches one side alone shows up. The step tables run on one set of objects with no reset between
 * rows, so their rows cannot be reordered or removed on their own. Distance lookups use a second
 * fixture, whose rooms are nested, because there the answer may come from a parent.
 */
#include "model/ObjRoom.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjEquipment.h"
#include "model/ObjProperty.h"
#include "tests/model/TestInstitution.h"
#include "tests/model/TestRooms.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

class RoomLinks : public ::testing::Test, protected test::RoomsAndEquipment {
protected:
    // "E:3 F" as references to the objects of those identifiers.
    CDataObjs ParseRefs(const std::wstring& text)
    {
        // Items are split at white space, so empty text gives an empty list, which the tests use
        // to clear a property. An identifier that is not found is not reported here, so a misspelt
        // one shows up only in a later check.
        CDataObjs list;
        std::wistringstream items(text);
        for (std::wstring item; items >> item;) {
            const std::size_t colon = item.find(L':');
            CObj* obj = m_school.FindObject(item.substr(0, colon).c_str(), -1);
            // Without a colon, find gives npos, so substr takes the whole item and the number is
            // 0: "E:3 F" becomes E with 3 and F with 0. A colon must be followed by digits, or
            // std::stoi throws.
            list.Add(CDataObj(obj, colon == std::wstring::npos ? 0 : static_cast<short>(std::stoi(item.substr(colon + 1)))));
        }
        return list;
    }
    void SetList(CObj& obj, int propId, const std::wstring& text)
    {
        // Goes through the property rather than the member, because it is this call that brings
        // the other side and the undo records along.
        obj.SetPropertyValue(CObjProperty(propId, CObjPropertyValue(ParseRefs(text))));
    }

    // Base classes are built before members, so Room and Equipment can already be called in these
    // initializers. Every test gets four new objects with no links.
    CObjRoom& m_r = Room(L"R");
    CObjRoom& m_s = Room(L"S");
    CObjEquipment& m_e = Equipment(L"E");
    CObjEquipment& m_f = Equipment(L"F");
};

TEST_F(RoomLinks, RoomsAndEquipmentListEachOtherWhicheverSideIsEdited)
{
    // A row names the object to edit and the list to write, then the lists expected on R, S, E and
    // F. The number is kept on the room's side: after R gets "E:3", E shows a plain "R". Writing
    // "R S" on E therefore leaves R at "E:3" and gives S an E without a number. A refused entry is
    // dropped alone: "R F:2" written on S still stores F:2.
    const struct {
        const char* step;
        const wchar_t* target;
        int propId;
        const wchar_t* list;
        const wchar_t* r;
        const wchar_t* s;
        const wchar_t* e;
        const wchar_t* f;
    } steps[] = {
        {"a room lists an item with its number", L"R", kPropRoomEquipment, L"E:3", L"E:3", L"", L"R", L""},
        {"an item gains a room; the other keeps its number", L"E", kPropEquipmentRooms, L"R S", L"E:3", L"E", L"R S", L""},
        {"a new number and a second item", L"R", kPropRoomEquipment, L"E:5 F", L"E:5 F", L"E", L"R S", L"R"},
        {"an item leaves a room", L"E", kPropEquipmentRooms, L"R", L"E:5 F", L"", L"R", L"R"},
        {"a room of the wrong kind is refused", L"F", kPropEquipmentRooms, L"R E", L"E:5 F", L"", L"R", L"R"},
        {"equipment of the wrong kind is refused", L"S", kPropRoomEquipment, L"R F:2", L"E:5 F", L"F:2", L"R", L"R S"},
        {"a room empties", L"R", kPropRoomEquipment, L"", L"", L"F:2", L"", L"S"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        SetList(*m_school.FindObject(step.target, -1), step.propId, step.list);
        // All four lists are compared after every step, so a change to an object the step should
        // leave alone fails too.
        EXPECT_EQ(test::ListText(m_r.m_equipment), step.r);
        EXPECT_EQ(test::ListText(m_s.m_equipment), step.s);
        EXPECT_EQ(test::ListText(m_e.m_rooms), step.e);
        EXPECT_EQ(test::ListText(m_f.m_rooms), step.f);
    }
}

TEST_F(RoomLinks, UndoingAnEquipmentChangePutsBothSidesBack)
{
    // Set before the journal exists, so undo returns to "E:2" and not to an empty list.
    SetList(m_r, kPropRoomEquipment, L"E:2");
    test::TestUndoJournal undo;
    SetList(m_r, kPropRoomEquipment, L"F:4");
    // Replacing E by F changes three objects: R's own list, E which loses R, and F which gains it.
    // Each of them records its change once.
    EXPECT_EQ(undo.CountRecords(m_r, kPropRoomEquipment), 1);
    EXPECT_EQ(undo.CountRecords(m_e, kPropEquipmentRooms), 1);
    EXPECT_EQ(undo.CountRecords(m_f, kPropEquipmentRooms), 1);
    // An equal list records nothing.
    SetList(m_r, kPropRoomEquipment, L"F:4");
    EXPECT_EQ(undo.CountRecords(m_r, kPropRoomEquipment), 1);

    // One call takes back all three changes, including those on E and F that were never edited
    // directly.
    undo.Undo();
    EXPECT_EQ(test::ListText(m_r.m_equipment), L"E:2");
    EXPECT_EQ(test::ListText(m_e.m_rooms), L"R");
    EXPECT_EQ(test::ListText(m_f.m_rooms), L"");
}

// An item that deletes itself leaves every room and its collection; one outside a collection just goes.
TEST_F(RoomLinks, AnItemThatDeletesItselfLeavesItsRoomsAndItsCollection)
{
    SetList(m_r, kPropRoomEquipment, L"E:3 F");
    SetList(m_s, kPropRoomEquipment, L"E");
    test::TestUndoJournal undo;
    // m_e is not used after this call; the checks go through the rooms, the collection and a
    // lookup by identifier.
    m_e.DeleteSelf();
    EXPECT_EQ(test::ListText(m_r.m_equipment), L"F");
    EXPECT_EQ(test::ListText(m_s.m_equipment), L"");
    EXPECT_EQ(test::ListText(m_f.m_rooms), L"R");
    EXPECT_EQ(m_school.FindObject(L"E", -1), nullptr);
    EXPECT_EQ(m_equipment.m_list.GetCount(), 1);
    EXPECT_EQ(undo.CountRecords(m_r, kPropRoomEquipment), 1) << "the rooms' lists can be undone";

    (new CObjEquipment())->DeleteSelf();
}

TEST_F(RoomLinks, DistancesAreKeptOnBothRooms)
{
    CObjRoom& t = Room(L"T");
    // Setting a distance on one room writes the same minutes on the other: S:15 on R gives R:15 on
    // S. Zero differs by route: SetDistance with 0 removes the entry from both rooms, while "S:0"
    // in a list is stored as 1 and keeps the link.
    const struct {
        const char* step;
        const wchar_t* distances;  // set on R; null: SetDistance to S with the minutes
        int minutes;
        const wchar_t* r;
        const wchar_t* s;
        const wchar_t* t;
    } steps[] = {
        {"one distance", nullptr, 15, L"S:15", L"R:15", L""},
        {"a new distance replaces it", nullptr, 20, L"S:20", L"R:20", L""},
        {"0 removes both", nullptr, 0, L"", L"", L""},
        {"a list, 0 minutes stored as 1", L"S:0 T:30", 0, L"S:1 T:30", L"R:1", L"R:30"},
        {"a new list drops the entries it leaves out", L"T:5", 0, L"T:5", L"", L"R:5"},
        {"the room itself and other kinds are refused", L"R:9 E:9 T:5", 0, L"T:5", L"", L"R:5"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        if (step.distances != nullptr)
            SetList(m_r, kPropRoomDistances, step.distances);
        else
            m_r.SetDistance(m_s.m_selfRef, step.minutes);
        EXPECT_EQ(test::ListText(m_r.m_distances), step.r);
        EXPECT_EQ(test::ListText(m_s.m_distances), step.s);
        EXPECT_EQ(test::ListText(t.m_distances), step.t);
    }
    // SetDistance refuses the room itself just as the list does, so R keeps what the last row
    // left.
    m_r.SetDistance(m_r.m_selfRef, 10);
    EXPECT_EQ(test::ListText(m_r.m_distances), L"T:5");
}

TEST_F(RoomLinks, UndoingADistanceChangePutsThePartnersBack)
{
    SetList(m_r, kPropRoomDistances, L"S:10");
    test::TestUndoJournal undo;
    SetList(m_r, kPropRoomDistances, L"");
    // Unlike an equipment change, the edit leaves a single record in total, none for S. Undoing it
    // must therefore restore S's entry along with R's.
    EXPECT_EQ(undo.m_records.size(), 1u);
    undo.Undo();
    EXPECT_EQ(test::ListText(m_r.m_distances), L"S:10");
    EXPECT_EQ(test::ListText(m_s.m_distances), L"R:10");
}

TEST_F(RoomLinks, SubjectsAreKeptAsAListOfSubjectsRecordedForUndo)
{
    m_school.Add(kKindSubject, L"U1");
    test::TestUndoJournal undo;
    // E exists but is equipment, so it is dropped while U1 is kept.
    SetList(m_r, kPropRoomSubjects, L"U1 E");
    EXPECT_EQ(test::ListText(m_r.m_subjects), L"U1");
    EXPECT_EQ(undo.CountRecords(m_r, kPropRoomSubjects), 1);
    undo.Undo();
    EXPECT_TRUE(m_r.m_subjects.IsEmpty());
}

// Rooms A and B in buildings X and Y, A1 inside A; C in no building.
class RoomDistances : public ::testing::Test, protected test::RoomsAndEquipment {
protected:
    // The order of these members matters: a parent must be declared before the rooms inside it,
    // since its reference is used in their initializers.
    CObjRoom& m_x = Room(L"X");
    CObjRoom& m_y = Room(L"Y");
    CObjRoom& m_a = Room(L"A", &m_x);
    CObjRoom& m_a1 = Room(L"A1", &m_a);
    CObjRoom& m_b = Room(L"B", &m_y);
    CObjRoom& m_c = Room(L"C");
};

TEST_F(RoomDistances, TheOwnEntryWinsElseTheBuildingsGiveTheSmallestWhileSearching)
{
    m_x.SetDistance(m_y.m_selfRef, 10);
    m_a1.SetDistance(m_c.m_selfRef, 3);
    m_a.SetDistance(m_c.m_selfRef, 2);
    // A1 has no entry for B, so the search climbs from A1 through A to X and from B to Y, and
    // finds 10. For C, A1's own 3 is taken although A's 2 is smaller. A result of 0 means that no
    // distance was found.
    const struct {
        const char* what;
        CObjRoom* from;
        CObj* to;
        bool search;
        int minutes;
    } cases[] = {
        {"the buildings' distance", &m_a1, &m_b, true, 10},
        {"from the other side", &m_b, &m_a1, true, 10},
        {"the own entry wins over a smaller one above", &m_a1, &m_c, true, 3},
        {"the switch off gives only the own entry", &m_a1, &m_b, false, 0},
        {"an own entry without the switch", &m_x, &m_y, false, 10},
        {"no entry anywhere", &m_c, &m_b, true, 0},
        {"a room to itself", &m_a, &m_a, true, 0},
        {"the empty reference", &m_a, nullptr, true, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.from->GetDistance(CDataObj(c.to), c.search), c.minutes) << c.what;

    // A building's entry for a parent of the other room is nearer than the buildings' distance.
    m_y.SetDistance(m_a.m_selfRef, 7);
    // Two entries now apply, Y to A with 7 and X to Y with 10, and the smaller is returned from
    // either end.
    EXPECT_EQ(m_b.GetDistance(m_a1.m_selfRef, true), 7);
    EXPECT_EQ(m_a1.GetDistance(m_b.m_selfRef, true), 7);
    // An own entry ends the comparison even when it is larger: 25 is returned, not 7.
    m_a1.SetDistance(m_b.m_selfRef, 25);
    EXPECT_EQ(m_a1.GetDistance(m_b.m_selfRef, true), 25);
    EXPECT_EQ(m_b.GetDistance(m_a1.m_selfRef, true), 25);

    // Links damaged into a cycle, which the object core never makes, still end the search.
    CObjRoom& p = Room(L"P");
    CObjRoom& q = Room(L"Q");
    p.m_parents.Add(q.m_selfRef);
    q.m_parents.Add(p.m_selfRef);
    // P and Q are each other's parent, so a search that did not notice rooms it had visited would
    // never return.
    EXPECT_EQ(p.GetDistance(m_c.m_selfRef, true), 0);
    q.SetDistance(m_c.m_selfRef, 4);
    EXPECT_EQ(p.GetDistance(m_c.m_selfRef, true), 4);
    EXPECT_EQ(m_c.GetDistance(p.m_selfRef, true), 4);
    // Takes the cycle apart again, so that neither room names the other when the fixture is torn
    // down.
    p.m_parents.RemoveAll(true);
    q.m_parents.RemoveAll(true);
}

TEST(RoomDefaults, ANewRoomHoldsOneActivityAndNoOtherLimit)
{
    // Built without a fixture, so the values come from the constructors alone. For students,
    // people and groups 0 stands for no limit, while activities start at a real limit of 1.
    CObjRoom room;
    EXPECT_EQ(room.m_maxActivities, 1);
    EXPECT_EQ(room.m_maxStudents, 0);
    EXPECT_EQ(room.m_maxPeople, 0);
    EXPECT_EQ(room.m_maxGroups, 0);
    EXPECT_EQ(room.m_locationType, CObjRoom::kIndoors);
    EXPECT_FALSE(room.IsPerson());
    CObjEquipment equipment;
    EXPECT_EQ(equipment.m_quantity, 1);
    EXPECT_FALSE(equipment.IsPerson());
}

}  // namespace
