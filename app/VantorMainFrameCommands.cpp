// The frame's command routing: the accelerators' keyboard commands go to the focused edit, tree or
// tree drop-down, a command meant for the open database dialog or the program's open modal dialog
// reaches it, and only then does the framework route it; and the states of the frame's own commands.

#include "app/VantorMainFrame.h"

#include "app/VantorUIThread.h"
#include "controls/BaseDialogBase.h"
#include "controls/drop/CtrlDrop.h"
#include "controls/drop/CtrlDropDown.h"
#include "controls/tree/CtrlTree.h"
#include "platform/mfc/CmdUI.h"
#include "platform/mfc/dialogs/Dialog.h"
#include "platform/mfc/controls/Edit.h"
#include "platform/mfc/views/RichEditView.h"
#include "platform/richedit/RichEdit.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/KeyState.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/messages/WindowMessages.h"

#include <algorithm>
#include <array>

namespace {

// Help chosen from a menu; F1 comes with notification code 1.
constexpr UINT kHelpCommand = 57670;
constexpr UINT kFirstTutorialCommand = 33894;
constexpr UINT kLastTutorialCommand = 33994;
// The framework's own ids, which no handler of the program takes.
constexpr UINT kFirstSwallowedCommand = 60000;

constexpr UINT kKeyDelete = 27849;
constexpr UINT kKeyBackspace = 28040;
constexpr UINT kKeyCopy = 28225;
constexpr UINT kKeyPaste = 28226;
constexpr UINT kKeyCut = 29517;
constexpr UINT kKeyEditCut = 33470;
constexpr UINT kKeyEditRedo = 33471;
constexpr UINT kKeyEditUndo = 33472;
// The objects tree's keys: Shift+Delete, Ctrl+Delete, Ctrl+Enter, Insert and Shift+Insert.
constexpr std::array<UINT, 5> kObjectsTreeCommands{27850, 27851, 27852, 33473, 33889};

// The numeric keypad's keys arrive as their characters.
struct CharacterCommand {
    UINT command;
    wchar_t character;
};
constexpr std::array<CharacterCommand, 4> kCharacterCommands{{
    {33478, L'*'},
    {33479, L'/'},
    {28117, L'+'},
    {28243, L'-'},
}};

// The clipboard and undo commands of an edit, by the message that does them.
struct EditCommand {
    UINT command;
    UINT message;
};
constexpr std::array<EditCommand, 5> kEditCommands{{
    {kKeyCopy, WM_COPY},
    {kKeyPaste, WM_PASTE},
    {kKeyCut, WM_CUT},
    {kKeyEditCut, WM_CUT},
    {kKeyEditUndo, WM_UNDO},
}};

// The focused window as the keyboard commands see it: for a drop-down, the tree it shows.
struct CommandFocus {
    enum Kind { kOther, kEdit, kRichEditView, kTree, kTreeDropDown } kind = kOther;
    HWND window = nullptr;
};

CommandFocus FindCommandFocus()
{
    CWnd* const focus = CWnd::FromHandlePermanent(GetFocus());
    if (focus == nullptr)
        return {};
    if (dynamic_cast<CEdit*>(focus) != nullptr)
        return {CommandFocus::kEdit, focus->m_hWnd};
    if (dynamic_cast<CRichEditView*>(focus) != nullptr)
        return {CommandFocus::kRichEditView, focus->m_hWnd};
    if (dynamic_cast<CCtrlTree*>(focus) != nullptr)
        return {CommandFocus::kTree, focus->m_hWnd};
    if (const auto* dropDown = dynamic_cast<CCtrlDropDown*>(focus); dropDown != nullptr && dropDown->m_pOwner != nullptr)
        if (const CCtrlTree* tree = dropDown->m_pOwner->GetDropTree(); tree != nullptr && tree->m_hWnd != nullptr)
            return {CommandFocus::kTreeDropDown, tree->m_hWnd};
    return {};
}

bool IsEdit(const CommandFocus& focus)
{
    return focus.kind == CommandFocus::kEdit || focus.kind == CommandFocus::kRichEditView;
}

// True when the command was the focused control's.
bool RouteKeyCommand(UINT command, const CommandFocus& focus)
{
    if (focus.kind == CommandFocus::kOther)
        return false;
    if (command == kKeyDelete) {
        if (IsEdit(focus))
            ::SendMessage(focus.window, WM_KEYDOWN, VK_DELETE, 0);
        return true;
    }
    if (command == kKeyBackspace) {
        if (focus.kind == CommandFocus::kRichEditView)
            ::SendMessage(focus.window, WM_KEYDOWN, VK_BACK, 0);
        else
            ::SendMessage(focus.window, WM_CHAR, VK_BACK, 0);
        return true;
    }
    const auto* character = std::ranges::find(kCharacterCommands, command, &CharacterCommand::command);
    if (character != kCharacterCommands.end()) {
        ::SendMessage(focus.window, WM_CHAR, static_cast<WPARAM>(character->character), 0);
        return true;
    }
    if (!IsEdit(focus))
        return false;
    if (command == kKeyEditRedo) {
        // A plain edit keeps one step, which its undo takes back.
        ::SendMessage(focus.window, focus.kind == CommandFocus::kRichEditView ? EM_REDO : WM_UNDO, 0, 0);
        return true;
    }
    const auto* edit = std::ranges::find(kEditCommands, command, &EditCommand::command);
    if (edit == kEditCommands.end())
        return false;
    ::SendMessage(focus.window, edit->message, 0, 0);
    return true;
}

}  // namespace

BOOL CVantorMainFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT command = LOWORD(wParam);
    if (command == kHelpCommand && HIWORD(wParam) == 0)
        return TRUE;
    if (command >= kFirstTutorialCommand && command <= kLastTutorialCommand)
        StartTutorial(command);
    if (command >= kFirstSwallowedCommand)
        return TRUE;
    const CommandFocus focus = FindCommandFocus();
    if (RouteKeyCommand(command, focus))
        return TRUE;
    // Until the view tells its objects tree apart, a focused tree keeps these keys from the view.
    if (focus.kind == CommandFocus::kTree && std::ranges::find(kObjectsTreeCommands, command) != kObjectsTreeCommands.end())
        return TRUE;
    // The open database dialog takes the command before the newest modal dialog.
    CWnd* dialog = m_pDatabaseDialog;
    if (dialog == nullptr && m_pModalDialogHead != nullptr)
        dialog = m_pModalDialogHead->owner;
    if (dialog != nullptr && dialog->m_hWnd != nullptr) {
        dialog->SendMessage(WM_COMMAND, wParam, lParam);
        return TRUE;
    }
    return CMDIFrameWnd::OnCommand(wParam, lParam);
}

void CVantorMainFrame::OnUpdateDocumentCommand(CCmdUI* command)
{
    command->Enable(m_thread.GetDocument() != nullptr);
}

void CVantorMainFrame::OnUpdateViewCommand(CCmdUI* command)
{
    command->Enable(m_thread.GetView() != nullptr);
}

void CVantorMainFrame::OnUpdateMenuButtonCommand(CCmdUI* command)
{
    command->Enable(FALSE);
}
