/*
 * The institution is exercised as the root that maps a kind to its collection, indexes objects by
 * identifier, issues new numbers and tells whether anything needs saving. Objects reach the index
 * in two ways: Registered enters a plain object through SetObjectId, while Add on one of the
 * institution's own collections registers the object as part of adding it. References made from
 * text find their objects through the installed services, which use the institution of the current
 * lookup unless a reading already holds one. Services and models are local to a test and are taken
 * out before they go out of scope.
 */
#include "foundation/data/ObjKinds.h"
#include "foundation/data/DataObjServices.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "model/ObjEquipment.h"
#include "model/ObjRoom.h"
#include "model/adapters/ObjReferenceModel.h"
#include "model/Objs.h"
#include "model/collections/ObjsActivities.h"
#include "model/collections/ObjsChangesDays.h"
#include "model/collections/ObjsEquipment.h"
#include "model/collections/ObjsLessons.h"
#include "model/collections/ObjsRooms.h"
#include "model/collections/ObjsPlannedDays.h"
#include "foundation/data/DataObj.h"
#include "foundation/data/DataObjModel.h"
#include "foundation/data/DataTree.h"
#include "model/institution/ObjSchool.h"
#include "model/institution/ObjSchoolServices.h"
#include "model/ObjDayLessons.h"
#include "model/ObjLesson.h"
#include "model/ObjObjectLessons.h"
#include "model/quantities/QuantityText.h"
#include "tests/model/TestInstitution.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

// An institution with its collections created but nothing in them, reachable through the lookup.
// No object model or services are installed; a test that needs them does so itself.
class SchoolRoot : public testing::Test {
protected:
    SchoolRoot()
    {
        s_school = &school;
        SetInstitutionLookup([]() -> CObjInstitution* { return s_school; });
        school.CreateCollections();
    }
    // The body runs before the members are destroyed, so the lookup can no longer hand out the
    // institution once its destruction begins.
    ~SchoolRoot() override
    {
        SetInstitutionLookup(nullptr);
        s_school = nullptr;
    }

    // An object of a collection of its kind, registered under the identifier.
    CObj& Registered(CObjs& objs, const wchar_t* id)
    {
        CObj& obj = objects.emplace_back(objs.m_nItemKind);
        // The back pointer has to be set before the identifier, because an object without a
        // collection would take the identifier but stay out of the index. The object is not
        // entered in the collection's own list.
        obj.m_pObjs = &objs;
        school.SetObjectId(obj, id);
        return obj;
    }

    static inline CObjSchool* s_school = nullptr;
    CObjSchool school{false, L""};
    // A collection beside the institution's own rooms, which GetObjs(kKindRoom) gives. Its objects
    // can be found by identifier but do not appear in the institution's collections.
    CObjs rooms{&school, kKindRoom, L"R", L"r"};
    // A deque, because adding at its end leaves references to earlier objects valid; the tests
    // keep such references while registering more.
    std::deque<CObj> objects;
};

