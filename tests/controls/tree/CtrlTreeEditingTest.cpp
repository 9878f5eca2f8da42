/*
 * Follows the editing of a tree cell from opening the editor to storing, refusing or dropping its
 * value. EditItem opens the editor that the cell's edit kind asks for, the test alters its
 * content, and EndEdit or a message like those the editors send finishes it. On the way the parent
 * is asked through notices, which m_notices counts and answers, and the model's owner through its
 * callbacks, which RefusingOwner counts. Some answers rebuild the whole tree in the middle of an
 * edit, so rows are looked up again afterwards.
 */
#include "controls/tree/CtrlTree.h"

#include "controls/ControlMessages.h"
#include "controls/tree/CtrlTreeEditKinds.h"
#include "platform/mfc/DC.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/input/KeyState.h"
#include "tests/controls/tree/TestTreeNotices.h"
#include "tests/support/mfc/ThreadPump.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Accepts values until a test clears accepts, and counts how often it was asked and told, so that
// a question put twice or not at all shows up.
class RefusingOwner : public CDataTreeOwner {
public:
    // Returning false refuses the value: the editor then stays open on its cell and nothing is
    // stored.
    bool OnEndEdit(CCtrlTree*, CDataTreeNode*, int, CString&, bool) override
    {
        ++asked;
        return accepts;
    }
    void OnItemEdited(CCtrlTree*, CDataTreeNode*, int) override { ++edited; }
    void OnEditChange(CCtrlTree*, CDataTreeNode* item, CCtrlDrop*) override { changed.push_back(item); }
    bool accepts = true;
    std::vector<CDataTreeNode*> changed;
    int asked = 0;
    int edited = 0;
};

// Rows Minutes (a number with a unit), Name (a text), Bravo; column 0 only.
class TreeEditingTest : public test::TreeNoticesTest {
protected:
    // The column must be there before the rows get their texts. Bravo is given no edit kind and
    // serves as the row that cannot be edited, until a test gives it one.
    void SetUp() override
    {
        TreeNoticesTest::SetUp();
        MakeNotedShowing(m_tree, m_model);
        m_tree.InsertColumn(0, L"Value", 0, -1, 100, static_cast<COLORREF>(-1));
        minutes = m_tree.InsertItem(L"5 min", TVI_ROOT, TVI_LAST);
        name = m_tree.InsertItem(L"Ada", TVI_ROOT, TVI_LAST);
        other = m_tree.InsertItem(L"Bravo", TVI_ROOT, TVI_LAST);
        m_tree.SetItemEditKind(minutes, 0, kEditNumber);
        m_tree.SetItemEditKind(name, 0, kEditText);
        m_tree.OnTreeChanged(true, false);
    }
    void TearDown() override
    {
        // Drops the value of an edit that is still open, so that the window is not destroyed in
        // the middle of one.
        m_tree.EndEdit(false, true, false, false);
        m_tree.DestroyWindow();
        TreeNoticesTest::TearDown();
    }
    // As if the user typed it.
    void Type(const wchar_t* text)
    {
        // Setting the text from the program does not count as the user's change, and an unmodified
        // editor ends without storing, so the flag is set by hand.
        m_tree.GetVisibleEdit().SetWindowText(text);
        m_tree.GetVisibleEdit().m_bModified = true;
    }

    // Owner, model and tree in this order, so that each is destroyed before the one it points to.
    RefusingOwner m_owner;
    CDataTree m_model{&m_owner, 1};
    CCtrlTree m_tree;
    HTREEITEM minutes = nullptr;
    HTREEITEM name = nullptr;
    HTREEITEM other = nullptr;
};

