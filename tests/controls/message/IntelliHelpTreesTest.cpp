/*
 * Tests trees embedded in a message's text. A body that ends in a carriage return and a number
 * names an entry of the request's tree map, and the view places a tree control over that record
 * below the text. The fixture keeps the record, the rows and the owner, so that a test can act on
 * the tree inside the WhenShown step and read what remains after the modal call. With a tree
 * present, the owner is asked before an answer closes the window and may refuse.
 */
#include "controls/message/IntelliHelpOwner.h"
#include "controls/message/IntelliHelpParams.h"
#include "controls/message/IntelliHelpSection.h"
#include "controls/message/IntelliHelpTreeParams.h"
#include "controls/tree/CtrlTree.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "tests/controls/message/TestIntelliHelpDlg.h"

#include <vector>

namespace {

using Node = CDataTreeNode;

// The same number must stand in three places: after \r in the markup, as the key in the map, and
// as the control's id in the view.
constexpr int kTree = 100;
constexpr const wchar_t* kWithTree = L"|{}+{}+{Pick the rooms:\r100}@{}+{Done}+{6}+{Stop}+{7}";

// Counts the questions and returns whatever the test has set in allow. The answer is noted even
// when the closing is refused.
class ClosingOwner : public CIntelliHelpOwner {
public:
    bool OnHelpClosing(CIntelliHelpView*, int answer) override
    {
        ++asked;
        lastAnswer = answer;
        return allow;
    }
    bool allow = true;
    int asked = 0;
    int lastAnswer = 0;
};

// The request's tree of three rooms with check boxes and a second column of notes.
class IntelliHelpTreesTest : public test::IntelliHelpModalFixture {
protected:
    void SetUp() override
    {
        IntelliHelpModalFixture::SetUp();
        m_record.AddColumn(1, L"Room", 0, -1, 60);
        m_record.AddColumn(2, L"Note", 0, -1, 40);
        for (const wchar_t* name : {L"Hall", L"Lab", L"Studio"}) {
            Node* const node = m_record.InsertItem(name, TVI_ROOT, TVI_LAST, nullptr, false);
            // The check box kind gives the row a box, which GetCheckBoxRect locates for the click.
            // Rows are kept in insertion order, so m_rows[1] is Lab and m_rows[2] is Studio.
            node->GetItem().SetStyle(CCtrlTree::kCheckBoxKind);
            m_rows.push_back(node);
        }
        // The request holds the addresses of the record and the owner. Both are declared before
        // m_params and so are destroyed after it; keep that order.
        m_params.trees.SetAt(kTree, &m_record);
        m_params.owner = &m_owner;
    }
    int Show(const wchar_t* markup) { return ShowIntelliHelp(CDataStringID(markup), CDataStringID(L"Rooms"), &m_params); }

    // The cast is unchecked: the message must begin with a text section, as the markup in these
    // tests does.
    static CIntelliHelpView::CTextSection& FirstText(CIntelliHelpDlg& dialog)
    {
        return *static_cast<CIntelliHelpView::CTextSection*>(dialog.GetView()->GetSections().GetHead());
    }
    // The rectangle is taken by value, so converting it to screen coordinates leaves the caller's
    // copy alone.
    static POINT ScreenCentre(CWnd& window, CRect rect)
    {
        window.ClientToScreen(&rect);
        return rect.CenterPoint();
    }

