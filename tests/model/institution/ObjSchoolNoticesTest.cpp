/*
 * Changes a school and checks what reaches its surroundings: the views, the main frame, the tree
 * controls and the undo journal, each played by an object that writes down what it is told. The
 * trees shown in the settings belong to the CObjSchoolTrees of the school and take their texts
 * from phrases, so the fixture sets up the phrase services before it fills them. The records grow
 * over a test, which is why many checks compare whole lists or running totals. A test that sets a
 * phrase has to fill the tree again, or announce the change, before the new text can appear.
 */
#include "foundation/data/CtrlTreeChoices.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "foundation/text/DataPhraseServices.h"
#include "model/ObjProperty.h"
#include "model/ObjPropertyInfo.h"
#include "model/Objs.h"
#include "model/institution/ObjSchool.h"
#include "model/institution/ObjSchoolTrees.h"
#include "tests/model/TestInstitution.h"
#include "tests/model/TestTrees.h"
#include "tests/model/institution/TestSchool.h"
#include "tests/support/StringPrinter.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Views, the main frame and the tree controls write down what the institution tells them.
class SchoolNotices : public test::SchoolTest {
protected:
    // The services come first, because filling the trees already asks for phrases.
    SchoolNotices()
    {
        SetDataPhraseServices({&GetPhrase, &GetProgramPhrase});
        school.FillPropertyTrees();
    }
    // The services are shared beyond this fixture, so they are emptied again and do not carry over
    // into later tests.
    ~SchoolNotices() override { SetDataPhraseServices({}); }

    void SetProperty(int propId, const CObjPropertyValue& value) { school.SetPropertyValue(CObjProperty(propId, value)); }
    static bool Holds(const std::vector<std::wstring>& texts, const wchar_t* text)
    {
        return std::ranges::find(texts, text) != texts.end();
    }

    // Belongs to the school of the base class, which is fully built before this reference is
    // bound.
    CObjSchoolTrees& trees = school.GetTrees();
    test::TestViews views;
    test::TestAppThread appThread;
    test::TestTreeControls controls;
    test::TestUndoJournal undo;
    // Controls and drop-downs are only passed on, never looked into.
    int controlToken = 0;
    CCtrlTree* control = reinterpret_cast<CCtrlTree*>(&controlToken);
    CCtrlDrop* drop = reinterpret_cast<CCtrlDrop*>(&controlToken);
};

// A list names the changed phrases; null stands for a change without a list and is recorded as an
// empty one. The second call therefore adds a notice but no tree refresh.
TEST_F(SchoolNotices, EveryViewHearsWhichPhrasesChanged)
{
    const std::vector<UINT> changed = {3858, 231};
    school.OnVocabularyChanged(&changed);
    school.OnVocabularyChanged(nullptr);
    // The students' switch refreshes the activities' tree first, whose schema refers to students.
    EXPECT_EQ(views.m_operations,
              (std::vector<int>{kOpActivityTreeRefreshed, kOpVocabularyChanged, kOpVocabularyChanged}));
    EXPECT_EQ(views.m_vocabularyChanges, (std::vector<std::vector<UINT>>{{3858, 231}, {}}));
}

// The teachers' and the students' switches both concern the activities' tree: it is refreshed once.
TEST_F(SchoolNotices, SeveralChangedSwitchesRefreshEachTreeOnce)
{
    // Refreshing once per phrase would give two refresh entries here instead of one.
    const std::vector<UINT> changed = {3858, 3854};
    school.OnVocabularyChanged(&changed);
    EXPECT_EQ(views.m_operations, (std::vector<int>{kOpActivityTreeRefreshed, kOpVocabularyChanged}));
}

// The first flush refreshes the tree and clears the mark, so the second finds nothing left to do.
TEST_F(SchoolNotices, MarkedCollectionTreesAreRefreshedOnce)
{
    school.MarkAllTreesPending();
    school.FlushTreeUpdates(true);
    school.FlushTreeUpdates(true);
    EXPECT_EQ(views.m_operations, (std::vector<int>{kOpActivityTreeRefreshed}));
    EXPECT_FALSE(school.GetObjs(kKindActivity)->m_bTreesPending);

    // Without refill the rows stay as they are.
    school.MarkAllTreesPending();
    school.FlushTreeUpdates(false);
    // Still the one notice from the first half: the marks are cleared, but no view is told.
    EXPECT_EQ(views.m_operations.size(), 1U);
    EXPECT_FALSE(school.GetObjs(kKindCell)->m_bTreesPending);
}