// The range comes from the parent, who writes a maximum of 10 into the TREEN_BEGINEDIT notice. The
// typed "50" has no unit; it is cut to 10 and gets the old text's unit back, which gives "10 min".
TEST_F(TreeEditingTest, ANumberKeepsItsUnitAndIsLimitedByTheParentsRange)
{
    m_notices.answer = [](CCtrlTreeNotify& record) {
        if (record.header.code == TREEN_BEGINEDIT)
            record.maximum = 10;
    };
    ASSERT_TRUE(m_tree.EditItem(minutes, 0, false, 0));
    EXPECT_EQ(CCtrlTree::GetEditingTree(), &m_tree);
    EXPECT_EQ(m_notices.Count(TREEN_BEGINEDIT), 1);
    EXPECT_EQ(m_notices.Count(TREEN_EDITOPENED), 1);
    CString shown;
    m_tree.GetVisibleEdit().GetWindowText(shown);
    EXPECT_EQ(shown, L"5 min");
    EXPECT_TRUE(m_tree.GetVisibleEdit().IsWindowVisible());

    Type(L"50");
    EXPECT_TRUE(m_tree.EndEdit(true, false, false, false));
    EXPECT_EQ(m_tree.GetItemText(minutes, 0), L"10 min");
    EXPECT_EQ(m_tree.GetEditItem(), nullptr);
    EXPECT_EQ(CCtrlTree::GetEditingTree(), nullptr);
    EXPECT_FALSE(m_tree.GetVisibleEdit().IsWindowVisible());
    EXPECT_EQ(m_notices.Count(TREEN_ENDEDIT), 1);
    EXPECT_EQ(m_notices.Count(TREEN_ITEMEDITED), 1);
    EXPECT_EQ(m_owner.edited, 1);
}

// An edit that was opened and left without a change ends successfully, but neither the question
// nor the notice about a new value goes out.
TEST_F(TreeEditingTest, LeavingAnUntouchedTextTellsNoOneAndKeepsTheCell)
{
    ASSERT_TRUE(m_tree.EditItem(name, 0, false, 0));
    EXPECT_TRUE(m_tree.EndEdit(true, false, false, false));
    EXPECT_EQ(m_tree.GetItemText(name, 0), L"Ada");
    EXPECT_EQ(m_notices.Count(TREEN_ENDEDIT), 0);
    EXPECT_EQ(m_notices.Count(TREEN_ITEMEDITED), 0);
    EXPECT_FALSE(m_tree.EditItem(other, 0, false, 0)) << "a cell of no kind";
}

TEST_F(TreeEditingTest, AnOpenEditorFollowsItsCellWhenTheTreeIsResized)
{
    ASSERT_TRUE(m_tree.EditItem(name, 0, false, 0));
    CRect client;
    m_tree.GetClientRect(&client);
    // Reads the window each time it is called, so the same expression serves before and after the
    // resize.
    const auto editorWidth = [&] {
        CRect editor;
        m_tree.GetVisibleEdit().GetWindowRect(&editor);
        return editor.Width();
    };
    const int before = editorWidth();
    // The one column has no fixed width and takes the tree's whole width, so the editor grows by
    // the full 80; the 40 more in height must not matter to its width.
    m_tree.MoveWindow(0, 0, client.Width() + 80, client.Height() + 40);
    EXPECT_EQ(editorWidth(), before + 80) << "the column's share of the width grew with the tree";
}

// After a refusal the edit holds the tree: a click elsewhere, or an attempt to edit another cell,
// cannot get past it until the owner accepts.
TEST_F(TreeEditingTest, ARefusedValueKeepsTheEditorAndAClickOnlyAsksAgain)
{
    m_owner.accepts = false;
    ASSERT_TRUE(m_tree.EditItem(name, 0, false, 0));
    Type(L"Bea");
    EXPECT_FALSE(m_tree.EndEdit(true, false, false, false));
    EXPECT_EQ(m_tree.GetEditItem(), name);
    EXPECT_EQ(CCtrlTree::GetEditingTree(), &m_tree);
    EXPECT_EQ(m_tree.GetItemText(name, 0), L"Ada");

    const CPoint elsewhere = m_tree.GetCellRect(other, 0, 0, 0).CenterPoint();
    m_tree.SendMessage(WM_LBUTTONDOWN, 0, PointParameter(elsewhere));
    m_tree.SendMessage(WM_LBUTTONUP, 0, PointParameter(elsewhere));
    // Asked once by EndEdit and once by the pressed button. The release does not ask again, and
    // the click neither selects Bravo nor reaches the parent.
    EXPECT_EQ(m_owner.asked, 2);
    EXPECT_EQ(m_tree.GetEditItem(), name);
    EXPECT_EQ(m_tree.GetSelectedItems().GetCount(), 0);
    EXPECT_EQ(m_notices.Count(TREEN_ITEMCLICK), 0);
    EXPECT_FALSE(m_tree.EditItem(minutes, 0, false, 0));

    // The typed text was kept in the editor through the refusals, so it can now be stored without
    // typing it again.
    m_owner.accepts = true;
    EXPECT_TRUE(m_tree.EndEdit(true, false, false, false));
    EXPECT_EQ(m_tree.GetItemText(name, 0), L"Bea");
}

