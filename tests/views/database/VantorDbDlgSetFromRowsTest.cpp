/*
 * Checks how typed text becomes a list of row numbers, first through ParseRows alone and then
 * through the dialog's edit box. The window tests type a text, send OK or Cancel and read m_rows
 * after Run has returned. The same typing is repeated with the layout mirrored, which may move the
 * controls but not change the numbers.
 */
#include "views/database/VantorDbDlgSetFromRows.h"

#include "app/VantorTutorialCheckPoint.h"
#include "tests/support/ScopedValue.h"
#include "tests/views/dialogs/TestDialogs.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <vector>

namespace test {
namespace {

class SetFromRowsDialog : public ScriptedModal<CVantorDbDlgSetFromRows, SetFromRowsDialog> {
public:
    using ScriptedModal::ScriptedModal;
};

// The reporter is a lambda without captures, so it needs a place outside the test to store into.
// The test that uses it clears it first.
std::vector<CTutorialCheckPoint> g_rowsCheckPoints;

// Turns the list into a vector, which the checks can compare and print as a whole.
std::vector<int> RowsOf(const CList<int, int>& rows)
{
    std::vector<int> numbers;
    for (POSITION at = rows.GetHeadPosition(); at != nullptr;)
        numbers.push_back(rows.GetNext(at));
    return numbers;
}

using VantorDbDlgSetFromRowsTest = DialogsTest;

TEST_F(VantorDbDlgSetFromRowsTest, TheFirstNumberTypedComesFirstAndEveryNumberOnce)
{
    struct Case {
        const wchar_t* text;
        std::vector<int> rows;
    };
    // A repeated number keeps its first place: 5,17,5,23 gives 5, 17, 23. Blanks around a number
    // are ignored, and a part that is no number adds nothing, so 3,,x,3 gives 3 alone. A -1 typed
    // before other numbers comes second: -1,4,7 gives 4, -1, 7.
    const Case cases[] = {
        {L"1,5,17", {1, 5, 17}},
        {L"5,17,5,23", {5, 17, 23}},
        {L"23, 5 ,17", {23, 5, 17}},
        {L"-1,4,7", {4, -1, 7}},
        {L"-1", {-1}},
        {L"", {}},
        {L"abc", {}},
        {L"3,,x,3", {3}},
    };
    for (const Case& entry : cases) {
        CList<int, int> rows;
        CVantorDbDlgSetFromRows::ParseRows(entry.text, rows);
        EXPECT_EQ(RowsOf(rows), entry.rows) << entry.text;
    }
}

TEST_F(VantorDbDlgSetFromRowsTest, OkReadsTheTypedTextAndCancelLeavesTheListEmpty)
{
    g_rowsCheckPoints.clear();
    SetTutorialCheckPointReporter([](const CTutorialCheckPoint& point) { g_rowsCheckPoints.push_back(point); });
    SetFromRowsDialog dialog;
    const INT_PTR result = dialog.Run({[](SetFromRowsDialog& shown) {
        shown.GetDlgItem(CVantorDbDlgSetFromRows::kEditId)->SetWindowText(L"5,17,5,23");
        shown.SendMessage(WM_COMMAND, IDOK, 0);
    }});
    // Taken off before the first ASSERT, which could leave the test early with the reporter still
    // set.
    SetTutorialCheckPointReporter(nullptr);
    ASSERT_EQ(result, IDOK);
    EXPECT_EQ(RowsOf(dialog.m_rows), (std::vector<int>{5, 17, 23}));
    ASSERT_EQ(g_rowsCheckPoints.size(), 1u);
    EXPECT_EQ(g_rowsCheckPoints[0].fromStep, 60149u);
    EXPECT_EQ(g_rowsCheckPoints[0].toStep, 60151u);
    EXPECT_NE(g_rowsCheckPoints[0].target, nullptr) << "the edit box";

    // The text is typed here too, so an empty list shows that Cancel does not read it.
    SetFromRowsDialog cancelled;
    EXPECT_EQ(cancelled.Run({[](SetFromRowsDialog& shown) {
        shown.GetDlgItem(CVantorDbDlgSetFromRows::kEditId)->SetWindowText(L"4");
        shown.SendMessage(WM_COMMAND, IDCANCEL, 0);
    }}),
              IDCANCEL);
    EXPECT_TRUE(cancelled.m_rows.IsEmpty());
}

// Right to left the buttons stand at the left of the text, and what is typed reads the same.
TEST_F(VantorDbDlgSetFromRowsTest, RightToLeftTheControlsAreMirroredAndTheNumbersReadAlike)
{
    for (const bool rightToLeft : {false, true}) {
        SCOPED_TRACE(rightToLeft ? "right to left" : "left to right");
        const ScopedValue<bool> direction(g_bRightToLeft, rightToLeft);
        SetFromRowsDialog dialog;
        // Both places are taken while the window exists and compared after it has closed. They are
        // screen coordinates, so left means left in either layout.
        CRect ok;
        CRect label;
        const INT_PTR result = dialog.Run({[&](SetFromRowsDialog& shown) {
            shown.GetDlgItem(IDOK)->GetWindowRect(&ok);
            shown.GetDlgItem(3394)->GetWindowRect(&label);
            shown.GetDlgItem(CVantorDbDlgSetFromRows::kEditId)->SetWindowText(L"23,5");
            shown.SendMessage(WM_COMMAND, IDOK, 0);
        }});
        ASSERT_EQ(result, IDOK);
        EXPECT_EQ(RowsOf(dialog.m_rows), (std::vector<int>{23, 5}));
        EXPECT_EQ(ok.left < label.left, rightToLeft) << "the buttons' side";
    }
}

}  // namespace
}  // namespace test