struct SchoolTextCase {
    int propId;
    // A running total over the cases, not a count for one change. The name brings it to 1, the
    // texts after it leave it there, and the note raises it to 2, so the order of the cases
    // matters.
    int frameNotices;  // after the change
};

// Each text is looked up in several places: as a property, through the member pointer, in the
// second column of the settings row and in the undo record.
TEST_F(SchoolNotices, TextsShowInTheSettingsAndTheNameAndNoteReachTheMainFrame)
{
    const SchoolTextCase cases[] = {
        {kPropSchoolName, 1},   {kPropSchoolNumber, 1},   {kPropSchoolDirector, 1}, {kPropSchoolPhone, 1},
        {kPropSchoolFax, 1},    {kPropSchoolEmail, 1},    {kPropSchoolTelegram, 1}, {kPropSchoolWebsite, 1},
        {kPropSchoolAddress, 1}, {kPropSchoolDescription, 1}, {kPropSchoolNote, 2},
    };
    for (const SchoolTextCase& c : cases) {
        // Reset for each case, so that every single change has to set the mark itself.
        school.m_modified = false;
        // The id makes each text different, so a value stored in the wrong field would be noticed.
        const CString text = L"text " + IntToString(c.propId);
        SetProperty(c.propId, CObjPropertyValue(text));
        CObjProperty value;
        EXPECT_EQ(school.GetPropertyValue(value, c.propId).Format(g_DefaultTextFormat), text) << c.propId;
        EXPECT_EQ(*static_cast<CString*>(school.GetMemberPtr(c.propId)), text) << c.propId;
        EXPECT_EQ(trees.m_settings.FindItemByData(c.propId, nullptr, false)->GetItem().GetCellText(1), text)
            << c.propId;
        EXPECT_EQ(appThread.m_institutionChanges, c.frameNotices) << c.propId;
        EXPECT_TRUE(school.m_modified) << c.propId;
        // Calling back on an empty list would be undefined, so the test stops here if nothing was
        // recorded.
        ASSERT_FALSE(undo.m_records.empty());
        EXPECT_EQ(undo.m_records.back().obj, &school);
        EXPECT_EQ(undo.m_records.back().propId, c.propId);
    }
    EXPECT_EQ(school.GetEmail(), L"text 236");
    EXPECT_EQ(school.GetPhone(), L"text 234");
    EXPECT_EQ(school.GetTelegramChannel(), L"text 237");

    // The same text again changes nothing.
    const size_t records = undo.m_records.size();
    SetProperty(kPropSchoolName, CObjPropertyValue(L"text 231"));
    EXPECT_EQ(undo.m_records.size(), records);
    // Unchanged from the end of the loop: setting the name to the text it already has neither adds
    // an undo record nor informs the main frame.
    EXPECT_EQ(appThread.m_institutionChanges, 2);
}

TEST_F(SchoolNotices, ATypeChangeSetsTheThreadsOrientationAndTellsTheViews)
{
    // Derived from the current type, so that the new value is a real change whatever the school
    // starts with.
    const int type = school.m_type + 1;
    SetProperty(kPropSchoolType, CObjPropertyValue(type));
    EXPECT_EQ(school.m_type, type);
    EXPECT_EQ(appThread.m_orientation, type);
    // Exactly one notice is expected, with a single phrase id in its list.
    EXPECT_EQ(views.m_vocabularyChanges, (std::vector<std::vector<UINT>>{{5295}}));

    SetProperty(kPropMinutesFromHome, CObjPropertyValue(45));
    EXPECT_EQ(school.m_minutesFromHome, 45);
}

TEST_F(SchoolNotices, TheOnlineRowShowsTheChoiceOfTheValue)
{
    SetPhrase(6425, L"Partly");
    // The choices take their texts when the tree is filled, so the phrase has to be set before.
    // The row is looked up after this, in the tree as filled.
    trees.FillAll();
    const CDataTreeItem& online = trees.m_settings.FindItemByData(kPropSchoolOnline, nullptr, false)->GetItem();
    EXPECT_EQ(online.GetCellText(1), L"");
    SetProperty(kPropSchoolOnline, CObjPropertyValue(2));
    EXPECT_EQ(online.GetCellText(1), L"Partly");
    // There is no choice for 7, so the cell is empty and shows neither the number nor the text of
    // the value before.
    SetProperty(kPropSchoolOnline, CObjPropertyValue(7));
    EXPECT_EQ(online.GetCellText(1), L"");

    // Its drop-down offers the online choices with the value checked.
    SetProperty(kPropSchoolOnline, CObjPropertyValue(2));
    trees.OnBeginEdit(control, trees.m_settings.FindItemByData(kPropSchoolOnline, nullptr, false), drop);
    EXPECT_EQ(controls.m_dropModel, &trees.m_online);
    EXPECT_EQ(controls.m_checked, (std::vector<std::wstring>{L"Partly:1"}));
}

