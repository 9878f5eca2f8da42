// The institution, vocabulary and property-definition rows of the properties pane over the program's
// sample, with the entries of the objects tree's pages handed in as the tree will hand them.
#include "tests/views/panes/properties/TestPropertyRows.h"

#include "controls/ControlMessages.h"
#include "controls/tree/CtrlTreeDrop.h"
#include "document/SchedUndo.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "model/ObjPropertyInfos.h"
#include "model/institution/ObjSchool.h"
#include "views/panes/VantorBarActivitiesObjects.h"
#include "views/panes/VantorBarConstraints.h"
#include "views/panes/model/VantorPossibleValues.h"
#include "views/panes/model/VantorSchoolItem.h"
#include "views/panes/properties/VantorPropertyRowValues.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/PhraseLookup.h"

#include <memory>
#include <vector>

namespace test {
namespace {

// Drives the properties pane over the sample's school by handing it one tree entry at a time and
// then reading or editing the rows it builds. A drop-down edit opens the row's value in column 2,
// changes the ticks and closes with an edit notification sent to the pane, whose answer tells
// whether the value was stored. Results are read from the school's model, and the undo journal
// shows how many steps an edit made. Rows that depend on a new value are read after the entry has
// been shown again.
constexpr int kSchoolRowsInstitution = 0;
constexpr int kSchoolRowsVocabulary = 1;
constexpr int kSchoolRowsDefinition = 2;
constexpr UINT kSchoolRowsTeacherName = 2577;
constexpr UINT kSchoolRowsTeacherIcon = 3850;
constexpr UINT kSchoolRowsMonday = 207;

// Fixture that adds a constraints pane to the sample's panes and owns the entries handed to the
// properties pane. Its Show helpers choose what the pane displays; OpenChoices, Choose,
// CloseChoices and Notify play the user's part in a drop-down.
class SchoolRowsTest : public SamplePropertyRowsTest {
protected:
    void SetUp() override
    {
        // The pointer is static and outlives a test, so it is cleared before the base set-up can
        // create a new pane. Otherwise a test could find the pane of the test before it.
        s_constraints = nullptr;
        m_creators = kRowsPanes;
        m_creators.constraints = &MakeConstraints;
        // The creators have to be complete and in place before the base set-up runs, since it is
        // called last and takes no arguments.
        m_panes = &m_creators;
        SamplePropertyRowsTest::SetUp();
    }

    // Keeps a plain pointer to the pane and gives the ownership to the caller. The pointer is good
    // for as long as the caller keeps the pane.
    static std::unique_ptr<CVantorSidePanePane> MakeConstraints(CVantorView& view)
    {
        auto pane = std::make_unique<CVantorBarConstraints>(view);
        s_constraints = pane.get();
        return pane;
    }

    // The entry of a page for the row, shown as the objects tree shows it.
    void ShowEntry(int selectionKind, CDataTreeNode* row, const CDataObj& object)
    {
        // A fatal assertion here leaves this helper alone; the test that called it goes on, with
        // the pane as it was.
        ASSERT_NE(row, nullptr);
        // The history keeps every entry shown, as the objects tree keeps its items.
        m_items.push_back(std::make_unique<CVantorSchoolItem>(*row, object));
        // The pane gets the item's bare address. Growth of the vector moves the owning pointers
        // and not the items, so addresses handed over earlier stay good.
        Pane().ShowProperties(CSchedPropBrowse(selectionKind, m_items.back().get()), true, true, false);
    }
    void ShowSetting(int propId)
    {
        ShowEntry(kSchoolRowsInstitution, School().GetTrees().m_settings.FindItemByData(propId, nullptr, false),
                  CDataObj(&School()));
    }
    void ShowPhrase(UINT phraseId)
    {
        ShowEntry(kSchoolRowsVocabulary, School().GetTrees().m_vocabulary.FindItemByData(phraseId, nullptr, true),
                  CDataObj(&School().m_vocabulary));
    }
    void ShowDefinition(CObjPropertyInfo& info)
    {
        // The row comes from AddPropertyRow and not from a search, so a custom property made
        // within the test can be shown the same way as a built-in one.
        ShowEntry(kSchoolRowsDefinition, School().GetTrees().AddPropertyRow(info), CDataObj(&info));
    }
    // Gives the school's own definition and no copy, so a test can read what the pane stored
    // through the reference it already holds.
    CObjPropertyInfo& Definition(int kind, int propId) const
    {
        CObjPropertyInfo* const info = School().GetObjs(kind)->m_infos.Find(propId);
        EXPECT_NE(info, nullptr);
        return *info;
    }

