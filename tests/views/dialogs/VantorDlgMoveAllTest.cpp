// Move All's dialog on a timetable of two weekly terms and a term of planned days, driven through its
// tree's editors.

#include "views/dialogs/VantorDlgMoveAll.h"

#include "controls/ControlMessages.h"
#include "tests/support/StringPrinter.h"
#include "tests/views/dialogs/TestDropEdits.h"
#include "tests/views/dialogs/TestPropertyDialogAnswers.h"
#include "vocabulary/KindNames.h"
#include "vocabulary/PhraseLookup.h"

#include <utility>

namespace test {
namespace {

using ScriptedMoveAll = ScriptedDialog<CVantorDlgMoveAll>;
using MA = CVantorDlgMoveAll;

// Choices made by ChooseTerms go through the drop editors of the tree and not straight into
// settings, so the dialog has to react to each of them, for instance by filling in the dates of a
// term.
class VantorDlgMoveAllTest
    : public PropertyDialogAnswersTest<CVantorDlgMoveAll, CVantorDlgMoveAll::kMovedRow, CVantorDlgMoveAll::kOperationRow> {
protected:
    std::unique_ptr<ScriptedMoveAll> MakeDialog()
    {
        // Handed out before it is run, so that a test can set movedObjects or settings first and
        // read settings after the dialog has closed.
        return std::make_unique<ScriptedMoveAll>(CString(L"Move All"), m_timetable.Document());
    }
    static HTREEITEM Row(ScriptedMoveAll& open, DWORD row) { return open.FindRow(row); }
    // Row 100's label and name as the dialog opens.
    static std::pair<CString, CString> ShowMovedRow(ScriptedMoveAll& dialog)
    {
        // The texts are copied inside the step, while the tree exists. movedObjects has to be set
        // before this call, since the row is read as soon as the dialog is open.
        std::pair<CString, CString> shown;
        dialog.Run({[&](ScriptedMoveAll& open) {
            shown = {open.GetTree().GetItemText(Row(open, MA::kMovedRow), 0), Value(open, MA::kMovedRow)};
            open.OnAnswer(IDCANCEL);
        }});
        return shown;
    }
    static bool Shown(ScriptedMoveAll& open, DWORD row)
    {
        const HTREEITEM item = open.FindRow(row);
        // A row that does not exist and one that is hidden both count as not shown.
        return item != nullptr && !open.GetTree().IsItemHidden(item);
    }
    // Column 1 holds a row's value, column 0 its label.
    static CString Value(ScriptedMoveAll& open, DWORD row) { return open.GetTree().GetItemText(open.FindRow(row), 1); }
    // From and To by their term editors, then the operation by its own.
    static void ChooseTerms(ScriptedMoveAll& open, const wchar_t* from, const wchar_t* to, const wchar_t* operation)
    {
        CCtrlTree& tree = open.GetTree();
        // Each row is looked up right before its editor is used, so the lookup sees the tree as
        // the choice before it left it.
        EXPECT_TRUE(CheckInDrop(tree, Row(open, MA::kSourceTermRow), {from}));
        EXPECT_TRUE(CheckInDrop(tree, Row(open, MA::kTargetTermRow), {to}));
        // Null leaves the operation unchosen, which the test of the missing operation needs.
        if (operation != nullptr) {
            EXPECT_TRUE(CheckInDrop(tree, Row(open, MA::kOperationRow), {operation}));
        }
    }
};

TEST_F(VantorDlgMoveAllTest, EqualWeeklyRangesAreRefusedUnlessTheActivitiesAreDuplicatedToo)
{
    // Autumn on both sides gives two equal ranges. Moving or duplicating cells onto themselves is
    // refused with phrase 6239, while duplicating the activities too is accepted.
    const struct {
        const wchar_t* operation;
        bool refused;
    } cases[] = {{L"Move cells", true}, {L"Duplicate cells", true}, {L"Duplicate cells and activities", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(CString(c.operation)));
        const auto dialog = MakeDialog();
        const Outcome outcome = Answer(*dialog, MA::kTargetStartRow,
            [&](ScriptedMoveAll& open) { ChooseTerms(open, L"Autumn", L"Autumn", c.operation); });
        // A refused OK leaves the dialog open, so the run then ends by cancelling.
        EXPECT_EQ(outcome.result, c.refused ? IDCANCEL : IDOK);
        if (c.refused) {
            // Checked for refusals only; an accepted OK has no tip to compare.
            EXPECT_EQ(outcome.tip, GetPhrase(6239));
            EXPECT_EQ(outcome.tipRow, MA::kTargetStartRow);
        }
    }
}

TEST_F(VantorDlgMoveAllTest, StartsOnOtherWeekdaysAskForIgnoreWhichEndsWithOk)
{
    const auto dialog = MakeDialog();
    Outcome asked;
    const INT_PTR result = dialog->Run({
        [&](ScriptedMoveAll& open) {
            ChooseTerms(open, L"Autumn", L"Spring", L"Move cells");
            // Spring starts on a Monday; the next day is a Tuesday.
            EXPECT_TRUE(ChooseDateInDrop(open.GetTree(), Row(open, MA::kTargetStartRow), TermsDay(2027, 1, 12)));
            // This OK must not end the dialog: the tip with its Ignore button has to come up
            // first, and the next step answers it.
            open.OnAnswer(IDOK);
            Pass(10);
        },
        [&](ScriptedMoveAll& open) {
            // Read before the command is sent, because the command ends the dialog.
            ReadTip(open, asked, MA::kTargetStartRow);
            // What the tip's Ignore button sends its owner.
            open.SendMessage(WM_APP_TIP_COMMAND, MA::kIgnoreCommand, 0);
        },
    });
    EXPECT_EQ(asked.tip, GetPhrase(6227));
    EXPECT_EQ(asked.tipRow, MA::kTargetStartRow);
    // The script gives OK once and never again, so this result comes from the Ignore command.
    EXPECT_EQ(result, IDOK);
    const CMoveAllSettings& chosen = dialog->settings;
    EXPECT_EQ(chosen.m_sourceTerm.m_pObj, &m_timetable.autumn);
    EXPECT_EQ(chosen.m_targetTerm.m_pObj, &m_timetable.spring);
    EXPECT_EQ(chosen.m_mode, CMoveAllSettings::kModeMove);
    // No step typed this date. Choosing Autumn filled it in, a Monday, and against Tuesday 12
    // January it makes the weekdays differ.
    EXPECT_EQ(chosen.m_sourceStart, TermsDay(2026, 9, 7));
    EXPECT_EQ(chosen.m_targetStart, TermsDay(2027, 1, 12));
    EXPECT_EQ(chosen.m_sourceEnd.GetHour(), 23) << "the end holds the whole last day";
    // The weekdays come from the source term in the same way, without a step that sets them.
    EXPECT_EQ(chosen.m_sourceWeekdays, m_timetable.autumn.m_workingWeekdays);
}

TEST_F(VantorDlgMoveAllTest, AnEndBeforeTheStartIsRefusedAtTheEndRowOfItsSide)
{
    const auto dialog = MakeDialog();
    const Outcome source = Answer(*dialog, MA::kSourceEndRow, [&](ScriptedMoveAll& open) {
        ChooseTerms(open, L"Autumn", L"Spring", L"Duplicate cells");
        // Autumn starts on 7 September 2026, so an end on 1 September lies six days before the
        // start.
        EXPECT_TRUE(ChooseDateInDrop(open.GetTree(), Row(open, MA::kSourceEndRow), TermsDay(2026, 9, 1)));
    });
    EXPECT_EQ(source.result, IDCANCEL);
    EXPECT_EQ(source.tip, GetPhrase(6238));
    EXPECT_EQ(source.tipRow, MA::kSourceEndRow);

    // The first dialog has been answered, so the target side gets a new one, with a planned source
    // this time.
    const auto planned = MakeDialog();
    bool targetEndShown = false;
    const Outcome target = Answer(*planned, MA::kTargetEndRow, [&](ScriptedMoveAll& open) {
        ChooseTerms(open, L"Planned", L"Spring", L"Duplicate cells");
        // Noted between the choice of the terms and the edit of the end, so it tells what the
        // terms alone bring up.
        targetEndShown = Shown(open, MA::kTargetEndRow);
        // Spring starts on 11 January 2027, a week after this end.
        EXPECT_TRUE(ChooseDateInDrop(open.GetTree(), Row(open, MA::kTargetEndRow), TermsDay(2027, 1, 4)));
    });
    EXPECT_TRUE(targetEndShown) << "a planned source and a weekly target";
    EXPECT_EQ(target.tip, GetPhrase(6238));
    EXPECT_EQ(target.tipRow, MA::kTargetEndRow);
}

TEST_F(VantorDlgMoveAllTest, TheFromTermDecidesBetweenItsDaysAndItsDates)
{
    const auto dialog = MakeDialog();
    struct Seen {
        bool days = false;
        bool start = false;
        bool weekdays = false;
        CString daysText;
    };
    Seen planned;
    Seen weekly;
    COleDateTime start;
    COleDateTime end;
    dialog->Run({[&](ScriptedMoveAll& open) {
        CCtrlTree& tree = open.GetTree();
        const auto see = [&](Seen& seen) {
            // The values fill Seen in the order of its fields. Three of them are bool, so swapping
            // two here or in the struct would still compile and mix up the rows.
            seen = {Shown(open, MA::kSourceDaysRow), Shown(open, MA::kSourceStartRow),
                Shown(open, MA::kSourceWeekdaysRow), Value(open, MA::kSourceDaysRow)};
        };
        EXPECT_TRUE(CheckInDrop(tree, Row(open, MA::kSourceTermRow), {L"Planned"}));
        see(planned);
        // Chosen in the same run after Planned, so the dialog has to hide the row of days again
        // and bring the start and weekdays back.
        EXPECT_TRUE(CheckInDrop(tree, Row(open, MA::kSourceTermRow), {L"Spring"}));
        see(weekly);
        // Read while the dialog is open, before the cancel, to see what the choice of Spring alone
        // has put there.
        start = open.settings.m_sourceStart;
        end = open.settings.m_sourceEnd;
        open.OnAnswer(IDCANCEL);
    }});
    EXPECT_TRUE(planned.days);
    EXPECT_FALSE(planned.start);
    EXPECT_FALSE(planned.weekdays);
    EXPECT_FALSE(planned.daysText.IsEmpty()) << "a term of one week offers all its days";
    EXPECT_FALSE(weekly.days);
    EXPECT_TRUE(weekly.start);
    EXPECT_TRUE(weekly.weekdays);
    EXPECT_EQ(start, TermsDay(2027, 1, 11));
    // The end is the last second of Spring's last day and not its midnight, so that a comparison
    // with the end takes in the whole of that day.
    COleDateTime lastMoment;
    lastMoment.SetDateTime(2027, 6, 25, 23, 59, 59);
    EXPECT_EQ(end, lastMoment);
}

TEST_F(VantorDlgMoveAllTest, WithoutAnOperationOkPointsAtItsRow)
{
    const auto dialog = MakeDialog();
    const Outcome outcome = Answer(*dialog, MA::kOperationRow,
        [&](ScriptedMoveAll& open) { ChooseTerms(open, L"Autumn", L"Spring", nullptr); });
    EXPECT_EQ(outcome.result, IDCANCEL);
    EXPECT_EQ(outcome.tip, GetPhrase(5810));
    EXPECT_EQ(outcome.tipRow, MA::kOperationRow);
}

TEST_F(VantorDlgMoveAllTest, TheMovedRowNamesTheSetOrActivityAndCutsALongDescription)
{
    // The two lengths stand on either side of the limit: 33 characters are shown whole, while 34
    // are cut to the first 30 plus three dots, which makes 33 again.
    const CString thirtyThree(L'x', 33);
    const CString thirtyFour(L'y', 34);
    const CObjActivity& first = m_timetable.Activity(L"First", thirtyThree);
    const CObjActivity& second = m_timetable.Activity(L"Second", thirtyFour);
    // With no name to show, the value falls back to the phrase that also serves as the label.
    const CObjSet& set = m_timetable.UnnamedSet();
    const struct {
        const char* name;
        CDataObjs moved;
        CString label;
        CString value;
    } cases[] = {
        {"33 characters", CDataObjs(first.m_selfRef), GetPhrase(3842) + L":", thirtyThree},
        {"34 characters", CDataObjs(second.m_selfRef), GetPhrase(3842) + L":", thirtyFour.Left(30) + L"..."},
        {"a set without a name", CDataObjs(set.m_selfRef), GetPhrase(3877) + L":", GetPhrase(3877)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto dialog = MakeDialog();
        dialog->movedObjects = c.moved;
        const auto [label, value] = ShowMovedRow(*dialog);
        EXPECT_EQ(label, c.label);
        EXPECT_EQ(value, c.value);
    }
}

// As Move Cells prepares it: two activities of a weekly term, the source range their dates.
TEST_F(VantorDlgMoveAllTest, MovedActivitiesKeepTheirDatesOverTheTermsReset)
{
    const auto dialog = MakeDialog();
    CDataObjs moved(m_timetable.Activity(L"First", L"History").m_selfRef);
    moved.Add(m_timetable.Activity(L"Second", L"Geography").m_selfRef);
    dialog->movedObjects = moved;
    // Term and dates are set before the dialog runs. 5 to 30 October differs from Autumn's own
    // start on 7 September, so a reset to the dates of the term would show in the checks at the
    // end.
    dialog->settings.m_sourceTerm = m_timetable.autumn.m_selfRef;
    dialog->settings.m_sourceStart = TermsDay(2026, 10, 5);
    dialog->settings.m_sourceEnd = TermsDay(2026, 10, 30);
    const auto [label, value] = ShowMovedRow(*dialog);
    // Two activities get another label than the phrase 3842 of a single one, and their count in
    // place of a description.
    EXPECT_EQ(label, GetPhrase(2507) + L":");
    EXPECT_EQ(value, FormatKindCount(2, kKindActivity, false, CString(), CString()));
    EXPECT_EQ(dialog->settings.m_sourceStart, TermsDay(2026, 10, 5));
    EXPECT_EQ(dialog->settings.m_sourceEnd, TermsDay(2026, 10, 30));
}

}  // namespace
}  // namespace test
