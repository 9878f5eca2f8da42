// Property changes whose effect reaches beyond one value, each in a step that undo and redo take back
// and give again: participants, the activities an object takes part in, enrolment, period times, the
// institution's online mode and department, custom properties.

#include "document/VantorDoc.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjActivity.h"
#include "model/ObjLesson.h"
#include "model/ObjObjectLessons.h"
#include "model/ObjProperty.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjStudent.h"
#include "model/Objs.h"
#include "model/seams/ViewOperationCodes.h"
#include "model/institution/ObjSchool.h"
#include "platform/mfc/WinApp.h"
#include "schedule/cells/SchedCellPtr.h"
#include "schedule/conflicts/SchedConflictKinds.h"
#include "schedule/conflicts/SchedConflictMessage.h"
#include "schedule/conflicts/SchedConflicts.h"
#include "tests/document/TestAnsweringMessageWindow.h"
#include "tests/document/TestDocEditWindows.h"
#include "tests/document/TestDocEdits.h"
#include "tests/support/EnglishVocabulary.h"
#include "vocabulary/LangThreadContext.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

namespace test {
namespace {

// The switches of the automatic mode and of the equipment.
constexpr UINT kPhraseAutomaticSwitch = 6206;
// The institution type test reads this phrase as an on or off switch: it differs only for the
// transport type, while the automatic switch above differs only for the school type.
constexpr UINT kPhraseEquipmentSwitch = 3857;

// Adds two lookups to the editing fixture. The tests below share one pattern:
// ExpectUndoRedoRoundTrip runs the edit as a step, takes it back and gives it again, and leaves
// the change in place, so the expectations after it read the state as redone.
class DocPropertiesTest : public DocEditsTest {
protected:
    // Collects the objects' own references in the order given, for passing to the document and for
    // comparing with what it then holds. The objects must outlive the call only as long as their
    // references are in use.
    static CDataObjs Refs(std::initializer_list<CObj*> objs)
    {
        CDataObjs refs;
        for (CObj* obj : objs)
            refs.Add(obj->m_selfRef);
        return refs;
    }
    // Reads the enabled state from the property row of the kind's collection. Neither lookup is
    // tested for null, so the kind must have a collection and the property a row in it.
    bool IsRowEnabled(int kind, int propId) { return School().GetObjs(kind)->m_infos.Find(propId)->m_bEnabled; }
};

// The last argument of SetActivityProperty decides between the two outcomes. With an activity that
// has T1 and a value of T2, false leaves T2 alone and true leaves T1 and T2.
TEST_F(DocPropertiesTest, TeachersAreAddedToThoseAnActivityHasOrReplaceThem)
{
    CObj& first = AddObject(kKindTeacher, L"T1");
    CObj& second = AddObject(kKindTeacher, L"T2");
    // Each pass takes an activity of its own, because the round trip ends with the change made: A1
    // would enter the second pass without T1.
    for (const bool add : {false, true}) {
        CObjActivity& activity = AddActivity(add ? L"A2" : L"A1", {&first});
        const CObjProperty teachers(kPropActivityTeachers, CObjPropertyValue(Refs({&second})));
        ExpectUndoRedoRoundTrip([&] { m_document->SetActivityProperty(activity.m_selfRef, &teachers, add); });
        EXPECT_EQ(activity.GetRefs(kKindTeacher), add ? Refs({&first, &second}) : Refs({&second})) << "add " << add;
    }
}

// Five kinds name a role rather than a kind of object, yet take a plain room or teacher reference.
// SetActivityRefs has to file the participant under the role, where AccessRefs with the same kind
// finds it again.
TEST_F(DocPropertiesTest, TheRolesOfRoomsAndTeachersAreParticipantsToo)
{
    CObj& room = AddObject(kKindRoom, L"R1");
    CObj& teacher = AddObject(kKindTeacher, L"T1");
    const struct ParticipantRoleCase {
        int kind;
        CObj* participant;
        const wchar_t* activity;
    } cases[] = {
        {kKindStartRoom, &room, L"A1"},
        {kKindEndRoom, &room, L"A2"},
        {kKindMainTeachers, &teacher, L"A3"},
        {kKindAssistants, &teacher, L"A4"},
        {kKindObservers, &teacher, L"A5"},
    };
    // A new activity without participants for each role keeps the roles apart: the count of one
    // below can only come from the role just set.
    for (const ParticipantRoleCase& c : cases) {
        CObjActivity& activity = AddActivity(c.activity, {});
        ExpectUndoRedoRoundTrip(
            [&] { m_document->SetActivityRefs(activity.m_selfRef, c.kind, Refs({c.participant}), false, false); });
        // The rooms carry their role in the reference.
        const CDataObjs taken = activity.AccessRefs(c.kind, nullptr, nullptr, nullptr);
        // Has to stop the test when it fails, since the next line reads the first element.
        ASSERT_EQ(taken.GetCount(), 1) << c.kind;
        // Compares the object and not the whole reference: a room's reference also holds its role,
        // so it would differ from the plain one passed in.
        EXPECT_EQ(taken.GetAt(0).m_pObj, c.participant) << c.kind;
    }
}

// SetActivityProperty is given both a length text and a name, and has to pass each to the place
// where the activity keeps it.
TEST_F(DocPropertiesTest, TextsAndOtherPropertiesOfAnActivityGoToTheirSetters)
{
    CObjActivity& activity = AddActivity(L"A1", {&AddObject(kKindTeacher, L"T1")});
    const CObjProperty length(kPropLengthText, CObjPropertyValue(L"2"));
    const CObjProperty name(kPropName, CObjPropertyValue(L"Maths"));
    // Three calls in one edit make one step, so a single undo has to take back the length and the
    // name together.
    ExpectUndoRedoRoundTrip([&] {
        m_document->SetActivityProperty(activity.m_selfRef, &length, false);
        m_document->SetActivityProperty(activity.m_selfRef, &name, false);
        // Comes after the name was set to Maths and names the same property, so the check of
        // m_strName below shows that SetActivityText leaves the name alone: had it written it, the
        // later text would have won.
        m_document->SetActivityText(activity.m_selfRef, kPropName, L"ignored");
    });
    EXPECT_EQ(activity.GetLengthText(), CString(L"2"));
    EXPECT_EQ(activity.m_strName, CString(L"Maths"));
}

// Guards against texts that land in a neighbouring value. Each case sets one of three texts and
// then reads all three: the one set must have the new text, the other two what they had before.
TEST_F(DocPropertiesTest, EachActivityTextReachesItsOwnValueInAStep)
{
    struct ActivityTextCase {
        const wchar_t* activityId;
        int propId;
        const wchar_t* text;
        // A pointer to the getter, so that the loops can read any of the three values from any
        // activity without a switch over the property.
        CString (CObjActivity::*read)();
    };
    const ActivityTextCase cases[] = {
        {L"A1", kPropLengthText, L"3", &CObjActivity::GetLengthText},
        {L"A2", kPropSpanText, L"2", &CObjActivity::GetSpanText},
        {L"A3", kPropQuantityText, L"4", &CObjActivity::GetQuantityText},
    };
    for (const ActivityTextCase& c : cases) {
        CObjActivity& activity = AddActivity(c.activityId, {});
        // Taken before the edit and in the order of the cases, so that before[i] is the old text
        // of cases[i]. The loop after the edit relies on that order.
        std::vector<CString> before;
        for (const ActivityTextCase& each : cases)
            before.push_back((activity.*each.read)());
        ExpectUndoRedoRoundTrip([&] { m_document->SetActivityText(activity.m_selfRef, c.propId, c.text); });
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            const ActivityTextCase& each = cases[i];
            // For A2, for example, the span must read 2, while the length and the quantity must
            // still read as they did in before[0] and before[2].
            const CString wanted = each.propId == c.propId ? CString(c.text) : before[i];
            EXPECT_EQ((activity.*each.read)(), wanted) << c.propId << " read as " << each.propId;
        }
    }
}

// Replacing the participants of a placed activity must also renew its cells, since these are found
// through the participants. The test wants the same end state whether the call moves the cells
// itself or leaves them to the end of the step.
TEST_F(DocPropertiesTest, MovingTheCellsPlacesThemAgainWithTheNewParticipantsAndTheirConflicts)
{
    CObj& old = AddObject(kKindTeacher, L"T1");
    CObj& joined = AddObject(kKindTeacher, L"T2");
    CObjActivity& activity = AddActivity(L"A1", {&old});
    // Fixated, so that the later check can tell a cell placed again with its flags from one placed
    // afresh.
    Place(activity, 480, 525, CSchedCell::kFixated);
    Place(AddActivity(L"A2", {&joined}), 480, 525);  // the joining teacher is busy then
    // Looks for day conflicts of the joining teacher over the test's day; both times are -1 rather
    // than the 480 to 525 of the lessons. It is a lambda because the same question is asked before
    // the edits and after each of them.
    const auto doubleBooked = [&] {
        CSchedConflictCheck check;
        check.flags = CONFLICT_CHECK_DAYS;
        return m_document->GetConflicts().CheckObject(joined.m_selfRef, CSchedTime(day->m_selfRef, -1, -1), check);
    };
    // Before any change T2 has only its own lesson, A2. Without this check a conflict that was
    // there from the start would pass for one the edit caused.
    ASSERT_FALSE(doubleBooked());
    // The new conflict is accepted; cells not moved here follow at the end of the step.
    const AnsweringMessageWindow accept(CSchedConflictMessage::kContinueAnswer);
    // Both passes start from the same state because each ends with an undo; the asserts after that
    // undo keep the second pass from running on a wrong start.
    for (const bool moveCells : {false, true}) {
        const CDataObjs teachers = Refs({&joined});
        ASSERT_TRUE(Edit([&] { m_document->SetActivityRefs(activity.m_selfRef, kKindTeacher, teachers, false, moveCells); }));
        EXPECT_EQ(activity.GetRefs(kKindTeacher), teachers);
        // Still one cell: the lesson has been replaced and not doubled.
        EXPECT_EQ(CellsOf(activity).GetCount(false), 1);
        // The two are A2, which T2 had before, and A1, which now counts as T2's as well. A count
        // of 1 would mean that the cell was not placed again under the new teacher.
        EXPECT_EQ(CellsOf(joined).GetCount(false), 2) << moveCells;
        EXPECT_TRUE(doubleBooked()) << moveCells;
        EXPECT_TRUE(CellsOf(activity).GetFirst()->IsFixated());  // taken out and placed as it was
        // Has to take back the references and the cells together. T2 shares the slot from 480 to
        // 525 with the moved lesson, so an undo that simply emptied the slot would lose A2.
        m_document->GetUndo().UndoLastStep();
        ASSERT_EQ(activity.GetRefs(kKindTeacher), Refs({&old}));
        // The joining teacher's own lesson, in a slot the step changed, stays.
        ASSERT_EQ(CellsOf(joined).GetCount(false), 1) << moveCells;
    }

    // Kinds that are no participants change nothing.
    EXPECT_FALSE(Edit([&] { m_document->SetActivityRefs(activity.m_selfRef, kKindPeriod, Refs({&old}), false, true); }));
}

// SetObjectActivities takes the complete list wanted. The object leaves activities that are not in
// it, joins the new ones and stays in those it had, so the call works on the difference between
// the two lists.
TEST_F(DocPropertiesTest, AnObjectTakesPartInExactlyTheActivitiesGiven)
{
    CObj& teacher = AddObject(kKindTeacher, L"T1");
    CObj& other = AddObject(kKindTeacher, L"T2");
    // The three activities cover the three outcomes for T1: A1 is left, A2 is joined, A3 is kept.
    // T2 sits in the first two to show what happens to the other participants.
    CObjActivity& left = AddActivity(L"A1", {&teacher, &other});
    CObjActivity& joined = AddActivity(L"A2", {&other});
    CObjActivity& kept = AddActivity(L"A3", {&teacher});

    // Its current list changes nothing.
    const std::string before = Snapshot();
    // Names A1 and A3, exactly where T1 already is, so the difference is empty and Edit must
    // report that no step was made.
    const CDataObjs current = Refs({&left, &kept});
    EXPECT_FALSE(Edit([&] { m_document->SetObjectActivities(teacher.m_selfRef, &current, false, false); }));
    EXPECT_EQ(Snapshot(), before);

    // The flag matters only where the object joins. With false A2 ends with T1 and T2, with true
    // T1 takes the place of T2.
    for (const bool onlyParticipant : {false, true}) {
        const CDataObjs wanted = Refs({&joined, &kept});
        ExpectUndoRedoRoundTrip(
            [&] { m_document->SetObjectActivities(teacher.m_selfRef, &wanted, onlyParticipant, false); });
        // Leaving removes only T1, whatever the flag is: T2 stays in A1.
        EXPECT_EQ(left.GetRefs(kKindTeacher), Refs({&other}));
        EXPECT_EQ(joined.GetRefs(kKindTeacher), onlyParticipant ? Refs({&teacher}) : Refs({&teacher, &other}))
            << "onlyParticipant " << onlyParticipant;
        EXPECT_EQ(kept.GetRefs(kKindTeacher), Refs({&teacher}));
        // Gives the next pass the starting lists again; otherwise T1 would already be in A2 and
        // there would be nothing to join.
        m_document->GetUndo().UndoLastStep();
    }
}

// An enrolment links student and group differently from membership: the student has it under the
// electives and not under the groups, while the group lists the student all the same.
TEST_F(DocPropertiesTest, AStudentsEnrolmentIsReplacedAndMarksItsPartModified)
{
    auto& student = static_cast<CObjStudent&>(AddObject(kKindStudent, L"S1"));
    CObj& group = AddObject(kKindGroup, L"G1");
    const CDataObjs enrolment = Refs({&group});
    // Cleared first, because adding the objects may have marked the part; the last check then
    // speaks for the enrolment step alone.
    m_document->SetModified(CVantorDoc::kPartElectives, 0);
    ExpectUndoRedoRoundTrip([&] { m_document->SetStudentEnrolment(student.m_selfRef, &enrolment); });
    CObjProperty value;
    // GetPropertyValue fills the object it is given and returns it, which is why one value can
    // serve the three reads in turn.
    EXPECT_EQ(student.GetPropertyValue(value, kPropStudentElectives).GetRefs(), enrolment);
    EXPECT_TRUE(student.GetPropertyValue(value, kPropStudentGroups).GetRefs().IsEmpty())
        << "the group is the student's by enrolment only";
    EXPECT_EQ(group.GetPropertyValue(value, kPropGroupStudents).GetRefs(), Refs({&student}));
    EXPECT_NE(m_document->IsModified(CVantorDoc::kPartElectives), 0);
}

// The group's student list does not tell how a student came to be in it. An undo that only put the
// list back could make the student an ordinary member, so the step has to remember that the link
// was an enrolment.
TEST_F(DocPropertiesTest, AGroupThatDropsAnEnrolledStudentGetsItBackAsAnEnrolment)
{
    auto& student = static_cast<CObjStudent&>(AddObject(kKindStudent, L"S1"));
    CObj& group = AddObject(kKindGroup, L"G1");
    const CDataObjs enrolment = Refs({&group});
    // A step of its own, so that the undo further down takes back only the emptied group and not
    // the enrolment itself.
    ASSERT_TRUE(Edit([&] { m_document->SetStudentEnrolment(student.m_selfRef, &enrolment); }));
    // The edit starts from the group's side, by giving it an empty list of students, and has to
    // reach the student's electives.
    ExpectUndoRedoRoundTrip(
        [&] { group.SetPropertyValue(CObjProperty(kPropGroupStudents, CObjPropertyValue(CDataObjs()))); });
    CObjProperty value;
    EXPECT_TRUE(student.GetPropertyValue(value, kPropStudentElectives).GetRefs().IsEmpty());
    // From here the same three reads as after an enrolment must hold: electives filled, groups
    // empty, the student in the group.
    m_document->GetUndo().UndoLastStep();
    EXPECT_EQ(student.GetPropertyValue(value, kPropStudentElectives).GetRefs(), enrolment);
    EXPECT_TRUE(student.GetPropertyValue(value, kPropStudentGroups).GetRefs().IsEmpty());
    EXPECT_EQ(group.GetPropertyValue(value, kPropGroupStudents).GetRefs(), Refs({&student}));
}

// Setting one time alone must not leave a period whose end is at or before its start: the time
// just given is kept and the other becomes -1. With both times given they are stored as they are.
TEST_F(DocPropertiesTest, APeriodThatWouldEndBeforeItStartsLosesItsOtherTime)
{
    const struct DocPeriodTimesCase {
        int firstId;
        int firstValue;
        int secondValue;  // -2: a single time
        int start;
        int end;
    } cases[] = {
        {kPropPeriodStartTime, 540, -2, 540, -1},  // at the end
        {kPropPeriodStartTime, 600, -2, 600, -1},  // after it
        {kPropPeriodStartTime, 500, -2, 500, 540},
        {kPropPeriodEndTime, 400, -2, -1, 400},
        {kPropPeriodStartTime, 600, 550, 600, 550},  // both given: nothing is cleared
    };
    // Each case starts from a period of 480 to 540. A start of 500 is before 540, so both stay; a
    // start of 540 is not, so the end becomes -1; an end of 400 is before 480, so the start does.
    for (const DocPeriodTimesCase& c : cases) {
        CObjLesson& period = AddPeriod(AddList(AddScale(L"S"), L"L"), L"P1", 480, 540);
        const CObjProperty first(c.firstId, CObjPropertyValue(c.firstValue));
        const CObjProperty second(kPropPeriodEndTime, CObjPropertyValue(c.secondValue));
        // A null second property is how SetPeriodTimes learns that only one time is given. The
        // case with 600 and 550 passes both, and the reversed pair is kept.
        ExpectUndoRedoRoundTrip(
            [&] { m_document->SetPeriodTimes(&period, &first, c.secondValue == -2 ? nullptr : &second); });
        EXPECT_EQ(period.m_start, c.start) << c.firstId << " " << c.firstValue;
        EXPECT_EQ(period.m_end, c.end) << c.firstId << " " << c.firstValue;
        m_document->GetUndo().UndoLastStep();
        // Takes the period out before the next case adds another one with the id P1.
        period.SetPropertyValue(CObjProperty(kPropDeleted, CObjPropertyValue(true)));
    }
}

TEST_F(DocPropertiesTest, OnlineModeTwoShowsTheOnlineColumnsAndOtherModesHideThem)
{
    // Two comes first so that mode 1 has something to hide: the second pass then tests a change
    // from shown to hidden and not rows that may have been hidden all along.
    for (const int mode : {2, 1}) {
        ExpectUndoRedoRoundTrip([&] { m_document->SetOnlineMode(mode); });
        EXPECT_EQ(School().m_online, mode);
        // One row in each of four collections, as the mode reaches across kinds: activities,
        // periods, students and rooms change in the same step.
        for (const auto& [kind, propId] : {std::pair{kKindActivity, kPropActivityOnline},
                                           std::pair{kKindPeriod, kPropPeriodOnline},
                                           std::pair{kKindStudent, kPropStudentOnline},
                                           std::pair{kKindRoom, kPropLocationType}})
            EXPECT_EQ(IsRowEnabled(kind, propId), mode == 2) << "mode " << mode << " property " << propId;
    }
}

// A new custom property gets the id after the last one used and a tag with the same number: the
// first is kPropFirstExtra + 1 with p1, the second kPropFirstExtra + 2 with p2.
TEST_F(DocPropertiesTest, CustomPropertiesTakeTheNextIdsAndTheirTags)
{
    CObjPropertyInfo* first = nullptr;
    ASSERT_TRUE(Edit([&] { first = m_document->NewCustomProperty(kKindTeacher, L"Property"); }));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetPropertyId(), kPropFirstExtra + 1);
    // Undo takes the row back as deleted, and redo gives it again.
    m_document->GetUndo().UndoLastStep();
    // The row is only marked as deleted and stays in memory, so the pointer taken before the undo
    // can still be read here and after the redo.
    EXPECT_TRUE(first->IsDeleted());
    m_document->GetUndo().RedoLastStep();
    EXPECT_FALSE(first->IsDeleted());
    // Made after the redo, so the first row counts again and the second must not reuse its id.
    CObjPropertyInfo* second = m_document->NewCustomProperty(kKindTeacher, L"Other");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetPropertyId(), first->GetPropertyId() + 1);
    EXPECT_EQ(second->m_strAttr, CString(L"p2"));
    CObjs& teachers = *School().GetObjs(kKindTeacher);
    // Finds the row once by id and once by tag; both ways must lead to the same row. It stops the
    // test on failure, as the next line reads through the result.
    ASSERT_EQ(teachers.m_infos.Find(kPropFirstExtra + 1), teachers.m_infos.FindByAttribute(L"p1"));
    EXPECT_EQ(teachers.m_infos.Find(kPropFirstExtra + 1)->m_strCaption, CString(L"Property"));
    EXPECT_TRUE(teachers.m_bSchemaChanged);
    // A kind without a collection gets none.
    EXPECT_EQ(m_document->NewCustomProperty(kKindConflict, L"None"), nullptr);
}