    // The drop-down of the row's value, opened closed.
    CCtrlTree& OpenChoices(HTREEITEM row) const
    {
        // Column 2 holds the value. The tree returned belongs to the editor and is used again by
        // the next drop-down, so its ticks and rows should be read before another row is opened.
        EXPECT_TRUE(Tree().EditItem(row, 2, true, 0));
        return *Tree().GetEditDrop()->GetDropTree();
    }
    // The drop-down closes on the entry of the data word, as a click on it closes it.
    bool Choose(HTREEITEM row, DWORD data) const
    {
        CCtrlTree& choices = OpenChoices(row);
        const HTREEITEM entry = choices.FindItemByData(data, TVI_ROOT, true);
        EXPECT_NE(entry, nullptr) << data;
        // Clearing from the root first removes the tick of the current value, so the chosen entry
        // is the one left ticked, in lists with one choice and with several.
        choices.SetCheck(TVI_ROOT, false, 0, false);
        choices.SetCheck(entry, true, 1, false);
        return CloseChoices(row, choices, choices.GetItemText(entry, 0));
    }
    // Closes the drop-down with the given text for the cell and returns whether the pane kept the
    // edit. An empty text stands for a cell left without a choice; the pane can still read the
    // ticks from the tree passed along.
    bool CloseChoices(HTREEITEM row, CCtrlTree& choices, const CString& text) const
    {
        CCtrlTreeNotify edited;
        edited.item = row;
        edited.column = 2;
        edited.text = text;
        // The pane is told while the drop-down is still open, because it reads ticks and table
        // rows from that control. Ending the edit first would take them away.
        const bool stored = Notify(TREEN_ITEMEDITED, edited, &choices);
        Tree().EndEdit(false, true, false, false);
        return stored;
    }
    // Sends a tree notification to the pane as its own tree would. SendMessage returns after the
    // pane has handled it, so the record may live on the caller's stack and carry the answer back:
    // revert set means the edit was refused. Messages posted meanwhile are drained before the
    // answer is given.
    bool Notify(UINT code, CCtrlTreeNotify& record, CCtrlTree* control) const
    {
        record.header.hwndFrom = Tree().m_hWnd;
        record.header.idFrom = CVantorBarMiniProperties::kTreeId;
        record.header.code = code;
        record.control = control;
        Pane().SendMessage(WM_NOTIFY, CVantorBarMiniProperties::kTreeId, reinterpret_cast<LPARAM>(&record));
        DrainMessages();
        return !record.revert;
    }
    CSchedUndo& Journal() const { return m_view->GetDoc()->GetUndo(); }

