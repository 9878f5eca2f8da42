/*
 * Checks how the pane reads a value common to several selected objects and how it writes typed
 * text or checked choices back to them. A test selects objects, calls ShowValue where the edit
 * depends on what was displayed, runs Apply and then reads the fields. List edits work from the
 * difference between the shown and the checked entries, so the shown value has to match the
 * selection. The test host records tips, refreshes, focused rows and progress, and the document's
 * undo shows whether an edit became one step, joined an open one or left no trace.
 */
#include "foundation/data/DataObjStrs.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjActivity.h"
#include "model/ObjHuman.h"
#include "model/ObjLesson.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjSet.h"
#include "model/Objs.h"
#include "model/ObjSubject.h"
#include "platform/ui/messages/MessageClock.h"
#include "tests/views/panes/properties/TestPropertyEdits.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "schedule/browse/SchedPropBrowse.h"
#include "tests/support/ui/UiTestSupport.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

#include <atomic>

namespace test {
namespace {

using PropertyValuesTest = PropertyEditsTest;

// A clock that moves on each time it is read, so that a run over a few objects lasts long.
class RunningClock final : public MessageClock {
public:
    // Registers itself as the message clock for as long as it lives, so it has to enclose the
    // Apply call it is meant to slow down, and two of them must not overlap.
    explicit RunningClock(DWORD perRead) : m_perRead(perRead) { MessageClock::Use(this); }
    ~RunningClock() override { MessageClock::Use(nullptr); }
    // The registration holds this object's address. A copy would not be registered, and its
    // destructor would still take the original out.
    RunningClock(const RunningClock&) = delete;
    RunningClock& operator=(const RunningClock&) = delete;

