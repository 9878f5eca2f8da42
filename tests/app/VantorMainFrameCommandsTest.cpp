/*
 * Sends command messages to a real main frame and checks where each one ends up: in the focused
 * control, in an open dialog, in the framework's routing or nowhere. The frame under test records
 * the ids that are routed, while recording trees and dialogs note what they receive, so a test can
 * compare both sides of the decision. These records only grow, so a test clears them between cases
 * or compares the whole list. The last test asks instead which commands the update handlers enable
 * as a document or a view comes and goes.
 */
#include "app/VantorMainFrame.h"

#include "app/VantorPlainView.h"
#include "controls/BaseDialogBase.h"
#include "controls/drop/CtrlDrop.h"
#include "controls/tree/CtrlTree.h"
#include "controls/tree/CtrlTreeDrop.h"
#include "document/VantorDoc.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/dialogs/Dialog.h"
#include "platform/mfc/controls/Edit.h"
#include "platform/mfc/controls/RichEditCtrl.h"
#include "platform/mfc/views/RichEditView.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/WindowMessages.h"
#include "tests/app/TestMainFrame.h"
#include "tests/support/ui/ClipboardText.h"

#include <gtest/gtest.h>

#include <span>
#include <vector>

namespace test {
namespace {

// The thread's view while it exists.
class CommandsTestView final : public CVantorPlainView {};

// Notes the commands that reach the framework's routing.
class RoutingRecorderFrame final : public CVantorMainFrame {
public:
    using CVantorMainFrame::CVantorMainFrame;

    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* handlerInfo) override
    {
        // MFC also calls this to ask for a command's update state, with another code, and to probe
        // for a handler, with a non-null extra. Neither is a delivery, so neither is recorded.
        if (code == CN_COMMAND && extra == nullptr)
            routed.push_back(id);
        // The base still gets the command, so a routed one also takes effect. Id 3906, for
        // example, really makes a document that the test then has to close.
        return CVantorMainFrame::OnCmdMsg(id, code, extra, handlerInfo);
    }

    std::vector<UINT> routed;
};

// A tree, or a drop-down's, that notes the characters and keys it gets.
template <class Tree>
class KeyRecordingTree final : public Tree {
public:
    using Tree::Tree;

    std::vector<WPARAM> characters;
    std::vector<WPARAM> keys;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Recorded before the tree handles the message, so a character counts even if the tree
        // does nothing with it.
        if (message == WM_CHAR)
            characters.push_back(wParam);
        if (message == WM_KEYDOWN)
            keys.push_back(wParam);
        return Tree::WindowProc(message, wParam, lParam);
    }
};

// The state that the update handlers give a command.
class EnabledState final : public CCmdUI {
public:
    void Enable(BOOL on) override { enabled = on != FALSE; }

    // Stays false until a handler calls Enable with a true value, so a command whose handlers
    // never call Enable reads as not enabled.
    bool enabled = false;
};

// A program dialog that notes the commands sent to it.
class CommandRecordingDialog final : public CDialog {
public:
    std::vector<UINT> commands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        // The low word holds the command id and the high word its source. The base class is not
        // called, so no id can close the dialog or have another effect.
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
};

// An accelerator's command, the characters that reach the focused tree and whether the framework
// routes the command.
struct KeyCommandCase {
    const char* name;
    UINT command;
    std::vector<WPARAM> characters;
    bool routed;
};

class FrameCommandsTest : public MainFrameTest {
protected:
    // The frame is built on the fixture's own thread object, so a document set on that object
    // later changes what the frame's update handlers find.
    FrameCommandsTest() : m_frame(&BuildFrame<RoutingRecorderFrame>(m_owner.m_thread)) {}

    // As an accelerator sends it.
    void Accelerator(UINT command) const { m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(command, 1), 0); }

    // Runs the cases through the frame. The tree, or the drop-down that holds it, must have the
    // focus already. Characters and routed ids are cleared for each case, but the keys are not: no
    // case may produce a key-down message, so a single one makes its own case and all later ones
    // fail.
    template <class Tree>
    void ExpectKeyCommands(KeyRecordingTree<Tree>& tree, std::span<const KeyCommandCase> cases) const
    {
        for (const KeyCommandCase& c : cases) {
            SCOPED_TRACE(c.name);
            tree.characters.clear();
            m_frame->routed.clear();
            Accelerator(c.command);
            EXPECT_EQ(tree.characters, c.characters);
            EXPECT_EQ(tree.keys, std::vector<WPARAM>{});
            EXPECT_EQ(m_frame->routed, c.routed ? std::vector<UINT>{c.command} : std::vector<UINT>{});
        }
    }

    static CString TextOf(const CWnd& window)
    {
        CString text;
        window.GetWindowText(text);
        return text;
    }

    RoutingRecorderFrame* m_frame;
};

