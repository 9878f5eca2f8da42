/*
 * Drives a drop-down field whose popup page is a tree, and then a tree whose cells are edited
 * through such a field. In the first half a click or key goes to the page, which changes its
 * checked rows and closes the popup; the outcome is read from the checks, the field's text, the
 * parent's messages in m_log and the calls logged by the model's owner. In the second half
 * EditItem prepares the field over a cell, the model's owner lends the page its rows, and the
 * chosen row's text comes back as the cell's text.
 */
#include "controls/tree/CtrlTreeDrop.h"

#include "controls/tree/CtrlTreeEditKinds.h"
#include "foundation/data/DataTreeObjModel.h"
#include "foundation/data/ObjKinds.h"
#include "graphics/GrfxImageLists.h"
#include "graphics/GrfxUiMetrics.h"
#include "model/Obj.h"
#include "model/adapters/ObjTreeModel.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/display/SystemMetrics.h"
#include "tests/controls/drop/TestDropWindows.h"
#include "tests/controls/tree/TestTreeNotices.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using test::DropLog;

constexpr int kDropTreeId = 300;
// Rows of this style can be checked side by side, which the radio rows cannot: a click on one of
// those leaves it checked alone.
constexpr DWORD kDropCheckBoxStyle = 2;

// The model's owner: what it was told, and a fill that it makes when the model asks.
class DropModelOwner : public CDataTreeOwner {
public:
    // Keeps both pointers besides the entry, so a test can tell which tree in which field
    // announced itself, not merely that one did.
    void OnDropSelect(CCtrlTree* control, CCtrlDrop* drop) override
    {
        log.push_back("drop select");
        selectedBy = control;
        selectedDrop = drop;
    }
    // The row goes into the model and not into the tree, so finding "Filled" through the tree
    // proves that the tree shows what the owner filled.
    void FillTree(CDataTree* model) override
    {
        log.push_back("fill");
        model->InsertItem(CDataStringID(L"Filled"), TVI_ROOT, TVI_LAST, nullptr, false);
    }
    // Both numbers go into the entry: a page 1 with the tab data 7 is logged as "state 1 7".
    void OnDropStateChange(CCtrlTree*, int page, int tabData) override
    {
        log.push_back("state " + std::to_string(page) + " " + std::to_string(tabData));
    }

    // One list for the three calls, so that comparing it also checks their order.
    std::vector<std::string> log;
    CCtrlTree* selectedBy = nullptr;
    CCtrlDrop* selectedDrop = nullptr;
};

// Rows, the header and the glyphs at the sizes of a usual screen, for the trees made after them.
struct TreeDropMetrics {
    ScopedValue<int> textHeight{UiTextHeight, 19};
    ScopedValue<int> headerHeight{UiTreeRowHeight, 20};
    ScopedValue<CSize> box{UiCheckBoxSize, CSize(15, 15)};
    ScopedValue<CSize> button{UiSmallCheckSize, CSize(13, 13)};
    ScopedValue<CSize> dropSize{UiDropSize, CSize(200, 300)};
};

