/*
 * Drives the cells of a tree whose value is picked in a system dialog or edited beside a button,
 * and checks what ends up in the cell, in the parent's notices and on screen. The fixture builds
 * one row with one cell; a test gives that cell a kind and a text and then opens it. Where a
 * dialog follows, OpenDialogScript::Run gets two callables: one that opens the cell, and one that
 * works the dialog through its window handle and ends it. The outcome is read afterwards from
 * m_tree and from the notices recorded in m_notices.
 */
#include "controls/tree/CtrlTree.h"

#include "controls/tree/CtrlTreeEditKinds.h"
#include "graphics/GrfxFont.h"
#include "platform/ui/dialogs/DialogItems.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/Notifications.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/ListBox.h"
#include "platform/ui/dialogs/ColorDialog.h"
#include "platform/ui/dialogs/FileDialog.h"
#include "platform/ui/dialogs/FileDialogFolder.h"
#include "platform/ui/dialogs/FolderBrowser.h"
#include "platform/ui/dialogs/FontDialog.h"
#include "tests/controls/tree/TestTreeNotices.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/ui/InputScript.h"
#include "tests/support/ui/OpenDialogScript.h"
#include "tests/support/ui/TestDisplay.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace fs = std::filesystem;

namespace {

// Answers the file cell's question about its dialog. The case that picks two files rests on
// severalFiles being set here.
class SeveralFilesOwner : public CDataTreeOwner {
public:
    void GetFileFilter(CCtrlTree*, CDataTreeNode*, CString& extension, CString& filter, bool& severalFiles) override
    {
        extension = L"txt";
        filter = L"Texts (*.txt)|*.txt||";
        severalFiles = true;
    }
};

// One row of one column, whose cell each case gives its kind and text; files a.txt and b.txt and
// the folder Work in a scratch folder.
class TreeCellButtonTest : public test::TreeNoticesTest {
protected:
    void SetUp() override
    {
        TreeNoticesTest::SetUp();
        // Paired with SetDriven(false) in TearDown, so that the setting does not reach the tests
        // that run after this one.
        ui::test::SetDriven(true);
        MakeNotedShowing(m_tree, m_model);
        m_tree.InsertColumn(0, L"Value", 0, -1, 100, static_cast<COLORREF>(-1));
        row = m_tree.InsertItem(L"", TVI_ROOT, TVI_LAST);
        m_tree.OnTreeChanged(true, false);
        for (const char* name : {"a.txt", "b.txt"})
            std::ofstream(m_scratch.Path() / name) << "x";
        fs::create_directories(m_scratch.Path() / "Work");
    }
    void TearDown() override
    {
        // Some tests end with the cell still open, such as the cancelled dialog, so the edit is
        // closed before its window is destroyed.
        m_tree.EndEdit(false, true, false, false);
        m_tree.DestroyWindow();
        ui::test::SetDriven(false);
        TreeNoticesTest::TearDown();
    }
    // The cell opened with its dialog, which the action ends.
    void EditWithDialog(int kind, const CString& text, std::function<void(HWND)> action)
    {
        // The text and the kind have to be in the cell before EditItem, which opens the dialog
        // from them.
        m_tree.SetItemText(row, 0, CDataStringID(text));
        m_tree.SetItemEditKind(row, 0, kind);
        OpenDialogScript::Run(m_tree.m_hWnd, std::move(action), [&] {
            m_tree.EditItem(row, 0, false, 0);
            return INT_PTR{0};
        });
    }
    // Starting texts and expected texts both go through ProgramPath, so a comparison cannot fail
    // over the form of the path alone.
    CString Path(const char* name) const { return ProgramPath(m_scratch.Path() / name).c_str(); }