    ClosingOwner m_owner;
    CIntelliHelpTreeParams m_record{nullptr, 1};
    std::vector<Node*> m_rows;
    CIntelliHelpParams m_params;
};

TEST_F(IntelliHelpTreesTest, TheTreeSitsBelowItsTextWithoutHeaderAndKeepsTheCheckedEntryAfterTheAnswer)
{
    WhenShown([&](CIntelliHelpDlg& dialog) {
        CIntelliHelpView& view = *dialog.GetView();
        CIntelliHelpView::CTextSection& section = FirstText(dialog);
        CCtrlTree* const tree = view.GetFirstTree();
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(tree, section.GetTreeControl());
        EXPECT_EQ(tree->GetDlgCtrlID(), kTree);
        EXPECT_EQ(tree->GetDataTree(), &m_record);
        EXPECT_EQ(tree->m_nHeaderHeight, 0);
        EXPECT_EQ(tree->m_nTreeLines, 0);
        EXPECT_TRUE(tree->m_bCheckListMode);
        // The section reserves room for exactly the three rows plus the tree's own frame parts.
        EXPECT_EQ(section.GetTreeHeight(), tree->AddChromeHeight(tree->GetRowsHeight(3)));
        EXPECT_EQ(m_record.GetColumn(0)->horizontalInset, 0) << "a first column without editor";

        // GetWindowRect answers in screen coordinates; they are converted to the view's before
        // being compared with the section's rectangles.
        CRect placed;
        tree->GetWindowRect(&placed);
        view.ScreenToClient(&placed);
        EXPECT_EQ(placed, section.GetTreeRect());
        EXPECT_EQ(placed.Height(), section.GetTreeHeight());
        EXPECT_EQ(placed.bottom, section.GetRect().top + section.GetHeight()) << "the section ends with its tree";
        EXPECT_GT(placed.top, section.GetRect().top) << "below the text";

        Click(ScreenCentre(*tree, tree->GetCheckBoxRect(m_rows[1])));
        PumpUntilIdle();
        EXPECT_TRUE(tree->IsItemChecked(m_rows[1]));
        // The tree holds the mouse while it is over it, until a move leaves it.
        MoveTo(LinkCentre(dialog, 6));
        PumpUntilIdle();
        Click(LinkCentre(dialog, 6));
    });
    EXPECT_EQ(Show(kWithTree), 6);
    // The tree window has ended by now, so the single choice must have been stored in the record.
    ASSERT_EQ(m_record.choices.GetCount(), 1);
    EXPECT_EQ(m_owner.asked, 1);
    EXPECT_EQ(m_owner.lastAnswer, 6);
}

TEST_F(IntelliHelpTreesTest, AnOwnerThatRefusesTheClosingKeepsTheWindowOpen)
{
    // The first click answers 7 and is refused, then the owner gives way and link 6 closes. The
    // result 6 with two questions shows that the refused answer was dropped and not kept for
    // later.
    m_owner.allow = false;
    bool openAfterRefusal = false;
    WhenShown([&](CIntelliHelpDlg& dialog) {
        Click(LinkCentre(dialog, 7));
        // The click has to be handled before the window's state is read; otherwise it would look
        // open in any case.
        PumpUntilIdle();
        openAfterRefusal = ::IsWindow(dialog.m_hWnd) && dialog.IsWindowVisible();
        m_owner.allow = true;
        Click(LinkCentre(dialog, 6));
    });
    EXPECT_EQ(Show(kWithTree), 6);
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(m_owner.asked, 2);
}

TEST_F(IntelliHelpTreesTest, ARecordNamingACellToEditOpensWithThatEditorFocused)
{
    m_record.itemToEdit = m_rows[2];
    m_record.columnToEdit = 1;
    // The named cell is only half of the request here: its column is also given an edit kind, so
    // that there is an editor to open.
    m_record.GetColumn(1)->editKind = 1;
    HTREEITEM edited = nullptr;
    bool focusInTree = false;
    WhenShown([&](CIntelliHelpDlg& dialog) {
        CCtrlTree* const tree = dialog.GetView()->GetFirstTree();
        ASSERT_NE(tree, nullptr);
        edited = tree->GetEditItem();
        const HWND focus = ::GetFocus();
        // The focus may lie on the tree or on a child window inside it, such as an editor.
        focusInTree = focus == tree->m_hWnd || ::IsChild(tree->m_hWnd, focus);
        // A posted answer ends the window without a click, and it is handled after the step has
        // returned.
        dialog.PostMessage(WM_APP_HELP_ANSWER, 6, 0);
    });
    EXPECT_EQ(Show(kWithTree), 6);
    EXPECT_EQ(edited, static_cast<HTREEITEM>(m_rows[2]));
    EXPECT_TRUE(focusInTree);
}

TEST_F(IntelliHelpTreesTest, TheWheelOverTheTreeScrollsTheMessageAndEnterInItGivesTheEnterAnswer)
{
    CString markup = L"|{}+{}+{";
    // Sixty lines make the text higher than the view; without a scroll range the wheel would have
    // nothing to move.
    for (int line = 0; line < 60; ++line)
        markup += L"A line of the long text[br]";
    markup += L"Pick:\r100}@{}+{Done}+{6}";
    // Differs from the link's 6, so the returned 5 proves that Enter ended the window.
    m_params.enterAnswer = 5;
    int scrolled = -1;
    WhenShown([&](CIntelliHelpDlg& dialog) {
        CIntelliHelpView& view = *dialog.GetView();
        CCtrlTree* const tree = view.GetFirstTree();
        ASSERT_NE(tree, nullptr);
        ASSERT_GT(view.GetMaxScrollPos(), 0);
        const int before = view.GetScrollPos();
        CRect client;
        tree->GetClientRect(&client);
        // One wheel notch towards the user is -120 in the high word of wParam. The position in
        // lParam is in screen coordinates, unlike that of the mouse button messages.
        tree->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)),
            MAKELPARAM(ScreenCentre(*tree, client).x, ScreenCentre(*tree, client).y));
        PumpUntilIdle();
        scrolled = view.GetScrollPos() - before;
        // Taken by the modal loop, whose dialog manager leaves Enter to the tree.
        tree->SetFocus();
        Tap(dialog.m_hWnd, VK_RETURN);
    });
    EXPECT_EQ(ShowIntelliHelp(CDataStringID(markup), CDataStringID(L"Rooms"), &m_params), 5);
    EXPECT_GT(scrolled, 0);
}

TEST_F(IntelliHelpTreesTest, ABodyNamingATreeTheMapLacksShowsItsTextAlone)
{
    // The body names tree 101 while the map holds 100. The number is still cut from the shown
    // text, and since no tree was made, the owner is not asked about the closing.
    bool noTree = false;
    CString body;
    WhenShown([&](CIntelliHelpDlg& dialog) {
        noTree = dialog.GetView()->GetFirstTree() == nullptr;
        body = FirstText(dialog).GetBody();
        Click(LinkCentre(dialog, 6));
    });
    EXPECT_EQ(Show(L"|{}+{}+{Pick the rooms:\r101}@{}+{Done}+{6}"), 6);
    EXPECT_TRUE(noTree);
    EXPECT_EQ(body, CString(L"Pick the rooms:"));
    EXPECT_EQ(m_owner.asked, 0) << "no tree, no question";
}

}  // namespace
