/*
 * Drives live CCtrlTree windows and checks the child windows, fonts, colours and header they
 * build, and how they follow the data model they show. Tests that attach a model first put the
 * tree inside the fixture's parent window with Make, then hand it a CDataTree through SetDataTree;
 * from then on they mostly change the model and look at the header and the selection. Selection
 * changes caused by the model can be read from the tree at once, but the notices to the parent are
 * counted only after PumpUntilIdle. Models are mostly declared before the trees that show them, so
 * that they are destroyed after them; the tests on lifetime turn this round on purpose.
 */
#include "controls/tree/CtrlTree.h"


#include "graphics/GrfxFont.h"
#include "graphics/GrfxFontDesc.h"
#include "graphics/GrfxImageLists.h"
#include "graphics/GrfxServices.h"
#include "graphics/GrfxTextSize.h"
#include "graphics/GrfxUiMetrics.h"
#include "platform/mfc/WinApp.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/UpDown.h"
#include "tests/controls/tree/TestTreeWindow.h"
#include "tests/foundation/data/TestTreeModel.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/UiTestSupport.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using Node = CDataTreeNode;

// An owner that notes the controls its model is attached to.
class AttachOwner : public CDataTreeOwner {
public:
    // Appends instead of keeping the last call, so that a size of 1 shows the owner was told
    // exactly once.
    void OnControlAttached(CCtrlTree* control, CDataTree* model) override { attached.push_back({control, model}); }

    struct Attached {
        CCtrlTree* control;
        CDataTree* model;
    };
    std::vector<Attached> attached;
};

class CtrlTreeTest : public test::TreeWindowTest {
protected:
    // Two trees alive in one test need ids of their own, because the selection notices are counted
    // by control id.
    void Make(CCtrlTree& tree, UINT id = 100) { TreeWindowTest::Make(tree, CRect(0, 0, 300, 200), id); }
    // Gives null both for a missing child and for one of another class: FromHandle wraps a window
    // without a C++ object in a plain CWnd, which the cast refuses. Callers assert the result
    // before using it.
    template <class Child>
    static Child* ChildOf(const CCtrlTree& tree, UINT id)
    {
        return dynamic_cast<Child*>(CWnd::FromHandle(::GetDlgItem(tree.GetSafeHwnd(), static_cast<int>(id))));
    }

    test::TreeObjModel m_objects;
};

