/*
 * Sends key and character messages to a live tree control and checks the selection, open branches,
 * check marks, search text and notices that result. One fixture has a small fixed tree with a
 * branch whose children are still pending; the other shows objects of a real document, so that
 * typed text can be looked up by name. Keys go straight to the control, except in the dialog test,
 * which routes them through IsDialogMessageW. A clock moved by hand decides when typed text has
 * gone stale. Both fixtures destroy the tree window before the base class tears down.
 */
#include "controls/tree/CtrlTree.h"

#include "document/VantorDoc.h"
#include "foundation/data/ObjKinds.h"
#include "model/Obj.h"
#include "model/Objs.h"
#include "model/adapters/ObjTreeModel.h"
#include "model/institution/ObjSchool.h"
#include "platform/ui/dialogs/DialogNavigation.h"
#include "tests/document/TestAppThreads.h"
#include "tests/document/TestDocObjModel.h"
#include "tests/document/TestTimetableFiles.h"
#include "tests/controls/tree/TestTreeInput.h"
#include "tests/controls/tree/TestTreeNotices.h"
#include "tests/support/ui/InputScript.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using test::HeldKey;

class PendingOwner : public CDataTreeOwner {
public:
    void FillChildren(CDataTree* model, CDataTreeNode* node) override
    {
        // One child is enough: the arrow test then finds that opening the pending row gave it a
        // first child.
        model->InsertItem(L"Filled", node, TVI_LAST, nullptr, false);
    }
};

// Object rows of the models read their objects through it while the test runs.
class InstalledObjectModel {
public:
    InstalledObjectModel() { SetDataTreeObjModel(&m_model); }
    // Runs before m_model is destroyed, so the global pointer never outlives the model it names.
    ~InstalledObjectModel() { SetDataTreeObjModel(nullptr); }
    // A copy would clear the global pointer in its destructor while the first one is still in use.
    InstalledObjectModel(const InstalledObjectModel&) = delete;
    InstalledObjectModel& operator=(const InstalledObjectModel&) = delete;

private:
    CObjTreeModel m_model;
};

// Alpha (Inner), Bravo (pending), Charlie, Delta.
class TreeKeysTest : public test::TreeNoticesTest {
protected:
    void SetUp() override
    {
        TreeNoticesTest::SetUp();
        MakeNotedShowing(m_tree, m_model);
        m_tree.InsertColumn(0, L"Name", 0, -1, 100, static_cast<COLORREF>(-1));
        for (const wchar_t* name : {L"Alpha", L"Bravo", L"Charlie", L"Delta"})
            rows.push_back(m_tree.InsertItem(name, TVI_ROOT, TVI_LAST));
        inner = m_tree.InsertItem(L"Inner", rows[0], TVI_LAST);
        // Type-ahead searches only a model that shows objects.
        m_model.InsertObjectItem(&m_teacher, rows[3], TVI_LAST, false);
        // Bravo has no child row yet; opening it has to go through PendingOwner first.
        m_tree.SetItemChildrenPending(rows[1], true);
        m_tree.OnTreeChanged(true, false);
    }
    void TearDown() override
    {
        m_tree.DestroyWindow();
        TreeNoticesTest::TearDown();
    }
    // Sent straight to the window, so no WM_CHAR is made from the key; tests that need the
    // character send it themselves.
    void Key(UINT key) { m_tree.SendMessage(WM_KEYDOWN, key, 0); }
    std::vector<HTREEITEM> Selected() const { return test::SelectedItems(m_tree); }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // tree goes before its model, and the model before the owner and the teacher it points to.
    test::HandClock m_clock;
    InstalledObjectModel m_objects;
    CObj m_teacher{kKindTeacher};
    PendingOwner m_owner;
    CDataTree m_model{&m_owner, 1};
    CCtrlTree m_tree;
    std::vector<HTREEITEM> rows;
    HTREEITEM inner = nullptr;
};