// Works on one edit from start to end: each step relies on the text and the selection that the
// step before it left, so the steps cannot be reordered.
TEST_F(FrameCommandsTest, TheClipboardAndKeypadCommandsWorkOnTheFocusedEditInsteadOfBeingRouted)
{
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 20), m_frame, 2));
    edit.SetWindowText(L"Monday");
    edit.SetFocus();
    edit.SetSel(0, -1);
    // A different text is put on the clipboard first, so that finding Monday there proves the
    // copy.
    PutClipboardText(L"other");

    Accelerator(28225);  // Ctrl+C
    EXPECT_EQ(ClipboardText(), L"Monday");

    // Puts the caret behind the sixth character, so the two signs are appended and Monday becomes
    // Monday*+.
    edit.SetSel(6, 6);
    Accelerator(33478);  // numeric *
    Accelerator(28117);  // numeric +
    EXPECT_EQ(TextOf(edit), L"Monday*+");
    Accelerator(28040);  // Backspace
    EXPECT_EQ(TextOf(edit), L"Monday*");
    // Characters 0 to 3 are Mon, so the cut leaves day*. Deleting characters 0 to 1 of that leaves
    // ay*.
    edit.SetSel(0, 3);
    Accelerator(29517);  // Ctrl+X
    EXPECT_EQ(TextOf(edit), L"day*");
    EXPECT_EQ(ClipboardText(), L"Mon");
    edit.SetSel(0, 1);
    Accelerator(27849);  // Delete
    EXPECT_EQ(TextOf(edit), L"ay*");
    // The list was not cleared since the frame was built, so this one check covers all the
    // commands above.
    EXPECT_EQ(m_frame->routed, std::vector<UINT>{});
    edit.DestroyWindow();
}

TEST_F(FrameCommandsTest, ARichEditViewGetsItsOwnRedoAndUndo)
{
    // The constructor of CRichEditView is protected, so the object has to come from its runtime
    // class.
    auto* const view = static_cast<CRichEditView*>(RUNTIME_CLASS(CRichEditView)->CreateObject());
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 300, 200), m_frame, 5));
    view->OnInitialUpdate();
    view->SetFocus();
    CRichEditCtrl& edit = view->GetRichEditCtrl();
    // The second argument makes the replacement undoable. Without it the undo command would have
    // nothing to take back.
    edit.ReplaceSel(L"typed", TRUE);

    Accelerator(33472);  // undo
    EXPECT_EQ(edit.GetTextLength(), 0);
    Accelerator(33471);  // redo
    EXPECT_EQ(edit.GetTextLength(), 5);
    EXPECT_EQ(m_frame->routed, std::vector<UINT>{});
    // An MFC view deletes itself once its window is destroyed, so the test must not delete it as
    // well.
    view->DestroyWindow();
}

TEST_F(FrameCommandsTest, AFocusedTreeGetsTheKeypadAsCharactersAndKeepsItsKeysFromTheRouting)
{
    KeyRecordingTree<CCtrlTree> tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), m_frame, 3));
    tree.SetFocus();
    // The expected numbers are character codes, such as 42 for the asterisk and 8 for Backspace.
    // No characters together with false means that the command is swallowed: it reaches neither
    // the tree as a character nor the routing.
    const KeyCommandCase cases[] = {
        {"numeric *", 33478, {42}, false},
        {"numeric /", 33479, {47}, false},
        {"numeric +", 28117, {43}, false},
        {"numeric -", 28243, {45}, false},
        {"Backspace", 28040, {8}, false},
        {"Delete, nothing sent", 27849, {}, false},
        {"Shift+Delete, another tree than the objects tree", 27850, {}, false},
        {"Shift+Insert", 33889, {}, false},
        {"Ctrl+C, a tree has no clipboard command", 28225, {}, true},
    };
    ExpectKeyCommands(tree, cases);
    tree.DestroyWindow();
}

TEST_F(FrameCommandsTest, AFocusedDropDownPassesTheKeypadToItsTree)
{
    auto* const tree = new KeyRecordingTree<CCtrlTreeDrop>(301);
    CCtrlDrop drop;
    ASSERT_TRUE(drop.CreateWithControl(0, 0, 200, 20, m_frame, tree));
    // The focus goes to the popup and not to the tree inside it, so the characters arrive only if
    // they are passed on from the popup to the tree.
    drop.GetPopup().SetFocus();
    ASSERT_EQ(CWnd::GetFocus(), &drop.GetPopup());
    const KeyCommandCase cases[] = {
        {"numeric *", 33478, {42}, false},
        {"Backspace", 28040, {8}, false},
        {"Delete, nothing sent", 27849, {}, false},
        {"Ctrl+V", 28226, {}, true},
    };
    ExpectKeyCommands(*tree, cases);
}