// The children's id, class, styles and whether they show, in the order the tree makes them.
TEST_F(CtrlTreeTest, CreationMakesTheChildWindows)
{
    CCtrlTree tree;
    tree.m_nHeaderHeight = 24;
    Make(tree);
    EXPECT_NE(tree.GetStyle() & WS_CLIPCHILDREN, 0u);
    wchar_t className[64];
    ASSERT_GT(::GetClassNameW(tree.GetSafeHwnd(), className, 64), 0);
    EXPECT_EQ(std::wstring(className), std::wstring(CCtrlTree::RegisterWindowClass()));

    // The style fields name bits that must be set; further bits are allowed. The row for 370
    // therefore tests only its place in the order and that it shows.
    struct Child {
        UINT id;
        const wchar_t* windowClass;  // null: the framework's own
        DWORD style;
        DWORD exStyle;
        bool visible;
    };
    // The id 20487 stands here twice, the single-line edit first and the multi-line one after it,
    // so the order of the rows is part of the test.
    const Child expected[] = {
        {370, nullptr, 0, 0, true},
        {20487, kEditClassName, ES_AUTOHSCROLL | ES_NOHIDESEL, WS_EX_STATICEDGE, false},
        {20487, kEditClassName, ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | ES_NOHIDESEL | WS_VSCROLL,
            WS_EX_STATICEDGE, false},
        {20488, kUpDownClassName, UDS_ARROWKEYS | UDS_ALIGNRIGHT, 0, false},
        {21814, kButtonClassName, BS_OWNERDRAW, 0, false},
        {33597, kButtonClassName, BS_OWNERDRAW, 0, false},
        {21823, kComboBoxClassName, CBS_DROPDOWNLIST | CBS_HASSTRINGS | WS_VSCROLL, 0, false},
    };
    std::vector<HWND> children;
    for (HWND child = ::GetWindow(tree.GetSafeHwnd(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    // The search never goes back. Children with other ids are passed over, but the second 20487 is
    // looked for behind the first, so it finds the multi-line edit; starting again from 0 would
    // match the single-line one twice.
    size_t next = 0;
    for (const Child& want : expected) {
        SCOPED_TRACE(testing::Message() << want.id);
        while (next < children.size() && static_cast<UINT>(::GetDlgCtrlID(children[next])) != want.id)
            ++next;
        // Running off the end means that a child is missing or made too early; stopping here keeps
        // the next line from indexing past the vector.
        ASSERT_LT(next, children.size());
        const HWND child = children[next++];
        if (want.windowClass) {
            ASSERT_GT(::GetClassNameW(child, className, 64), 0);
            EXPECT_EQ(std::wstring(className), std::wstring(want.windowClass));
        }
        const auto style = static_cast<DWORD>(::GetWindowLongPtr(child, GWL_STYLE));
        EXPECT_EQ(style & want.style, want.style);
        EXPECT_EQ(static_cast<DWORD>(::GetWindowLongPtr(child, GWL_EXSTYLE)) & want.exStyle, want.exStyle);
        // Reads the child's own WS_VISIBLE bit, which unlike IsWindowVisible does not depend on
        // whether the parents show.
        EXPECT_EQ((style & WS_VISIBLE) != 0, want.visible);
    }
}

TEST_F(CtrlTreeTest, TheSpinStepsTheSingleLineEdit)
{
    CCtrlTree tree;
    Make(tree);
    auto* spin = static_cast<CSpinButtonCtrl*>(CWnd::FromHandle(::GetDlgItem(tree.GetSafeHwnd(), 20488)));
    ASSERT_NE(spin, nullptr);
    // Both edits share this id and GetDlgItem returns the first match, so the ES_MULTILINE check
    // below is what proves that the single-line one was found.
    const HWND singleLine = ::GetDlgItem(tree.GetSafeHwnd(), 20487);
    ASSERT_NE(spin->GetBuddy(), nullptr);
    EXPECT_EQ(spin->GetBuddy()->GetSafeHwnd(), singleLine);
    EXPECT_EQ(::GetWindowLongPtr(singleLine, GWL_STYLE) & ES_MULTILINE, 0);
    // Neither limit is -1, so a range that was never written cannot pass. The upper limit, 99999,
    // does not fit in 16 bits, hence the 32-bit call.
    int lower = -1;
    int upper = -1;
    spin->GetRange32(lower, upper);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 99999);
}

// Colours still at their slots read them under the control's theme; a fixed one stays.
TEST_F(CtrlTreeTest, ColoursTakeTheControlsTheme)
{
    for (int theme : {0, 4}) {
        SCOPED_TRACE(theme);
        CCtrlTree tree;
        // The theme and the fixed colour are in place before the window exists, so the checks see
        // what creation makes of them.
        tree.m_nTheme = theme;
        tree.m_linkColor = CDataColor(RGB(1, 2, 3));
        Make(tree, 100 + theme);
        EXPECT_EQ(tree.m_background.GetRgb(), GetThemeColor(15, theme));
        EXPECT_EQ(tree.m_editCellFill.GetRgb(), GetThemeColor(20, theme));
        EXPECT_EQ(tree.m_editCellFrame.GetRgb(), GetThemeColor(22, theme));
        EXPECT_EQ(tree.m_editCellText.GetRgb(), GetThemeColor(16, theme));
        EXPECT_EQ(tree.m_linkButtonColor.GetRgb(), GetThemeColor(10, theme));
        EXPECT_EQ(tree.m_promptColor.GetRgb(), GetThemeColor(9, theme));
        EXPECT_EQ(tree.m_linkColor.GetRgb(), RGB(1, 2, 3));
        // A text colour nobody has set stays empty; creation does not fill it from the theme as it
        // does the others.
        EXPECT_FALSE(tree.m_textColor.has_value());
        EXPECT_EQ(CCtrlTree::GetGlyphStripId(theme), theme == 4 ? 20990u : 20851u);
        tree.DestroyWindow();
    }
}

TEST_F(CtrlTreeTest, TheSixteenFontsDifferOnlyByTheirFlags)
{
    CCtrlTree tree;
    Make(tree);
    tree.SetFont(L"Tahoma", 90);
    // The index is a set of flags: 8 bold, 4 underline, 2 italic, 1 strikeout. Font 10, being 8 +
    // 2, is bold and italic, and font 0 is plain.
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        const CGrfxFontDesc& desc = tree.GetCellFont(i)->desc;
        EXPECT_EQ(desc.size, 90);
        EXPECT_EQ(desc.face, CString(L"Tahoma"));
        EXPECT_EQ(desc.bold, (i & 8) != 0);
        EXPECT_EQ(desc.underline, (i & 4) != 0);
        EXPECT_EQ(desc.italic, (i & 2) != 0);
        EXPECT_EQ(desc.strikeout, (i & 1) != 0);
        LOGFONT font;
        ASSERT_NE(tree.GetCellFont(i)->screenFont.GetLogFont(&font), 0);
        // Bold has to reach the GDI font as weight 900, not the usual 700 of FW_BOLD, and no other
        // font may have that weight.
        EXPECT_EQ(font.lfWeight == 900, (i & 8) != 0);
    }
    // The header's titles: bold, at most the UI size.
    const CGrfxFontDesc& header = tree.GetHeader().GetFont()->desc;
    // Of the font given to SetFont only the face reaches the header. Its size comes from a default
    // description, capped at 100, and not from the 90 of the cells.
    EXPECT_TRUE(header.bold);
    EXPECT_EQ(header.size, std::min(CGrfxFontDesc().size, 100));
    EXPECT_EQ(header.face, CString(L"Tahoma"));
}

// The picker offers no Automatic box, and its other four: the popup is the grid's 260 x 172 with
// four text boxes, two above the grid and two below.
TEST_F(CtrlTreeTest, TheColourPickerStartsWhiteWithItsBoxesAndSwatchLayout)
{
    CCtrlTree tree;
    Make(tree);
    CCtrlColor* const picker = ChildOf<CCtrlColor>(tree, kTreeColorPickerId);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->GetColor(), RGB(255, 255, 255));
    EXPECT_EQ(picker->swatchMargins, CRect(2, 2, 2, 3));
    EXPECT_EQ(picker->swatchWidth, 30);

    picker->OpenPopup();
    // The open popup holds the mouse capture, which is how the test gets at its window. Without
    // any capture the handle would be null and GetWindowRect below would fail the test.
    const HWND popup = ::GetCapture();
    ASSERT_NE(popup, picker->GetSafeHwnd());
    RECT rect{};
    ASSERT_TRUE(::GetWindowRect(popup, &rect));
    int tallest = 0;
    // All four boxes are as high as the tallest label needs, so the largest height is taken and
    // not a sum.
    for (UINT phrase : {2196u, 5834u, 5835u, 5937u}) {
        ASSERT_FALSE(GetPhrase(phrase).IsEmpty()) << phrase;
        tallest = std::max<int>(tallest, CalcTextSize(&GetUIFont(false)->screenFont, GetPhrase(phrase), -1, nullptr).cy);
    }
    EXPECT_EQ(rect.right - rect.left, 260);
    // Each box adds the label's height and 6 pixels to the grid: with a tallest label of 13 the
    // popup would be 172 + 4 x 19 = 248 high.
    EXPECT_EQ(rect.bottom - rect.top, 172 + 4 * (tallest + 6));
    // The popup is still open here on purpose: destroying the tree has to take it along.
    tree.DestroyWindow();
    EXPECT_FALSE(::IsWindow(popup));
}