    ScratchFolder m_scratch;
    SeveralFilesOwner m_owner;
    // The model keeps a pointer to m_owner, so the owner is declared first. Members are destroyed
    // in reverse order: the tree, the model, then the owner.
    CDataTree m_model{&m_owner, 1};
    CCtrlTree m_tree;
    HTREEITEM row = nullptr;
};

TEST_F(TreeCellButtonTest, TheDialogsChoicesAreStoredAndTold)
{
    struct Case {
        const char* what;
        int kind;
        CString text;
        std::function<void(HWND)> action;
        CString stored;
    };
    // A stored folder gains a closing backslash. File names are typed in quotes, parted by a
    // space, and are stored as full paths joined by a bar in the order typed, b before a.
    const Case cases[] = {
        {"a folder", kEditFolder, Path("Work"), [](HWND open) { Tap(open, VK_RETURN); }, Path("Work") + L"\\"},
        {"several files joined by bars", kEditFile, Path("a.txt") + L"|" + Path("b.txt"),
            [](HWND open) {
                ::SetDlgItemTextW(open, kFileNameComboId, L"\"b.txt\" \"a.txt\"");
                Tap(open, VK_RETURN);
            },
            Path("b.txt") + L"|" + Path("a.txt")},
        {"a colour", kEditColor, L"16711680",
            [](HWND open) {
                // A COLORREF holds red in its low byte. The cell starts at 16711680, which is 255
                // * 65536 or blue, and the swatch clicked here must leave 255, which is RGB(255,
                // 0, 0).
                RECT red{};
                ::GetWindowRect(::GetDlgItem(open, kColorBasicFirstId + 16), &red);
                // GetWindowRect gives screen coordinates, and the click is aimed at the middle of
                // the swatch in those.
                Click(POINT{(red.left + red.right) / 2, (red.top + red.bottom) / 2});
                Tap(open, VK_RETURN);
            },
            L"255"},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so that the count of 1 below speaks of this case alone.
        m_notices.told.clear();
        if (c.kind == kEditColor) {
            // The colour cell's button is the Enter of its editor.
            m_tree.SetItemText(row, 0, CDataStringID(c.text));
            m_tree.SetItemEditKind(row, 0, kEditColor);
            ASSERT_TRUE(m_tree.EditItem(row, 0, true, 0));
            OpenDialogScript::Run(m_tree.m_hWnd, c.action, [&] {
                m_tree.SendMessage(WM_COMMAND, MAKEWPARAM(kTreeCellButtonId, BN_CLICKED), 0);
                return INT_PTR{0};
            });
            // Folder and file cells end their edit with the dialog's choice. Here the test ends
            // it, since the shared checks below expect no open cell.
            m_tree.EndEdit(false, true, false, false);
        } else {
            EditWithDialog(c.kind, c.text, c.action);
        }
        EXPECT_EQ(m_tree.GetItemText(row, 0), c.stored) << c.what;
        // An ASSERT because the next line dereferences the pointer; a failure leaves the whole
        // test, later cases included.
        ASSERT_NE(m_notices.Last(TREEN_ENDEDIT), nullptr) << c.what;
        EXPECT_EQ(m_notices.Last(TREEN_ENDEDIT)->text, c.stored) << c.what;
        EXPECT_EQ(m_notices.Count(TREEN_ITEMEDITED), 1) << c.what;
        EXPECT_EQ(m_tree.GetEditItem(), nullptr) << c.what;
        EXPECT_FALSE(m_tree.GetDlgItem(kTreeCellButtonId)->IsWindowVisible()) << c.what;
    }
}

TEST_F(TreeCellButtonTest, ACancelledDialogLeavesTheCellAndTheButtonOpen)
{
    // The path has no closing backslash. A stored choice would have added one, so an unchanged
    // text proves that nothing was written.
    EditWithDialog(kEditFolder, Path("Work"), [](HWND open) { Tap(open, VK_ESCAPE); });
    EXPECT_EQ(m_tree.GetItemText(row, 0), Path("Work"));
    EXPECT_EQ(m_notices.Count(TREEN_ENDEDIT), 0);
    EXPECT_EQ(m_tree.GetEditItem(), row);
    EXPECT_TRUE(m_tree.GetDlgItem(kTreeCellButtonId)->IsWindowVisible());
}

TEST_F(TreeCellButtonTest, TheFontDialogStartsFromTheUiFontAndItsChoiceBecomesTheCellsFont)
{
    // Only the notice of the finished edit is reverted; for other codes the flag is set to false.
    m_notices.answer = [](CCtrlTreeNotify& record) { record.revert = record.header.code == TREEN_ITEMEDITED; };
    CString startFace;
    EditWithDialog(kEditFont, L"", [&](HWND open) {
        wchar_t face[LF_FACESIZE] = {};
        ::GetDlgItemTextW(open, kFontFaceListId, face, LF_FACESIZE);
        startFace = face;
        ::SendDlgItemMessageW(open, kFontUnderlineId, BM_SETCHECK, BST_CHECKED, 0);
        Tap(open, VK_RETURN);
    });
    const CString uiFace = GetUIFont(false)->desc.face;
    ASSERT_NE(m_notices.Last(TREEN_ITEMEDITED), nullptr);
    // Only the beginning is compared, because the size follows the face in the text.
    EXPECT_EQ(m_notices.Last(TREEN_ITEMEDITED)->text.Left(uiFace.GetLength()), uiFace);
    EXPECT_EQ(m_tree.GetItemText(row, 0), L"") << "the parent's revert gives the old font back";
    EXPECT_FALSE(m_tree.IsItemUnderline(row, 0));

    // With no answer from the parent the same choice stands, so the text and the underline now
    // reach the cell.
    m_notices.answer = nullptr;
    EditWithDialog(kEditFont, L"", [](HWND open) {
        ::SendDlgItemMessageW(open, kFontUnderlineId, BM_SETCHECK, BST_CHECKED, 0);
        Tap(open, VK_RETURN);
    });
    EXPECT_EQ(m_tree.GetItemText(row, 0), m_notices.Last(TREEN_ITEMEDITED)->text);
    EXPECT_TRUE(m_tree.IsItemUnderline(row, 0));
}

TEST_F(TreeCellButtonTest, TheButtonSitsOppositeTheTextAndBesideTheEditOfATextWithAButton)
{
    CWnd* const button = m_tree.GetDlgItem(kTreeCellButtonId);
    const CRect cell = m_tree.GetCellRect(row, 0, 0, 0);
    // Window places come in screen coordinates and are turned into the tree's client coordinates,
    // to be compared with GetCellRect.
    const auto placeOf = [this](CWnd* window) {
        CRect place;
        window->GetWindowRect(&place);
        m_tree.ScreenToClient(&place);
        return place;
    };
    m_tree.SetItemEditKind(row, 0, kEditButton);
    ASSERT_TRUE(m_tree.EditItem(row, 0, true, 0));
    const CRect atEnd = placeOf(button);
    EXPECT_TRUE(button->IsWindowVisible());
    EXPECT_EQ(atEnd.right, cell.right - 1);
    EXPECT_EQ(atEnd.top, cell.top + 1);
    EXPECT_LT(atEnd.Width(), cell.Width() / 2);
    // Closed and opened again below, so that the button is placed anew under the changed column
    // format.
    m_tree.EndEdit(false, true, false, false);

    HDITEMW rightAligned{};
    // The mask names the format as the one valid member, so the zeros in the rest of the structure
    // are not applied.
    rightAligned.mask = HDI_FORMAT;
    rightAligned.fmt = HDF_RIGHT;
    m_tree.GetHeader().SetItem(0, rightAligned, false);
    ASSERT_TRUE(m_tree.EditItem(row, 0, true, 0));
    EXPECT_EQ(placeOf(button).left, cell.left + 1) << "a right-aligned text keeps the button at the left";
    m_tree.EndEdit(false, true, false, false);

    m_tree.SetItemEditKind(row, 0, kEditTextWithButton);
    ASSERT_TRUE(m_tree.EditItem(row, 0, true, 0));
    // The column is still right-aligned, yet a button beside an edit stays at the right. The edit
    // runs from the cell's left edge up to the button, and the button touches the cell's right
    // edge without the one-pixel gap of a button alone.
    const CRect edit = placeOf(&m_tree.GetVisibleEdit());
    EXPECT_TRUE(m_tree.GetVisibleEdit().IsWindowVisible());
    EXPECT_EQ(edit.left, cell.left);
    EXPECT_EQ(edit.right, placeOf(button).left);
    EXPECT_EQ(placeOf(button).right, cell.right);
}

}  // namespace
