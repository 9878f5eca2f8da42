/*
 * Drives the options dialog as a user would, through tabs, buttons and window messages, and checks
 * two sides: the working copy of the option sets that the dialog edits, and the document's own
 * COpts. The tests prepare the document's sets first, then build a ScriptedOptDlg for one options
 * type and hand Run a script to play while the dialog is open. Edits show in the working copy at
 * once, but reach the document only through OK. Run's result tells how the dialog ended, or that
 * it did not end itself. A set of another options type keeps its place in the tab strip but is
 * hidden there.
 */
#include "options/dialog/OptDlg.h"

#include "controls/BaseDialog.h"
#include "controls/ControlMessages.h"
#include "document/VantorDoc.h"
#include "model/ObjProperty.h"
#include "model/institution/LangVocabulary.h"
#include "model/institution/ObjSchool.h"
#include "vocabulary/PhraseLookup.h"
#include "options/Opts.h"
#include "options/dialog/OptPageContents.h"
#include "platform/ui/messages/PostMessage.h"
#include "tests/options/dialog/ScriptedOptDlg.h"
#include "tests/views/TestTimetableWindow.h"
#include "views/VantorLaterDialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

namespace {

// Run returns this when the script finishes and the dialog has not ended itself. It must differ
// from IDOK (1) and IDCANCEL (2), or a dialog left open could not be told from one that closed.
constexpr INT_PTR kNotEnded = 77;

// Opens a timetable whose document has at least the base set at index 0. The tests change these
// sets before they build a dialog, because the dialog works on a copy.
class OptDlgTest : public test::TimetableWindowTest {
protected:
    OptDlgTest()
    {
        // Windows can't create a window of an unregistered class, so this comes before any dialog
        // is built.
        RegisterBaseDialogClass();
        OpenTimetable();
        document = m_view->GetDoc();
        options = dynamic_cast<COpts*>(document->GetOptions());
        test::ShareTabRecord(*m_view, *options);
    }

    // Appends a copy of the base set and gives it its own name and type. The first set added gets
    // index 1, the next 2, and the tab indices follow the same count.
    COptView& AddSet(const wchar_t* name, int optionsType)
    {
        COptView& set = options->AddView(options->GetView(0));
        set.m_name = name;
        set.m_optionsType = optionsType;
        return set;
    }
    // Gives -1 when no tab is active, so a comparison with a real index fails instead of passing
    // by chance.
    static int ActiveTab(CCtrlTabs& tabs)
    {
        int index = -1;
        return tabs.GetActiveTab(index) ? index : -1;
    }
    static CString Label(CCtrlTabs& tabs, int index) { return tabs.GetTabLabel(index); }
    // The message names no tab, so the dialog acts on the active one. SendMessage returns after
    // the handling, so the next line can already check the result.
    static void CloseTab(COptDlg& dialog) { dialog.SendMessage(WM_APP_TABS_CLOSE, 0, 0); }
    static void Press(COptDlg& dialog, int command) { dialog.SendMessage(WM_COMMAND, command, 0); }
    // Reads the working copy, not the document. The active set is kept per options type, so the
    // timetable and the reports each have their own.
    static CString ActiveName(COptDlg& dialog, int optionsType)
    {
        return dialog.GetWorkingOptions().GetActiveView(optionsType)->m_name;
    }