    // Reading moves the time on and returns the new value. With 200 per read the first four reads
    // give 5200, 5400, 5600 and 5800, so the fourth is already 600 ms after the first, and no test
    // has to wait.
    DWORD Now() const override { return m_now += m_perRead; }

private:
    DWORD m_perRead;
    // Mutable because reading is const for callers, and atomic so that reads from several threads
    // each get their own advance.
    mutable std::atomic<DWORD> m_now{5000};
};

// A list property shows the union of the selected objects' entries, here A, B and C from three
// different lists. A single value shows only if the objects agree; otherwise the returned property
// has id 0, which stands for no value.
TEST_F(PropertyValuesTest, ListsUniteAndSingleValuesShowOnlyWhenAllAgree)
{
    CObj& a = AddObject(kKindTeacher, L"A");
    CObj& b = AddObject(kKindTeacher, L"B");
    CObj& c = AddObject(kKindTeacher, L"C");
    CObjActivity& x = AddActivity(L"X", {&a});
    CObjActivity& y = AddActivity(L"Y", {&a, &b});
    CObjActivity& z = AddActivity(L"Z", {&c});
    m_selection = Refs({&x, &y, &z});
    EXPECT_TRUE(SameObjects(m_edits.GetSelectionValue(kKindActivity, kPropActivityTeachers, nullptr).GetRefs(),
                            Refs({&a, &b, &c})));
    // Another kind than the first selected object's has no common value.
    EXPECT_EQ(m_edits.GetSelectionValue(kKindTeacher, kPropActivityTeachers, nullptr).GetPropertyId(), 0);

    m_selection = Refs({&a, &b, &c});
    dynamic_cast<CObjHuman&>(a).m_gender = 1;
    dynamic_cast<CObjHuman&>(b).m_gender = 1;
    dynamic_cast<CObjHuman&>(c).m_gender = 2;
    // Two of the three agree, which is not enough. Once the third is set to 1 as well, the common
    // value is shown.
    EXPECT_FALSE(m_edits.IsSelectionValueUniform(kKindTeacher, kPropGender));
    EXPECT_EQ(m_edits.GetSelectionValue(kKindTeacher, kPropGender, nullptr).GetPropertyId(), 0);
    dynamic_cast<CObjHuman&>(c).m_gender = 1;
    EXPECT_TRUE(m_edits.IsSelectionValueUniform(kKindTeacher, kPropGender));
    EXPECT_EQ(IntOf(a, kPropGender), 1);
    CObjProperty gender = m_edits.GetSelectionValue(kKindTeacher, kPropGender, nullptr);
    int value = 0;
    gender.CopyValueTo(&value);
    EXPECT_EQ(value, 1);
    // Two objects never share an identifier.
    EXPECT_FALSE(m_edits.IsSelectionValueUniform(kKindTeacher, kPropId));
    // With a single object selected there is nothing to disagree with, so even the identifier
    // counts as uniform.
    m_selection = Refs({&a});
    EXPECT_TRUE(m_edits.IsSelectionValueUniform(kKindTeacher, kPropId));
}

// Of 25 names the row holds T00 to T19 and leaves out the rest. The ids are padded to two digits
// so that none is the beginning of another; without that, a search for T2 would also hit T20.
TEST_F(PropertyValuesTest, TheNameRowListsTheFirstTwentyNames)
{
    for (int i = 0; i < 25; ++i) {
        CString id;
        id.Format(L"T%02d", i);
        m_selection.Add(AddObject(kKindTeacher, id).m_selfRef);
    }
    CString names;
    m_edits.GetSelectionValue(kKindTeacher, kPropName, nullptr).CopyValueTo(&names);
    EXPECT_EQ(names.Find(L"T00"), 0);
    EXPECT_GT(names.Find(L"T19"), 0) << static_cast<LPCTSTR>(names);
    EXPECT_EQ(names.Find(L"T20"), -1) << static_cast<LPCTSTR>(names);
}

TEST_F(PropertyEditsTest, AListEditOnSeveralObjectsAppliesItsDifferences)
{
    CObj& s1 = AddObject(kKindSubject, L"S1");
    CObj& s2 = AddObject(kKindSubject, L"S2");
    CObj& s3 = AddObject(kKindSubject, L"S3");
    // The two teachers start with {S1} and {S1, S2}, so the row shows S1 and S2, and the user
    // leaves S2 and S3 checked. By difference S1 is removed and S3 added, while S2 is unchanged
    // and so is not given to the first teacher: {S3} and {S2, S3}. Replacing gives both teachers
    // the checked list as it stands.
    struct Case {
        bool replace;
        WORD tag;
        CDataObjs first;
        CDataObjs second;
    } cases[] = {
        // S1 was shown and is unchecked: it leaves; S2 stays where it was; S3 joins both.
        {false, 1, Refs({&s3}), Refs({&s2, &s3})},
        {true, 1, Refs({&s2, &s3}), Refs({&s2, &s3})},
        // A drop-down of another tag than the shown list's replaces too.
        {false, 2, Refs({&s2, &s3}), Refs({&s2, &s3})},
    };
    int index = 0;
    for (const Case& c : cases) {
        CString id;
        id.Format(L"A%d", index);
        CObj& first = AddObject(kKindTeacher, id + L"1");
        CObj& second = AddObject(kKindTeacher, id + L"2");
        first.SetPropertyValue(CObjProperty(kPropTeacherSubjects, CObjPropertyValue(Refs({&s1}))));
        second.SetPropertyValue(CObjProperty(kPropTeacherSubjects, CObjPropertyValue(Refs({&s1, &s2}))));
        m_selection = Refs({&first, &second});
        // The difference is taken against the shown value, so the value of the previous case is
        // dropped and that of the new selection shown before the edit.
        m_shown.RemoveAll(true);
        ShowValue(kKindTeacher, kPropTeacherSubjects);
        const CCtrlTreeChoices checked = Checked({&s2, &s3}, c.tag);
        CVantorPropertyEditInput edit = ChoicesEdit(kPropTeacherSubjects, kKindTeacher, checked);
        edit.replace = c.replace;
        ASSERT_TRUE(Apply(edit, m_selection)) << index;
        EXPECT_TRUE(SameObjects(RefsOf(first, kPropTeacherSubjects), c.first)) << index;
        EXPECT_TRUE(SameObjects(RefsOf(second, kPropTeacherSubjects), c.second)) << index;
        ++index;
    }
}

TEST_F(PropertyEditsTest, TypedValuesAreParsedByTheirType)
{
    CObj& room = AddObject(kKindRoom, L"R");
    // With this setting a negative number means no limit, so the infinity sign and an empty text
    // are both stored as -1. Text that is not a number is stored as 0.
    School().GetObjs(kKindRoom)->m_infos.Find(kPropRoomMaxStudents)->m_bNegativeIsInfinite = true;
    const struct {
        const wchar_t* text;
        int stored;
    } cases[] = {{L"12", 12}, {L"\u221E", -1}, {L"", -1}, {L"x", 0}};
    for (const auto& c : cases) {
        ASSERT_TRUE(Apply(TextEdit(kPropRoomMaxStudents, kKindRoom, c.text), Refs({&room})));
        EXPECT_EQ(IntOf(room, kPropRoomMaxStudents), c.stored) << static_cast<LPCTSTR>(CString(c.text));
    }
}

// Clearing the type of a set deletes the set but keeps its activities, which are then left without
// a parent.
TEST_F(PropertyEditsTest, NoSetTypeDissolvesTheSet)
{
    CObjSet& set = AddSet(L"S");
    CObjActivity& first = AddActivity(L"X", {}, &set);
    CObjActivity& second = AddActivity(L"Y", {}, &set);
    ASSERT_TRUE(Apply(TextEdit(kPropSetType, kKindSet, L""), Refs({&set})));
    EXPECT_TRUE(set.IsDeleted());
    EXPECT_TRUE(first.GetParent().IsNull());
    EXPECT_TRUE(second.GetParent().IsNull());
}

// With several periods selected the typed start moves them as a group: 8:10 is 490, ten minutes
// after the first start of 480, so ten minutes are added to the starts and ends alike. The lengths
// and breaks stay, and the last period ends at 655 instead of 645.
TEST_F(PropertyEditsTest, ATypedStartShiftsSeveralPeriodsTogether)
{
    CObjDayLessons& list = AddList(AddScale(L"TS"), L"L");
    CObjLesson& p1 = AddPeriod(list, L"1", 480, 525);
    CObjLesson& p2 = AddPeriod(list, L"2", 540, 585);
    CObjLesson& p3 = AddPeriod(list, L"3", 600, 645);
    m_selection = Refs({&p1, &p2, &p3});
    ShowValue(kKindPeriod, kPropPeriodStartTime);
    ASSERT_TRUE(Apply(TextEdit(kPropPeriodStartTime, kKindPeriod, L"8:10"), m_selection));
    EXPECT_EQ(p1.m_start, 490);
    EXPECT_EQ(p1.m_end, 535);
    EXPECT_EQ(p2.m_start, 550);
    EXPECT_EQ(p3.m_end, 655);

    // A single period behaves differently. After the shift above it runs from 550 to 595; typing
    // 9:00 moves the start to 540 and leaves the end at 595, so the period grows from 45 to 55
    // minutes.
    m_selection = Refs({&p2});
    m_shown.RemoveAll(true);
    ShowValue(kKindPeriod, kPropPeriodStartTime);
    ASSERT_TRUE(Apply(TextEdit(kPropPeriodStartTime, kKindPeriod, L"9:00"), m_selection));
    EXPECT_EQ(p2.m_start, 540);
    EXPECT_EQ(p2.m_end, 595);
}

// An edit made while a step is open must record into that step and leave closing it to whoever
// opened it. The step is therefore still open after Apply, and the count rises by one only in
// total.
TEST_F(PropertyEditsTest, AnEditInsideAnOpenStepJoinsIt)
{
    CObj& room = AddObject(kKindRoom, L"R");
    const int steps = m_document->GetUndo().GetUndoCount();
    ASSERT_TRUE(BeginStep());
    EXPECT_TRUE(Apply(TextEdit(kPropRoomMaxStudents, kKindRoom, L"7"), Refs({&room})));
    EXPECT_TRUE(m_document->GetUndo().HasOpenStep());
    ASSERT_TRUE(m_document->GetUndo().EndStep());
    EXPECT_EQ(m_document->GetUndo().GetUndoCount(), steps + 1);
    EXPECT_EQ(IntOf(room, kPropRoomMaxStudents), 7);
    EXPECT_EQ(m_document->GetUndo().GetUndoTitle(), L"Edit");
}

// With a current department set, objects of another department are taken out of the selection. If
// nothing remains, the edit is refused with a tip, the value stays and no step is recorded.
TEST_F(PropertyEditsTest, ObjectsOutsideTheDepartmentAreNotEdited)
{
    School().SetCurrentDepartment(L"North");
    CObj& north = AddObject(kKindRoom, L"N");
    CObj& south = AddObject(kKindRoom, L"S");
    north.m_departments.Add(CDataObjStr(L"North"));
    south.m_departments.Add(CDataObjStr(L"South"));
    const int steps = m_document->GetUndo().GetUndoCount();
    EXPECT_FALSE(Apply(TextEdit(kPropRoomMaxStudents, kKindRoom, L"7"), Refs({&south})));
    EXPECT_EQ(IntOf(south, kPropRoomMaxStudents), 0);
    EXPECT_EQ(m_document->GetUndo().GetUndoCount(), steps);
    ASSERT_EQ(m_host.tips.size(), 1U);
    EXPECT_EQ(m_host.tips[0].text, GetPhrase(6552));
    EXPECT_EQ(m_host.tips[0].anchor.left, 10);

    // A mixed selection loses the others and goes on.
    EXPECT_TRUE(Apply(TextEdit(kPropRoomMaxStudents, kKindRoom, L"8"), Refs({&north, &south})));
    // Apply succeeded for the mixed selection because one object was left to edit; the other keeps
    // its 0 without stopping the edit.
    EXPECT_EQ(IntOf(north, kPropRoomMaxStudents), 8);
    EXPECT_EQ(IntOf(south, kPropRoomMaxStudents), 0);
}

// Only the host's mode differs between the two calls, so the refusal depends on the mode and not
// on the activity. This concerns a selection of the planned activity itself; an edit from one of
// its cell rows is accepted in the same mode and goes to a copy.
TEST_F(PropertyEditsTest, TheChangesModeRefusesPlannedActivitiesWithCells)
{
    CObjActivity& activity = AddActivity(L"X");
    Place(activity, 480, 525);
    m_host.scheduleMode = 2;
    CDataObjs selection = Refs({&activity});
    CString message;
    EXPECT_FALSE(m_edits.CanEditSelection(selection, &message));
    EXPECT_EQ(message, GetPhrase(6164));
    m_host.scheduleMode = 0;
    EXPECT_TRUE(m_edits.CanEditSelection(selection, &message));
}

TEST_F(PropertyEditsTest, AStartOutsideTheTimeScaleIsStoredAndWarnedOf)
{
    // The scale runs from 7:00 (420) to 18:00 (1080). A typed 6:00 is 360 and lies before it, yet
    // the value is stored and the tip is merely a warning.
    CObjObjectLessons& scale = AddScale(L"TS");
    scale.m_start = 420;
    scale.m_end = 1080;
    AddPeriod(AddList(scale, L"L"), L"1", 480, 525);
    RebuildLessonArrays();
    CObjActivity& activity = AddActivity(L"X");
    ASSERT_TRUE(Apply(TextEdit(kPropStartTime, kKindActivity, L"6:00"), Refs({&activity})));
    EXPECT_EQ(IntOf(activity, kPropStartTime), 360);
    ASSERT_EQ(m_host.tips.size(), 1U);
    EXPECT_EQ(m_host.tips[0].text, GetPhrase(5908));
    EXPECT_EQ(m_host.tips[0].title, GetPhrase(2981));
    EXPECT_EQ(m_host.tips[0].milliseconds, 3000);
    ASSERT_TRUE(Apply(TextEdit(kPropStartTime, kKindActivity, L"8:00"), Refs({&activity})));
    // 8:00 is 480 and inside the scale, so the count stays at the one tip from before.
    EXPECT_EQ(m_host.tips.size(), 1U);
}

// The row shows A and B, and B and C are checked, so A is removed and C added in both activities.
// X goes from {A, B} to {B, C} and Y from {B} to {B, C}, and one undo restores them both.
TEST_F(PropertyEditsTest, ResourceListsOfActivitiesChangeByDifferenceInOneStep)
{
    CObj& a = AddObject(kKindTeacher, L"A");
    CObj& b = AddObject(kKindTeacher, L"B");
    CObj& c = AddObject(kKindTeacher, L"C");
    CObjActivity& x = AddActivity(L"X", {&a, &b});
    CObjActivity& y = AddActivity(L"Y", {&b});
    m_selection = Refs({&x, &y});
    ShowValue(kKindActivity, kPropActivityTeachers);
    const std::string before = Snapshot();
    const CCtrlTreeChoices checked = Checked({&b, &c});
    ASSERT_TRUE(Apply(ChoicesEdit(kPropActivityTeachers, kKindActivity, checked), m_selection));
    EXPECT_TRUE(SameObjects(x.GetRefs(kKindTeacher), Refs({&b, &c})));
    EXPECT_TRUE(SameObjects(y.GetRefs(kKindTeacher), Refs({&b, &c})));
    m_document->GetUndo().UndoLastStep();
    ExpectSameState(Snapshot(), before, "undone");
}

// The maxima are a list of groups with a quantity for each, here G2 with 4. The row's object tells
// which group is meant, so the edit has to merge G1 with 12 into the list of each activity instead
// of writing a new list.
TEST_F(PropertyEditsTest, TheMaximumOfOneGroupLeavesTheOthers)
{
    CObj& g1 = AddObject(kKindGroup, L"G1");
    CObj& g2 = AddObject(kKindGroup, L"G2");
    CObjActivity& x = AddActivity(L"X");
    CObjActivity& y = AddActivity(L"Y");
    for (CObjActivity* activity : {&x, &y})
        activity->SetPropertyValue(CObjProperty(kPropMaxStudentsPerGroup,
                                                CObjPropertyValue(CDataObjs(CDataObj(&g2, 4)))));
    CVantorPropertyEditInput edit = TextEdit(kPropGroupMaxStudents, kKindActivity, L"12");
    edit.rowObject = &g1;
    ASSERT_TRUE(Apply(edit, Refs({&x, &y})));
    for (CObjActivity* activity : {&x, &y}) {
        const CDataObjs maxima = RefsOf(*activity, kPropMaxStudentsPerGroup);
        EXPECT_EQ(maxima.GetQuantityOf(g1.m_selfRef), 12);
        EXPECT_EQ(maxima.GetQuantityOf(g2.m_selfRef), 4);
    }
}

TEST_F(PropertyEditsTest, TheLengthOfSeveralActivitiesIsOneStepAndOneRefresh)
{
    CObjActivity& x = AddActivity(L"X");
    CObjActivity& y = AddActivity(L"Y");
    CObjActivity& z = AddActivity(L"Z");
    // This activity gets the same text directly through its property, which supplies the expected
    // length without writing a number into the test. The check that its length changed makes sure
    // the comparison means something.
    CObjActivity& typedAlone = AddActivity(L"A");
    const int before = typedAlone.m_length;
    typedAlone.SetPropertyValue(CObjProperty(kPropLengthText, CObjPropertyValue(L"1:30")));
    ASSERT_NE(typedAlone.m_length, before);
    ASSERT_TRUE(Apply(TextEdit(kPropLengthText, kKindActivity, L"1:30"), Refs({&x, &y, &z})));
    for (CObjActivity* activity : {&x, &y, &z})
        EXPECT_EQ(activity->m_length, typedAlone.m_length);
    EXPECT_EQ(m_document->GetUndo().GetUndoCount(), 1);
    // The pane is refreshed once for the whole edit and not once per activity.
    EXPECT_EQ(m_host.refreshes, 1);
}

// The quantities of one teacher are kept by employer name, and the row's caption carries that
// name. Typing a second value for Acme replaces 3 with 5, while Beta keeps its 2.
TEST_F(PropertyEditsTest, AQuantityPerEmployerIsAddedOrReplaced)
{
    CObj& teacher = AddObject(kKindTeacher, L"T");
    const auto type = [&](const wchar_t* employer, const wchar_t* quantity) {
        CVantorPropertyEditInput edit = TextEdit(kPropTeacherEmployerQuantity, kKindTeacher, quantity);
        edit.rowObject = &teacher;
        edit.rowCaption = employer;
        ASSERT_TRUE(Apply(edit, Refs({&teacher})));
    };
    // Parses the property's text back into entries. A missing employer gives -1, so it cannot be
    // mistaken for a quantity of 0.
    const auto quantityOf = [&](const wchar_t* employer) {
        CString text;
        teacher.GetPropertyText(text, kPropTeacherEmployerQuantity);
        const CDataObjStrs quantities(text, 0, 0, true, false);
        const CDataObjStr* entry = quantities.Lookup(CDataObjStr(employer));
        return entry != nullptr ? entry->m_number : -1;
    };
    type(L"Acme", L"3");
    type(L"Beta", L"2");
    type(L"Acme", L"5");
    EXPECT_EQ(quantityOf(L"Acme"), 5);
    EXPECT_EQ(quantityOf(L"Beta"), 2);
}

// The checked entry is only a placeholder. Apply asks the host for a real set, puts the activity
// into that one and focuses its row. An activity that was in a set leaves it, so the new set is
// its single parent.
TEST_F(PropertyEditsTest, TheNewSetEntryPutsTheActivityIntoASetMadeByTheView)
{
    CObjSet& old = AddSet(L"S");
    CObjActivity& loose = AddActivity(L"X");
    CObjActivity& member = AddActivity(L"Y", {}, &old);
    CObjSet& made = AddSet(L"N");
    const CCtrlTreeChoices checked = Checked({&NewSetPlaceholder()});
    const struct {
        CObjActivity* activity;
        CObj* container;  // of the set the activity is in; null: the institution
    } cases[] = {{&loose, nullptr}, {&member, old.GetParent().m_pObj}};
    for (const auto& c : cases) {
        // The host's lists are emptied for each case, because the checks below expect exactly one
        // container and one focused row.
        m_host.newSet = &made;
        m_host.focusedRows.clear();
        m_host.newSetContainers.clear();
        ASSERT_TRUE(Apply(ChoicesEdit(kPropActivitySet, kKindActivity, checked), Refs({c.activity})));
        EXPECT_TRUE(SameObjects(*c.activity->GetParents(), Refs({&made}))) << static_cast<LPCTSTR>(c.activity->m_strId);
        EXPECT_EQ(m_host.newSetContainers, std::vector<CObj*>{c.container});
        EXPECT_EQ(m_host.focusedRows, std::vector<CObj*>{&made});
    }
    // The placeholder stands for a set yet to be made, so no activity may be left hanging under
    // it.
    EXPECT_EQ(NewSetPlaceholder().GetChildren()->GetCount(), 0);
}

// Two ways of getting no set: a host that was given none to return, and no host at all. Both must
// refuse before anything is changed, so the activity stays in its old set and the undo list stays
// empty.
TEST_F(PropertyEditsTest, TheNewSetEntryWithoutASetMadeChangesNothing)
{
    CObjSet& old = AddSet(L"S");
    CObjActivity& member = AddActivity(L"Y", {}, &old);
    const std::string before = Snapshot();
    const CCtrlTreeChoices checked = Checked({&NewSetPlaceholder()});
    EXPECT_FALSE(Apply(ChoicesEdit(kPropActivitySet, kKindActivity, checked), Refs({&member})));
    m_edits.SetHost(nullptr);
    EXPECT_FALSE(Apply(ChoicesEdit(kPropActivitySet, kKindActivity, checked), Refs({&member})));
    ExpectSameState(Snapshot(), before, "no set made");
    EXPECT_TRUE(SameObjects(*member.GetParents(), Refs({&old})));
    EXPECT_EQ(m_document->GetUndo().GetUndoCount(), 0);
}

TEST_F(PropertyEditsTest, ASubjectsNameAndCodeComeTogetherFromTheDictionary)
{
    // The first subject receives both the name and the code of the dictionary entry, and the
    // second receives only the property being edited. Editing names leaves the second code at B;
    // editing codes leaves the second name at B. In the code case the editor holds Mathematics,
    // yet MA is stored, so the code comes from the dictionary entry and not from the text.
    const struct {
        int propId;
        const wchar_t* text;  // what the row's editor holds
        const wchar_t* secondName;
        const wchar_t* secondCode;
    } cases[] = {
        {kPropName, L"Mathematics", L"Mathematics", L"B"},
        {kPropShortName, L"Mathematics", L"B", L"MA"},
    };
    int index = 0;
    for (const auto& c : cases) {
        CString id;
        id.Format(L"%d", index++);
        CObj& first = AddObject(kKindSubject, L"A" + id);
        CObj& second = AddObject(kKindSubject, L"B" + id);
        first.m_strShortName = L"A";
        second.m_strName = L"B";
        second.m_strShortName = L"B";
        const std::string before = Snapshot();
        const CCtrlTreeChoices entry = Checked({});
        CVantorPropertyEditInput edit = ChoicesEdit(c.propId, kKindSubject, entry);
        edit.text = c.text;
        edit.dictionaryName = CString(L"Mathematics");
        edit.dictionaryCode = L"MA";
        ASSERT_TRUE(Apply(edit, Refs({&first, &second}))) << index;
        EXPECT_EQ(first.m_strName, L"Mathematics") << index;
        EXPECT_EQ(first.m_strShortName, L"MA") << index;
        EXPECT_EQ(second.m_strName, c.secondName) << index;
        EXPECT_EQ(second.m_strShortName, c.secondCode) << index;
        // Both of the first subject's texts are undone with the edit.
        m_document->GetUndo().UndoLastStep();
        ExpectSameState(Snapshot(), before, "undone");
    }

    // Another kind takes the text alone.
    CObj& room = AddObject(kKindRoom, L"R");
    room.m_strShortName = L"R";
    const CCtrlTreeChoices entry = Checked({});
    CVantorPropertyEditInput edit = ChoicesEdit(kPropName, kKindRoom, entry);
    edit.text = L"Lab";
    edit.dictionaryName = CString(L"Mathematics");
    edit.dictionaryCode = L"MA";
    ASSERT_TRUE(Apply(edit, Refs({&room})));
    EXPECT_EQ(room.m_strName, L"Lab");
    EXPECT_EQ(room.m_strShortName, L"R");
}

// Both activities lie at 480 to 525, so one room cannot serve them both. The lab's subject allows
// only R1, while the other activity may use either room. Serving the lab first gives it R1 and
// leaves R2 for the other.
TEST_F(PropertyEditsTest, TwoAllocationPassesServeTheActivitiesOfOneCandidateFirst)
{
    CObj& first = AddObject(kKindRoom, L"R1");
    CObj& second = AddObject(kKindRoom, L"R2");
    auto& lab = AddObject<CObjSubject>(kKindSubject, L"Lab");
    lab.m_rooms = Refs({&first});
    // An empty list with the choice flag: a room is wanted, but none is named yet.
    CDataObjs open;
    open.SetFlags(CObjActivity::kListChoice);
    // At the same time: one that any room suits, before one that only the first room suits.
    CObjActivity& any = AddActivity(L"A");
    CObjActivity& onlyOne = AddActivity(L"L", {&lab});
    for (CObjActivity* activity : {&any, &onlyOne}) {
        activity->ApplyRefs(kKindRoom, open);
        Place(*activity, 480, 525);
    }
    const std::string before = Snapshot();
    // Taken in the selection's order, or each against rooms the ones before hold in the open step
    // without seeing them, the first room would go twice and the step be taken back.
    const CCtrlTreeChoices checked = Checked({}, 0x60);
    // Nothing is checked, so the rooms can come only from the allocation that the tag asks for.
    ASSERT_TRUE(Apply(ChoicesEdit(kPropActivityTeachers + kKindRoom, kKindActivity, checked), Refs({&any, &onlyOne})));
    EXPECT_TRUE(SameObjects(onlyOne.GetRefs(kKindRoom), Refs({&first})));
    EXPECT_TRUE(SameObjects(any.GetRefs(kKindRoom), Refs({&second})));
    ASSERT_EQ(m_document->GetUndo().GetUndoCount(), 1);
    // Read from the room's side this time: R2 must hold exactly one cell, and it has to belong to
    // the activity that could take any room.
    const CSchedCellPtr cells = CellsOf(second);
    ASSERT_EQ(cells.GetCount(true), 1);
    EXPECT_EQ(cells.GetFirst()->m_activity.m_pObj, &any);
    m_document->GetUndo().UndoLastStep();
    ExpectSameState(Snapshot(), before, "undone");
}

// Progress appears only if a run lasts past half a second and there is a main frame to show it on.
// In each case the edit itself completes and no progress is left active afterwards.
TEST_F(PropertyEditsTest, ALongRunShowsItsProgressOnTheMainFrameAndClosesIt)
{
    std::vector<CObj*> rooms;
    for (const wchar_t* id : {L"R1", L"R2", L"R3", L"R4"})
        rooms.push_back(&AddObject(kKindRoom, id));
    CDataObjs selection;
    for (CObj* room : rooms)
        selection.Add(room->m_selfRef);
    const CString caption = School().GetObjs(kKindRoom)->m_infos.Find(kPropRoomMaxStudents)->GetCaption().GetText();
    const struct {
        const char* what;
        DWORD perRead;
        bool mainFrame;
        bool shown;
    } cases[] = {
        {"a quick run", 1, true, false},
        {"a run past half a second", 200, true, true},
        {"without a main frame", 200, false, false},
    };
    for (const auto& c : cases) {
        TestProgressWindows windows;
        // A null pointer stands for a missing main frame; the run must then finish without showing
        // anything.
        m_host.progress = c.mainFrame ? &windows : nullptr;
        {
            // The inner block ends the clock's registration before the results are checked.
            RunningClock clock(c.perRead);
            ASSERT_TRUE(Apply(TextEdit(kPropRoomMaxStudents, kKindRoom, L"9"), selection)) << c.what;
        }
        // The windows object lives for one pass of the loop, so the host must let go of it before
        // it is destroyed.
        m_host.progress = nullptr;
        EXPECT_EQ(!windows.positions.empty(), c.shown) << c.what;
        if (c.shown) {
            ASSERT_FALSE(windows.texts.empty());
            EXPECT_EQ(windows.texts.front(), caption) << c.what;
        }
        EXPECT_FALSE(IsProgressActive()) << c.what;
        // The last room is the one read, which shows that the run reached the end of the
        // selection.
        EXPECT_EQ(IntOf(*rooms.back(), kPropRoomMaxStudents), 9) << c.what;
    }

    // The activities' resources tell what they do.
    CObj& teacher = AddObject(kKindTeacher, L"T");
    CDataObjs activities;
    for (const wchar_t* id : {L"X", L"Y", L"Z"})
        activities.Add(AddActivity(id).m_selfRef);
    // For resource lists the first text depends on the tag of the choice: plain assignment has one
    // phrase, and the other two tags share another.
    const struct {
        WORD tag;
        UINT phrase;
    } resourceCases[] = {{1, 5766}, {0x20, 5900}, {0x40, 5900}};
    for (const auto& c : resourceCases) {
        TestProgressWindows windows;
        m_host.progress = &windows;
        {
            RunningClock clock(200);
            const CCtrlTreeChoices checked = Checked({&teacher}, c.tag);
            ASSERT_TRUE(Apply(ChoicesEdit(kPropActivityTeachers, kKindActivity, checked), activities)) << c.tag;
        }
        m_host.progress = nullptr;
        ASSERT_FALSE(windows.texts.empty()) << c.tag;
        EXPECT_EQ(windows.texts.front(), GetPhrase(c.phrase)) << c.tag;
        EXPECT_FALSE(IsProgressActive()) << c.tag;
    }
}

// Tries three kinds of edit on a document the user may only view: a value of a room, a note on
// existing cells and a note on the placeholder. Each has to stop when its step cannot begin,
// before any object is touched, so the snapshot is unchanged and nothing can be undone.
TEST_F(PropertyEditsTest, AStepThatCannotBeginRefusesTheEditAndChangesNothing)
{
    // A user who may only view the shared document.
    ScriptedWindow script;
    const HWND window = script.Create();
    m_thread.m_mainWnd = window;
    m_thread.m_hasView = true;
    m_thread.m_connected = true;
    m_thread.m_permission = 2;
    CObj& room = AddObject(kKindRoom, L"R");
    CObjActivity& activity = AddActivity(L"X", {&room});
    Place(activity, 480, 525);
    // One record serves two attempts: its cells are for the note on existing cells, and its filter
    // from 600 to 645 is for the activity that the placeholder would make.
    CSchedPropBrowse record(7);
    record.m_objects = Refs({&room});
    record.m_cells = CellsOf(activity);
    record.m_filter.m_days = Refs({day});
    record.m_filter.m_start = 600;
    record.m_filter.m_end = 645;
    const std::string before = Snapshot();

    EXPECT_FALSE(Apply(TextEdit(kPropRoomMaxStudents, kKindRoom, L"7"), Refs({&room})));
    CVantorPropertyEditInput note = TextEdit(kPropCellNote, kKindCell, L"Lab");
    note.rowRecord = &record;
    EXPECT_FALSE(Apply(note, CDataObjs()));
    note.newActivitySelected = true;
    EXPECT_FALSE(Apply(note, CDataObjs()));
    ExpectSameState(Snapshot(), before, "refused");
    EXPECT_EQ(m_document->GetUndo().GetUndoCount(), 0);
    // The handle is cleared before the window is destroyed, so the thread's state does not keep a
    // handle to a window that is gone.
    m_thread.m_mainWnd = nullptr;
    DestroyWindow(window);
}

}  // namespace
}  // namespace test