TEST_F(TreeEditingTest, TheParentsRevertRestoresTheOldText)
{
    // Set on each notice, but true for TREEN_ITEMEDITED alone, so that the other steps of the edit
    // go through.
    m_notices.answer = [](CCtrlTreeNotify& record) { record.revert = record.header.code == TREEN_ITEMEDITED; };
    ASSERT_TRUE(m_tree.EditItem(name, 0, false, 0));
    Type(L"Bea");
    // True although the text is put back: the return value says that the edit ended, not that the
    // new value stayed.
    EXPECT_TRUE(m_tree.EndEdit(true, false, false, false));
    EXPECT_EQ(m_notices.Last(TREEN_ITEMEDITED)->text, L"Bea");
    EXPECT_EQ(m_tree.GetItemText(name, 0), L"Ada");
}

// The parent hears whether the edit was ended by Enter, as a dialog that accepts on it needs to.
TEST_F(TreeEditingTest, TheEditedNoticeSaysWhetherEnterEndedTheEdit)
{
    for (const bool byEnter : {true, false}) {
        SCOPED_TRACE(byEnter ? "Enter" : "another way");
        ASSERT_TRUE(m_tree.EditItem(name, 0, false, 0));
        // Two different texts, so that the second pass changes the cell as well.
        Type(byEnter ? L"Bea" : L"Cy");
        if (byEnter)
            m_tree.SendMessage(WM_APP_TREE_EDIT_RETURN, 0, 0);
        else
            EXPECT_TRUE(m_tree.EndEdit(true, false, false, false));
        ASSERT_NE(m_notices.Last(TREEN_ITEMEDITED), nullptr);
        EXPECT_EQ(m_notices.Last(TREEN_ITEMEDITED)->enter, byEnter);
        EXPECT_EQ(m_notices.Last(TREEN_ENDEDIT)->enter, byEnter);
    }
}

// Taking the editor away from a cell that is being edited ends the edit like leaving it, with the
// owner asked and the value stored; it does not throw the typed text away.
TEST_F(TreeEditingTest, SwitchingOffTheEditedCellsEditorStoresWhatWasTyped)
{
    ASSERT_TRUE(m_tree.EditItem(name, 0, false, 0));
    Type(L"Bea");
    m_tree.SetItemEditKind(other, 0, 0);
    EXPECT_EQ(m_tree.GetEditItem(), name) << "another cell's editor";

    m_tree.SetItemEditKind(name, 0, 0);
    EXPECT_EQ(m_tree.GetEditItem(), nullptr);
    EXPECT_EQ(CCtrlTree::GetEditingTree(), nullptr);
    EXPECT_FALSE(m_tree.GetVisibleEdit().IsWindowVisible());
    EXPECT_EQ(m_tree.GetItemText(name, 0), L"Bea");
    EXPECT_EQ(m_owner.asked, 1);
    EXPECT_EQ(m_notices.Count(TREEN_ENDEDIT), 1);
    EXPECT_EQ(m_notices.Count(TREEN_ITEMEDITED), 1);
    EXPECT_FALSE(m_tree.EditItem(name, 0, false, 0)) << "no editor now";
}

// For this kind EditItem is the whole edit: it reports success and tells parent and owner of a
// change, but leaves no edited item and opens nothing.
TEST_F(TreeEditingTest, CellsThatCommitAtOnceShowNoEditor)
{
    m_tree.SetItemEditKind(other, 0, kEditAtOnce);
    EXPECT_TRUE(m_tree.EditItem(other, 0, false, 0));
    EXPECT_EQ(m_tree.GetEditItem(), nullptr);
    EXPECT_EQ(m_notices.Count(TREEN_ITEMEDITED), 1);
    EXPECT_EQ(m_notices.Count(TREEN_EDITOPENED), 0);
    EXPECT_EQ(m_owner.edited, 1);
}

TEST_F(TreeEditingTest, AClickOnAnEditableCellOpensItsEditorAndEscapeClosesIt)
{
    const CPoint cell = m_tree.GetCellRect(name, 0, 0, 0).CenterPoint();
    // The press alone opens the editor, without waiting for the release, and it does not count as
    // a click on the row.
    m_tree.SendMessage(WM_LBUTTONDOWN, 0, PointParameter(cell));
    EXPECT_EQ(m_tree.GetEditItem(), name);
    EXPECT_EQ(m_notices.Count(TREEN_ITEMCLICK), 0);
    Type(L"Bea");
    // This is the message the edit sends on Escape, and it drops the typed text.
    m_tree.SendMessage(WM_APP_TREE_END_EDIT, kTreeEditId, 0);
    EXPECT_EQ(m_tree.GetEditItem(), nullptr);
    EXPECT_EQ(m_tree.GetItemText(name, 0), L"Ada");
}