    // Both pointers are borrowed from the open view and its document; the fixture frees neither.
    CVantorDoc* document = nullptr;
    COpts* options = nullptr;
};

// Three tabs stand for two sets: the base at 0, the hidden timetable set "Week" at 1 and the add
// tab at 2. Two of them are visible.
TEST_F(OptDlgTest, ReportSettingsShowTheBaseAndAddTabsWithTheTimetableSetHidden)
{
    AddSet(L"Week", COptView::kTypeTimetable);
    test::ScriptedOptDlg dialog(COptView::kTypeReports, m_frame, kNotEnded);
    const INT_PTR result = dialog.Run([&] {
        CCtrlTabs& tabs = dialog.GetTabs();
        ASSERT_EQ(tabs.GetTabCount(), 3);
        EXPECT_EQ(Label(tabs, 0), L"Settings");
        EXPECT_FALSE(tabs.IsTabVisible(1));
        EXPECT_TRUE(tabs.GetTabRecord(2).IsNewTab());
        EXPECT_EQ(tabs.GetVisibleTabCount(), 2);
        EXPECT_EQ(ActiveTab(tabs), 0);
        // A dialog for reports has no contents page, so scripts of this type must not dereference
        // it.
        EXPECT_EQ(dialog.GetContentsPage(), nullptr);
        CString caption;
        dialog.GetWindowText(caption);
        EXPECT_EQ(caption, L"Settings");
        EXPECT_FALSE(dialog.GetDlgItem(ID_SHEET_SAVE)->IsWindowVisible());
        EXPECT_FALSE(dialog.GetDlgItem(ID_SHEET_HELP)->IsWindowVisible());

        // The hidden set keeps the strip above three tabs: closing the base tab is not the dialog's end.
        CloseTab(dialog);
        EXPECT_EQ(dialog.GetWorkingOptions().GetViewCount(), 2);
    });
    // Still the start value: closing the base tab neither removed a set nor ended the dialog.
    EXPECT_EQ(result, kNotEnded);
}

// Each press of the add tab inserts a set in front of it and activates that set. The add tab thus
// moves from 1 to 2 and then to 3, which is why the script presses 1 first and 2 next.
TEST_F(OptDlgTest, TheAddTabNamesNumberedCopiesOfTheActiveSetOfTheDialogsType)
{
    // Index -1 is the record of the default type. The switch is set in the base before the dialog
    // opens, so finding it in the third set shows that the content was copied along and not just
    // the name.
    options->GetView(0).m_viewSettings.GetAt(-1).m_switches.mergeSubjectCells = 1;
    test::ScriptedOptDlg dialog(COptView::kTypeTimetable, m_frame, kNotEnded);
    dialog.Run([&] {
        CCtrlTabs& tabs = dialog.GetTabs();
        COpts& working = dialog.GetWorkingOptions();
        tabs.ActivateTabByUser(1);
        tabs.ActivateTabByUser(2);
        ASSERT_EQ(working.GetViewCount(), 3);
        ASSERT_EQ(tabs.GetTabCount(), 4);
        EXPECT_EQ(working.GetView(1).m_name, L"Settings 2");
        EXPECT_EQ(working.GetView(2).m_name, L"Settings 3");
        EXPECT_EQ(Label(tabs, 1), L"Settings 2");
        EXPECT_EQ(Label(tabs, 2), L"Settings 3");
        EXPECT_TRUE(tabs.GetTabRecord(3).IsNewTab());
        EXPECT_EQ(ActiveTab(tabs), 2);
        // Compares addresses: the active set has to be this very object, not one with equal
        // content.
        EXPECT_EQ(working.GetActiveView(COptView::kTypeTimetable), &working.GetView(2));
        EXPECT_EQ(working.GetView(2).m_optionsType, COptView::kTypeTimetable);
        EXPECT_EQ(working.GetView(2).m_viewSettings.GetAt(-1).m_switches.mergeSubjectCells, 1);
        // Nothing reaches the document before OK.
        EXPECT_EQ(options->GetViewCount(), 1);
    });
}

// The sets are base 0, A 1, R 2 and C 3, with R hidden as a reports set. Closing A shifts R to 1
// and C to 2, so C is then active at tab 2. Closing C leaves the base and R.
TEST_F(OptDlgTest, ClosingASetActivatesTheNearestShownSetAndNeverAHiddenOne)
{
    AddSet(L"A", COptView::kTypeTimetable);
    AddSet(L"R", COptView::kTypeReports);
    AddSet(L"C", COptView::kTypeTimetable);
    // The reports' active set is R at index 2. Its index must drop to 1 when A goes, or the
    // reports would point at C.
    options->SetActiveView(COptView::kTypeReports, 2);
    options->SetActiveView(COptView::kTypeTimetable, 1);
    test::ScriptedOptDlg dialog(COptView::kTypeTimetable, m_frame, kNotEnded);
    dialog.Run([&] {
        CCtrlTabs& tabs = dialog.GetTabs();
        COpts& working = dialog.GetWorkingOptions();
        ASSERT_EQ(ActiveTab(tabs), 1);
        EXPECT_FALSE(tabs.IsTabVisible(2));

        // Not the last shown set: the next shown one, past the hidden set.
        CloseTab(dialog);
        ASSERT_EQ(working.GetViewCount(), 3);
        EXPECT_EQ(ActiveName(dialog, COptView::kTypeTimetable), L"C");
        EXPECT_EQ(ActiveTab(tabs), 2);
        EXPECT_EQ(ActiveName(dialog, COptView::kTypeReports), L"R");

        // The last shown set: the one before it, past the hidden set, is the base.
        CloseTab(dialog);
        ASSERT_EQ(working.GetViewCount(), 2);
        EXPECT_EQ(working.GetActiveView(COptView::kTypeTimetable), &working.GetView(0));
        EXPECT_EQ(ActiveTab(tabs), 0);
        EXPECT_EQ(ActiveName(dialog, COptView::kTypeReports), L"R");

        // The base set is never closed.
        CloseTab(dialog);
        EXPECT_EQ(working.GetViewCount(), 2);
        EXPECT_EQ(tabs.GetTabCount(), 3);
    });
}

// With A at 1 and B at 2, closing B has no later set to turn to, so A becomes active and not the
// base at 0.
TEST_F(OptDlgTest, TheLastSetOfManyClosedActivatesTheSetBeforeIt)
{
    AddSet(L"A", COptView::kTypeTimetable);
    AddSet(L"B", COptView::kTypeTimetable);
    options->SetActiveView(COptView::kTypeTimetable, 2);
    test::ScriptedOptDlg dialog(COptView::kTypeTimetable, m_frame, kNotEnded);
    dialog.Run([&] {
        CloseTab(dialog);
        EXPECT_EQ(ActiveName(dialog, COptView::kTypeTimetable), L"A");
        EXPECT_EQ(ActiveTab(dialog.GetTabs()), 1);
        EXPECT_EQ(dialog.GetWorkingOptions().GetViewCount(), 2);
    });
}

// The counterpart of the hidden-set case: with two tabs in all, closing the base tab ends the
// dialog.
TEST_F(OptDlgTest, WithOnlyTheBaseAndAddTabsTheCloseButtonEndsAsCancel)
{
    test::ScriptedOptDlg dialog(COptView::kTypeTimetable, m_frame, kNotEnded);
    const INT_PTR result = dialog.Run([&] {
        // An edit made first, so that the checks after Run can show that closing this way drops
        // it.
        dialog.GetContentsPage()->GetViewSettings().GetAt(-1).m_switches.mergeSubjectCells = 1;
        CloseTab(dialog);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(options->GetView(0).m_viewSettings.GetAt(-1).m_switches.mergeSubjectCells, 0);
    EXPECT_FALSE(options->IsModified());
}

// One page object serves all the sets, and a tab switch exchanges the settings it holds. The
// script therefore asks the page for its settings again after each switch.
TEST_F(OptDlgTest, EditsStayInTheSetThatWasActiveAndOkStoresEverySetInTheDocument)
{
    AddSet(L"Week", COptView::kTypeTimetable);
    test::ScriptedOptDlg dialog(COptView::kTypeTimetable, m_frame, kNotEnded);
    const INT_PTR result = dialog.Run([&] {
        CCtrlTabs& tabs = dialog.GetTabs();
        COptPageContents& page = *dialog.GetContentsPage();
        page.GetViewSettings().GetAt(-1).m_switches.mergeSubjectCells = 1;
        tabs.ActivateTabByUser(1);
        EXPECT_EQ(page.GetViewSettings().GetAt(-1).m_switches.mergeSubjectCells, 0);
        // Sizes are stored as ten times the size typed, so 80 is size 8. The base must still read
        // 60 after the switch back.
        page.GetViewSettings().GetAt(-1).m_switches.smallestFontSize = 80;
        tabs.ActivateTabByUser(0);
        EXPECT_EQ(page.GetViewSettings().GetAt(-1).m_switches.mergeSubjectCells, 1);
        EXPECT_EQ(page.GetViewSettings().GetAt(-1).m_switches.smallestFontSize, 60);
        // OK is pressed with tab 1 active, so the document must also take over which set is
        // active.
        tabs.ActivateTabByUser(1);
        Press(dialog, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    ASSERT_EQ(options->GetViewCount(), 2);
    EXPECT_EQ(options->GetView(0).m_viewSettings.GetAt(-1).m_switches.mergeSubjectCells, 1);
    EXPECT_EQ(options->GetView(0).m_viewSettings.GetAt(-1).m_switches.smallestFontSize, 60);
    EXPECT_EQ(options->GetView(1).m_viewSettings.GetAt(-1).m_switches.mergeSubjectCells, 0);
    EXPECT_EQ(options->GetView(1).m_viewSettings.GetAt(-1).m_switches.smallestFontSize, 80);
    EXPECT_EQ(options->GetActiveView(COptView::kTypeTimetable), &options->GetView(1));
    // A local document: the options part is marked, nothing written to the container.
    EXPECT_TRUE(options->IsModified());
    EXPECT_NE(document->IsModified(CVantorDoc::kPartOptions), 0);
}

TEST_F(OptDlgTest, CancelCopiesNothingBack)
{
    test::ScriptedOptDlg dialog(COptView::kTypeTimetable, m_frame, kNotEnded);
    const INT_PTR result = dialog.Run([&] {
        // With the base set alone, tab 1 is the add tab. The script thus makes a second set and
        // edits that one, and Cancel has to drop both the set and the edit.
        dialog.GetTabs().ActivateTabByUser(1);
        dialog.GetContentsPage()->GetViewSettings().GetAt(-1).m_switches.mergeSubjectCells = 1;
        Press(dialog, IDCANCEL);
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(options->GetViewCount(), 1);
    EXPECT_EQ(options->GetView(0).m_viewSettings.GetAt(-1).m_switches.mergeSubjectCells, 0);
    EXPECT_FALSE(options->IsModified());
}

// A phrase of the institution's vocabulary with the value 0 switches the students off. It is set
// before the dialog is built, so the buttons are made with it in force.
TEST_F(OptDlgTest, TheTypeButtonsStandInTheInstitutionsOrderAndShowTheChosenTypePressed)
{
    // Students switched off.
    document->GetSchool()->m_vocabulary.SetPropertyValue(
        CObjProperty(CLangVocabulary::PropertyOfPhrase(3858), CObjPropertyValue(L"0")));
    test::ScriptedOptDlg dialog(COptView::kTypeTimetable, m_frame, kNotEnded);
    dialog.Run([&] {
        COptPageContents& page = *dialog.GetContentsPage();
        CCtrlCaption& caption = page.GetCaption();
        ASSERT_NE(caption.m_hWnd, nullptr);
        // Subject, group, student, teacher, room, equipment with the places of their kinds.
        const std::array<std::pair<UINT, UINT>, 6> resources{
            {{29501, 235}, {20405, 231}, {20406, 234}, {20404, 230}, {20401, 232}, {20402, 233}}};
        // Each pair holds a button's command and the phrase whose number is its place. The stable
        // sort keeps kinds with equal places in the order of the list above.
        std::array<std::pair<UINT, UINT>, 6> byPlace = resources;
        std::ranges::stable_sort(byPlace, {}, [](const auto& button) { return GetPhraseInt(button.second); });
        for (std::size_t index = 1; index < byPlace.size(); ++index)
            EXPECT_LT(caption.GetElementRect(byPlace[index - 1].first).left, caption.GetElementRect(byPlace[index].first).left)
                << byPlace[index].first;
        // The button of the default type, 33740, stands before all the kinds, and 33592 after
        // them, whatever places the vocabulary gives.
        EXPECT_LT(caption.GetElementRect(33740).left, caption.GetElementRect(byPlace[0].first).left);
        EXPECT_GT(caption.GetElementRect(33592).left, caption.GetElementRect(byPlace[5].first).left);
        // The switched-off kind's button is hidden and keeps its place.
        EXPECT_FALSE(caption.GetButton(20406)->IsWindowVisible());
        EXPECT_TRUE(caption.GetButton(20404)->IsWindowVisible());
        EXPECT_FALSE(caption.GetElementRect(20406).IsRectEmpty());

        EXPECT_EQ(page.GetObjectType(), -1);
        EXPECT_EQ(caption.GetButton(33740)->GetCheck(), 1);
        // The command goes to the page and not to the dialog, since the page holds the type
        // buttons. Button 20404 selects type 0 and 33592 type 6, and the button pressed before is
        // released.
        page.SendMessage(WM_COMMAND, 20404, 0);
        EXPECT_EQ(page.GetObjectType(), 0);
        EXPECT_EQ(caption.GetButton(20404)->GetCheck(), 1);
        EXPECT_EQ(caption.GetButton(33740)->GetCheck(), 0);
        page.SendMessage(WM_COMMAND, 33592, 0);
        EXPECT_EQ(page.GetObjectType(), 6);
        EXPECT_EQ(caption.GetButton(20404)->GetCheck(), 0);
    });
}

// A global, because the dialog hook is a plain function pointer and can carry no context.
int g_openedType = -1;

// Takes the place of the options dialog and only notes the type, so the test does not wait in a
// modal loop.
bool RecordOpened(int optionsType, int, int)
{
    g_openedType = optionsType;
    return false;
}

TEST_F(OptDlgTest, TheViewsSettingsCommandOpensTheDialogForTheSetsOfItsPage)
{
    const CVantorLaterDialogs dialogs{.options = &RecordOpened};
    SetVantorLaterDialogs(&dialogs);
    g_openedType = -1;
    m_view->SendMessage(WM_COMMAND, 3940, 0);
    // Taken out before the check, since the hook points at a local of this test. SendMessage has
    // already run the command by now.
    SetVantorLaterDialogs(nullptr);
    EXPECT_EQ(g_openedType, COptView::kTypeTimetable);
}

}  // namespace
