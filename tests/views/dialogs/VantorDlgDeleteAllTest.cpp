/*
 * Scripts the delete-all dialog and checks when OK is accepted, where the balloon points when it
 * is refused, and what the dialog's fields hold afterwards. Most answers are given by
 * TellDeleteAllAnswer, which fills a cell and notifies the owner; two tests work the drop-down
 * editors instead. Answer, from the base fixture, plays one step and returns the result and the
 * balloon, while tests that need several steps or the open tree call Run. Four questions need an
 * answer in each case, and with all days off a range of days is needed too.
 */
#include "views/dialogs/VantorDlgDeleteAll.h"

#include "controls/tree/CtrlTreeNotify.h"
#include "model/ObjProperty.h"
#include "tests/support/StringPrinter.h"
#include "tests/views/dialogs/TestDropEdits.h"
#include "tests/views/dialogs/TestPropertyDialogAnswers.h"
#include "vocabulary/PhraseLookup.h"

#include <optional>
#include <vector>

namespace test {
namespace {

using ScriptedDeleteAll = ScriptedDialog<CVantorDlgDeleteAll>;
using DA = CVantorDlgDeleteAll;

// What the tree tells its owner as the user ends an edit of a Yes/No cell.
void TellDeleteAllAnswer(ScriptedDeleteAll& dialog, DWORD row, UINT phrase)
{
    CCtrlTree& tree = dialog.GetTree();
    CCtrlTreeNotify told;
    told.item = dialog.FindRow(row);
    told.column = 1;
    told.control = &tree;
    told.text = GetPhrase(phrase);
    // The text stands in the cell as well as in the notification, so the owner finds it in
    // whichever of the two it reads.
    tree.SetItemText(told.item, 1, told.text);
    tree.SendNotify(TREEN_ITEMEDITED, told);
}

// These are phrase numbers; GetPhrase turns them into the text that the cell shows.
constexpr UINT kDeleteAllYes = 2616;
constexpr UINT kDeleteAllNo = 2617;
// The order matters: the first test expects a refusal at the earliest row here that is still
// unanswered.
constexpr DWORD kDeleteAllQuestions[] = {DA::kFixatedRow, DA::kUnblockRow, DA::kDeletedActivitiesRow, DA::kUnscheduledRow};

class VantorDlgDeleteAllTest
    : public PropertyDialogAnswersTest<CVantorDlgDeleteAll, CVantorDlgDeleteAll::kAllDaysRow, CVantorDlgDeleteAll::kUnscheduledRow> {
protected:
    // SetDate leaves the time at midnight, so a date with a time of day does not compare equal to
    // a Day.
    static COleDateTime Day(int year, int month, int day)
    {
        COleDateTime date;
        date.SetDate(year, month, day);
        return date;
    }
};

TEST_F(VantorDlgDeleteAllTest, TheWholeTimetableIsAcceptedOnlyOnceEveryQuestionIsAnswered)
{
    const CString missing = GetPhrase(5810);
    // The loop runs one past the last index: 0 to 3 answers are refused, 4 are accepted.
    for (std::size_t answered = 0; answered <= std::size(kDeleteAllQuestions); ++answered) {
        SCOPED_TRACE(answered);
        ScriptedDeleteAll dialog;
        // With 2 questions answered the refusal is expected at entry 2, the deleted-activities
        // row; with all 4 answered no row is expected.
        const std::optional<DWORD> expected = answered < std::size(kDeleteAllQuestions)
            ? std::optional<DWORD>(kDeleteAllQuestions[answered]) : std::nullopt;
        const Outcome outcome = Answer(dialog, expected, [&](ScriptedDeleteAll& open) {
            // The answers alternate Yes, No, Yes, No, so two neighbouring fields that got swapped
            // would show in the checks below.
            for (std::size_t i = 0; i < answered; ++i)
                TellDeleteAllAnswer(open, kDeleteAllQuestions[i], i % 2 == 0 ? kDeleteAllYes : kDeleteAllNo);
        });
        if (answered < std::size(kDeleteAllQuestions)) {
            EXPECT_EQ(outcome.result, IDCANCEL);
            EXPECT_EQ(outcome.tip, missing);
            EXPECT_EQ(outcome.tipRow, kDeleteAllQuestions[answered]);
            continue;
        }
        EXPECT_EQ(outcome.result, IDOK);
        // No edit touched the all-days row, so this is the value the dialog starts with.
        EXPECT_TRUE(dialog.allDays);
        EXPECT_EQ(dialog.deleteFixated, DA::kYes);
        EXPECT_EQ(dialog.unblockCells, DA::kNo) << "No reaches the document as false";
        EXPECT_EQ(dialog.removeDeleted, DA::kYes);
        EXPECT_EQ(dialog.removeUnscheduled, DA::kNo);
    }
}

TEST_F(VantorDlgDeleteAllTest, WithoutAllDaysOkPointsAtTheMissingSideOfTheRange)
{
    // Without any date the refusal points at the days row, where a range can be chosen too. With
    // one date given it points at the other one.
    const struct {
        const char* name;
        bool start;
        bool end;
        std::optional<DWORD> refusedAt;
    } cases[] = {
        {"nothing chosen", false, false, DA::kDaysRow},
        {"only a start date", true, false, DA::kEndDateRow},
        {"only an end date", false, true, DA::kStartDateRow},
        {"both dates", true, true, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDeleteAll dialog;
        // The dates are set before the dialog opens, as a caller would preset them; a side that is
        // left out keeps its initial state.
        if (c.start)
            dialog.startDate = Day(2026, 3, 2);
        if (c.end)
            dialog.endDate = Day(2026, 3, 6);
        const Outcome outcome = Answer(dialog, c.refusedAt, [&](ScriptedDeleteAll& open) {
            // All days is turned off and the four questions are answered, so only the range is
            // left as a reason for a refusal.
            TellDeleteAllAnswer(open, DA::kAllDaysRow, kDeleteAllNo);
            for (const DWORD row : kDeleteAllQuestions)
                TellDeleteAllAnswer(open, row, kDeleteAllYes);
        });
        EXPECT_EQ(outcome.result, c.refusedAt ? IDCANCEL : IDOK);
        EXPECT_EQ(outcome.tipRow, c.refusedAt);
        EXPECT_FALSE(dialog.allDays);
    }
}

TEST_F(VantorDlgDeleteAllTest, TheDayRowsAreEditableOnlyWhileAllDaysIsOff)
{
    ScriptedDeleteAll dialog;
    std::vector<int> kinds;
    dialog.Run({[&](ScriptedDeleteAll& open) {
        CCtrlTree& tree = open.GetTree();
        // No comes before Yes, so the second half shows that the rows are locked again after they
        // had been opened. The kinds are collected as three for No, then three for Yes.
        for (const UINT answer : {kDeleteAllNo, kDeleteAllYes}) {
            TellDeleteAllAnswer(open, DA::kAllDaysRow, answer);
            for (const DWORD row : {DA::kDaysRow, DA::kStartDateRow, DA::kEndDateRow}) {
                // Starts at 0 for each row, so no kind is carried over from the row before.
                int kind = 0;
                tree.GetItemEditKind(open.FindRow(row), 1, kind, true);
                kinds.push_back(kind);
            }
        }
        open.OnAnswer(IDCANCEL);
    }});
    EXPECT_EQ(kinds, (std::vector<int>{15, 16, 16, 0, 0, 0}));
}

TEST_F(VantorDlgDeleteAllTest, APresetStartHidesDaysAndPointsHereAtTheEndDate)
{
    ScriptedDeleteAll dialog;
    dialog.allDays = false;
    dialog.startDate = Day(2026, 5, 4);
    // The balloon for this row comes up by itself as the dialog opens; no OK is pressed for it.
    dialog.pointedRow = DA::kEndDateRow;
    Outcome shown;
    // Starts as a text that no balloon has, so a step that never reads the tip cannot pass.
    CString later = L"unread";
    bool daysHidden = false;
    bool goneAfterFourSeconds = false;
    dialog.Run({
        // A balloon shows a moment after it is asked for.
        [&](ScriptedDeleteAll&) { Pass(10); },
        [&](ScriptedDeleteAll& open) {
            daysHidden = open.GetTree().IsItemHidden(open.FindRow(DA::kDaysRow));
            ReadTip(open, shown, DA::kEndDateRow);
            // With the 10 ms of the first step this makes 3.5 s, the moment at which the next step
            // reads the balloon again.
            Pass(3490);
        },
        [&](ScriptedDeleteAll&) {
            later = TipText();
            // Brings the total to 4.1 s, just past the time at which the balloon is to be hidden.
            Pass(600);
        },
        [&](ScriptedDeleteAll& open) {
            // The hidden tip fades out one timer tick at a time.
            for (int tick = 0; tick < 30 && CCtrlTip::CurrentTipWindow() != nullptr; ++tick) {
                // At most 30 ticks of 20 ms are waited, so the total stays at 4.7 s and below the
                // 5 s named in the check. A balloon that never goes fails the test and does not
                // hang it.
                Pass(20);
                DrainMessages();
            }
            goneAfterFourSeconds = CCtrlTip::CurrentTipWindow() == nullptr;
            open.OnAnswer(IDCANCEL);
        },
    });
    EXPECT_TRUE(daysHidden);
    EXPECT_EQ(shown.tip, GetPhrase(5732) + L"\r");
    EXPECT_EQ(shown.tipRow, DA::kEndDateRow);
    EXPECT_EQ(later, shown.tip) << "still shown after 3.5 s";
    EXPECT_TRUE(goneAfterFourSeconds) << "gone before 5 s";
}

TEST_F(VantorDlgDeleteAllTest, ADayTickedInTheCalendarTreeIsARangeOfItsOwn)
{
    ScriptedDeleteAll dialog;
    const Outcome outcome = Answer(dialog, std::nullopt, [&](ScriptedDeleteAll& open) {
        CCtrlTree& tree = open.GetTree();
        // Entries are picked by the words shown in the drop-down, so this relies on a vocabulary
        // in which they read No and Yes.
        EXPECT_TRUE(CheckInDrop(tree, open.FindRow(DA::kAllDaysRow), {L"No"}));
        EXPECT_TRUE(CheckInDrop(tree, open.FindRow(DA::kDaysRow), {L"A2"}));
        for (const DWORD row : kDeleteAllQuestions)
            EXPECT_TRUE(CheckInDrop(tree, open.FindRow(row), {L"Yes"}));
    });
    EXPECT_EQ(outcome.result, IDOK);
    EXPECT_FALSE(dialog.allDays);
    // An ASSERT, since the next line reads element 0 and must not run on an empty array.
    ASSERT_EQ(dialog.days.GetCount(), 1);
    EXPECT_EQ(dialog.days.GetAt(0).m_pObj->m_strId, CString(L"A2"));
    EXPECT_TRUE(dialog.weeks.IsEmpty());
    EXPECT_TRUE(dialog.terms.IsEmpty());
    // Neither date was touched, so the ticked day alone was enough for OK.
    EXPECT_EQ(dialog.startDate.GetStatus(), COleDateTime::invalid);
}

TEST_F(VantorDlgDeleteAllTest, DatesChosenOnTheCalendarCoverTheirWholeDays)
{
    ScriptedDeleteAll dialog;
    CString shownStart;
    const Outcome outcome = Answer(dialog, std::nullopt, [&](ScriptedDeleteAll& open) {
        CCtrlTree& tree = open.GetTree();
        EXPECT_TRUE(CheckInDrop(tree, open.FindRow(DA::kAllDaysRow), {L"No"}));
        EXPECT_TRUE(ChooseDateInDrop(tree, open.FindRow(DA::kStartDateRow), Day(2026, 9, 14)));
        EXPECT_TRUE(ChooseDateInDrop(tree, open.FindRow(DA::kEndDateRow), Day(2026, 9, 18)));
        shownStart = tree.GetItemText(open.FindRow(DA::kStartDateRow), 1);
        for (const DWORD row : kDeleteAllQuestions)
            TellDeleteAllAnswer(open, row, kDeleteAllNo);
    });
    EXPECT_EQ(outcome.result, IDOK);
    EXPECT_FALSE(shownStart.IsEmpty());
    EXPECT_EQ(dialog.startDate, Day(2026, 9, 14));
    // The end date is moved to the last second of its day, 23:59:59 on the 18th, so that the range
    // takes in that day as a whole; the start stays at midnight.
    COleDateTime lastMoment;
    lastMoment.SetDateTime(2026, 9, 18, 23, 59, 59);
    EXPECT_EQ(dialog.endDate, lastMoment);
    EXPECT_TRUE(dialog.days.IsEmpty());
}

}  // namespace
}  // namespace test