TEST_F(SchoolNotices, DepartmentsAreChosenFromTheSuggestionsAndSummedUpWithSemicolons)
{
    SetPhrase(6255, L"Lower; Upper; Adult");
    const std::vector<UINT> changed = {6255};
    // Builds the suggestions anew from the phrase, one for each text between semicolons.
    school.OnVocabularyChanged(&changed);
    school.m_departments = CDataObjStrs(L"Upper, Adult");
    CDataTreeNode* departmentRow = trees.m_settings.FindItemByData(kPropDepartments, nullptr, false);
    trees.OnBeginEdit(control, departmentRow, drop);
    EXPECT_EQ(controls.m_dropModel, &trees.m_departmentSuggestions);
    // Only the departments the school has are checked; Lower is offered but not reported.
    EXPECT_EQ(controls.m_checked, (std::vector<std::wstring>{L"Upper:1", L"Adult:1"}));

    CCtrlTreeChoices choices;
    // First and last suggestion, Lower and Adult, leaving out Upper between them. The summary
    // joins the chosen ones with a semicolon and a blank.
    choices.Add(CCtrlTreeChoice(trees.m_departmentSuggestions.GetRoot()->GetFirstChild(), 1));
    choices.Add(CCtrlTreeChoice(trees.m_departmentSuggestions.GetRoot()->GetLastChild(), 1));
    CString text;
    EXPECT_TRUE(trees.GetChoicesText(control, &trees.m_departmentSuggestions, choices, 0, text));
    EXPECT_EQ(text, L"Lower; Adult");
    // The same choices with the tree of the online values give false, so the tree passed in
    // decides whether a text is made.
    EXPECT_FALSE(trees.GetChoicesText(control, &trees.m_online, choices, 0, text));
}

// The icon list opens on the heading row itself; on the first row below it, no drop-down is
// filled.
TEST_F(SchoolNotices, IconCellsOfHeadingsOpenTheIconChoice)
{
    CDataTreeNode* teacher = trees.m_vocabulary.FindItemByData(2577, nullptr, false);
    trees.OnBeginEdit(control, teacher->GetFirstChild(), drop);
    EXPECT_EQ(controls.m_dropModel, nullptr);
    trees.OnBeginEdit(control, teacher, drop);
    EXPECT_EQ(controls.m_dropModel, &trees.m_icons);
    CString text;
    SetPhrase(3748, L"Please choose");
    EXPECT_TRUE(trees.GetChoicesText(control, &trees.m_icons, CCtrlTreeChoices(), 0, text));
    // The text of the phrase is followed by a colon, even though no choice was passed.
    EXPECT_EQ(text, L"Please choose:");
    // The resource heading has no icon item.
    controls.m_dropModel = nullptr;
    trees.OnBeginEdit(control, trees.m_vocabulary.FindItemByData(2620, nullptr, false), drop);
    EXPECT_EQ(controls.m_dropModel, nullptr);
}

// The phrases double as row texts and switches: with the groups' switch at 0 the Group row must
// not be reported as checked, while Subject is. Each entry joins the text of the row and its check
// state with a colon.
TEST_F(SchoolNotices, AttachedControlsCheckTheSwitchesOnAndTheEnabledSchemaRows)
{
    SetPhrase(2576, L"Subject");
    SetPhrase(2575, L"Group");
    SetPhrase(3855, L"0");
    SetPhrase(5758, L"Unavailable");
    SetPhrase(3887, L"Term row");
    trees.OnControlAttached(control, &trees.m_vocabulary);
    EXPECT_TRUE(Holds(controls.m_checked, L"Subject:1"));
    EXPECT_FALSE(Holds(controls.m_checked, L"Group:1"));
    // A school cannot ignore the unavailable conflict; rows of other headings carry no switch.
    EXPECT_TRUE(Holds(controls.m_checked, L"Unavailable:2"));
    EXPECT_FALSE(Holds(controls.m_checked, L"Term row:1"));

    SetPhrase(2577, L"Instructor");
    SetPhrase(5943, L"Section");
    // Filled again because the two phrases above were set after the fixture had filled the trees.
    trees.FillKindsTree();
    trees.OnControlAttached(control, &trees.m_kinds);
    EXPECT_TRUE(Holds(controls.m_checked, L"Instructor:1"));
    EXPECT_FALSE(Holds(controls.m_checked, L"Section:1"));
}

}  // namespace