    // m_panes points at this, so it is a member and not a local of SetUp.
    CVantorPaneCreators m_creators;
    std::vector<std::unique_ptr<CVantorSchoolItem>> m_items;
    // Static because MakeConstraints is handed over as a plain function and has no fixture to
    // write to.
    static inline CVantorBarConstraints* s_constraints = nullptr;
};

// Takes the first type that differs from the current one, so the edit is a real change whatever
// type the sample has.
TEST_F(SchoolRowsTest, ChangingTheInstitutionTypeIsOneStepThatUndoTakesBack)
{
    ShowSetting(kPropSchoolType);
    EXPECT_EQ(Pane().GetBrowses().GetCurrentType(), kKindInstitution);
    const HTREEITEM row = Tree().GetRootItem();
    ASSERT_NE(row, nullptr);
    int kind = 0;
    EXPECT_TRUE(Tree().GetItemEditKind(row, 2, kind, false));
    EXPECT_EQ(kind, 15);
    const int before = School().m_type;
    CDataTreeNode* other = School().GetTrees().m_types.GetRoot()->GetFirstChild();
    // If the current type is the first child, the second is taken. With a single type the walk
    // ends on null, which the assertion below reports.
    while (other != nullptr && static_cast<int>(other->GetItem().GetData()) == before)
        other = other->GetNext();
    ASSERT_NE(other, nullptr) << "the program knows more than one type";

    // Steps are counted from here, so entries already in the journal do not matter.
    const int steps = Journal().GetUndoCount();
    ASSERT_TRUE(Choose(row, other->GetItem().GetData()));
    EXPECT_EQ(School().m_type, static_cast<int>(other->GetItem().GetData()));
    EXPECT_EQ(Journal().GetUndoCount(), steps + 1);

    Journal().UndoLastStep();
    DrainMessages();
    EXPECT_EQ(School().m_type, before);
}

// Covers a choice's entry standing for its parent setting, and the distance row that depends on
// the online value.
TEST_F(SchoolRowsTest, AChoiceBelowASettingShowsTheSettingAndTheDistanceComesWithItsOnlineValue)
{
    CDataTreeNode* const type = School().GetTrees().m_settings.FindItemByData(kPropSchoolType, nullptr, false);
    ASSERT_NE(type, nullptr);
    // The entry shown is one of the choices below the type, yet the root row has to carry the
    // caption of the type itself.
    ShowEntry(kSchoolRowsInstitution, type->GetFirstChild(), CDataObj(&School()));
    EXPECT_EQ(Tree().GetItemText(Tree().GetRootItem(), 0), type->GetItem().GetText());

    ShowSetting(kPropSchoolOnline);
    const HTREEITEM online = Tree().GetRootItem();
    ASSERT_TRUE(Choose(online, 2));
    EXPECT_EQ(School().m_online, 2);
    // The distance row belongs to online value 2, so the entry is shown again to have the rows
    // built for the value just stored.
    ShowSetting(kPropSchoolOnline);
    ASSERT_NE(Row(kPropMinutesFromHome), nullptr);
    // "1:30" is 1 * 60 + 30 = 90 minutes and reads back as "1:30". "soon" is no time: the edit is
    // still accepted, but stores -1, which shows as an empty cell.
    const struct {
        const wchar_t* typed;
        int minutes;
        const wchar_t* shown;
    } cases[] = {{L"1:30", 90, L"1:30"}, {L"soon", -1, L""}};
    for (const auto& c : cases) {
        // The cell holds what was typed before the pane hears of it.
        Tree().SetItemText(Row(kPropMinutesFromHome), 2, c.typed);
        EXPECT_TRUE(Edit(Row(kPropMinutesFromHome), c.typed));
        EXPECT_EQ(School().m_minutesFromHome, c.minutes) << c.typed;
        EXPECT_EQ(Value(kPropMinutesFromHome), CString(c.shown)) << c.typed;
        ShowSetting(kPropSchoolOnline);
    }

    ASSERT_TRUE(Choose(Tree().GetRootItem(), 0));
    ShowSetting(kPropSchoolOnline);
    EXPECT_EQ(Row(kPropMinutesFromHome), nullptr) << "only the online value 2 has a distance";
}

TEST_F(SchoolRowsTest, AKindNameComesWithItsIconAndItsSwitchAndADayWithItsAbbreviation)
{
    ShowPhrase(kSchoolRowsTeacherName);
    EXPECT_EQ(Pane().GetBrowses().GetCurrentType(), kKindVocabulary);
    const UINT teacherSwitch = GetKindSwitchPhrase(kSchoolRowsTeacherName);
    // The vectors are compared as a whole, so the order of the rows counts too: name, icon,
    // switch.
    const std::vector<int> teacherRows{static_cast<int>(kSchoolRowsTeacherName),
                                       static_cast<int>(kSchoolRowsTeacherIcon), static_cast<int>(teacherSwitch)};
    EXPECT_EQ(RowIds(), teacherRows);
    EXPECT_TRUE(Tree().IsItemBold(Row(kSchoolRowsTeacherName), 0));
    EXPECT_EQ(Value(kSchoolRowsTeacherName), GetPhrase(kSchoolRowsTeacherName));
    EXPECT_EQ(Caption(kSchoolRowsTeacherIcon), GetPhrase(3405));
    EXPECT_EQ(Caption(teacherSwitch), GetPhrase(5299));

    ShowPhrase(kSchoolRowsMonday);
    // The second row's id lies seven above the day's own: 207 + 7 = 214.
    const std::vector<int> mondayRows{static_cast<int>(kSchoolRowsMonday), static_cast<int>(kSchoolRowsMonday + 7)};
    EXPECT_EQ(RowIds(), mondayRows);
    EXPECT_EQ(Caption(kSchoolRowsMonday + 7), GetPhrase(5909));
}

// Follows a new name into the stored property, the phrase lookup and a freshly built row, then
// back again by undo.
TEST_F(SchoolRowsTest, ARenamedPhraseIsStoredAsTheVocabularysPropertyAndReadBack)
{
    ShowPhrase(kSchoolRowsTeacherName);
    const CString before = School().m_vocabulary.GetPhraseText(kSchoolRowsTeacherName);
    const int steps = Journal().GetUndoCount();
    ASSERT_TRUE(Edit(Row(kSchoolRowsTeacherName), L"Tutor"));
    EXPECT_EQ(Journal().GetUndoCount(), steps + 1);
    CObjProperty stored;
    // The vocabulary keeps a phrase under its id plus 297, here 2577 + 297 = 2874.
    School().m_vocabulary.GetPropertyValue(stored, static_cast<int>(kSchoolRowsTeacherName) + 297);
    EXPECT_EQ(stored.Format(CObjTextFormat()), CString(L"Tutor"));
    EXPECT_EQ(School().m_vocabulary.GetPhraseText(kSchoolRowsTeacherName), CString(L"Tutor"));
    // Showing the phrase again makes the row read the model; the old cell would hold the typed
    // text in either case.
    ShowPhrase(kSchoolRowsTeacherName);
    EXPECT_EQ(Value(kSchoolRowsTeacherName), CString(L"Tutor"));

    Journal().UndoLastStep();
    DrainMessages();
    EXPECT_EQ(School().m_vocabulary.GetPhraseText(kSchoolRowsTeacherName), before);
}

// Checks that a switch set in the properties pane reaches another pane at once, in both
// directions, without that pane being selected again.
TEST_F(SchoolRowsTest, SwitchingAKindOffHidesItsButtonInTheConstraintsPane)
{
    // The constraints pane is looked for after the change to automatic mode and after the messages
    // have been drained; its tab and kind are then selected so that the teachers' button is shown
    // to begin with.
    m_view->SetPageAndMode(m_view->GetViewPage(), CVantorThreadView::kModeAutomatic);
    DrainMessages();
    ASSERT_NE(s_constraints, nullptr);
    auto* const sidePane = dynamic_cast<CVantorBarActivitiesObjects*>(m_view->m_pObjectsBar.get());
    ASSERT_NE(sidePane, nullptr);
    sidePane->SelectTab(CVantorBarActivitiesObjects::kTabConstraints);
    DrainMessages();
    s_constraints->SelectObjectKind(kKindTeacher);
    ASSERT_TRUE(s_constraints->IsKindButtonShown(kKindTeacher));

    ShowPhrase(kSchoolRowsTeacherName);
    const UINT teacherSwitch = GetKindSwitchPhrase(kSchoolRowsTeacherName);
    ASSERT_TRUE(Choose(Row(teacherSwitch), 0));
    EXPECT_FALSE(School().IsKindUsed(kKindTeacher));
    // Switching the kind off changes its use and leaves its phrase alone, so the name still equals
    // the program's own.
    EXPECT_EQ(School().m_vocabulary.GetPhraseText(kSchoolRowsTeacherName), GetPhrase(kSchoolRowsTeacherName))
        << "the name stays";
    EXPECT_FALSE(s_constraints->IsKindButtonShown(kKindTeacher));

    Journal().UndoLastStep();
    DrainMessages();
    EXPECT_TRUE(School().IsKindUsed(kKindTeacher));
    EXPECT_TRUE(s_constraints->IsKindButtonShown(kKindTeacher));
    m_view->SetPageAndMode(m_view->GetViewPage(), CVantorThreadView::kModeInteractive);
    DrainMessages();
}

// The widths of a definition's shown properties are kept together in one text, so an edit of one
// has to leave the rest of that text as it was.
TEST_F(SchoolRowsTest, AResourceDefinitionsWidthForOneShownPropertyIsReplacedAndTheOthersKept)
{
    CObjPropertyInfo& teachers = Definition(kKindActivity, kPropActivityTeachers);
    ShowDefinition(teachers);
    EXPECT_EQ(Pane().GetBrowses().GetCurrentType(), kKindPropertyInfo);
    const HTREEITEM widths = Row(kPropColWidth);
    ASSERT_NE(widths, nullptr);
    const std::vector<int> shown = RowIds(widths);
    ASSERT_GE(shown.size(), 2U) << "the teachers' properties that a column may show";
    const int first = shown[0];
    const int second = shown[1];
    ASSERT_TRUE(Edit(Tree().FindItemByData(static_cast<DWORD>(first), widths, false), L"40"));
    ASSERT_TRUE(Edit(Tree().FindItemByData(static_cast<DWORD>(second), widths, false), L"25%"));
    // Taken after the first two edits, this text holds 40 and 25%. It is what a single undo of the
    // third edit must restore.
    const CString both = teachers.GetOtherColWidthsText();
    const int steps = Journal().GetUndoCount();

    ShowDefinition(teachers);
    // Showing the definition again rebuilds the rows, so the width row is looked up afresh and the
    // earlier handle is not used.
    ASSERT_TRUE(Edit(Tree().FindItemByData(static_cast<DWORD>(first), Row(kPropColWidth), false), L"55"));
    EXPECT_EQ(teachers.GetColWidthText(first), CString(L"55"));
    // 40 became 55 for the first property, while the second keeps its 25%, percent sign included.
    EXPECT_EQ(teachers.GetColWidthText(second), CString(L"25%"));
    EXPECT_EQ(Journal().GetUndoCount(), steps + 1);

    Journal().UndoLastStep();
    DrainMessages();
    EXPECT_EQ(teachers.GetOtherColWidthsText(), both);
}

TEST_F(SchoolRowsTest, ADefinitionShowsItsRowsByWhatItIs)
{
    ShowDefinition(Definition(kKindTeacher, kPropName));
    std::vector<int> ids = RowIds();
    EXPECT_EQ(std::ranges::count(ids, kPropEnabled), 0) << "the name cannot be switched off";
    EXPECT_EQ(Value(kPropName), Definition(kKindTeacher, kPropName).GetCaption().GetText());

    CObjPropertyInfo* const custom = m_view->GetDoc()->NewCustomProperty(kKindTeacher, L"Level");
    ASSERT_NE(custom, nullptr);
    ShowDefinition(*custom);
    ids = RowIds();
    EXPECT_EQ(std::ranges::count(ids, kPropEnabled), 1);
    EXPECT_EQ(std::ranges::count(ids, kPropPossibleValues), 1) << "a custom property always has possible values";
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(Tree().GetItemText(Tree().GetLastRootItem(), 0), GetPhrase(6169));

    // A kind's own entry shows nothing.
    CDataTreeNode* const kindRow =
        School().GetTrees().m_kinds.FindItemByData(static_cast<DWORD>(kKindTeacher), nullptr, false);
    // The object handed in is a valid definition, so the empty pane follows from the kind's row
    // and not from a lack of data.
    ShowEntry(kSchoolRowsDefinition, kindRow, CDataObj(custom));
    EXPECT_EQ(Tree().GetRootItem(), nullptr);
}

// Fills the table of possible values, stores it with multiple selection ticked, then opens it
// again to untick that and checks the stored text each time.
TEST_F(SchoolRowsTest, PossibleValuesAreEditedInTheirTableAndUntickingMultipleSelectionTakesEffect)
{
    CObjPropertyInfo* const custom = m_view->GetDoc()->NewCustomProperty(kKindTeacher, L"Level");
    ASSERT_NE(custom, nullptr);
    ShowDefinition(*custom);
    // Looks the row up on each call, because showing the definition again replaces the rows.
    const auto open = [&]() -> CCtrlTree& { return OpenChoices(Row(kPropPossibleValues)); };

    CCtrlTree& table = open();
    ASSERT_NE(table.GetDataTree(), nullptr);
    // A new property has no values yet, but its table opens with the least number of blank rows to
    // type into.
    EXPECT_EQ(table.GetDataTree()->GetRoot()->GetChildCount(), possible_values::kLeastRows);
    ASSERT_NE(table.GetSubTree(), nullptr);
    EXPECT_FALSE(table.GetSubTree()->GetCheck(TVI_ROOT)) << "one value at a time";
    CDataTreeNode* const first = table.GetDataTree()->GetRoot()->GetFirstChild();
    first->GetItem().SetCellText(possible_values::kValueColumn, L"Junior");
    first->GetItem().SetCellText(possible_values::kIdColumn, L"1");
    // The third row is filled and the second left blank, to see that a gap is skipped. This value
    // gets no id.
    first->GetNext()->GetNext()->GetItem().SetCellText(possible_values::kValueColumn, L"Senior");
    CCtrlTree& nested = *table.GetSubTree();
    nested.SetCheck(nested.GetRootItem(), true, 1, false);
    const int steps = Journal().GetUndoCount();
    ASSERT_TRUE(CloseChoices(Row(kPropPossibleValues), table, table.GetItemText(table.GetRootItem(), 0)));
    // The blank row is dropped and the missing id is written as 0. The semicolon marks multiple
    // selection; a comma would mean one value at a time.
    EXPECT_EQ(custom->m_strPossibleValues, CString(L"Junior:1; Senior:0"));
    // Values and selection mode change together, in one step of the journal.
    EXPECT_EQ(Journal().GetUndoCount(), steps + 1);

    ShowDefinition(*custom);
    CCtrlTree& again = open();
    ASSERT_NE(again.GetSubTree(), nullptr);
    EXPECT_TRUE(again.GetSubTree()->GetCheck(TVI_ROOT));
    again.GetSubTree()->SetCheck(TVI_ROOT, false, 0, false);
    ASSERT_TRUE(CloseChoices(Row(kPropPossibleValues), again, CString()));
    // The values and ids are the same as before; the separator alone has changed.
    EXPECT_EQ(custom->m_strPossibleValues, CString(L"Junior:1, Senior:0"));
    ShowDefinition(*custom);
    EXPECT_FALSE(open().GetSubTree()->GetCheck(TVI_ROOT)) << "unticked for good";
    Tree().EndEdit(false, true, false, false);
}

// The two settings answer an empty choice differently: the type must have a value and refuses, the
// online value may be unset.
TEST_F(SchoolRowsTest, ADropDownLeftWithoutAChoiceKeepsTheTypeAndUnsetsTheOnlineValue)
{
    const int type = School().m_type;
    ShowSetting(kPropSchoolType);
    CCtrlTree& types = OpenChoices(Tree().GetRootItem());
    types.SetCheck(TVI_ROOT, false, 0, false);
    EXPECT_FALSE(CloseChoices(Tree().GetRootItem(), types, CString())) << "the row shows the type again";
    EXPECT_EQ(School().m_type, type);

    ShowSetting(kPropSchoolOnline);
    // A value is set first, so that clearing it below is a real change and not an edit of
    // something already unset.
    ASSERT_TRUE(Choose(Tree().GetRootItem(), 1));
    EXPECT_EQ(Journal().GetUndoTitle(), GetPhrase(5295));
    CCtrlTree& online = OpenChoices(Tree().GetRootItem());
    online.SetCheck(TVI_ROOT, false, 0, false);
    EXPECT_TRUE(CloseChoices(Tree().GetRootItem(), online, CString()));
    // -1 stands for no online value, as it does for the distance.
    EXPECT_EQ(School().m_online, -1);
}

TEST_F(SchoolRowsTest, OnlyTheConflictsSwitchesOfferTheirThirdState)
{
    const struct {
        UINT phrase;
        bool offered;
    } cases[] = {{kSchoolRowsTeacherName, false}, {5758, true}};
    for (const auto& c : cases) {
        ShowPhrase(c.phrase);
        const HTREEITEM row = Row(static_cast<int>(GetKindSwitchPhrase(c.phrase)));
        ASSERT_NE(row, nullptr) << c.phrase;
        CCtrlTree& states = OpenChoices(row);
        // The third entry, with data word 2, is in the list for both phrases; where it is not
        // offered it is hidden, not left out. That is why it is tested for being hidden and not
        // for being there.
        const HTREEITEM third = states.FindItemByData(2, TVI_ROOT, false);
        ASSERT_NE(third, nullptr);
        EXPECT_EQ(!states.IsItemHidden(third), c.offered) << c.phrase;
        Tree().EndEdit(false, true, false, false);
    }
    const HTREEITEM conflictSwitch = Row(static_cast<int>(GetKindSwitchPhrase(5758)));
    // A typed text is matched against the names of the states, and one that matches none is taken
    // back.
    EXPECT_FALSE(Edit(conflictSwitch, L"Maybe")) << "no state of that name";
    EXPECT_TRUE(Choose(conflictSwitch, 2));
    // The switch is a number and not a plain yes or no: its third state reads back as 2.
    EXPECT_EQ(School().IsSwitchOn(5758), 2);
    EXPECT_EQ(Journal().GetUndoTitle(), GetPhrase(5206));
}

TEST_F(SchoolRowsTest, TheTimeRangeOfAKindsAmountsStoresTheChosenEntry)
{
    CObjs& teachers = *School().GetObjs(kKindTeacher);
    ShowDefinition(Definition(kKindTeacher, kPropTotalPlannedQty));
    ASSERT_NE(Row(kPropQtySum), nullptr);
    EXPECT_EQ(Row(kPropTimeQtySum), nullptr) << "the planned amount counts in its time range alone";
    // The time range is stored with the kind's objects, not with the definition on show, so it is
    // read from there.
    const int before = property_row_values::IntOf(teachers, kPropQtySum);
    // Picks a value that differs from the current one: 1 becomes 2, and anything else becomes 1.
    const DWORD other = before == 1 ? 2 : 1;
    ASSERT_TRUE(Choose(Row(kPropQtySum), other));
    EXPECT_EQ(property_row_values::IntOf(teachers, kPropQtySum), static_cast<int>(other));
    EXPECT_EQ(Journal().GetUndoTitle(), GetPhrase(3890));
    Journal().UndoLastStep();
    DrainMessages();
    EXPECT_EQ(property_row_values::IntOf(teachers, kPropQtySum), before);
}

// A subject's types have no list of their own here: the row leads to the activities' definition,
// and the two rows below it name phrases of the vocabulary.
TEST_F(SchoolRowsTest, ASubjectsTypeShowsTheActivitiesTypeWithItsTwoVocabularyRows)
{
    Definition(kKindActivity, kPropActivityTypes).SetPossibleValuesText(L"Lecture, Lab");
    ShowDefinition(Definition(kKindSubject, kPropSubjectTypes));
    const HTREEITEM values = Row(kPropPossibleValues);
    ASSERT_NE(values, nullptr);
    // The row's object decides where an edit lands, so it must be the activities' definition
    // although the subjects' one is shown.
    EXPECT_EQ(Tree().GetItemObject(values), &Definition(kKindActivity, kPropActivityTypes));
    EXPECT_EQ(RowIds(values), (std::vector<int>{6516, 6566}));
    // The ids of the child rows are phrase ids, so editing row 6516 renames that phrase in the
    // vocabulary.
    ASSERT_TRUE(Edit(Tree().FindItemByData(6516, values, false), L"Clubs"));
    EXPECT_EQ(School().m_vocabulary.GetPhraseText(6516), CString(L"Clubs"));
}

// Typing into the last row must add a blank one below it, and the extra parts of the table must be
// gone when the next drop-down opens.
TEST_F(SchoolRowsTest, TheTableGrowsAsValuesAreTypedIntoItsLastRow)
{
    CObjPropertyInfo* const custom = m_view->GetDoc()->NewCustomProperty(kKindTeacher, L"Level");
    ASSERT_NE(custom, nullptr);
    ShowDefinition(*custom);
    CCtrlTree& table = OpenChoices(Row(kPropPossibleValues));
    ASSERT_NE(table.GetSubTree(), nullptr);
    EXPECT_NE(table.GetSubTree()->GetStyle() & WS_VISIBLE, 0U);
    const HTREEITEM last = table.GetLastRootItem();
    // The cell gets its text before the table is notified, in the order a finished edit would
    // bring them.
    table.SetItemText(last, possible_values::kValueColumn, L"Expert");
    CCtrlTreeNotify typed;
    typed.item = last;
    typed.column = possible_values::kValueColumn;
    typed.text = L"Expert";
    table.NotifyItemEdited(typed);
    EXPECT_EQ(table.GetDataTree()->GetRoot()->GetChildCount(), possible_values::kLeastRows + 1);
    // A different last row shows that the new one was added at the end and the typed row stayed in
    // place.
    EXPECT_NE(table.GetLastRootItem(), last);
    Tree().EndEdit(false, true, false, false);

    // The next drop-down is a plain list again.
    CCtrlTree& enabled = OpenChoices(Row(kPropEnabled));
    // Both drop-downs are the same control, so whatever the table switched on has to be switched
    // off again: the nested tree is hidden and sorting is disabled.
    EXPECT_EQ(&enabled, &table);
    ASSERT_NE(enabled.GetSubTree(), nullptr);
    EXPECT_EQ(enabled.GetSubTree()->GetStyle() & WS_VISIBLE, 0U);
    EXPECT_FALSE(enabled.m_bSortable);
    Tree().EndEdit(false, true, false, false);
}

// First compares the ticks with the stored modes, then leaves mode 1 ticked alone and checks that
// it replaces the former set.
TEST_F(SchoolRowsTest, ACellPropertysModesAreCheckedInTheirDropDown)
{
    CObjPropertyInfo& note = Definition(kKindCell, 146);
    ShowDefinition(note);
    ASSERT_NE(Row(kPropModes), nullptr);
    EXPECT_EQ(Row(kPropColWidth), nullptr) << "cells have no columns";
    CCtrlTree& modes = OpenChoices(Row(kPropModes));
    // Find gives an index, so 0 or more means that the mode is in the set and its entry has to be
    // ticked.
    for (const int mode : {0, 1, 2})
        EXPECT_EQ(modes.GetCheck(modes.FindItemByData(static_cast<DWORD>(mode), TVI_ROOT, false)),
                  note.m_modes.Find(mode) >= 0)
            << mode;
    modes.SetCheck(TVI_ROOT, false, 0, false);
    modes.SetCheck(modes.FindItemByData(1, TVI_ROOT, false), true, 1, false);
    // The text is empty and the mode is stored all the same, so the ticks decide here and not the
    // text.
    ASSERT_TRUE(CloseChoices(Row(kPropModes), modes, CString()));
    EXPECT_EQ(note.m_modes.GetCount(), 1);
    EXPECT_GE(note.m_modes.Find(1), 0);
}

// Shows two entries and goes back one. The first entry is used again then, which is why the
// fixture keeps its items until the end of the test.
TEST_F(SchoolRowsTest, BackBringsAnEarlierEntryBackWithItsRows)
{
    ShowPhrase(kSchoolRowsTeacherName);
    ShowSetting(kPropSchoolType);
    ASSERT_EQ(Pane().GetBrowses().GetCurrentType(), kKindInstitution);
    Pane().SendMessage(WM_APP_TABS_BACK, 0, 0);
    DrainMessages();
    EXPECT_EQ(Pane().GetBrowses().GetCurrentType(), kKindVocabulary);
    EXPECT_NE(Row(static_cast<int>(kSchoolRowsTeacherIcon)), nullptr);
}

// Runs the same fixture on a document that cannot be changed.
class ReadOnlySchoolRowsTest : public SchoolRowsTest {
protected:
    void SetUp() override
    {
        // Set before the base set-up, which has to find the flag when it prepares the document.
        m_readOnly = true;
        SchoolRowsTest::SetUp();
    }
};

// When no undo step can begin, the pane must refuse the edit before it touches the model.
TEST_F(ReadOnlySchoolRowsTest, AnEditThatCannotBeginAStepIsTakenBackAndStoresNothing)
{
    const CString before = School().m_vocabulary.GetPhraseText(kSchoolRowsTeacherName);
    ShowPhrase(kSchoolRowsTeacherName);
    EXPECT_FALSE(Edit(Row(kSchoolRowsTeacherName), L"Tutor"));
    EXPECT_EQ(School().m_vocabulary.GetPhraseText(kSchoolRowsTeacherName), before);
    // Compared with zero and not with an earlier count: the journal must be empty, not merely
    // unchanged.
    EXPECT_EQ(Journal().GetUndoCount(), 0);
}

}  // namespace
}  // namespace test