// Some kinds have a collection of their own, some are answered by a collection nested in another,
// and some share one. Addresses are compared for the nested and shared ones, so an equal but
// separate collection would not pass.
TEST_F(SchoolRoot, MapsKindsToTheCollectionsThatExist)
{
    CObjsActivities* activities = static_cast<CObjsActivities*>(school.GetObjs(kKindActivity));
    ASSERT_NE(activities, nullptr);
    EXPECT_EQ(school.GetObjs(kKindSet), &activities->m_sets);
    CObjsChangesDays* changesDays = static_cast<CObjsChangesDays*>(school.GetObjs(kKindChangesDay));
    ASSERT_NE(changesDays, nullptr);
    EXPECT_EQ(school.GetObjs(kKindChangesWeek), &changesDays->m_weeks);
    EXPECT_EQ(school.GetObjs(kKindChangeActivities)->m_nItemKind, kKindActivity);
    // The checked cast gives null for a collection of another class, and the check after it stops
    // the test before the nested collections are read.
    auto* plannedDays = dynamic_cast<CObjsPlannedDays*>(school.GetObjs(kKindDay));
    ASSERT_NE(plannedDays, nullptr);
    EXPECT_EQ(school.GetObjs(kKindWeek), &plannedDays->m_weeks);
    EXPECT_EQ(school.GetObjs(kKindTerm), &plannedDays->m_terms);
    EXPECT_EQ(school.GetObjs(kKindHoliday), &plannedDays->m_holidays);
    EXPECT_EQ(school.GetObjs(kKindMonth), &plannedDays->m_months);
    EXPECT_EQ(school.GetObjs(kKindYear), &plannedDays->m_years);
    // Blocked cells have no collection of their own, just as start and end rooms below are
    // answered by the rooms.
    EXPECT_EQ(school.GetObjs(kKindCell), school.GetObjs(kKindBlockedCell));
    EXPECT_EQ(school.GetObjs(kKindPropertyInfo)->m_nItemKind, kKindPropertyInfo);
    EXPECT_EQ(school.GetObjs(kKindCollection)->m_nItemKind, kKindCollection);
    EXPECT_EQ(school.GetObjs(kKindVocabulary)->m_nItemKind, kKindVocabulary);
    EXPECT_NE(dynamic_cast<CObjsRooms*>(school.GetObjs(kKindRoom)), nullptr);
    EXPECT_EQ(school.GetObjs(kKindStartRoom), school.GetObjs(kKindRoom));
    EXPECT_EQ(school.GetObjs(kKindEndRoom), school.GetObjs(kKindRoom));
    EXPECT_NE(dynamic_cast<CObjsEquipment*>(school.GetObjs(kKindEquipment)), nullptr);
    for (const int kind : {kKindTeacher, kKindGroup, kKindStudent, kKindSubject})
        EXPECT_EQ(school.GetObjs(kind)->m_nItemKind, kind) << "kind " << kind;
    // The teacher roles are teachers.
    for (const int kind : {kKindAssistants, kKindObservers})
        EXPECT_EQ(school.GetObjs(kind), school.GetObjs(kKindTeacher)) << "kind " << kind;
    // Kinds without a collection.
    for (const int kind : {49, -1})
        EXPECT_EQ(school.GetObjs(kind), nullptr) << "kind " << kind;
    // Empty speaks of the objects: the collections all exist at this point.
    EXPECT_TRUE(school.IsEmpty());
    EXPECT_EQ(&school.GetInstitutionObject(), &school);
    EXPECT_EQ(school.m_strId, L"institution");
}

TEST_F(SchoolRoot, AnswersTheListsAndTheCapacityOfRoomsAndEquipment)
{
    // The lists keep references of their kinds, which references tell through the object model.
    CObjReferenceModel model;
    SetDataObjModel(&model);
    auto* room = new CObjRoom();
    auto* projector = new CObjEquipment();
    school.GetObjs(kKindRoom)->Add(room, false, nullptr, false);
    school.GetObjs(kKindEquipment)->Add(projector, false, nullptr, false);
    CObj& subject = Registered(rooms, L"U1");  // any object stands in for a subject
    // The object was registered with the kind of its collection and becomes a subject here, before
    // the room takes it into its list, which keeps references of that kind.
    subject.m_kind = kKindSubject;
    room->SetSubjects(CDataObjs(subject.m_selfRef), true);
    // Set on the room alone; that the projector lists the room further down shows the other side
    // being filled in.
    room->SetEquipment(CDataObjs(projector->m_selfRef), true);
    room->m_maxStudents = 30;

    EXPECT_EQ(school.GetObjList(*room, kKindSubject), CDataObjs(subject.m_selfRef));
    EXPECT_EQ(school.GetObjList(*projector, kKindRoom), CDataObjs(room->m_selfRef));
    // The room does have the projector, yet this question does not give its equipment, so an empty
    // answer must not be read as a room without any.
    EXPECT_TRUE(school.GetObjList(*room, kKindEquipment).IsEmpty());
    EXPECT_TRUE(school.GetObjList(*projector, kKindSubject).IsEmpty());
    EXPECT_EQ(school.GetStudentLimit(*room), 30);
    // Only the room has a capacity to report; equipment answers 0.
    EXPECT_EQ(school.GetStudentLimit(*projector), 0);
    // The model is a local object, so it must not stay installed after the test has ended.
    SetDataObjModel(nullptr);
}

TEST_F(SchoolRoot, DeletesItsCollectionsOnceAndCreatesThemAnew)
{
    school.DeleteCollections();
    for (const int kind : {kKindActivity, kKindSet, kKindCell, kKindPropertyInfo, kKindCollection, kKindChangesWeek,
                           kKindVocabulary})
        EXPECT_EQ(school.GetObjs(kind), nullptr) << "kind " << kind;
    // A second deletion finds nothing left and must do no harm. Asking whether to save has to work
    // without collections too.
    school.DeleteCollections();
    EXPECT_FALSE(school.NeedsSave());

    school.CreateCollections();
    // Creating twice in a row is allowed, and the collections are still there afterwards.
    school.CreateCollections();
    EXPECT_NE(school.GetObjs(kKindSet), nullptr);
}

