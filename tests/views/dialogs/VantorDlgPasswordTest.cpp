/*
 * Scripts the password dialog in its two forms, one that asks for a password and one that has a
 * new password typed twice. The steps type into the tree's editors and submit by OK or Enter, and
 * a refusal is seen by the dialog staying open with a balloon. Balloons come up after a delay, so
 * each step that expects one lets time pass and leaves the reading to the next step.
 */
#include "views/dialogs/VantorDlgPassword.h"

#include "platform/ui/input/KeyState.h"
#include "tests/views/dialogs/TestDialogs.h"
#include "vocabulary/PhraseLookup.h"

namespace test {
namespace {

using ScriptedPassword = ScriptedDialog<CVantorDlgPassword>;

class VantorDlgPasswordTest : public DialogsTest {};

TEST_F(VantorDlgPasswordTest, TheStrengthRuleWantsSixCharactersWithADigitAndAnotherOne)
{
    // With the rule off even an empty password is accepted. With it on, ab12 has both kinds of
    // character but only four of them, abcdef lacks a digit and 123456 has nothing else; 12345!
    // passes, so the other character need not be a letter.
    const struct {
        const wchar_t* typed;
        bool strong;
        bool accepted;
    } cases[] = {
        {L"", false, true},
        {L"ab", false, true},
        {L"", true, false},
        {L"abc123", true, true},
        {L"abcdef", true, false},
        {L"123456", true, false},
        {L"ab12", true, false},
        {L"12345!", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << static_cast<const char*>(CStringA(c.typed)) << '"' << (c.strong ? " strong" : ""));
        ScriptedPassword dialog(false, GetPhrase(5492), L"secret", false, c.strong);
        CString tip;
        const INT_PTR result = dialog.Run({
            [&](ScriptedPassword& open) {
                TypeIntoEditor(open.GetTree(), c.typed);
                open.OnAnswer(IDOK);
                Pass(1000);
            },
            [&](ScriptedPassword& open) {
                tip = TipText();
                // Matters for a refused password only; an accepted one has its result from the OK
                // before.
                open.OnAnswer(IDCANCEL);
            },
        });
        EXPECT_EQ(result, c.accepted ? IDOK : IDCANCEL);
        if (c.accepted) {
            EXPECT_EQ(dialog.password, c.typed);
        } else {
            // What was typed and refused must not reach the caller through a cancelled dialog.
            EXPECT_TRUE(dialog.password.IsEmpty());
            EXPECT_EQ(tip, GetPhrase(6302));
        }
    }
}

TEST_F(VantorDlgPasswordTest, AfterAWrongPasswordTheBalloonPointsAtTheRowAQuarterSecondAfterOpening)
{
    ScriptedPassword dialog(false, GetPhrase(5492), L"secret", true, false);
    CString early;
    CString late;
    CRect tip;
    CRect cell;
    const INT_PTR result = dialog.Run({
        [&](ScriptedPassword&) { Pass(CVantorDlgPassword::kWrongPasswordDelay - 10); },
        [&](ScriptedPassword&) {
            // Ten short of kWrongPasswordDelay nothing may show yet. The next Pass(10) reaches the
            // delay exactly.
            early = TipText();
            Pass(10);
        },
        // The balloon shows after its own delay.
        [&](ScriptedPassword&) { Pass(1000); },
        [&](ScriptedPassword& open) {
            late = TipText();
            tip = TipRect();
            // Taken in the same step as the tip's rectangle, while the tree exists, so that the
            // two can be compared after the run.
            cell = open.GetTree().GetItemScreenRect(open.FindRow(CVantorDlgPassword::kPasswordRow), true, 1, false);
            TypeIntoEditor(open.GetTree(), L"right");
            PressKey(open.m_hWnd, VK_RETURN);
        },
    });
    EXPECT_TRUE(early.IsEmpty());
    EXPECT_EQ(late, GetPhrase(2813));
    EXPECT_TRUE(PointsAt(tip, cell));
    // Enter in the only password's editor submits.
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.password, L"right");
}

TEST_F(VantorDlgPasswordTest, ANewPasswordIsRetypedAndAMismatchIsShownAtTheFirstRow)
{
    ScriptedPassword dialog(true, GetPhrase(5494), L"new file", false, false);
    CString tip;
    bool openAfterEnter = false;
    const INT_PTR result = dialog.Run({
        [&](ScriptedPassword& open) {
            TypeIntoEditor(open.GetTree(), L"one");
            PressKey(open.m_hWnd, VK_RETURN);
        },
        [&](ScriptedPassword& open) {
            // Reached only if Enter in the first of the two rows has not ended the dialog.
            openAfterEnter = true;
            // Puts a text other than "one" into the second row, so the OK that follows meets a
            // mismatch.
            open.GetTree().SetItemText(open.FindRow(CVantorDlgPassword::kRetypeRow), 1, L"two");
            open.OnAnswer(IDOK);
            Pass(1000);
        },
        [&](ScriptedPassword& open) {
            tip = TipText();
            // Now both rows hold "one", and Enter submits.
            open.GetTree().SetItemText(open.FindRow(CVantorDlgPassword::kRetypeRow), 1, L"one");
            PressKey(open.m_hWnd, VK_RETURN);
        },
    });
    EXPECT_TRUE(openAfterEnter);
    EXPECT_EQ(tip, GetPhrase(5493));
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.password, L"one");
}

}  // namespace
}  // namespace test
