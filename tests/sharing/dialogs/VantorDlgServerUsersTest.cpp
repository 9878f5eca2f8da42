/*
 * Checks how the users dialog shows the accounts of a settings document as a tree and writes them
 * back on OK. A test receives a document, finds an account and then its rows by their data words,
 * edits through the cell editors, links, drop page and balloons, and compares the user records
 * afterwards. Passwords are the delicate part: the document holds a length, a salt and a digest,
 * and these may change only when the password was edited. Several tests open more than one dialog
 * on the same settings, so what one writes is what the next one loads.
 */
#include "sharing/dialogs/VantorDlgServerUsers.h"

#include "controls/drop/CtrlDrop.h"
#include "sharing/client/SharingLoginDigest.h"
#include "tests/sharing/dialogs/ServerDialogsTest.h"
#include "tests/support/StringPrinter.h"
#include "vocabulary/PhraseLookup.h"

#include <cwchar>

namespace test {
namespace {

using Users = CVantorDlgServerUsers;
using ScriptedUsers = ScriptedDialog<Users>;

class VantorDlgServerUsersTest : public ServerDialogsTest {
protected:
    // The account's row of the data word.
    static HTREEITEM RowOf(ScriptedUsers& open, HTREEITEM account, DWORD data)
    {
        // The search has to reach below the account's own children, since the department's row
        // lies under the permission's.
        return open.GetTree().FindItemByData(data, account, true);
    }
    static HTREEITEM Account(ScriptedUsers& open, int index)
    {
        // Finds the first account and then steps along its siblings without looking at their data
        // words, so the index, counted from 0, must be that of an existing account.
        HTREEITEM row = open.GetTree().FindItemByData(Users::kAccountRow, open.GetHeaderRow(), false);
        for (; row != nullptr && index > 0; --index)
            row = CCtrlTree::GetNextSiblingItem(row, false);
        return row;
    }
    static void ClickLink(ScriptedUsers& open, HTREEITEM row) { open.GetTree().OnLinkClick(row, 0); }
    // Typed into the cell's editor and committed, as the user does.
    static void Type(ScriptedUsers& open, HTREEITEM row, int column, const CString& text)
    {
        CCtrlTree& tree = open.GetTree();
        // A failure here leaves this function only. The test goes on and its later checks fail as
        // well.
        ASSERT_TRUE(tree.EditItem(row, column, false, 0));
        TypeIntoEditor(tree, text);
        tree.EndEdit(true, false, false, false);
    }
    // The dialog on the settings: the steps, then OK or Cancel.
    INT_PTR Run(std::function<void(ScriptedUsers&)> steps, int answer = IDOK)
    {
        // The dialog works on the test's settings, so a later Run in the same test loads what this
        // one wrote.
        ScriptedUsers dialog(&m_settings);
        return dialog.Run({[&](ScriptedUsers& open) {
            steps(open);
            open.OnAnswer(answer);
        }});
    }
};

TEST_F(VantorDlgServerUsersTest, AnEmptyDocumentShowsTheHeaderAndTheAddLinkAndOkWritesAnEmptyList)
{
    // No document is received here, so the settings start out empty.
    CString header;
    std::vector<DWORD> children;
    EXPECT_EQ(Run([&](ScriptedUsers& open) {
        header = open.GetTree().GetItemText(open.GetHeaderRow(), 0);
        for (HTREEITEM row = CCtrlTree::GetChildItem(open.GetHeaderRow()); row != nullptr;
             row = CCtrlTree::GetNextSiblingItem(row, false))
            children.push_back(open.GetTree().GetItemData(row));
    }), IDOK);
    EXPECT_EQ(header, L"Users");
    EXPECT_EQ(children, std::vector<DWORD>{Users::kAddRow});
    // The list is written even with no account in it, as the first child of the settings.
    ASSERT_EQ(m_settings.GetSettingsNode().find_child_index(L"users"), 0);
    EXPECT_TRUE(Records(L"users").empty());
}

TEST_F(VantorDlgServerUsersTest, TheAddLinkMakesAModifyAccountWithoutPasswordAfterTheLoadedOnes)
{
    Receive(L"<settings><users><user name=\"ann\" len=\"0\" permission=\"2\"/></users></settings>");
    bool expanded = false;
    Run([&](ScriptedUsers& open) {
        ClickLink(open, open.FindRow(Users::kAddRow));
        // Index 1, because the new account comes after the loaded one.
        expanded = CCtrlTree::IsItemExpanded(Account(open, 1));
    });
    EXPECT_TRUE(expanded);
    const auto users = Records(L"users");
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(Attribute(users[0], L"name"), L"ann");
    const CDataXml::xml_node added = users[1];
    EXPECT_STREQ(added.name_or_empty(), L"user");
    // Without a password the length is 0 and salt and hash are empty. Permission 1 is Modify.
    const std::vector<std::pair<LPCTSTR, LPCTSTR>> expected = {{L"name", L"Username"}, {L"len", L"0"},
        {L"email", L""}, {L"permission", L"1"}, {L"department", L""}, {L"salt", L""}, {L"hash", L""}};
    // Must hold before the loop, which reads the attributes by index.
    ASSERT_EQ(added.attribute_count(), expected.size());
    for (unsigned i = 0; i < expected.size(); ++i) {
        EXPECT_STREQ(added.attribute_at(i).name_or_null(), expected[i].first) << "attributes in their order";
        EXPECT_STREQ(added.attribute_at(i).value_or_null(), expected[i].second) << expected[i].first;
    }
}

TEST_F(VantorDlgServerUsersTest, AnEditedPasswordGetsANewSaltAndDigestAndAnUntouchedOneKeepsThem)
{
    Receive(L"<settings><users><user name=\"ann\"/></users></settings>");
    Run([&](ScriptedUsers& open) { Type(open, RowOf(open, Account(open, 0), Users::kPasswordRow), 1, L"abc"); });
    CDataXml::xml_node user = Records(L"users").at(0);
    // The length is stored beside the digest so that the dialog can later show as many asterisks:
    // 3 for "abc".
    EXPECT_EQ(Attribute(user, L"len"), L"3");
    const CString salt = Attribute(user, L"salt");
    // The salt is a decimal number from 1000 to 1999. A text that is no number gives 0 and fails
    // here.
    EXPECT_GE(std::wcstol(salt, nullptr, 10), 1000);
    EXPECT_LE(std::wcstol(salt, nullptr, 10), 1999);
    const CString digest = Attribute(user, L"hash");
    EXPECT_EQ(digest.GetLength(), 28);
    // Computed with the same function and the salt just written, so the test holds for whichever
    // salt was drawn.
    EXPECT_EQ(digest, SharingLoginDigest(L"abc", salt)) << "the log-in answer to the salt";

    // A second dialog that edits nothing. It shows three asterisks from the length, and OK must
    // write the old salt and digest back, as a digest of the asterisks would lock the user out.
    CString shown;
    Run([&](ScriptedUsers& open) {
        shown = open.GetTree().GetItemText(RowOf(open, Account(open, 0), Users::kPasswordRow), 1);
    });
    EXPECT_EQ(shown, L"***");
    user = Records(L"users").at(0);
    EXPECT_EQ(Attribute(user, L"salt"), salt);
    EXPECT_EQ(Attribute(user, L"hash"), digest);

    // Asterisks typed are a new password like any other.
    Run([&](ScriptedUsers& open) { Type(open, RowOf(open, Account(open, 0), Users::kPasswordRow), 1, L"***"); });
    user = Records(L"users").at(0);
    EXPECT_EQ(Attribute(user, L"len"), L"3");
    // The typed text equals the mask that was shown, so the dialog has to go by whether the cell
    // was edited and not by comparing texts.
    EXPECT_EQ(Attribute(user, L"hash"), SharingLoginDigest(L"***", Attribute(user, L"salt")));
    EXPECT_NE(Attribute(user, L"hash"), digest);
}

TEST_F(VantorDlgServerUsersTest, PermissionsShowByTheirBitsAndAreWrittenAsTheChosenText)
{
    // 5 is 4 + 1, and the bit of 4 decides: Administrate. 1 is Modify, and "x", which is no
    // number, falls to View Only.
    Receive(L"<settings><users><user name=\"a\" permission=\"5\"/><user name=\"m\" permission=\"1\"/>"
            L"<user name=\"v\" permission=\"x\"/><user name=\"chosen\" permission=\"4\"/></users></settings>");
    std::vector<CString> shown;
    bool checkedTheCells = false;
    Run([&](ScriptedUsers& open) {
        for (int i = 0; i < 4; ++i)
            shown.push_back(open.GetTree().GetItemText(RowOf(open, Account(open, i), Users::kPermissionRow), 1));
        // The last account's permission chosen on the drop page.
        CCtrlTree& tree = open.GetTree();
        tree.Expand(Account(open, 3), CCtrlTree::kExpand, true, false, false);
        // A failed ASSERT in this step leaves the step only. Run still answers OK, and the checks
        // after it still take place.
        ASSERT_TRUE(tree.EditItem(RowOf(open, Account(open, 3), Users::kPermissionRow), 1, false, 0));
        CCtrlTree* const page = tree.GetEditDrop()->GetDropTree();
        ASSERT_NE(page, nullptr);
        // The page shows the dialog's own tree of choices and has no entries of its own.
        ASSERT_EQ(page->GetDataTree(), &open.GetPermissionChoices());
        // Read before anything is clicked. The account was loaded with 4, so Administrate must be
        // checked.
        checkedTheCells = page->GetCheck(page->FindItemByData(Users::kAdministrateChoice, TVI_ROOT, false));
        PumpUntilIdle();
        const HTREEITEM viewOnly = page->FindItemByData(Users::kViewOnlyChoice, TVI_ROOT, false);
        // The row's rectangle is in the page's client coordinates, while the mouse is moved in
        // screen coordinates, hence the conversion below.
        CPoint point = page->GetRowRect(viewOnly, true, -1, false, 0).CenterPoint();
        page->ClientToScreen(&point);
        MoveTo(point);
        Click(point);
        // The cell gets its new text only once the click's messages are handled.
        PumpUntilIdle();
        // The fifth text: the last account again, after the choice.
        shown.push_back(tree.GetItemText(RowOf(open, Account(open, 3), Users::kPermissionRow), 1));
    });
    EXPECT_EQ(shown, (std::vector<CString>{L"Administrate", L"Modify", L"View Only", L"Administrate", L"View Only"}));
    EXPECT_TRUE(checkedTheCells) << "the cell's entry is checked as the page opens";
    std::vector<CString> written;
    for (const CDataXml::xml_node& user : Records(L"users"))
        written.push_back(Attribute(user, L"permission"));
    // The number is written from the text shown, so the 5 becomes a plain 4 and the "x" a 2. The
    // last account went from 4 to 2 by the click.
    EXPECT_EQ(written, (std::vector<CString>{L"4", L"1", L"2", L"2"}));
}

TEST_F(VantorDlgServerUsersTest, TheDepartmentOneLevelBelowThePermissionIsReadBackWithTheAccount)
{
    Receive(L"<settings><users><user name=\"ann\" email=\"ann@example.org\" department=\"Science\"/></users>"
            L"</settings>");
    // The two handles are taken while the tree exists and are merely compared after the dialog has
    // closed.
    HTREEITEM departmentParent = nullptr;
    HTREEITEM permissionRow = nullptr;
    CString balloon;
    ScriptedUsers dialog(&m_settings);
    dialog.Run({[&](ScriptedUsers& open) {
        const HTREEITEM department = RowOf(open, Account(open, 0), Users::kDepartmentRow);
        departmentParent = CCtrlTree::GetParentItem(department);
        permissionRow = RowOf(open, Account(open, 0), Users::kPermissionRow);
        Type(open, department, 1, L"Arts");
        Type(open, RowOf(open, Account(open, 0), Users::kEmailRow), 1, L"ann@example.com");
        // The name is the text of the account's own row, in column 0. The other fields have their
        // label there and their value in column 1.
        Type(open, Account(open, 0), 0, L"anne");
        CCtrlTreeNotify clicked;
        // Sent as the tree would report a click on the label, which brings up a balloon with the
        // label and its explanation.
        clicked.item = department;
        clicked.column = 0;
        open.GetTree().SendNotify(TREEN_ITEMCLICK, clicked);
        Pass(100);
    },
        [&](ScriptedUsers& open) {
            balloon = TipText();
            open.OnAnswer(IDOK);
        }});
    EXPECT_EQ(departmentParent, permissionRow);
    EXPECT_EQ(balloon, CString(L"Department\r") + GetPhrase(6553));
    const CDataXml::xml_node user = Records(L"users").at(0);
    EXPECT_EQ(Attribute(user, L"name"), L"anne");
    EXPECT_EQ(Attribute(user, L"department"), L"Arts");
    EXPECT_EQ(Attribute(user, L"email"), L"ann@example.com");
}

TEST_F(VantorDlgServerUsersTest, DeleteAsksInABalloonAndOnlyYesRemovesTheAccount)
{
    const struct {
        const char* name;
        UINT button;  // 0: the balloon times out
        std::vector<CString> kept;
    } cases[] = {
        {"yes", Users::kYesCommand, {L"bob"}},
        {"no", Users::kNoCommand, {L"ann", L"bob"}},
        {"time-out", 0, {L"ann", L"bob"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Received anew for each case, since the Yes case has removed ann from the document.
        Receive(L"<settings><users><user name=\"ann\" len=\"2\" salt=\"1500\" hash=\"h\"/><user name=\"bob\"/>"
                L"</users></settings>");
        CString question;
        ScriptedUsers dialog(&m_settings);
        dialog.Run({
            [&](ScriptedUsers& open) {
                open.GetTree().Expand(Account(open, 0), CCtrlTree::kExpand, true, false, false);
                // The link merely asks. The account may go only after the balloon's answer, which
                // the next step gives.
                ClickLink(open, RowOf(open, Account(open, 0), Users::kDeleteRow));
                Pass(100);
            },
            [&](ScriptedUsers&) {
                question = TipText();
                // For the time-out, a second more than the balloon's own time goes by with no
                // button pressed, which must count as No.
                if (c.button != 0)
                    EXPECT_TRUE(PressTipButton(c.button));
                else
                    Pass(Users::kDeleteTipTime + 1000);
            },
            [&](ScriptedUsers& open) {
                // Lets whatever the answer set going finish before OK writes the accounts.
                Pass(1000);
                open.OnAnswer(IDOK);
            },
        });
        EXPECT_EQ(question, L"ann\rDelete user?");
        std::vector<CString> kept;
        for (const CDataXml::xml_node& user : Records(L"users"))
            kept.push_back(Attribute(user, L"name"));
        EXPECT_EQ(kept, c.kept);
    }
}

TEST_F(VantorDlgServerUsersTest, CancelLeavesTheDocumentAsItWas)
{
    Receive(L"<settings><users><user name=\"ann\" len=\"1\" salt=\"1001\" hash=\"d\"/></users></settings>");
    EXPECT_EQ(Run(
                  [&](ScriptedUsers& open) {
                      // The added account comes after ann, so index 0 in the next line is still
                      // ann.
                      ClickLink(open, open.FindRow(Users::kAddRow));
                      Type(open, RowOf(open, Account(open, 0), Users::kPasswordRow), 1, L"new");
                  },
                  IDCANCEL),
        IDCANCEL);
    const auto users = Records(L"users");
    ASSERT_EQ(users.size(), 1u);
    // The old salt and digest show that the new password was dropped, and the single record that
    // the added account was too.
    EXPECT_EQ(Attribute(users[0], L"salt"), L"1001");
    EXPECT_EQ(Attribute(users[0], L"hash"), L"d");
}

}  // namespace
}  // namespace test