TEST_F(CtrlTreeTest, TheComboDropsAWiderListAndTakesSmallerFontsThanTheCells)
{
    CCtrlTree tree;
    Make(tree);
    CCtrlTreeCombo* const combo = ChildOf<CCtrlTreeCombo>(tree, kTreeComboId);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->SendMessage(CB_GETDROPPEDWIDTH), 200);
    EXPECT_EQ(combo->GetStyle() & CBS_OWNERDRAWVARIABLE, static_cast<DWORD>(CBS_OWNERDRAWVARIABLE));

    // The list's font is 10 below the cells' but never under 75: 85 gives 75, while 80 and 60
    // would give 70 and 50 and are both raised to 75. At 60 the list is thus larger than the
    // closed face. The rows with UI sizes 110 and 150 follow the same rule.
    const struct {
        int uiSize;
        int size;
        int listSize;  // of the items, plain and bold; the closed face keeps the cells' size
    } cases[] = {{100, 120, 110}, {100, 90, 80}, {100, 85, 75}, {100, 80, 75}, {100, 60, 75}, {110, 120, 110},
        {150, 150, 140}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.uiSize << " " << c.size);
        // Set before SetFont runs, so that the fonts are chosen under this UI size.
        const ScopedValue<int> uiSize(g_nFontSizePercent, c.uiSize);
        tree.SetFont(L"Tahoma", c.size);
        // Compares addresses, not font properties. That works because GetGrfxFont hands out one
        // shared font for equal arguments.
        EXPECT_EQ(combo->GetNormalFont(), &GetGrfxFont(c.listSize, L"Tahoma", false, false, false, false, 0)->screenFont);
        EXPECT_EQ(combo->GetBoldFont(), &GetGrfxFont(c.listSize, L"Tahoma", true, false, false, false, 0)->screenFont);
        EXPECT_EQ(combo->GetFaceFont(), &GetGrfxFont(c.size, L"Tahoma", false, false, false, false, 0)->screenFont);
    }
}