TEST_F(FrameCommandsTest, HelpFromAMenuAndTheFrameworksIdsAreSwallowedAndTheRestRouted)
{
    // With the focus on the frame itself no control can take a command, so the id and its source
    // alone decide.
    m_frame->SetFocus();
    // The high word of wParam is 0 for a menu and 1 for an accelerator. That is why id 57670
    // appears twice with different results.
    const struct {
        const char* name;
        WPARAM wParam;
        bool routed;
    } cases[] = {
        {"Help from a menu", MAKEWPARAM(57670, 0), false},
        {"Help from F1", MAKEWPARAM(57670, 1), true},
        {"an id of the framework", MAKEWPARAM(60000, 0), false},
        {"the last id", MAKEWPARAM(65535, 0), false},
        {"a layout state", MAKEWPARAM(41003, 0), true},
        {"a tutorial", MAKEWPARAM(33894, 0), true},
        {"a keypad key without a focused control", MAKEWPARAM(33478, 1), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_frame->routed.clear();
        m_frame->SendMessage(WM_COMMAND, c.wParam, 0);
        EXPECT_EQ(m_frame->routed, c.routed ? std::vector<UINT>{LOWORD(c.wParam)} : std::vector<UINT>{});
    }
}

TEST_F(FrameCommandsTest, ACommandWhileAProgramDialogIsOpenReachesTheNewestDialog)
{
    CommandRecordingDialog older;
    CommandRecordingDialog newest;
    // The Create of CWnd gives each dialog a plain child window without needing a dialog template.
    // It is not visible and serves only to receive the commands.
    for (CommandRecordingDialog* dialog : {&older, &newest})
        ASSERT_TRUE(dialog->CWnd::Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 10, 10), m_frame, 4));
    CBaseDialogBase olderModal(&older);
    CBaseDialogBase newestModal(&newest);
    // The order of the two pushes decides which dialog is the newest, and they are popped in
    // reverse order below.
    olderModal.PushModal();
    newestModal.PushModal();
    m_frame->SetFocus();

    m_frame->SendMessage(WM_COMMAND, 3906, 0);
    EXPECT_EQ(newest.commands, std::vector<UINT>{3906});
    EXPECT_EQ(older.commands, std::vector<UINT>{});
    EXPECT_EQ(m_frame->routed, std::vector<UINT>{});

    newestModal.PopModal();
    olderModal.PopModal();
    // With no dialog left on the stack the same id goes to the routing.
    m_frame->SendMessage(WM_COMMAND, 3906, 0);
    EXPECT_EQ(m_frame->routed, std::vector<UINT>{3906});
    // Routed, New made a new timetable, which no later test is to find open.
    EXPECT_TRUE(m_frame->CloseDocumentCommand());
    older.DestroyWindow();
    newest.DestroyWindow();
}

TEST_F(FrameCommandsTest, TheOpenDatabaseDialogTakesACommandBeforeTheNewestModalDialog)
{
    CommandRecordingDialog database;
    CommandRecordingDialog modal;
    for (CommandRecordingDialog* dialog : {&database, &modal})
        ASSERT_TRUE(dialog->CWnd::Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 10, 10), m_frame, 4));
    CBaseDialogBase modalBase(&modal);
    m_frame->SetDatabaseDialog(&database);
    m_frame->SetFocus();

    // The first command comes while only the database dialog is set, the second after a modal one
    // was pushed. Both must reach the database dialog, so being opened later gives the modal
    // dialog no precedence.
    m_frame->SendMessage(WM_COMMAND, 3906, 0);
    modalBase.PushModal();
    m_frame->SendMessage(WM_COMMAND, 3907, 0);
    EXPECT_EQ(database.commands, (std::vector<UINT>{3906, 3907}));
    EXPECT_EQ(modal.commands, std::vector<UINT>{});
    EXPECT_EQ(m_frame->routed, std::vector<UINT>{});

    m_frame->SetDatabaseDialog(nullptr);
    m_frame->SendMessage(WM_COMMAND, 3908, 0);
    EXPECT_EQ(modal.commands, std::vector<UINT>{3908}) << "once the database dialog has closed";
    modalBase.PopModal();
    database.DestroyWindow();
    modal.DestroyWindow();
}

TEST_F(FrameCommandsTest, TheFramesCommandsNeedADocumentOrAViewAndTheCaptionMenuButtonsNone)
{
    // Runs the update handlers for one command with a fresh state, so no answer carries over from
    // the command before.
    const auto enabled = [this](UINT command) {
        EnabledState state;
        state.m_nID = command;
        state.DoUpdate(m_frame, FALSE);
        return state.enabled;
    };
    const std::vector<UINT> documentCommands{3900, 3901, 3902, 3903, 3911, 3913};
    const std::vector<UINT> viewCommands{3914, 3967, 3968, 3969};
    for (const UINT command : {3962u, 3963u, 3964u})
        EXPECT_FALSE(enabled(command)) << command;
    for (const UINT command : documentCommands)
        EXPECT_FALSE(enabled(command)) << command;
    for (const UINT command : viewCommands)
        EXPECT_FALSE(enabled(command)) << command;

    CVantorDoc document(CVantorFileDesc(), nullptr);
    m_owner.m_thread.SetDocument(&document);
    for (const UINT command : documentCommands)
        EXPECT_TRUE(enabled(command)) << command;
    // The document is taken away before the view is made, so the view alone must enable its
    // commands. The thread must also not keep a pointer to this local object.
    m_owner.m_thread.SetDocument(nullptr);
    auto* const view = new CommandsTestView;
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), m_frame, 1));
    for (const UINT command : viewCommands)
        EXPECT_TRUE(enabled(command)) << command;
    view->DestroyWindow();
}

}  // namespace
}  // namespace test