// A drop field at (20, 20) made with a tree page that shows a model of four rows: Alpha (radio),
// Bravo (radio, with the child Inner), Charlie (radio), Delta (no style, with the child Deep).
class TreeDropTest : public test::DropTest {
protected:
    // The column and the model come before the rows, because the rows are inserted through the
    // tree and land in the model it shows. A failed ASSERT leaves SetUp at once, so tree may still
    // be null when TearDown runs.
    void SetUp() override
    {
        DropTest::SetUp();
        MakeDrop();
        ASSERT_TRUE(m_drop->CreateWithTree(kFieldRect.left, kFieldRect.top, kFieldRect.right, 500, &m_owner, kDropTreeId));
        tree = dynamic_cast<CCtrlTreeDrop*>(m_drop->GetDropTree());
        ASSERT_NE(tree, nullptr);
        m_model.AddColumn(0, CDataStringID(L"Name"), 0, -1, 1);
        tree->SetDataTree(&m_model, true, false, true);
        // The order gives the indices that the tests use: rows[0] is Alpha, rows[1] Bravo, rows[2]
        // Charlie and rows[3] Delta.
        for (const wchar_t* name : {L"Alpha", L"Bravo", L"Charlie", L"Delta"})
            rows.push_back(tree->InsertItem(name, TVI_ROOT, TVI_LAST));
        inner = tree->InsertItem(L"Inner", rows[1], TVI_LAST);
        deep = tree->InsertItem(L"Deep", rows[3], TVI_LAST);
        // Stops before rows[3]: Delta and its child stay without a style, which the tests of
        // expanding by click and by Enter depend on.
        for (int i = 0; i < 3; ++i)
            tree->SetItemStyle(rows[i], CCtrlTree::kRadioKind);
        tree->SetItemStyle(inner, CCtrlTree::kRadioKind);
        // What the setup set off is worked through first and the log emptied after it, so that a
        // test's expected log begins with its own actions.
        PumpUntilIdle();
        m_log.clear();
    }
    // An open popup is closed while its window still exists; m_drop is tested because a setup that
    // failed may have left none. The image lists go last, after the base class has done its part
    // with the windows that draw from them.
    void TearDown() override
    {
        if (m_drop && m_drop->IsDropped())
            Close();
        DropTest::TearDown();
        DeleteAllImageLists();
    }
    // The middle of the row's rectangle, turned from the tree's client coordinates into screen
    // coordinates, as ClickAt expects them.
    POINT TextOf(HTREEITEM item) const
    {
        CPoint point = tree->GetRowRect(item, true, -1, false, 0).CenterPoint();
        tree->ClientToScreen(&point);
        return point;
    }
    // Meaningful for a row with children, such as rows[1] or rows[3].
    POINT ExpandButtonOf(HTREEITEM item) const
    {
        CPoint point = tree->GetExpandButtonRect(item).CenterPoint();
        tree->ClientToScreen(&point);
        return point;
    }
    // Moves before it clicks, as a user's mouse would, and pumps before it returns, so that the
    // checks after it see what the click set off.
    void ClickAt(POINT screen)
    {
        MoveTo(screen);
        Click(screen);
        PumpUntilIdle();
    }
    // Sent and not posted: the tree has handled the key when the call returns, so the callers
    // check at once without pumping.
    void KeyDown(UINT key) { tree->SendMessage(WM_KEYDOWN, key, 0); }
    // Collects in a fixed order, the four top rows before the two children, and not in the order
    // on screen. With Inner and Charlie checked the answer would be {rows[2], inner}.
    std::vector<HTREEITEM> Checked() const
    {
        std::vector<HTREEITEM> checked;
        for (HTREEITEM item : {rows[0], rows[1], rows[2], rows[3], inner, deep})
            if (tree->GetCheck(item))
                checked.push_back(item);
        return checked;
    }
    CString FieldText() const
    {
        CString text;
        m_drop->GetField().GetWindowText(text);
        return text;
    }

    TreeDropMetrics m_metrics;
    // Declared before m_model, which holds a pointer to it: members are destroyed in reverse, so
    // the owner outlives the model.
    DropModelOwner m_modelOwner;
    CDataTree m_model{&m_modelOwner, 1};
    // Found in the field by SetUp and not deleted by the fixture.
    CCtrlTreeDrop* tree = nullptr;
    std::vector<HTREEITEM> rows;
    HTREEITEM inner = nullptr;
    HTREEITEM deep = nullptr;
};

// Takes the two ways to get a tree page: CreateWithTree, which makes the tree itself, and
// CreateWithControl, which is handed one. Both must answer it from GetDropTree and have it as a
// child of the popup.
TEST_F(TreeDropTest, AFieldMadeWithATreeOrWithAGivenTreeAnswersItAsItsDropTree)
{
    EXPECT_EQ(m_drop->GetCtrlCount(), 1);
    EXPECT_EQ(tree->GetDlgCtrlID(), kDropTreeId);
    EXPECT_EQ(tree->GetParent(), &m_drop->GetPopup());
    // The mask keeps two bits, so the comparison asks for two things: the tree is a child window,
    // and it is not yet visible while the popup has not been opened.
    EXPECT_EQ(tree->GetStyle() & (WS_CHILD | WS_VISIBLE), static_cast<DWORD>(WS_CHILD));
    EXPECT_TRUE(tree->m_bFullRowMode);
    EXPECT_EQ(tree->GetScrollBars().m_colors[CCtrlScrollBarColors::kThumb], CDataColor(THEME_WINDOW_SOFT, 0));

    auto* const given = new CCtrlTreeDrop(301);
    CCtrlDrop other;
    ASSERT_TRUE(other.CreateWithControl(20, 60, 220, 500, &m_owner, given));
    EXPECT_EQ(other.GetDropTree(), given);
    EXPECT_EQ(given->GetParent(), &other.GetPopup());
}

// A model marked as pending is filled when the popup opens and not when it is attached or marked.
TEST_F(TreeDropTest, OpeningTellsTheOwnerAndFillsAPendingModel)
{
    m_model.SetFillPending(true);
    EXPECT_EQ(m_modelOwner.log, std::vector<std::string>{}) << "no control shows the model yet";
    Open();
    // The order matters: the owner learns which field is opening before it is asked for the rows.
    EXPECT_EQ(m_modelOwner.log, (std::vector<std::string>{"drop select", "fill"}));
    EXPECT_EQ(m_modelOwner.selectedBy, tree);
    EXPECT_EQ(m_modelOwner.selectedDrop, m_drop.get());
    EXPECT_NE(tree->FindItemByText(L"Filled", 0, TVI_ROOT, false), nullptr);
    // The flag lasts exactly as long as the popup is open, hence the second look after Close.
    EXPECT_TRUE(tree->m_bKeepCapture);
    Close();
    EXPECT_FALSE(tree->m_bKeepCapture);
}