TEST_F(CtrlTreeTest, EditKindsHaveTheirPrompts)
{
    // No window is made: the prompts depend on the edit kind alone.
    const CCtrlTree tree;
    // The three lists together name every kind from 0 to 21 once, so a kind that moves from one
    // prompt to another fails in one of them.
    for (int kind : {1, 2, 4, 13, 14, 21})
        EXPECT_EQ(tree.GetPrompt(kind), CString(L"Click to type...")) << kind;
    for (int kind : {5, 8, 9, 10, 11, 12, 15, 16, 18})
        EXPECT_EQ(tree.GetPrompt(kind), CString(L"Click to choose...")) << kind;
    // These kinds have no prompt and must give an empty string.
    for (int kind : {0, 3, 6, 7, 17, 19, 20})
        EXPECT_EQ(tree.GetPrompt(kind), CString()) << kind;
}

TEST_F(CtrlTreeTest, TheRowHeightFollowsTheMinimumAndTheImageSize)
{
    // Pins the text height, so that the expected rows do not hang on the fonts of the machine.
    const ScopedValue<int> textHeight(UiTextHeight, 19);
    CCtrlTree tree;
    EXPECT_EQ(tree.GetRowHeight(), 19);
    tree.SetImageSize(3);
    EXPECT_EQ(tree.GetRowHeight(), 34);
    // Going back to the small images brings 19 back: the height is worked out anew each time and
    // not merely raised.
    tree.SetImageSize(1);
    EXPECT_EQ(tree.GetRowHeight(), 19);
}

// A row of 20 pixels at x 10 to 210: level steps of E + 2, the button E square and centred by B.
TEST_F(CtrlTreeTest, TheExpandButtonSitsByLevelAndSize)
{
    struct Case {
        int box, button, levels;
        bool rightToLeft;
        CRect expected;
    };
    // For a button of 13 at level 2 the left edge is 10 + 2 + 2 x 15 = 42. Right to left the same
    // distance counts from the other side, so the right edge is 210 - 2 - 30 = 178. The 7 pixels
    // left over in height put the top at 30 + 3 = 33.
    const Case cases[] = {
        {15, 13, 0, false, CRect(12, 33, 25, 46)},
        {17, 15, 0, false, CRect(12, 32, 27, 47)},
        {19, 17, 0, false, CRect(12, 31, 29, 48)},
        {15, 13, 2, false, CRect(42, 33, 55, 46)},
        {15, 13, 0, true, CRect(195, 33, 208, 46)},
        {15, 13, 2, true, CRect(165, 33, 178, 46)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.box << " " << c.levels << " " << c.rightToLeft);
        // The sizes and the direction are globals, so each case replaces them before it asks for
        // the rectangle.
        const ScopedValue<CSize> box(UiCheckBoxSize, CSize(c.box, c.box));
        const ScopedValue<CSize> button(UiSmallCheckSize, CSize(c.button, c.button));
        const ScopedValue<bool> direction(g_bRightToLeft, c.rightToLeft);
        EXPECT_EQ(CCtrlTree::GetExpandButtonRect(CRect(10, 30, 210, 50), c.levels), c.expected);
        EXPECT_EQ(CCtrlTree::GetCheckBoxSize(2, 20), CSize(c.box, c.box));
    }
}