// The refusal comes after the editor has opened, so EditItem still answers true; whether a cell is
// being edited has to be read from GetEditItem.
TEST_F(TreeEditingTest, TheParentRefusingTheOpenedEditorClosesIt)
{
    m_notices.answer = [](CCtrlTreeNotify& record) { record.revert = record.header.code == TREEN_EDITOPENED; };
    EXPECT_TRUE(m_tree.EditItem(name, 0, false, 0));
    EXPECT_EQ(m_tree.GetEditItem(), nullptr);
    EXPECT_EQ(CCtrlTree::GetEditingTree(), nullptr);
}

TEST_F(TreeEditingTest, TabMovesToTheNextEditableCellAndWrapsOnceToTheTop)
{
    // Sends a key the way the edit relays it, with the edit's id as wParam and the key as lParam.
    const auto editKey = [this](UINT key) { m_tree.SendMessage(WM_APP_TREE_EDIT_KEY, kTreeEditId, key); };
    ASSERT_TRUE(m_tree.EditItem(minutes, 0, false, 0));
    editKey(VK_TAB);
    EXPECT_EQ(m_tree.GetEditItem(), name);
    editKey(VK_TAB);  // past Bravo, which is not editable, to the first row again
    EXPECT_EQ(m_tree.GetEditItem(), minutes);
    editKey(VK_DOWN);
    EXPECT_EQ(m_tree.GetEditItem(), name);
    editKey(VK_DOWN);  // no editable row below: the edit stays
    EXPECT_EQ(m_tree.GetEditItem(), name);

    // With this flag Enter goes to the next editable cell as Tab does, but it does not wrap: from
    // Name, with just Bravo below, it stores the text and ends the edit.
    m_tree.m_bEnterMovesOn = true;
    Type(L"Bea");
    editKey(VK_RETURN);  // the last editable cell: Enter ends the edit rather than starting over
    EXPECT_EQ(m_tree.GetEditItem(), nullptr);
    EXPECT_EQ(m_tree.GetItemText(name, 0), L"Bea");
    EXPECT_TRUE(m_notices.Last(TREEN_ENDEDIT)->enter);
}

// In "2:30 pm" the digits are the characters 0 to 3, the space is 4 and the suffix 5 and 6, so the
// selections are 0 to 4 and 5 to 7, with the space in neither. Which one is made depends on where
// the mouse is when the editor opens.
TEST_F(TreeEditingTest, AClickOnATimesSuffixSelectsItAndOnItsDigitsTheDigitsAlone)
{
    m_tree.SetItemText(other, 0, CDataStringID(L"2:30 pm"));
    m_tree.SetItemEditKind(other, 0, kEditTimeOfDay);
    // Where the editor lies over the cell, each character's place.
    ASSERT_TRUE(m_tree.EditItem(other, 0, false, 0));
    CCtrlTreeEdit& edit = m_tree.GetVisibleEdit();
    const auto onCharacter = [&edit](int index) {
        CPoint point = edit.PosFromChar(static_cast<UINT>(index));
        // Moves from the character's top left corner to a point inside it.
        point.Offset(1, 3);
        edit.ClientToScreen(&point);
        return point;
    };
    // Index 5 is the "p"; index 1, the colon, counts as part of the digits. The points are kept as
    // screen positions, because the editor that measured them is closed again before they are
    // used.
    const CPoint onSuffix = onCharacter(5);
    const CPoint onDigits = onCharacter(1);
    m_tree.EndEdit(false, true, false, false);

    struct Case {
        const char* where;
        CPoint cursor;
        int start;
        int end;
    };
    for (const Case& c : {Case{"on the suffix", onSuffix, 5, 7}, Case{"on the digits", onDigits, 0, 4}}) {
        // EditItem is given no position, so the mouse is moved there first and the move pumped
        // through before the editor opens.
        PostMouseInput(WM_MOUSEMOVE, c.cursor, 0);
        PumpThroughThread();
        ASSERT_TRUE(m_tree.EditItem(other, 0, false, 0)) << c.where;
        int start = -1;
        int end = -1;
        m_tree.GetVisibleEdit().GetSel(start, end);
        EXPECT_EQ(start, c.start) << c.where;
        EXPECT_EQ(end, c.end) << c.where;
        m_tree.EndEdit(false, true, false, false);
    }
}