// Each case gives the tree a model and a drop size of its own and compares the size the tree asks
// for. The height is that of the rows shown plus the chrome; the width is 32 for a share column,
// or the fixed width plus 2, with the scroll bar's room added where rows are cut off or the width
// is fixed.
TEST_F(TreeDropTest, TheIdealSizeWeighsTheRowsThatFitAgainstThoseWantedAndTheColumnsWidths)
{
    const int scrollRoom = GetSystemMetrics(SM_CXVSCROLL) + 3;
    const int row = tree->m_nMinRowHeight;
    const int chrome = tree->AddChromeHeight(0) + 1;
    struct Case {
        const char* what;
        int fixedWidth;  // of the one column, -1 for a share
        int rowsFitting;
        bool empty;
        CSize expected;
    };
    // Traced for the fixed widths: 120 becomes 122 plus the bar's room, while 900 is cut to 700
    // before that room is added. With two rows fitting out of four, the height is that of two rows
    // and the bar's room is added to 32.
    const Case cases[] = {
        {"rows that fit, a share column", -1, 10, false, CSize(32, tree->GetRowsHeight(4) + chrome)},
        {"fewer rows fit than are wanted", -1, 2, false, CSize(32 + scrollRoom, tree->GetRowsHeight(2) + chrome)},
        {"an empty model asks for four rows", -1, 10, true, CSize(32, tree->GetRowsHeight(4) + chrome)},
        {"a fixed width leaves room for the bar", 120, 10, false, CSize(122 + scrollRoom, tree->GetRowsHeight(4) + chrome)},
        {"no wider than the widest drop-down", 900, 10, false, CSize(700 + scrollRoom, tree->GetRowsHeight(4) + chrome)},
    };
    for (const Case& c : cases) {
        CDataTree model(nullptr, 2);
        // Exactly one of the last two arguments is -1: a fixed width of 120 is passed as (120,
        // -1), a share column as (-1, 1).
        model.AddColumn(0, CDataStringID(L"Name"), 0, c.fixedWidth, c.fixedWidth == -1 ? 1 : -1);
        if (!c.empty)
            for (const wchar_t* name : {L"A", L"B", L"C", L"D"})
                model.InsertItem(CDataStringID(name), TVI_ROOT, TVI_LAST, nullptr, false);
        tree->SetDataTree(&model, true, false, true);
        // Half a row more than asked gives slack against small differences without making room for
        // another whole row: two fitting rows get two and a half rows of height.
        m_drop->SetDropSize(200, tree->m_nHeaderHeight + c.rowsFitting * row + row / 2);
        EXPECT_EQ(tree->GetIdealSize(0), c.expected) << c.what;
        // The model ends with this pass of the loop, so the tree must let go of it first or it
        // would keep a pointer to a dead object.
        tree->SetDataTree(nullptr, true, false, true);
    }
}

TEST_F(TreeDropTest, AClickOnTheTextOfACheckRowChecksItAndClosesWithTheByClickMark)
{
    Open();
    ClickAt(TextOf(rows[2]));
    EXPECT_EQ(Checked(), std::vector<HTREEITEM>{rows[2]});
    EXPECT_FALSE(m_drop->IsDropped());
    // Tells a choice made by click from one made by Enter, which closes the popup as well but
    // leaves this mark clear.
    EXPECT_TRUE(m_drop->IsCloseAccepted());
    // The change is told after the closing: a parent that handles CBN_SELCHANGE finds the popup
    // already shut.
    EXPECT_EQ(m_log, (DropLog{"opening 100", "CBN_DROPDOWN 300", "CBN_CLOSEUP 300", "CBN_SELCHANGE 300"}));
    EXPECT_EQ(FieldText(), L"Charlie");
}

// The same click on an already checked row, with the option off and on: off, the row stays
// checked; on, it is unchecked. The popup closes as accepted in both cases.
TEST_F(TreeDropTest, WithRowClicksTogglingAClickOnTheCheckedRowTakesThePickBack)
{
    for (const bool toggles : {false, true}) {
        SCOPED_TRACE(toggles);
        tree->m_bRowClickToggles = toggles;
        // Drops what the pass before left checked, rows[0], so that both passes start with rows[2]
        // as the one checked row.
        tree->SetChoices(CCtrlTreeChoices(), false);
        tree->SetCheck(rows[2], true, 1, false);
        Open();
        ClickAt(TextOf(rows[2]));
        EXPECT_EQ(Checked(), toggles ? std::vector<HTREEITEM>{} : std::vector<HTREEITEM>{rows[2]});
        EXPECT_TRUE(m_drop->IsCloseAccepted());
        // At this point nothing is checked if the option is on, and rows[2] if it is off; the
        // click on rows[0] must end the same from either state.
        Open();
        ClickAt(TextOf(rows[0]));
        EXPECT_EQ(Checked(), std::vector<HTREEITEM>{rows[0]}) << "another row is chosen alone either way";
    }
}