// The header's columns made from the model's: text, format, width and model; a colour column's
// image without text; hidden and flagged columns.
TEST_F(CtrlTreeTest, AttachingBuildsTheHeaderFromTheModel)
{
    AttachOwner owner;
    // The owner is declared first because the model keeps its address and calls it on attachment;
    // the tree comes last and is destroyed before both.
    CDataTree model(&owner, 7);
    // The third argument is the alignment: 0 becomes HDF_LEFT, 1 HDF_RIGHT and 2 HDF_CENTER. Count
    // is added without a width and appears in the header with 0.
    model.AddColumn(1, L"Name", 0, 120);
    model.AddColumn(2, L"Count", 1);
    model.AddColumn(26, L"Colour", 2, 30);
    model.AddColumn(3, L"Secret", 0, 40, -1, 0, CDataColor(), true);
    // The index returned is also the item's index in the header, since items stand in the order of
    // the model's columns. The loop below relies on that.
    const int flagged = model.AddColumn(4, L"Pick", 2, 50);
    model.GetColumn(flagged)->choiceMode = 0x02;
    CCtrlTree tree;
    Make(tree);
    tree.SetDataTree(&model, true, true, true);

    EXPECT_EQ(tree.GetDataTree(), &model);
    ASSERT_EQ(owner.attached.size(), 1u);
    EXPECT_EQ(owner.attached[0].control, &tree);
    EXPECT_EQ(owner.attached[0].model, &model);

    struct Item {
        const wchar_t* text;
        int format;
        int width;
    };
    const Item items[] = {{L"Name", HDF_STRING | HDF_LEFT, 120}, {L"Count", HDF_STRING | HDF_RIGHT, 0},
        {L"", HDF_STRING | HDF_CENTER, 30}, {L"Secret", HDF_STRING | HDF_LEFT, 40},
        {L"Pick", HDF_STRING | HDF_CENTER, 50}};
    CCtrlTreeHeader& header = tree.GetHeader();
    ASSERT_EQ(header.GetItemCount(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        // Starts as "#", so that the empty title of the colour column shows that the text was
        // written and not just left alone.
        wchar_t text[32] = L"#";
        HDITEMW read;
        // Only the text is asked for, yet format, width and lParam are compared as well: the
        // checks count on the header's own GetItem to supply them.
        read.mask = HDI_TEXT;
        read.pszText = text;
        read.cchTextMax = 32;
        ASSERT_TRUE(header.GetItem(i, read));
        EXPECT_EQ(std::wstring(text), items[i].text);
        EXPECT_EQ(read.fmt, items[i].format);
        EXPECT_EQ(read.cxy, items[i].width);
        EXPECT_EQ(read.lParam, reinterpret_cast<LPARAM>(&model));
        EXPECT_EQ(header.IsColumnHidden(i), i == 3);
        EXPECT_EQ(header.GetCheckMode(i), i == flagged ? 2 : 0);
    }
    const CGrfxImage colors = GetPhraseImage(5214, 2);
    // Without this, two images that both lack a list would compare equal below.
    ASSERT_NE(colors.GetImageList(), nullptr);
    EXPECT_EQ(header.GetColumnTitleImage(2).GetImageList(), colors.GetImageList());
    EXPECT_EQ(header.GetColumnTitleImage(2).GetIndex(), colors.GetIndex());
    EXPECT_EQ(header.GetColumnTitleImage(0).GetImageList(), nullptr);

    // Null does not leave the tree without a model: it goes back to its own one, which has no
    // columns here, so the header empties.
    tree.SetDataTree(nullptr, true, true, true);
    EXPECT_EQ(tree.GetDataTree(), tree.GetOwnDataTree());
    EXPECT_EQ(header.GetItemCount(), 0);
}

// What an attachment keeps of the header's settings per column, by its flags.
TEST_F(CtrlTreeTest, AttachingKeepsTheHeadersSettingsUnlessReset)
{
    struct Case {
        bool fullReset, rebuildHeader;
        int span;   // of column 0 afterwards
        int items;  // in the header afterwards
    };
    // The span on column 0 is lost only when both flags are set. In the last case the header is
    // not rebuilt: it keeps the single item of the first model, although the second has two
    // columns, and the span survives the full reset.
    const Case cases[] = {{false, true, 3, 2}, {true, true, 0, 2}, {true, false, 3, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fullReset << c.rebuildHeader);
        CDataTree first(nullptr, 1);
        first.AddColumn(1, L"One");
        CDataTree second(nullptr, 2);
        second.AddColumn(1, L"One");
        second.AddColumn(2, L"Two");
        CCtrlTree tree;
        Make(tree);
        tree.SetDataTree(&first, true, true, true);
        // Has to follow the first attachment, which is itself a full reset with a rebuild and
        // would wipe a span set earlier.
        tree.GetHeader().SetColumnSpan(0, 3);
        tree.SetDataTree(&second, false, c.fullReset, c.rebuildHeader);
        EXPECT_EQ(tree.GetHeader().GetColumnSpan(0), c.span);
        EXPECT_EQ(tree.GetHeader().GetItemCount(), c.items);
        tree.DestroyWindow();
    }
}

// The selection names rows of the model shown: another model starts with none, the same one again
// keeps it.
TEST_F(CtrlTreeTest, AnotherModelStartsWithoutASelection)
{
    CDataTree first(nullptr, 1);
    first.AddColumn(1, L"Name");
    Node* row = first.InsertItem(L"a", TVI_ROOT, TVI_LAST, nullptr, false);
    CDataTree second(nullptr, 2);
    CCtrlTree tree;
    Make(tree);
    tree.SetDataTree(&first, true, true, true);
    tree.SelectItem(row, CCtrlTree::kSelectAdd, true, false, false, false);
    // Attaches the same model afresh through its list of controls; the rows are still the same
    // nodes, so the selection holds.
    first.ResetControls();
    EXPECT_EQ(Selection(tree), std::vector<HTREEITEM>{row});
    // The full reset is off here, and still the selection goes: its handles are nodes of the first
    // model and mean nothing in the second.
    tree.SetDataTree(&second, false, false, true);
    EXPECT_TRUE(Selection(tree).empty());
}

TEST_F(CtrlTreeTest, AForeignModelDestroyedWhileShownLeavesTheOwnModel)
{
    CCtrlTree tree;
    Make(tree);
    // Held by pointer so that it can be destroyed while the tree is alive, the reverse of the
    // usual order.
    auto model = std::make_unique<CDataTree>(nullptr, 3);
    model->AddColumn(1, L"Name");
    model->InsertItem(L"a", TVI_ROOT, TVI_LAST, nullptr, false);
    tree.SetDataTree(model.get(), true, true, true);
    ASSERT_EQ(tree.GetHeader().GetItemCount(), 1);
    // The model's destructor has to detach the tree; otherwise the tree would be left with a
    // pointer to freed memory.
    model.reset();
    EXPECT_EQ(tree.GetDataTree(), tree.GetOwnDataTree());
    // The rows shown before belonged to the destroyed model and are not carried over.
    EXPECT_EQ(tree.GetOwnDataTree()->GetRoot()->GetFirstChild(), nullptr);
    EXPECT_EQ(tree.GetHeader().GetItemCount(), 0);
}

// A model that outlives the window of its control no longer tells it anything.
TEST_F(CtrlTreeTest, ADestroyedWindowLeavesItsModel)
{
    CDataTree model(nullptr, 3);
    {
        CCtrlTree tree;
        Make(tree);
        tree.SetDataTree(&model, true, true, true);
        tree.DestroyWindow();
        EXPECT_EQ(model.GetControls().GetCount(), 0);
    }
    // The tree object is gone by now. Had it stayed in the model's list, this insert would call
    // into a dead object, so getting through the line is the test.
    model.InsertItem(L"a", TVI_ROOT, TVI_LAST, nullptr, false);
}

// Rows A (A1, A2) and B, A expanded, as the fall-back cases build them.
class SelectionFallBackTest : public CtrlTreeTest {
protected:
    // The base class goes first, since Make needs the parent window. The model is complete and A
    // expanded before it is attached, so the tree meets A1 and A2 as shown rows.
    void SetUp() override
    {
        CtrlTreeTest::SetUp();
        m_model.AddColumn(1, L"Name");
        a = m_model.InsertItem(L"A", TVI_ROOT, TVI_LAST, nullptr, false);
        a1 = m_model.InsertItem(L"A1", a, TVI_LAST, nullptr, false);
        a2 = m_model.InsertItem(L"A2", a, TVI_LAST, nullptr, false);
        b = m_model.InsertItem(L"B", TVI_ROOT, TVI_LAST, nullptr, false);
        m_model.SetExpanded(a, true);
        Make(m_tree);
        m_tree.SetDataTree(&m_model, true, true, true);
    }
    // The tree's window must go before the base class clears up; the members themselves are
    // destroyed only after TearDown.
    void TearDown() override
    {
        m_tree.DestroyWindow();
        CtrlTreeTest::TearDown();
    }

    // Declared before the tree and so destroyed after it.
    CDataTree m_model{nullptr, 1};
    CCtrlTree m_tree;
    Node* a = nullptr;
    Node* a1 = nullptr;
    Node* a2 = nullptr;
    Node* b = nullptr;
};

TEST_F(SelectionFallBackTest, HidingTheOnlySelectedRowSelectsTheNextOrTheOneBefore)
{
    struct Case {
        const wchar_t* name;
        Node* hidden;
        Node* selected;
    };
    // The rows show as A, A1, A2, B. Hiding A passes over its children to B. A2 has no sibling
    // after it, so the search moves on beyond A and finds B. Nothing follows B, so its previous
    // sibling A is taken, not A2, which is the row directly above.
    const Case cases[] = {
        {L"the next after a first child", a1, a2},
        {L"the next after the subtree", a, b},
        {L"the next after a last child", a2, b},
        {L"the previous sibling at the end", b, a},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Brings back the row the last case hid, so that every case starts from the same four
        // rows.
        for (Node* row : {a, a1, a2, b})
            m_model.SetHidden(row, false);
        // Notices still queued from the last case and from showing the rows again must arrive
        // before the list is cleared, or they would be counted in this one.
        PumpUntilIdle();
        m_parent.told.clear();
        m_tree.SelectItem(c.hidden, CCtrlTree::kSelectAdd, true, false, false, false);
        m_model.SetHidden(c.hidden, true);
        EXPECT_EQ(Selection(m_tree), std::vector<HTREEITEM>{c.selected});
        // The selection has already moved, but its notice waits for the message loop; counting
        // before the pump would miss it.
        PumpUntilIdle();
        EXPECT_EQ(SelectionNotices(), 1);
    }
}

TEST_F(SelectionFallBackTest, TheLastChildFallsBackToItsParent)
{
    // Both rows are hidden while nothing is selected, so no fall-back happens yet. A1 is then left
    // without a sibling on either side, and only its parent remains.
    m_model.SetHidden(b, true);
    m_model.SetHidden(a2, true);
    m_tree.SelectItem(a1, CCtrlTree::kSelectAdd, true, false, false, false);
    m_model.SetHidden(a1, true);
    EXPECT_EQ(Selection(m_tree), std::vector<HTREEITEM>{a});
}

TEST_F(SelectionFallBackTest, ABatchOfChangesSendsOneNotification)
{
    m_tree.SelectItem(a1, CCtrlTree::kSelectAdd, true, false, false, false);
    // The selection moves twice, from A1 to A2 and then to B, with no pump between, so the parent
    // hears once, of the final state.
    m_model.SetHidden(a1, true);
    m_model.SetHidden(a2, true);
    EXPECT_EQ(Selection(m_tree), std::vector<HTREEITEM>{b});
    PumpUntilIdle();
    EXPECT_EQ(SelectionNotices(), 1);
}

// Of several selected rows a hidden one only leaves the selection.
TEST_F(SelectionFallBackTest, HidingOneOfSeveralSelectedRowsDropsIt)
{
    m_tree.SelectItem(a1, CCtrlTree::kSelectAdd, true, false, false, false);
    // The third argument is false, which adds B to the selection; true, as in the line before,
    // starts a new one.
    m_tree.SelectItem(b, CCtrlTree::kSelectAdd, false, false, false, false);
    m_model.SetHidden(a1, true);
    // No fall-back to A2 takes place, because B is still selected.
    EXPECT_EQ(Selection(m_tree), std::vector<HTREEITEM>{b});
}

TEST_F(CtrlTreeTest, ARowDeletedAndInsertedAgainForItsObjectIsSelectedAgain)
{
    // Declared before the model because its rows refer to these objects.
    std::vector<test::TreeObject> objects{{L"Adams", 1}, {L"Baker", 2}};
    CDataTree model(nullptr, 1);
    model.AddColumn(1, L"Name");
    CCtrlTree tree;
    Make(tree);
    tree.SetDataTree(&model, true, true, true);
    struct Case {
        const wchar_t* name;
        int object;  // of the row inserted again
        bool selectPending;
        bool selected;
    };
    // Selecting the new row takes both the object of the deleted row and a true last argument to
    // InsertItem; either one alone leaves the selection empty.
    const Case cases[] = {
        {L"the same object", 0, true, true},
        {L"without asking", 0, false, false},
        {L"another object", 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* row = model.InsertItem(L"Adams", TVI_ROOT, TVI_LAST, test::AsObj(objects[0]), false);
        tree.SelectItem(row, CCtrlTree::kSelectAdd, true, false, false, false);
        model.DeleteNode(row, true);
        EXPECT_TRUE(Selection(tree).empty());
        // The text differs from the deleted row's, so only the object can link the two.
        Node* again = model.InsertItem(L"Again", TVI_ROOT, TVI_LAST, test::AsObj(objects[c.object]), c.selectPending);
        EXPECT_EQ(Selection(tree), c.selected ? std::vector<HTREEITEM>{again} : std::vector<HTREEITEM>{});
        // Delivers what this case has queued and removes its row, so that the next one starts with
        // an empty model.
        PumpUntilIdle();
        m_parent.told.clear();
        model.DeleteNode(again, true);
        PumpUntilIdle();
    }
}

// Both controls of one model hear its changes: inserts reach their headers, a hidden row their
// selections.
TEST_F(CtrlTreeTest, TwoControlsOnOneModelBothFollowIt)
{
    CDataTree model(nullptr, 1);
    model.AddColumn(1, L"Name");
    CCtrlTree first;
    CCtrlTree second;
    Make(first, 101);
    Make(second, 102);
    first.SetDataTree(&model, true, true, true);
    second.SetDataTree(&model, true, true, true);
    Node* parent = model.InsertItem(L"P", TVI_ROOT, TVI_LAST, nullptr, false);
    model.InsertItem(L"C", parent, TVI_LAST, nullptr, false);
    Node* next = model.InsertItem(L"N", TVI_ROOT, TVI_LAST, nullptr, false);
    for (CCtrlTree* tree : {&first, &second}) {
        // The button is there because P has a child, and its state is false because P is still
        // collapsed.
        EXPECT_TRUE(tree->GetHeader().HasExpandAllButton());
        EXPECT_FALSE(tree->GetHeader().GetExpandAllState());
        tree->SelectItem(parent, CCtrlTree::kSelectAdd, true, false, false, false);
    }
    // Expansion is kept in the model and not in a tree, so one call turns the state in both
    // headers.
    model.SetExpanded(parent, true);
    EXPECT_TRUE(first.GetHeader().GetExpandAllState());
    EXPECT_TRUE(second.GetHeader().GetExpandAllState());
    // The next row after the hidden one's subtree, though a hidden expanded row shows its children.
    model.SetHidden(parent, true);
    EXPECT_EQ(Selection(first), std::vector<HTREEITEM>{next});
    EXPECT_EQ(Selection(second), std::vector<HTREEITEM>{next});
    // P is hidden and N was the last row showing, so there is nothing left to fall back to and the
    // selections end up empty.
    model.DeleteNode(next, true);
    EXPECT_TRUE(Selection(first).empty());
    EXPECT_TRUE(Selection(second).empty());
    PumpUntilIdle();
    // Hiding P and deleting N changed each selection twice, but both came before the pump, so each
    // control sends one notice.
    EXPECT_EQ(SelectionNotices(101), 1);
    EXPECT_EQ(SelectionNotices(102), 1);
    first.DestroyWindow();
    second.DestroyWindow();
}

TEST_F(CtrlTreeTest, SelectingTheOnlySelectedItemAgainTellsNoOne)
{
    CCtrlTree tree;
    Make(tree);
    // Uses the tree's own model, so no SetDataTree is needed.
    Node* row = tree.GetOwnDataTree()->InsertItem(L"a", TVI_ROOT, TVI_LAST, nullptr, false);
    // With the fourth argument true the notice is counted without pumping first, unlike those that
    // follow a change in the model.
    tree.SelectItem(row, CCtrlTree::kSelectAdd, true, true, false, false);
    EXPECT_EQ(SelectionNotices(), 1);
    // The row is already the whole selection, so nothing changes and the count stays at 1.
    tree.SelectItem(row, CCtrlTree::kSelectAdd, true, true, false, false);
    EXPECT_EQ(SelectionNotices(), 1);
    // Toggling a selected row takes it out. That is a real change, so the count goes from 1 to 2.
    tree.SelectItem(row, CCtrlTree::kSelectToggle, false, true, false, false);
    EXPECT_TRUE(Selection(tree).empty());
    EXPECT_EQ(SelectionNotices(), 2);
}

}  // namespace