// Closing the picker without a choice ends the edit with no question to the parent; a choice is
// stored and ends it at once.
TEST_F(TreeEditingTest, TheColourPickersChoiceIsStoredAtOnceAndClosingItChangesNothing)
{
    // The cell holds the colour as a decimal number with red in the lowest byte: 255 is pure red,
    // and pure blue, 255 times 65536, is stored as 16711680.
    m_tree.SetItemText(other, 0, CDataStringID(L"255"));
    m_tree.SetItemEditKind(other, 0, kEditColor);
    ASSERT_TRUE(m_tree.EditItem(other, 0, true, 0));
    auto* const colors = static_cast<CCtrlColor*>(m_tree.GetDlgItem(kTreeColorPickerId));
    ASSERT_NE(colors, nullptr);
    // Sends the command that the picker would send to its parent, with its id and the code in the
    // wParam.
    const auto picker = [this, colors](UINT code) {
        m_tree.SendMessage(WM_COMMAND, MAKEWPARAM(kTreeColorPickerId, code), reinterpret_cast<LPARAM>(colors->m_hWnd));
    };
    EXPECT_EQ(colors->GetColor(), RGB(255, 0, 0));
    picker(WM_APP_COLOR_SELECT_CANCEL);
    EXPECT_EQ(m_tree.GetEditItem(), nullptr);
    EXPECT_EQ(m_notices.Count(TREEN_ENDEDIT), 0);

    ASSERT_TRUE(m_tree.EditItem(other, 0, true, 0));
    colors->SetColor(RGB(0, 0, 255));
    picker(WM_APP_COLOR_SELECT_OK);
    EXPECT_EQ(m_tree.GetItemText(other, 0), L"16711680");
    EXPECT_EQ(m_tree.GetEditItem(), nullptr);
    EXPECT_FALSE(colors->IsWindowVisible());
    EXPECT_EQ(m_notices.Count(TREEN_ITEMEDITED), 1);
}

TEST_F(TreeEditingTest, EachChoiceInTheListIsStoredAndTheListStaysOpen)
{
    m_tree.SetItemText(other, 0, CDataStringID(L"Two"));
    m_tree.SetItemEditKind(other, 0, kEditList);
    auto* const list = static_cast<CCtrlTreeCombo*>(m_tree.GetDlgItem(kTreeComboId));
    ASSERT_NE(list, nullptr);
    for (const wchar_t* entry : {L"One", L"Two", L"Three"}) {
        const int index = list->AddString(entry);
        // Gives the entries the data 41, 42 and 43, so that the notice's value cannot be mistaken
        // for its index: "Three" has index 2 and value 43.
        list->SetItemData(index, 41 + index);
    }
    ASSERT_TRUE(m_tree.EditItem(other, 0, false, 0));
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_TRUE(list->IsWindowVisible());

    list->SetCurSel(2);
    // Selecting an entry from the program sends no CBN_SELCHANGE, so the test sends it itself.
    m_tree.SendMessage(WM_COMMAND, MAKEWPARAM(kTreeComboId, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list->m_hWnd));
    EXPECT_EQ(m_tree.GetItemText(other, 0), L"Three");
    ASSERT_EQ(m_notices.Count(TREEN_ENDEDIT), 1);
    EXPECT_EQ(m_notices.Last(TREEN_ENDEDIT)->index, 2);
    EXPECT_EQ(m_notices.Last(TREEN_ENDEDIT)->value, 43);
    // Unlike the colour picker, the list stays on its cell after storing, and a later EndEdit
    // closes it.
    EXPECT_EQ(m_tree.GetEditItem(), other);
    EXPECT_TRUE(m_tree.EndEdit(true, false, false, false));
    EXPECT_FALSE(list->IsWindowVisible());
}