// A type change in the English vocabulary, which the institution's own words, over an institution
// with a teacher, a weekly day and a period.
class DocInstitutionTypeTest : public DocPropertiesTest, public CLangThreadContext {
protected:
    // Registers the fixture as the thread's language context, so phrase lookups ask the two
    // overrides below. The destructor has to withdraw it, or the thread would keep a pointer to a
    // destroyed object.
    DocInstitutionTypeTest() { SetLangThreadContext(this); }
    ~DocInstitutionTypeTest() override { SetLangThreadContext(nullptr); }

    // Read from the school at each call and not stored, so a type set within a test counts at
    // once, as does its undo.
    int GetThreadOrientation() const override { return m_document->GetSchool()->m_type; }
    const CLangPhrases* GetInstitutionPhrases() const override
    {
        return &m_document->GetSchool()->m_vocabulary.GetPhrases();
    }
    CString SwitchText(UINT phrase) { return School().m_vocabulary.GetPhraseText(phrase); }

    // Gives -1 for an id the language does not know, which the test checks before it uses the
    // type.
    static int Orientation(const wchar_t* id) { return g_programLanguage.GetOrientations().Find(id); }
    // The id of the per cell property is the base plus the kind, so one function reads it for
    // rooms and teachers alike. The result starts at -1, which none of the expected values 0, 1
    // and 2 can be mistaken for.
    int PerCell(int kind)
    {
        CObjProperty value;
        int perCell = -1;
        School().GetObjs(kKindActivity)->GetPropertyValue(value, kPropFirstPerCell + kind).CopyValueTo(&perCell);
        return perCell;
    }