TEST_F(TreeDropTest, AnIndependentCheckKeepsThePopupOpenAndTheExpandButtonOnlyExpands)
{
    // Alpha stays a radio row and gets one more bit, and this bit alone makes the difference: a
    // click on its text still checks it but no longer closes the popup.
    tree->SetItemStyle(rows[0], CCtrlTree::kRadioKind | 0x8000);
    Open();
    ClickAt(TextOf(rows[0]));
    EXPECT_EQ(Checked(), std::vector<HTREEITEM>{rows[0]});
    EXPECT_TRUE(m_drop->IsDropped());

    // Bravo is a radio row with a child, so it has both a text that checks and a button that
    // expands. The button must leave the check on Alpha alone and the popup open.
    ClickAt(ExpandButtonOf(rows[1]));
    EXPECT_TRUE(CCtrlTree::IsItemExpanded(rows[1]));
    EXPECT_TRUE(m_drop->IsDropped());
    EXPECT_EQ(Checked(), std::vector<HTREEITEM>{rows[0]});

    ClickAt(TextOf(rows[3]));
    EXPECT_TRUE(CCtrlTree::IsItemExpanded(rows[3])) << "a row without style expands on its text";
    EXPECT_TRUE(m_drop->IsDropped());
}

// Three keys on an open popup: Enter on a row without a style, Enter on a radio row, and Escape.
// None of the closings counts as accepted by click, and Escape leaves the checks as they were.
TEST_F(TreeDropTest, EnterTogglesARowWithoutStyleAndChecksOneWithAndBothCloseWithTheMarkClear)
{
    Open();
    // Selecting makes the row the one that Enter acts on without checking it, which is why
    // Checked() can still be empty afterwards.
    tree->SelectItem(rows[3], CCtrlTree::kSelectAdd, true, false, false, false);
    KeyDown(VK_RETURN);
    EXPECT_TRUE(CCtrlTree::IsItemExpanded(rows[3]));
    EXPECT_TRUE(Checked().empty());
    EXPECT_FALSE(m_drop->IsDropped());
    EXPECT_FALSE(m_drop->IsCloseAccepted());

    // Another row is checked beforehand, so the result shows that Enter moved the choice to
    // rows[1] and did not just add to it.
    tree->SetCheck(rows[0], true, 1, false);
    Open();
    tree->SelectItem(rows[1], CCtrlTree::kSelectAdd, true, false, false, false);
    KeyDown(VK_RETURN);
    EXPECT_EQ(Checked(), std::vector<HTREEITEM>{rows[1]});
    EXPECT_FALSE(m_drop->IsDropped());
    EXPECT_FALSE(m_drop->IsCloseAccepted());
    EXPECT_EQ(m_log.back(), "CBN_SELCHANGE 300");

    Open();
    // Cleared after the opening so that the log holds the closing alone: CBN_SELENDCANCEL takes
    // the place that CBN_SELCHANGE has after a choice.
    m_log.clear();
    KeyDown(VK_ESCAPE);
    EXPECT_FALSE(m_drop->IsDropped());
    EXPECT_EQ(Checked(), std::vector<HTREEITEM>{rows[1]});
    EXPECT_EQ(m_log, (DropLog{"CBN_CLOSEUP 300", "CBN_SELENDCANCEL 300"}));
}