TEST_F(SchoolRoot, NeedsSavingWhileACollectionItWalksHasChanges)
{
    // Whatever creating the collections has marked is cleared, so that a later true comes from the
    // change made just before it.
    school.ClearModified();
    ASSERT_FALSE(school.NeedsSave());
    // The saved list settings are not among the walked collections.
    school.GetObjs(kKindCollection)->SetModified(true);
    EXPECT_FALSE(school.NeedsSave());
    // The sets are nested in the activities' collection, so this shows that the walk goes down to
    // nested collections.
    school.GetObjs(kKindSet)->SetModified(true);
    EXPECT_TRUE(school.NeedsSave());
    school.ClearModified();
    EXPECT_FALSE(school.GetObjs(kKindSet)->IsModified());
    // A changed schema counts by itself, without any object or collection being marked as
    // modified, and ClearModified has to reset it too.
    school.GetObjs(kKindCell)->m_bSchemaChanged = true;
    EXPECT_TRUE(school.NeedsSave());
    school.ClearModified();
    EXPECT_FALSE(school.NeedsSave());
}

// The counter holds the highest number seen, whether registered or issued, and a new identifier is
// that number plus one. Asking for an identifier uses it up even when no object takes it.
TEST_F(SchoolRoot, IssuesIdentifiersAboveEveryNumberRegistered)
{
    for (const wchar_t* id : {L"1", L"2", L"3", L"4", L"5"})
        Registered(rooms, id);
    EXPECT_EQ(school.NewObjectId(L""), L"6");
    Registered(rooms, L"40");
    EXPECT_EQ(school.NewObjectId(L""), L"41");
    // A text without leading digits leaves the counter; one with them raises it to their value.
    Registered(rooms, L"A7");
    Registered(rooms, L"42b");
    // Traced through: 41 was issued last, A7 changes nothing, 42b raises the counter to 42, and so
    // 43 follows. The argument is put in front of the number and has no counter of its own.
    EXPECT_EQ(school.NewObjectId(L"x"), L"x43");
    // A number below the counter never lowers it.
    Registered(rooms, L"45");
    Registered(rooms, L"7");
    // The counter stood at 43 after the last issue, 45 raised it and 7 left it alone, so 46 is
    // next. Were it lowered to 7, the numbers issued later would run into 40 and 45 again.
    EXPECT_EQ(school.NewObjectId(L""), L"46");
}

TEST_F(SchoolRoot, MovingAnObjectFreesItsOldIdentifier)
{
    Registered(rooms, L"1");
    CObj& moved = Registered(rooms, L"9");
    // Renaming leaves the counter at 9 and frees the old identifier.
    school.SetObjectId(moved, L"2");
    EXPECT_EQ(school.FindObjectById(L"9"), nullptr);
    EXPECT_EQ(school.FindObjectById(L"2"), &moved);
    // The number 9 is free again but is not reused: the next identifier is 10.
    EXPECT_EQ(school.NewObjectId(L""), L"10");
    school.RemoveObjectId(moved);
    EXPECT_EQ(school.FindObjectById(L"2"), nullptr);
}

TEST_F(SchoolRoot, FindsObjectsByIdentifierOfTheirCollectionsKind)
{
    CObj& room = Registered(rooms, L"12");
    // A kind that does not fit makes the search fail even though the identifier exists, while -1
    // accepts an object of any kind.
    EXPECT_EQ(school.FindObjectById(L"12", kKindTeacher), nullptr);
    EXPECT_EQ(school.FindObjectById(L"12", -1), &room);
    EXPECT_EQ(school.FindObjectById(L"12", kKindRoom), &room);
    EXPECT_EQ(school.FindObjectById(L"", -1), nullptr);
    EXPECT_EQ(school.FindObjectById(L"13", -1), nullptr);

    // An object outside a collection takes the identifier but stays out of the index.
    CObj loose(kKindRoom);
    school.SetObjectId(loose, L"77");
    EXPECT_EQ(loose.m_strId, L"77");
    EXPECT_EQ(school.FindObjectById(L"77"), nullptr);
    // The loose object cannot be found, but its number has still raised the counter to 77, so its
    // identifier is not given out a second time.
    EXPECT_EQ(school.NewObjectId(L""), L"78");
}