    // Must stay before m_english, which is constructed with it: members are constructed in the
    // order of their declaration.
    CWinApp m_app{L"DocInstitutionTypeTest"};
    EnglishVocabulary m_english{m_app};
};

// One call changes switches, property rows, the weekly day, the period and the scale, all within
// one step. Each type is tried from the same starting state, as the loop undoes the step before it
// goes on.
TEST_F(DocInstitutionTypeTest, TheTypeDecidesTheSwitchesSchemasWeeklyDaysPeriodsAndTheDaysEnd)
{
    CObjActivity& activity = AddActivity(L"A1", {&AddObject(kKindTeacher, L"T1")});
    // The text of an activity whose quantity was never set. Types other than school must leave it
    // as it is.
    const CString unlimited = activity.GetQuantityText();
    CObjLesson& period = AddPeriod(AddList(AddScale(L"S"), L"L"), L"P1", 480, 540);
    // Climbs from the period to its list and from there to the scale, whose end time the type
    // sets. The cast to a reference throws if that object is of another class, so a wrong parent
    // cannot go unnoticed.
    auto& scale = dynamic_cast<CObjObjectLessons&>(*period.GetParent().m_pObj->GetParent().m_pObj);
    const struct InstitutionTypeCase {
        const wchar_t* type;
        bool school;
        bool weekly;
        bool transport;
        int dayEnd;
    } cases[] = {
        {L"school", true, true, false, 1440},
        {L"college", false, true, false, 1380},
        {L"community", false, true, false, 1380},
        {L"university", false, false, false, 1380},
        {L"transport", false, false, true, 1440},
    };
    for (const InstitutionTypeCase& c : cases) {
        const int type = Orientation(c.type);
        ASSERT_NE(type, -1) << "no orientation";
        // Taken for every type, together with the two switch texts, because the undo at the end of
        // the pass is compared with it.
        const std::string before = Snapshot();
        const CString automaticBefore = SwitchText(kPhraseAutomaticSwitch);
        const CString equipmentBefore = SwitchText(kPhraseEquipmentSwitch);
        ASSERT_TRUE(Edit([&] { m_document->SetInstitutionType(type); }));
        SCOPED_TRACE(testing::Message() << static_cast<const char*>(CStringA(c.type)));
        EXPECT_EQ(School().m_type, type);
        EXPECT_EQ(SwitchText(kPhraseAutomaticSwitch), c.school ? L"" : L"0");
        EXPECT_EQ(SwitchText(kPhraseEquipmentSwitch), c.transport ? L"" : L"0");
        // A school allows two rooms and one teacher in a cell; the other types give 0 for both.
        EXPECT_EQ(PerCell(kKindRoom), c.school ? 2 : 0);
        EXPECT_EQ(PerCell(kKindTeacher), c.school ? 1 : 0);
        EXPECT_EQ(IsRowEnabled(kKindActivity, kPropStartRoom), c.transport);
        EXPECT_EQ(IsRowEnabled(kKindActivity, kPropWeekdays), !c.school);
        // Stays enabled for every type, unlike the same property of the teachers, which a school
        // switches off.
        EXPECT_EQ(IsRowEnabled(kKindGroup, kPropCheckConflicts), true);
        EXPECT_EQ(IsRowEnabled(kKindTeacher, kPropCheckConflicts), !c.school);
        // The weekly day survives for school, college and community, and is deleted for university
        // and transport.
        EXPECT_EQ(day->IsDeleted(), !c.weekly);
        EXPECT_EQ(period.IsDeleted(), !c.school);
        // The scale ends at 1440, the full day in minutes, for school and transport, and an hour
        // earlier, at 1380, for the others.
        EXPECT_EQ(scale.m_end, c.dayEnd);
        EXPECT_EQ(activity.GetQuantityText(), c.school ? CString(L"1") : unlimited);  // a lesson a week
        m_document->GetUndo().UndoLastStep();
        ExpectSameState(Snapshot(), before, "undone");
        // The phrases are compared on their own, beside the snapshot, so that a vocabulary left
        // changed by the undo shows up here.
        EXPECT_EQ(SwitchText(kPhraseAutomaticSwitch), automaticBefore);
        EXPECT_EQ(SwitchText(kPhraseEquipmentSwitch), equipmentBefore);
    }
}

using DocDepartmentTest = DocEditWindowsTest;

// Uses two windows on the same document: the change is made from the first, and both views have to
// hear of it.
TEST_F(DocDepartmentTest, TheCurrentDepartmentIsKeptAndToldToEveryView)
{
    ASSERT_NE(m_document, nullptr);
    m_first.Run([this] { m_document->SetCurrentDepartment(L"North"); });
    EXPECT_EQ(m_document->GetSchool()->GetCurrentDepartment(), CString(L"North"));
    // Exactly one, also for the window that made the change: it is neither left out nor told
    // twice.
    EXPECT_EQ(CountViewCodes(m_first, kOpDepartmentChanged), 1);
    EXPECT_EQ(CountViewCodes(m_second, kOpDepartmentChanged), 1);
}

}  // namespace
}  // namespace test