// A handler of the link's notice may open a window or move the focus, so it must find the popup
// closed. The state is read inside the notice itself, since afterwards the popup is closed in
// either order.
TEST_F(TreeDropTest, ALinkClosesThePopupBeforeItsNotification)
{
    test::TestTreeNotices notices;
    notices.CreateEx(0, nullptr, L"Notices", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
    tree->SetOwner(&notices);
    // Starts as true, so the check below fails if the notice never sets it.
    bool droppedAtNotice = true;
    notices.answer = [&](CCtrlTreeNotify& record) {
        if (record.header.code == TREEN_LINKCLICK)
            droppedAtNotice = m_drop->IsDropped();
    };
    tree->SetItemLink(rows[3], 0, true);
    Open();
    ClickAt(TextOf(rows[3]));
    ASSERT_EQ(notices.Count(TREEN_LINKCLICK), 1);
    EXPECT_FALSE(droppedAtNotice);
    EXPECT_FALSE(m_drop->IsCloseAccepted());
    // The owner is reset while its window still exists, so the tree is not left with a window that
    // is gone.
    tree->SetOwner(nullptr);
    notices.DestroyWindow();
}

// Apply moves the choice by a number of rows without opening the popup, staying among rows of the
// checked row's depth and stopping at the first and last of them. A change is told to the parent
// at once while the popup is closed.
TEST_F(TreeDropTest, ApplyStepsAtTheCheckedRowsDepthAndTellsTheParentWhileClosed)
{
    // Puts Inner between Bravo and Charlie on screen, so the step from rows[1] to rows[2] shows
    // that a child in between is passed over.
    tree->Expand(rows[1], CCtrlTree::kExpand, true, false, false);
    // The step count is ignored when nothing is checked: 1 gives rows[0] and not rows[1].
    tree->Apply(1);
    EXPECT_EQ(Checked(), std::vector<HTREEITEM>{rows[0]}) << "without a choice the first row, no step";
    EXPECT_EQ(m_log, DropLog{"CBN_SELCHANGE 300"});

    struct Step {
        int steps;
        HTREEITEM expected;
    };
    // Each step goes on from the row before, starting at rows[0]: 1, 2, 3, then 3 again because
    // there is no row below, then two back to 1, and five back is cut off at 0.
    const Step steps[] = {{1, rows[1]}, {1, rows[2]}, {1, rows[3]}, {1, rows[3]}, {-2, rows[1]}, {-5, rows[0]}};
    for (const Step& step : steps) {
        tree->Apply(step.steps);
        EXPECT_EQ(Checked(), std::vector<HTREEITEM>{step.expected}) << step.steps;
    }

    m_log.clear();
    // Unchecking the root clears the whole tree, which leaves Inner as the one choice to step
    // from.
    tree->SetCheck(TVI_ROOT, false, 0, false);
    tree->SetCheck(inner, true, 1, false);
    // Deep is the one row below Inner at its depth, so two steps stop there after one, although
    // Delta has not been expanded.
    tree->Apply(2);
    EXPECT_EQ(Checked(), std::vector<HTREEITEM>{deep}) << "the rows between are of another depth";
    m_log.clear();
    tree->Apply(1);
    EXPECT_EQ(Checked(), std::vector<HTREEITEM>{deep});
    EXPECT_EQ(m_log, DropLog{}) << "no change, no message";

    Open();
    m_log.clear();
    tree->SetCheck(TVI_ROOT, false, 0, false);
    tree->SetCheck(rows[0], true, 1, false);
    tree->Apply(1);
    EXPECT_EQ(Checked(), std::vector<HTREEITEM>{rows[1]});
    EXPECT_EQ(m_log, DropLog{}) << "the open popup tells at its closing";
}

// The field's image is the checked row's own when exactly one row is checked, and the tree's
// m_fieldImage for none or for two. The indices 3 and 5 are chosen to differ so that the two can
// be told apart.
TEST_F(TreeDropTest, TheFieldShowsThePromptTheChoicesAndTheImageOfASingleCheckedRow)
{
    m_drop->UpdateText();
    EXPECT_EQ(FieldText(), L"Please choose");
    // With the prompts off, an empty choice shows as an empty field and no longer as "Please
    // choose".
    tree->m_bPromptsShown = false;
    m_drop->UpdateText();
    EXPECT_EQ(FieldText(), L"");

    CGrfxImageList* const strip = CCtrlTree::GetGlyphImages(CCtrlTree::GetGlyphStripId(0));
    tree->m_fieldImage = CGrfxImage(strip, 3, 2);
    CGrfxImage image;
    ASSERT_TRUE(tree->GetFieldImage(image));
    EXPECT_EQ(image.GetIndex(), 3) << "nothing checked: the field image";

    CCtrlTree::SetItemImage(rows[0], CGrfxImage(strip, 5, 2));
    // The last argument makes the field follow at once: the text is compared without a call of
    // UpdateText.
    tree->SetCheck(rows[0], true, 1, true);
    EXPECT_EQ(FieldText(), L"Alpha");
    ASSERT_TRUE(tree->GetFieldImage(image));
    EXPECT_EQ(image.GetIndex(), 5);
    EXPECT_TRUE(m_drop->GetField().m_button.m_image == image);

    // Both rows leave the radio style so that two checks can stand together. Alpha keeps the check
    // it already has, hence the two rows counted below.
    tree->SetItemStyle(rows[2], kDropCheckBoxStyle);
    tree->SetItemStyle(rows[0], kDropCheckBoxStyle);
    tree->SetCheck(rows[2], true, 1, true);
    ASSERT_EQ(Checked().size(), 2u);
    ASSERT_TRUE(tree->GetFieldImage(image));
    EXPECT_EQ(image.GetIndex(), 3) << "two checked rows: the field image";
}

// While the popup is open the field shows what is typed into its tree; closed, it drops the text.
TEST_F(TreeDropTest, TheFieldShowsTheTypedTextWhileOpenAndDropsItOnceClosed)
{
    // Typing searches only a model that shows objects.
    const CObjTreeModel objects;
    // Hands out the address of a local object; it is taken back at the end of the test, before
    // that object is destroyed.
    SetDataTreeObjModel(&objects);
    const std::unique_ptr<CObj> teacher = CObj::CreateObj(kKindTeacher);
    CDataTreeNode* const teacherRow = m_model.InsertObjectItem(teacher.get(), TVI_ROOT, TVI_LAST, false);
    // Gives the field a text of its own, so that the typed "B" and the return to "Charlie" can be
    // told apart.
    tree->SetCheck(rows[2], true, 1, true);

    Open();
    tree->SendMessage(WM_CHAR, L'b', 0);
    EXPECT_EQ(FieldText(), L"B");
    Close();
    m_drop->UpdateText();
    EXPECT_EQ(FieldText(), L"Charlie");
    // Opened a second time because an open popup would show typed text again if it had merely been
    // hidden.
    Open();
    m_drop->UpdateText();
    EXPECT_EQ(FieldText(), L"Charlie") << "dropped, not only hidden while closed";

    Close();
    // The row goes before the object it shows, which is freed when the test returns.
    tree->DeleteItem(teacherRow);
    SetDataTreeObjModel(nullptr);
}

// The tree holds the capture while the popup is open, so a press over the header, a window of its
// own, arrives at the tree first. The test clicks there and expects the header to act on it and
// the popup to stay.
TEST_F(TreeDropTest, TheHeaderGetsThePressesWhileThePopupHoldsTheCapture)
{
    tree->m_bSortable = true;
    Open();
    ASSERT_EQ(GetCapture(), tree->m_hWnd);
    CRect header;
    tree->GetHeader().GetWindowRect(&header);
    ASSERT_FALSE(header.IsRectEmpty());
    // Reverses the rows to start with Delta. They were inserted in ascending order, so without
    // this the header's ascending sort would change nothing that the test could see.
    tree->SortItems(0, TVI_ROOT, false, nullptr, false);
    ASSERT_EQ(tree->GetRootItem(), rows[3]);
    ClickAt(header.CenterPoint());
    EXPECT_EQ(tree->GetRootItem(), rows[0]) << "the header's click sorted the rows";
    EXPECT_TRUE(m_drop->IsDropped());
}

// The sub-tree is a separate window inside the popup and does not hold the capture. A click on its
// row must reach it through the tree that does, and then close the popup like a click on a row of
// the main tree.
TEST_F(TreeDropTest, AClickOnTheTextOfASubTreeRowReachesItUnderTheCaptureAndCloses)
{
    tree->SetChoiceMode(0, 0x04);  // the sub-tree's row "All"
    Open();
    CCtrlTree* const sub = tree->GetSubTree();
    ASSERT_NE(sub, nullptr);
    ASSERT_TRUE(sub->IsWindowVisible());
    ASSERT_EQ(GetCapture(), tree->m_hWnd);
    const HTREEITEM all = sub->GetFirstDisplayedItem();
    ASSERT_NE(all, nullptr);
    // Rectangle and conversion both come from the sub-tree: its client coordinates are not those
    // of the outer tree.
    CPoint point = sub->GetRowRect(all, true, -1, false, 0).CenterPoint();
    sub->ClientToScreen(&point);
    ClickAt(point);
    EXPECT_TRUE(sub->GetCheck(all)) << "the sub-tree took the click";
    EXPECT_FALSE(m_drop->IsDropped());
    EXPECT_TRUE(m_drop->IsCloseAccepted());
}

// The model's owner is told on both calls; the parent gets TREEN_DROPSTATE just for the second,
// whose last argument asks for it, with the page in the notice's index.
TEST_F(TreeDropTest, SetTabInfoTellsTheOwnerAndWithNotifyTheParent)
{
    test::TestTreeNotices notices;
    notices.CreateEx(0, nullptr, L"Notices", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
    tree->SetOwner(&notices);
    tree->SetTabInfo(1, reinterpret_cast<void*>(INT_PTR{7}), false);
    EXPECT_EQ(notices.Count(TREEN_DROPSTATE), 0);
    tree->SetTabInfo(2, reinterpret_cast<void*>(INT_PTR{8}), true);
    ASSERT_EQ(notices.Count(TREEN_DROPSTATE), 1);
    EXPECT_EQ(notices.Last(TREEN_DROPSTATE)->index, 2);
    EXPECT_EQ(m_modelOwner.log, (std::vector<std::string>{"state 1 7", "state 2 8"}));
    tree->SetOwner(nullptr);
    notices.DestroyWindow();
}

// A tree whose cells are edited through drop fields: the owner of its model fills the drop.
class TreeDropEditingTest : public test::DropTest {
protected:
    class FillingOwner : public CDataTreeOwner {
    public:
        // The page differs by edit kind, and for a date it is a calendar, so the tree is tested
        // for before it gets the choices. The call is counted in either case.
        void OnBeginEdit(CCtrlTree*, CDataTreeNode*, CCtrlDrop* drop) override
        {
            if (CCtrlTree* const page = drop->GetDropTree())
                page->SetDataTree(&choices, true, false, true);
            ++begun;
        }
        void OnEditChange(CCtrlTree*, CDataTreeNode*, CCtrlDrop*) override { ++changed; }

        // One model lent to whichever page is open; it lives as long as the owner.
        CDataTree choices{nullptr, 5};
        int begun = 0;
        int changed = 0;
    };

    // Column 1, the edited one, is 150 wide, less than the drop widths expected later, so these
    // come from the edit kind and not from the cell.
    void SetUp() override
    {
        DropTest::SetUp();
        m_model.AddColumn(0, CDataStringID(L"Name"), 0, 100, -1);
        m_model.AddColumn(1, CDataStringID(L"Value"), 0, 150, -1);
        ASSERT_TRUE(m_tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 100, 400, 400), &m_owner, 200));
        m_tree.SetDataTree(&m_model, true, false, true);
        row = m_tree.InsertItem(L"Row", TVI_ROOT, TVI_LAST);
        m_fillingOwner.choices.AddColumn(0, CDataStringID(L"Choice"), 0, -1, 1);
        for (const wchar_t* name : {L"North", L"South"}) {
            CDataTreeNode* const node =
                m_fillingOwner.choices.InsertItem(CDataStringID(name), TVI_ROOT, TVI_LAST, nullptr, false);
            // Makes North and South radio rows, so that a click on one picks it and closes the
            // popup.
            node->GetItem().SetStyle(CCtrlTree::kRadioKind);
        }
        m_tree.OnTreeChanged(true, false);
        PumpUntilIdle();
    }
    void TearDown() override
    {
        // Ends an edit that a test left open, without storing it, while the tree's window still
        // exists.
        m_tree.EndEdit(false, true, false, false);
        m_tree.DestroyWindow();
        DropTest::TearDown();
        DeleteAllImageLists();
    }
    // To be called after EditItem has set up a drop: the drop is used without a test for null. The
    // answer is null when the page is not a tree of this class.
    CCtrlTreeDrop* Page() const { return dynamic_cast<CCtrlTreeDrop*>(m_tree.GetEditDrop()->GetDropTree()); }

    TreeDropMetrics m_metrics;
    // The owner is declared before the model that points to it, and the model before the tree that
    // shows it, so that destruction runs from the tree to the owner.
    FillingOwner m_fillingOwner;
    CDataTree m_model{&m_fillingOwner, 4};
    CCtrlTree m_tree;
    HTREEITEM row = nullptr;
};