TEST_F(SchoolRoot, EmptyingACollectionTakesItsObjectsOutOfTheIndexes)
{
    // Hides the fixture's member of the same name: this is the institution's own collection of
    // rooms, where adding registers an object by identifier and by name.
    CObjs& rooms = *school.GetObjs(kKindRoom);
    auto* room = new CObjRoom();
    room->m_strId = L"R1";
    room->m_strName = L"Lab";
    rooms.Add(room, false, nullptr, false);
    // Both indexes are checked while they are filled, since the null expected later would
    // otherwise prove nothing.
    ASSERT_EQ(school.FindObjectById(L"R1"), room);
    ASSERT_EQ(school.GetNameIndex().FindByName(L"Lab", kKindRoom), room);

    rooms.RemoveAll();
    // Both searches are by text, so the room's pointer is not used again after the collection has
    // been emptied.
    EXPECT_EQ(school.FindObjectById(L"R1"), nullptr);
    EXPECT_EQ(school.GetNameIndex().FindByName(L"Lab", kKindRoom), nullptr);
}

// Both objects carry the identifier 5, and the later one has taken the entry over. Removal
// therefore has to look at which object holds the entry; removing by text alone would make the
// second object impossible to find.
TEST_F(SchoolRoot, AnObjectLeavingTheIndexKeepsTheIdentifierOfTheOneHoldingItNow)
{
    CObj& first = Registered(rooms, L"5");
    CObj& second = Registered(rooms, L"5");
    school.RemoveObjectId(first);
    EXPECT_EQ(school.FindObjectById(L"5"), &second);
}

TEST_F(SchoolRoot, ActivitiesWithoutAnyResourceAreMarkedDeleted)
{
    CObjs& activities = *school.GetObjs(kKindActivity);
    auto* empty = new CObjActivity(CDataObj());
    auto* taught = new CObjActivity(CDataObj());
    CObj& teacher = Registered(rooms, L"T1");
    // A single teacher is enough for the activity to be kept.
    taught->m_teachers = CDataObjs(teacher.m_selfRef);
    activities.Add(empty, false, nullptr, false);
    activities.Add(taught, false, nullptr, false);

    school.DeleteEmptyActivities();
    // The empty activity is marked and not taken out of the collection, so its pointer can still
    // be read here.
    EXPECT_TRUE(empty->IsDeleted());
    EXPECT_FALSE(taught->IsDeleted());
}

TEST_F(SchoolRoot, StandsForTheRootOfEveryTree)
{
    CDataTree tree(nullptr, 0);
    // The institution has no node of its own in a tree; the root node stands for it. Without a
    // tree there is no node to give.
    EXPECT_EQ(school.FindTreeNode(&tree), tree.GetRoot());
    EXPECT_EQ(school.FindTreeNode(nullptr), nullptr);
}

TEST_F(SchoolRoot, ReferenceTextsFindTheirObjectsInTheRootsIndex)
{
    CObjSchoolServices services;
    // Making a reference from text looks for the object through these services, so they have to be
    // installed before the references below are made.
    SetDataObjServices(&services);
    CObj& room = Registered(rooms, L"12");
    // The part before the colon is the identifier and the part after it the quantity, so this
    // finds the room 12 with a quantity of 3.
    const CDataObj withQuantity(L"12:3", kKindRoom);
    const CDataObj ofAnotherKind(L"12", kKindTeacher);
    // The object is still in the index, but without the lookup the services do not know which
    // institution to search, and the reference made next stays empty.
    SetInstitutionLookup(nullptr);
    const CDataObj withoutInstitution(L"12", -1);
    SetDataObjServices(nullptr);

    EXPECT_EQ(withQuantity.m_pObj, &room);
    EXPECT_EQ(withQuantity.m_qty, 3);
    EXPECT_EQ(ofAnotherKind.m_pObj, nullptr);
    EXPECT_EQ(withoutInstitution.m_pObj, nullptr);
}