TEST_F(TreeKeysTest, ArrowsMoveTheSelectionAndOpenAndCloseBranches)
{
    Key(VK_DOWN);  // nothing selected: the first row
    EXPECT_EQ(Selected(), std::vector<HTREEITEM>{rows[0]});
    Key(VK_RIGHT);
    EXPECT_TRUE(CCtrlTree::IsItemExpanded(rows[0]));
    // On a row already open, Right steps to its first child; Left below goes back to the parent
    // first and closes the branch on the next press.
    Key(VK_RIGHT);
    EXPECT_EQ(Selected(), std::vector<HTREEITEM>{inner});
    Key(VK_LEFT);
    EXPECT_EQ(Selected(), std::vector<HTREEITEM>{rows[0]});
    Key(VK_LEFT);
    EXPECT_FALSE(CCtrlTree::IsItemExpanded(rows[0]));

    Key(VK_DOWN);
    EXPECT_EQ(Selected(), std::vector<HTREEITEM>{rows[1]});
    Key(VK_RIGHT);  // pending children are filled first
    EXPECT_TRUE(CCtrlTree::IsItemExpanded(rows[1]));
    // One notice in all, although Alpha has been opened and closed by now too.
    EXPECT_EQ(m_notices.Count(TREEN_ITEMEXPANDED), 1);
    ASSERT_NE(CCtrlTree::GetChildItem(rows[1]), nullptr);

    // Delta has a child, but is closed, so End stops at Delta itself.
    Key(VK_END);
    EXPECT_EQ(Selected(), std::vector<HTREEITEM>{rows[3]});
    {
        // The block releases Shift before Home, which then replaces the selection instead of
        // meeting a held key.
        const HeldKey shift(VK_SHIFT);
        Key(VK_UP);
    }
    // The rows come in the order they were selected, not in display order.
    EXPECT_EQ(Selected(), (std::vector<HTREEITEM>{rows[3], rows[2]}));
    Key(VK_HOME);
    EXPECT_EQ(Selected(), std::vector<HTREEITEM>{rows[0]});
    // Five presses on Alpha's branch and five after it; the held Shift adds none.
    EXPECT_EQ(m_notices.Count(TREEN_KEYDOWN), 10);
    EXPECT_EQ(m_notices.Last(TREEN_KEYDOWN)->value, VK_HOME);
}

TEST_F(TreeKeysTest, ShiftEndAddsEveryRowAfterTheSelectedOne)
{
    m_tree.SelectItem(rows[1], CCtrlTree::kSelectAdd, true, false, false, false);
    const HeldKey shift(VK_SHIFT);
    Key(VK_END);
    EXPECT_EQ(Selected(), (std::vector<HTREEITEM>{rows[1], rows[2], rows[3]}));
}

TEST_F(TreeKeysTest, SpaceTogglesACheckUnlessItFollowsTypeAheadText)
{
    m_tree.SetItemCheckBox(rows[2], true, false, false);
    m_tree.SelectItem(rows[2], CCtrlTree::kSelectAdd, true, false, false, false);
    Key(VK_SPACE);
    EXPECT_TRUE(m_tree.GetCheck(rows[2]));

    // Starts a search text. A Space 1000 later still belongs to it and leaves the check alone;
    // after a further 1500 the text is stale and Space toggles again.
    m_tree.SendMessage(WM_CHAR, L'c', 0);
    m_clock.now += 1000;
    Key(VK_SPACE);
    m_tree.SendMessage(WM_CHAR, L' ', 0);
    EXPECT_TRUE(m_tree.GetCheck(rows[2]));
    EXPECT_EQ(m_tree.GetHeader().GetSearchText(), L"c ");
    m_clock.now += 1500;
    Key(VK_SPACE);
    EXPECT_FALSE(m_tree.GetCheck(rows[2]));
}

TEST_F(TreeKeysTest, TypeAheadTextStartsAfreshAfterAPause)
{
    // The leading space is dropped because no text has begun, and the backspace takes away the x,
    // which leaves "bo".
    for (wchar_t typed : {L' ', L'b', L'o', L'x', L'\b'})
        m_tree.SendMessage(WM_CHAR, typed, 0);
    EXPECT_EQ(m_tree.GetHeader().GetSearchText(), L"bo");
    m_clock.now += 1500;
    for (wchar_t typed : {L' ', L'd'})
        m_tree.SendMessage(WM_CHAR, typed, 0);
    EXPECT_EQ(m_tree.GetHeader().GetSearchText(), L"d");
    {
        const HeldKey ctrl(VK_CONTROL);
        // A character typed with Ctrl held is not added to the text.
        m_tree.SendMessage(WM_CHAR, L'e', 0);
    }
    EXPECT_EQ(m_tree.GetHeader().GetSearchText(), L"d");
}

// A window that takes every key of the dialog it is in, as the message view does.
class AllDialogKeysNotices : public test::TestTreeNotices {
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_GETDLGCODE)
            return DLGC_WANTALLKEYS;
        // Everything else goes on to the base, so the holder still records the tree's notices for
        // Last to find.
        return TestTreeNotices::WindowProc(message, wParam, lParam);
    }
};