// The parent answers the stored value by deleting the rows and building new ones, so the old row
// is gone when the editor is to reopen. The new one has another address and the new text; what it
// shares with the old one is its place and its data, 7.
TEST_F(TreeEditingTest, ReopeningAfterAnEditFindsTheRowAgainInATreeThatTheParentRebuilt)
{
    m_tree.m_bReopenAfterEdit = true;
    m_tree.SetItemData(name, 7);
    HTREEITEM rebuilt = nullptr;
    m_notices.answer = [&](CCtrlTreeNotify& record) {
        if (record.header.code != TREEN_ITEMEDITED)
            return;
        // Copied before the rows are deleted, since the new row needs it after they are gone.
        const CString text = record.text;
        m_tree.DeleteAllItems();
        m_tree.InsertItem(L"5 min", TVI_ROOT, TVI_LAST);
        rebuilt = m_tree.InsertItem(CDataStringID(text), TVI_ROOT, TVI_LAST);
        m_tree.InsertItem(L"Bravo", TVI_ROOT, TVI_LAST);
        m_tree.SetItemData(rebuilt, 7);
        m_tree.SetItemEditKind(rebuilt, 0, kEditText);
    };
    ASSERT_TRUE(m_tree.EditItem(name, 0, false, 0));
    Type(L"Bea");
    EXPECT_TRUE(m_tree.EndEdit(true, false, false, false));
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(m_tree.GetEditItem(), rebuilt);
    EXPECT_EQ(m_tree.GetItemText(rebuilt, 0), L"Bea");
    EXPECT_TRUE(m_tree.GetVisibleEdit().IsWindowVisible());
    // One opening by the test and one by the tree itself after the edit.
    EXPECT_EQ(m_notices.Count(TREEN_EDITOPENED), 2);
}

// The stored value rebuilds the tree, freeing the rows: the edit moves on to the row now at the next
// place (the address checks catch a move to the freed one).
TEST_F(TreeEditingTest, TabAfterAnEditThatRebuiltTheTreeMovesToTheRebuiltNextRow)
{
    HTREEITEM rebuiltName = nullptr;
    m_notices.answer = [&](CCtrlTreeNotify& record) {
        // The second condition lets the rebuilding happen once, so that a later edited notice
        // cannot delete the row whose address the test compares.
        if (record.header.code != TREEN_ITEMEDITED || rebuiltName != nullptr)
            return;
        const CString text = record.text;
        m_tree.DeleteAllItems();
        const HTREEITEM rebuiltMinutes = m_tree.InsertItem(CDataStringID(text), TVI_ROOT, TVI_LAST);
        rebuiltName = m_tree.InsertItem(L"Ada", TVI_ROOT, TVI_LAST);
        m_tree.InsertItem(L"Bravo", TVI_ROOT, TVI_LAST);
        // New rows start without an edit kind, and without one on Ada the Tab key would find no
        // next cell there.
        m_tree.SetItemEditKind(rebuiltMinutes, 0, kEditNumber);
        m_tree.SetItemEditKind(rebuiltName, 0, kEditText);
        m_tree.OnTreeChanged(true, false);
    };
    ASSERT_TRUE(m_tree.EditItem(minutes, 0, false, 0));
    // Tab has to store a changed value, or the notice that triggers the rebuilding would not be
    // sent.
    Type(L"7 min");
    m_tree.SendMessage(WM_APP_TREE_EDIT_KEY, kTreeEditId, VK_TAB);
    ASSERT_NE(rebuiltName, nullptr) << "the value was stored";
    EXPECT_EQ(m_tree.GetEditItem(), rebuiltName);
    EXPECT_TRUE(m_tree.GetVisibleEdit().IsWindowVisible());
}

// Sends the tree the question that an edit control asks its parent before it paints, with a device
// context of the test's own, and reads back the colour the tree has set.
TEST_F(TreeEditingTest, TheEditorsTextTakesTheEditTextColourOfTheTreesTheme)
{
    m_tree.m_nTheme = 2;
    CClientDC dc(&m_tree);
    // A colour set on purpose beforehand, so that a tree that leaves the context untouched does
    // not pass by chance.
    dc.SetTextColor(RGB(1, 2, 3));
    m_tree.SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc.GetSafeHdc()),
        reinterpret_cast<LPARAM>(m_tree.GetVisibleEdit().m_hWnd));
    EXPECT_EQ(dc.GetTextColor(), GetThemeColor(THEME_EDIT_TEXT, 2));
}

// The same call before and during an edit: without an edited cell there is no item to pass on, so
// the owner must not be called.
TEST_F(TreeEditingTest, TheOwnerHearsOfAChangeOnlyWhileACellIsEdited)
{
    m_tree.NotifyEditChange();
    EXPECT_TRUE(m_owner.changed.empty());
    ASSERT_TRUE(m_tree.EditItem(name, 0, false, 0));
    m_tree.NotifyEditChange();
    EXPECT_EQ(m_owner.changed, std::vector<CDataTreeNode*>{CCtrlTree::GetNode(name)});
}

}  // namespace