// Goes through the edit kinds on the same cell and compares page, width, text and place of the
// field. Nothing is stored between the passes, so the cell reads "Yes" throughout.
TEST_F(TreeDropEditingTest, EachDropKindOpensItsPageOverTheCellAtItsLeastWidth)
{
    struct Case {
        int kind;
        UINT pageId;
        int width;
        const wchar_t* fieldText;
        // A running total, since the counter is not reset: the yes/no kind does not ask the owner
        // and stays at 0, each later kind adds one.
        int begun;
    };
    const Case cases[] = {
        {kEditYesNo, kTreeDropTreeId, 300, L"Yes", 0},
        {kEditTreeChoice, kTreeDropTreeId, 340, L"Yes", 1},
        {kEditDate, kTreeDropCalendarId, 340, L"Yes", 2},
        {kEditChoices, kTreeDropTreeId, 340, L"", 3},
    };
    m_tree.SetItemText(row, 1, CDataStringID(L"Yes"));
    for (const Case& c : cases) {
        m_tree.SetItemEditKind(row, 1, c.kind);
        // The third argument true prepares the field but leaves the popup closed; the tests that
        // click in the page pass false and find it open.
        ASSERT_TRUE(m_tree.EditItem(row, 1, true, 0)) << c.kind;
        CCtrlDrop* const drop = m_tree.GetEditDrop();
        ASSERT_NE(drop, nullptr);
        EXPECT_EQ(drop->GetCurCtrlWnd()->GetDlgCtrlID(), static_cast<int>(c.pageId)) << c.kind;
        EXPECT_EQ(drop->GetDropSize().cx, c.width) << c.kind;
        EXPECT_EQ(m_fillingOwner.begun, c.begun) << c.kind;
        EXPECT_TRUE(drop->GetField().IsWindowVisible()) << c.kind;
        EXPECT_FALSE(drop->IsDropped()) << "kept closed";
        // The field's text is not compared for this kind, so the empty text in its case is never
        // used.
        if (c.kind != kEditChoices) {
            CString text;
            drop->GetField().GetWindowText(text);
            EXPECT_EQ(text, c.fieldText) << c.kind;
        }
        CRect field;
        drop->GetField().GetWindowRect(&field);
        CRect cell = m_tree.GetCellRect(row, 1, 0, 0);
        m_tree.ClientToScreen(&cell);
        // Both rectangles are in screen coordinates here; the field must cover the cell exactly,
        // although its popup is wider.
        EXPECT_EQ(field, cell) << c.kind;
        m_tree.EndEdit(false, true, false, false);
        EXPECT_FALSE(drop->GetField().IsWindowVisible()) << c.kind;
    }
}