// A reading finds the root once: its references and lists read in that root as single reads do, even
// after the thread's lookup has gone, and one made without an institution finds nothing.
TEST_F(SchoolRoot, AReadingFindsItsReferencesInTheRootItFoundOnce)
{
    CObjSchoolServices services;
    SetDataObjServices(&services);
    CObj& room = Registered(rooms, L"12");
    CObj& other = Registered(rooms, L"14");
    // The reading takes hold of the current institution at this moment, so it has to be made
    // before the lookup is removed.
    const CDataObjReading reading;
    CDataObj withQuantity;
    withQuantity.FromText(L"12:3", kKindRoom, reading);
    CDataObj ofAnotherKind;
    ofAnotherKind.FromText(L"12", kKindTeacher, reading);
    CDataObjs list;
    // The kind -1 accepts any object. Of the three identifiers 13 is unknown, which leaves 12 and
    // 14 in their order.
    list.FromText(L"12,13,14", -1, 0, reading);
    SetInstitutionLookup(nullptr);
    CDataObj kept;
    kept.FromText(L"14", -1, reading);
    // Made after the lookup has gone, so this reading holds no institution, whereas the one above
    // goes on finding objects.
    const CDataObjReading withoutInstitution;
    CDataObj unfound;
    unfound.FromText(L"12", -1, withoutInstitution);
    // The services are taken out before the checks, because the ASSERT below can leave the
    // function early and would otherwise leave a dangling pointer installed.
    SetDataObjServices(nullptr);

    EXPECT_EQ(services.GetCurrentInstitution(), nullptr);
    EXPECT_EQ(withQuantity.m_pObj, &room);
    EXPECT_EQ(withQuantity.m_qty, 3);
    EXPECT_EQ(ofAnotherKind.m_pObj, nullptr);
    ASSERT_EQ(list.GetCount(), 2) << "the unknown identifier is dropped";
    EXPECT_EQ(list.GetPtrAt(0)->m_pObj, &room);
    EXPECT_EQ(list.GetPtrAt(1)->m_pObj, &other);
    EXPECT_EQ(kept.m_pObj, &other) << "the root found when the reading was made";
    EXPECT_EQ(unfound.m_pObj, nullptr);
}

// A smaller institution than the root answers its own look-ups; the root's services find nothing in it.
TEST(SchoolServices, FindNothingInAnInstitutionThatIsNoRoot)
{
    test::TestInstitution small;
    CObj teacher(kKindTeacher);
    small.SetObjectId(teacher, L"T1");
    // Shows that the object can be found in this institution, so the null answers below are due to
    // the way the services search and not to a missing object.
    ASSERT_EQ(small.FindObject(L"T1", -1), &teacher);
    const CObjSchoolServices services;
    EXPECT_EQ(CObjSchoolServices::GetCurrentRoot(), nullptr);
    EXPECT_EQ(services.FindObject(L"T1", -1), nullptr);
    EXPECT_EQ(services.FindObjectIn(services.GetCurrentInstitution(), L"T1", -1), nullptr);
}

TEST_F(SchoolRoot, HandsOutUserPropertyIdsFrom299)
{
    EXPECT_EQ(school.NewPropertyId(), 299);
    // A second call has to give the next number, since two user properties must not share one.
    EXPECT_EQ(school.NewPropertyId(), 300);
}

// Lengths are counted in periods until the only time scale has nothing but breaks; then a bare number
// is a time.
TEST_F(SchoolRoot, CountsInPeriodsUnlessEveryPeriodOfItsTimeScalesIsABreak)
{
    auto* periods = static_cast<CObjsLessons*>(school.GetObjs(kKindPeriod));
    ASSERT_NE(periods, nullptr);
    EXPECT_EQ(school.GetObjs(kKindPeriodList), &periods->m_lists);
    EXPECT_EQ(school.GetObjs(kKindTimeScale), &periods->m_timeScales);
    // Reads the text 2 as a length under the rule that holds at the time of the call. The text is
    // returned too, because parsing rewrites it in the form of the unit it was read in.
    const auto lengthOfTwo = [] {
        CString text = L"2";
        bool isTime = false;
        const int length = ParseLengthText(text, ArePeriodsAllowed(GetCurrentSchool()), false, &isTime, false, nullptr);
        return std::pair(length, text);
    };
    EXPECT_TRUE(school.CountsInPeriods()) << "no time scale";

    auto* scale = new CObjObjectLessons();
    periods->m_timeScales.Add(scale, false, nullptr, false);
    // The chain runs from the period to its list and from the list to its time scale, so both are
    // made and added first.
    auto* list = new CObjDayLessons(scale->m_selfRef);
    periods->m_lists.Add(list, false, nullptr, false);
    auto* lunch = new CObjLesson(list->m_selfRef);
    lunch->m_break = CObjLesson::kBreak;
    periods->Add(lunch, false, nullptr, false);
    // The only period on the scale is a break, so there is nothing to count in.
    EXPECT_FALSE(school.CountsInPeriods());
    // The bare 2 is now read as two hours: 120 minutes, with the text rewritten as 2:00.
    EXPECT_EQ(lengthOfTwo(), std::pair(120, CString(L"2:00")));

    // A period left as constructed is not a break, and one such period beside the lunch is enough
    // to count in periods again.
    periods->Add(new CObjLesson(list->m_selfRef), false, nullptr, false);
    EXPECT_TRUE(school.CountsInPeriods());
    EXPECT_EQ(lengthOfTwo(), std::pair(2, CString(L"2")));
}

}  // namespace
