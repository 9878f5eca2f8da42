/*
 * Maps an edit's keys to commands and tracks selecting with the mouse, where Begin takes the
 * capture, Dragging checks that it is still held and End gives it back.
 */
#include "platform/ui/controls/EditCommands.h"

#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/input/KeyState.h"

bool MovesCaret(WPARAM key)
{
    switch (key) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END: return true;
    default: return false;
    }
}

EditCommand EditKeyCommand(WPARAM key, bool control, bool shift)
{
    if (key == VK_DELETE)
        return shift ? EditCommand::Cut : EditCommand::DeleteForwards;
    // Control is tested first, so Ctrl+Shift+Insert copies.
    if (key == VK_INSERT)
        return control ? EditCommand::Copy : shift ? EditCommand::Paste : EditCommand::None;
    if (!control)
        return EditCommand::None;
    switch (key) {
    case 'A': return EditCommand::SelectAll;
    case 'C': return EditCommand::Copy;
    case 'X': return EditCommand::Cut;
    case 'V': return EditCommand::Paste;
    case 'Z': return EditCommand::Undo;
    case 'Y': return EditCommand::Redo;
    default: return EditCommand::None;
    }
}

void EditMouseSelection::Begin(HWND control)
{
    m_selecting = true;
    SetCapture(control);
}

bool EditMouseSelection::Dragging(HWND control) const
{
    // The flag alone is not enough, since another window can take the capture during a drag.
    return m_selecting && GetCapture() == control;
}

void EditMouseSelection::End(HWND control)
{
    // Without this test, End could release a capture that belongs to another window.
    if (Dragging(control))
        ReleaseCapture();
}