// Checks the way in, where the cell's text selects the page's row by its data, and the way out,
// where a click on the other row stores that row's text.
TEST_F(TreeDropEditingTest, AYesNoCellChecksTheRowOfItsTextAndCommitsTheChosenOne)
{
    m_tree.SetItemEditKind(row, 1, kEditYesNo);
    const struct {
        const wchar_t* text;
        // The data of the page's rows is 1 for Yes and 0 for No. "Maybe" matches neither, so no
        // row may be checked, and the edit must open all the same.
        int checkedData;  // -1: none
    } cases[] = {{L"Yes", 1}, {L"No", 0}, {L"Maybe", -1}};
    for (const auto& c : cases) {
        m_tree.SetItemText(row, 1, CDataStringID(c.text));
        ASSERT_TRUE(m_tree.EditItem(row, 1, true, 0));
        CCtrlTreeDrop* const page = Page();
        // A reference into the page, so it is read before EndEdit closes the edit.
        const CCtrlTreeChoices& checked = page->GetChoices();
        ASSERT_EQ(checked.GetCount(), c.checkedData == -1 ? 0 : 1) << c.text;
        if (c.checkedData != -1) {
            EXPECT_EQ(page->GetItemData(checked.GetAt(0).item), static_cast<DWORD>(c.checkedData)) << c.text;
        }
        m_tree.EndEdit(false, true, false, false);
    }

    m_tree.SetItemText(row, 1, CDataStringID(L"Yes"));
    ASSERT_TRUE(m_tree.EditItem(row, 1, false, 0));
    CCtrlDrop* const drop = m_tree.GetEditDrop();
    ASSERT_TRUE(drop->IsDropped());
    CCtrlTreeDrop* const page = Page();
    // The row is found by its data, 0, which is the row "No".
    CPoint no = page->GetRowRect(page->FindItemByData(0, TVI_ROOT, false), true, -1, false, 0).CenterPoint();
    page->ClientToScreen(&no);
    MoveTo(no);
    Click(no);
    PumpUntilIdle();
    EXPECT_FALSE(drop->IsDropped());
    EXPECT_EQ(m_tree.GetItemText(row, 1), L"No");
    EXPECT_EQ(m_tree.GetEditItem(), nullptr);
    EXPECT_FALSE(drop->GetField().IsWindowVisible());
}