// In a dialog the arrows are the tree's and Enter the dialog's; inside a window that takes every
// key of the dialog, Enter reaches the tree as well.
TEST_F(TreeKeysTest, InADialogTheTreeTakesItsArrowsAndEnterOnlyInsideAWindowThatTakesEveryKey)
{
    const auto press = [&](UINT key) {
        // Takes the way of a dialog's message loop, where the key may be used up before the tree
        // sees it. The pump then delivers what was left in the queue.
        MSG message{m_tree.m_hWnd, WM_KEYDOWN, key, 0, 0, {}};
        ::IsDialogMessageW(m_notices.m_hWnd, &message);
        PumpUntilIdle();
    };
    const auto enters = [](const test::TestTreeNotices& notices) {
        const CCtrlTreeNotify* const last = notices.Last(TREEN_KEYDOWN);
        // False both when no key notice has come and when the last one was for another key, such
        // as the Down before the first Enter.
        return last != nullptr && last->enter;
    };
    m_tree.SetFocus();
    press(VK_DOWN);
    EXPECT_EQ(Selected(), std::vector<HTREEITEM>{rows[0]});
    press(VK_RETURN);
    EXPECT_FALSE(enters(m_notices)) << "the dialog's default command";

    AllDialogKeysNotices holder;
    holder.CreateEx(0, nullptr, L"Holder", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, m_notices.m_hWnd, nullptr);
    // The notices now go to holder, which is why it is asked below; m_notices stays the dialog.
    m_tree.SetParent(&holder);
    m_tree.SetFocus();
    press(VK_RETURN);
    EXPECT_TRUE(enters(holder));
    // Destroying a window destroys its children, so the tree leaves holder before holder goes out
    // of scope.
    m_tree.SetParent(&m_notices);
}

// A tree of teachers and rooms of the institution of a document of the test's thread.
class TreeTypeAheadTest : public test::TreeNoticesTest {
protected:
    void SetUp() override
    {
        TreeNoticesTest::SetUp();
        m_map.Enter(m_thread);
        m_document = GetOrCreateDocument(test::TimetableDesc(L"", L""), nullptr);
        // The collections must exist before Add puts objects into them.
        m_document->GetSchool()->CreateCollections();
        m_objects = std::make_unique<test::TestDocObjModel>();
        MakeNotedShowing(m_tree, m_model);
        m_tree.InsertColumn(0, L"Name", 0, -1, 100, static_cast<COLORREF>(-1));
    }
    void TearDown() override
    {
        // Undoes SetUp from the end: window, rows, object model, document, thread.
        m_tree.DestroyWindow();
        // The rows go before the objects they show.
        m_model.ClearAll(true);
        m_objects.reset();
        LeaveDocument(m_thread);
        m_map.Leave(m_thread);
        TreeNoticesTest::TearDown();
    }
    CObj& Add(int kind, const wchar_t* name)
    {
        std::unique_ptr<CObj> made = CObj::CreateObj(kind);
        made->m_strId = name;
        made->m_strName = name;
        // The reference is taken before release() empties the pointer and hands the object to the
        // collection.
        CObj& obj = *made;
        m_document->GetSchool()->GetObjs(kind)->Add(made.release(), false, nullptr, false);
        return obj;
    }
    HTREEITEM Row(CObj& obj) { return m_model.InsertObjectItem(&obj, TVI_ROOT, TVI_LAST, false); }
    void Type(const wchar_t* text)
    {
        // The clock stands still between the characters, so they join into one search text.
        for (const wchar_t* typed = text; *typed != 0; ++typed)
            m_tree.SendMessage(WM_CHAR, *typed, 0);
    }
    std::vector<HTREEITEM> Selected() const { return test::SelectedItems(m_tree); }

    test::HandClock m_clock;
    test::TestThreadMap m_map;
    test::TestAppThread m_thread;
    CVantorDoc* m_document = nullptr;
    std::unique_ptr<test::TestDocObjModel> m_objects;
    CDataTree m_model{nullptr, 1};
    CCtrlTree m_tree;
};

TEST_F(TreeTypeAheadTest, TypeAheadSelectsTheFirstObjectOfTheNameIndexThatHasARowKindByKind)
{
    const HTREEITEM adams = Row(Add(kKindTeacher, L"Adams"));
    Add(kKindTeacher, L"Brown");  // no row of its own
    const HTREEITEM room = Row(Add(kKindRoom, L"Brook Hall"));
    // Bell's row lies below the room's, yet "be" must find it.
    const HTREEITEM bell = Row(Add(kKindTeacher, L"Bell"));
    m_tree.OnTreeChanged(true, false);

    Type(L"a");
    EXPECT_EQ(Selected(), std::vector<HTREEITEM>{adams});
    // Without the pause the text would go on as "abr".
    m_clock.now += 1500;
    Type(L"br");
    EXPECT_EQ(Selected(), std::vector<HTREEITEM>{room}) << "the teacher found has no row: the rooms are next";
    EXPECT_EQ(m_tree.GetHeader().GetSearchText(), L"br");
    m_clock.now += 1500;
    Type(L"be");
    EXPECT_EQ(Selected(), std::vector<HTREEITEM>{bell});
    // A lower bound, since the first letter of a text may already move the selection.
    EXPECT_GE(m_notices.Count(TVN_SELCHANGEDW), 3);
}

}  // namespace
