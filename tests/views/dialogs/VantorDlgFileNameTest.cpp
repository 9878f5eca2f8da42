/*
 * Scripts the file-name dialog, with and without its password rows, and checks which names and
 * passwords OK takes and what Enter and Escape do. Answer types into the name editor, which is
 * open from the start, puts the passwords straight into their cells and presses OK; if the dialog
 * is still there, it records the balloon and cancels. The key tests call Run themselves because
 * they look at the dialog between two key presses. The dialogs start with the name start, so the
 * result shows whether the caller's value was replaced.
 */
#include "views/dialogs/VantorDlgFileName.h"

#include "platform/ui/input/KeyState.h"
#include "tests/views/dialogs/TestDialogs.h"
#include "vocabulary/PhraseLookup.h"

#include <optional>

namespace test {
namespace {

using ScriptedFileName = ScriptedDialog<CVantorDlgFileName>;

// The value cell of the row in screen coordinates, the form in which PointsAt compares it with the
// balloon.
CRect CellOnScreen(ScriptedFileName& dialog, DWORD row)
{
    return dialog.GetTree().GetItemScreenRect(dialog.FindRow(row), true, 1, false);
}

class VantorDlgFileNameTest : public DialogsTest {
protected:
    struct Outcome {
        INT_PTR result = 0;
        // Read from the dialog after it has closed: the cleaned name after OK, the starting name
        // after a cancel.
        CString name;
        CString password;
        CString tip;
        std::optional<DWORD> tipRow;  // the row the balloon points at
    };
    // The name typed into the open editor of row 1, the passwords put in their cells, then OK; a refusal
    // leaves the balloon, then the dialog is cancelled.
    Outcome Answer(bool withPassword, const CString& typed, const CString& password = L"",
        const CString& retyped = L"", bool strong = false)
    {
        Outcome outcome;
        ScriptedFileName dialog(withPassword, strong, CString());
        // The starting name does not count as a choice: OK refuses it until something else is
        // typed.
        dialog.fileName = L"start";
        outcome.result = dialog.Run({
            [&](ScriptedFileName& open) {
                TypeIntoEditor(open.GetTree(), typed);
                open.GetTree().SetItemText(open.FindRow(CVantorDlgFileName::kPasswordRow), 1, password);
                open.GetTree().SetItemText(open.FindRow(CVantorDlgFileName::kRetypeRow), 1, retyped);
                open.OnAnswer(IDOK);
                Pass(1000);
            },
            [&](ScriptedFileName& open) {
                outcome.tip = TipText();
                const CRect tip = TipRect();
                for (const DWORD row : {CVantorDlgFileName::kNameRow, CVantorDlgFileName::kPasswordRow,
                         CVantorDlgFileName::kRetypeRow}) {
                    // A name-only dialog has no password rows, so the row is looked up before its
                    // cell is measured. The first row that matches is kept.
                    if (open.FindRow(row) != nullptr && PointsAt(tip, CellOnScreen(open, row)) && !outcome.tipRow)
                        outcome.tipRow = row;
                }
                open.OnAnswer(IDCANCEL);
            },
        });
        outcome.name = dialog.fileName;
        outcome.password = dialog.password;
        return outcome;
    }
};

TEST_F(VantorDlgFileNameTest, TheNameIsCleanedAndRefusedAtItsRowWhenItCannotBeAFile)
{
    const CString refusal = GetPhrase(5460);
    const struct {
        const wchar_t* typed;
        const wchar_t* accepted;  // null: refused at row 1
    } cases[] = {
        {L" a \\ b \\\\c", L"a\\b\\c"},
        {L"\\\\x", L"x"},
        {L"folder\\file", L"folder\\file"},
        {L"x\\", nullptr},
        {L"start", nullptr},
        {L"  start ", nullptr},
        {L"", nullptr},
        {L" \\ ", nullptr},
    };
    for (const auto& c : cases) {
        // Quotes around the text make blanks and an empty name visible in a failure's trace.
        SCOPED_TRACE(testing::Message() << '"' << static_cast<const char*>(CStringA(c.typed)) << '"');
        const Outcome outcome = Answer(false, c.typed);
        if (c.accepted != nullptr) {
            EXPECT_EQ(outcome.result, IDOK);
            EXPECT_EQ(outcome.name, c.accepted);
        } else {
            EXPECT_EQ(outcome.result, IDCANCEL);
            EXPECT_EQ(outcome.name, L"start");
            EXPECT_EQ(outcome.tip, refusal);
            EXPECT_EQ(outcome.tipRow, CVantorDlgFileName::kNameRow);
        }
    }
}

TEST_F(VantorDlgFileNameTest, PasswordsMustMatchAndPassTheRuleWhenItApplies)
{
    // A mismatch gives phrase 5493 with and without the rule. Matching passwords can still be
    // refused with 6302 when the rule applies: abcdef fails it, abc123 passes. Two empty passwords
    // are accepted while the rule is off.
    const struct {
        const char* name;
        const wchar_t* password;
        const wchar_t* retyped;
        bool strong;
        UINT tip;  // 0: accepted
    } cases[] = {
        {"both empty", L"", L"", false, 0},
        {"the same", L"abc", L"abc", false, 0},
        {"mismatched", L"abc", L"abd", false, 5493},
        {"weak under the rule", L"abcdef", L"abcdef", true, 6302},
        {"strong under the rule", L"abc123", L"abc123", true, 0},
        {"strong but mismatched", L"abc123", L"abc124", true, 5493},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The name differs from the starting one, so it cannot be the reason for a refusal.
        const Outcome outcome = Answer(true, L"new", c.password, c.retyped, c.strong);
        if (c.tip == 0) {
            EXPECT_EQ(outcome.result, IDOK);
            EXPECT_EQ(outcome.name, L"new");
            EXPECT_EQ(outcome.password, c.password);
        } else {
            EXPECT_EQ(outcome.result, IDCANCEL);
            EXPECT_EQ(outcome.name, L"start");
            EXPECT_TRUE(outcome.password.IsEmpty());
            EXPECT_EQ(outcome.tip, GetPhrase(c.tip));
            // A mismatch also points at the password row, not at the row where it was retyped.
            EXPECT_EQ(outcome.tipRow, CVantorDlgFileName::kPasswordRow);
        }
    }
}

// Enter in the name's editor accepts a name-only dialog; with password rows it only ends the edit, and
// Enter with no editor open accepts.
TEST_F(VantorDlgFileNameTest, EnterInTheNameEditorAcceptsOnlyWithoutPasswordRows)
{
    for (const bool withPassword : {false, true}) {
        SCOPED_TRACE(withPassword ? "with password" : "name only");
        ScriptedFileName dialog(withPassword, false, CString());
        dialog.fileName = L"start";
        bool openAfterFirstEnter = false;
        // Starts as true, so only the second step can show that the editor has closed.
        bool editorAfterFirstEnter = true;
        const INT_PTR result = dialog.Run({
            [](ScriptedFileName& open) {
                TypeIntoEditor(open.GetTree(), L"typed");
                PressKey(open.m_hWnd, VK_RETURN);
            },
            [&](ScriptedFileName& open) {
                // This step runs only if the first Enter left the dialog open. With the name alone
                // that Enter has already accepted, so the flag stays false.
                openAfterFirstEnter = true;
                editorAfterFirstEnter = open.GetTree().GetEditItem() != nullptr;
                PressKey(open.m_hWnd, VK_RETURN);
            },
        });
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(dialog.fileName, L"typed");
        EXPECT_EQ(openAfterFirstEnter, withPassword);
        // Without password rows the second step never ran, and the editor flag still has its
        // starting value.
        if (withPassword) {
            EXPECT_FALSE(editorAfterFirstEnter);
        }
    }
}

TEST_F(VantorDlgFileNameTest, EscapeCancelsAndKeepsTheStartingName)
{
    ScriptedFileName dialog(true, false, L"A note of the caller's.");
    dialog.fileName = L"start";
    CString shownName;
    CString note;
    const INT_PTR result = dialog.Run({[&](ScriptedFileName& open) {
        // Holds a marker and not the name: it reads editing when the tree has an editor open
        // before any key is pressed.
        shownName = open.GetTree().GetVisibleEdit().m_hWnd != nullptr ? L"editing" : L"";
        CCtrlTree& tree = open.GetTree();
        // The note is found by its text among the top-level rows, hidden or not being left to
        // GetNextSiblingItem.
        for (HTREEITEM row = tree.GetRootItem(); row != nullptr; row = CCtrlTree::GetNextSiblingItem(row, true)) {
            if (tree.GetItemText(row, 0) == L"A note of the caller's.")
                note = tree.GetItemText(row, 0);
        }
        // The text is typed but never confirmed: the first Escape drops it with the edit, and the
        // second cancels the dialog.
        TypeIntoEditor(tree, L"other");
        PressKey(open.m_hWnd, VK_ESCAPE);
    },
        // The first Escape ends only the edit.
        [](ScriptedFileName& open) { PressKey(open.m_hWnd, VK_ESCAPE); }});
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(dialog.fileName, L"start");
    EXPECT_EQ(shownName, L"editing");
    EXPECT_EQ(note, L"A note of the caller's.");
}

}  // namespace
}  // namespace test