// As with yes and no, but the rows come from the owner's model. OnBeginEdit has filled the page by
// the time EditItem returns, so South can be looked up at once.
TEST_F(TreeDropEditingTest, ATreeChoiceCellEditedThroughThePageCommitsTheChosenRowsText)
{
    m_tree.SetItemText(row, 1, CDataStringID(L"North"));
    m_tree.SetItemEditKind(row, 1, kEditTreeChoice);
    ASSERT_TRUE(m_tree.EditItem(row, 1, false, 0));
    CCtrlDrop* const drop = m_tree.GetEditDrop();
    ASSERT_TRUE(drop->IsDropped());
    CCtrlTreeDrop* const page = Page();
    const HTREEITEM south = page->FindItemByText(L"South", 0, TVI_ROOT, false);
    CPoint point = page->GetRowRect(south, true, -1, false, 0).CenterPoint();
    page->ClientToScreen(&point);
    MoveTo(point);
    Click(point);
    PumpUntilIdle();
    EXPECT_FALSE(drop->IsDropped());
    EXPECT_TRUE(drop->IsCloseAccepted());
    EXPECT_EQ(m_tree.GetItemText(row, 1), L"South");
    EXPECT_EQ(m_fillingOwner.changed, 1) << "the owner hears of the closing";
}

// The cell's edit begins with the popup closed; Enter, relayed to the tree as an edit key, opens
// it. Escape in the page must then do two things at once, close the popup and end the edit, and
// leave "North" in the cell.
TEST_F(TreeDropEditingTest, EnterOpensTheDropAndEscapeInItEndsTheEditWithoutACommit)
{
    m_tree.SetItemText(row, 1, CDataStringID(L"North"));
    m_tree.SetItemEditKind(row, 1, kEditTreeChoice);
    ASSERT_TRUE(m_tree.EditItem(row, 1, true, 0));
    CCtrlDrop* const drop = m_tree.GetEditDrop();
    m_tree.SendMessage(WM_APP_TREE_EDIT_KEY, 0, VK_RETURN);
    ASSERT_TRUE(drop->IsDropped());
    Page()->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_FALSE(drop->IsDropped());
    EXPECT_EQ(m_tree.GetEditItem(), nullptr);
    EXPECT_EQ(m_tree.GetItemText(row, 1), L"North");
}

}  // namespace
