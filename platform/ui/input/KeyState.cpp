/*
 * Keeps one byte per virtual key for each thread and folds the key and mouse messages the thread
 * takes into it. NoteKey and NoteMouse go through Press, which handles the down bit and the toggle
 * together, while SetToggled overwrites the toggle alone. The queries read the same bytes, and as
 * the state is thread_local no lock guards it.
 */
#include "platform/ui/input/KeyState.h"

#include "platform/ui/messages/WindowMessages.h"

namespace {

// The left and right keys behind a generic one; none for another key.
struct SidedKeys {
    int generic;
    int left;
    int right;
};

constexpr SidedKeys kSidedKeys[] = {
    {VK_SHIFT, VK_LSHIFT, VK_RSHIFT},
    {VK_CONTROL, VK_LCONTROL, VK_RCONTROL},
    {VK_MENU, VK_LMENU, VK_RMENU},
};

const SidedKeys* SidesOf(int virtualKey)
{
    for (const SidedKeys& sides : kSidedKeys) {
        if (virtualKey == sides.generic || virtualKey == sides.left || virtualKey == sides.right)
            return &sides;
    }
    return nullptr;
}

bool IsRightKey(const SidedKeys& sides, int virtualKey, LPARAM keyData)
{
    // A sided code answers for itself. The scan code settles a generic Shift: key data 0x00360001
    // holds 0x36 in bits 16-23, so it is the right one.
    if (virtualKey != sides.generic)
        return virtualKey == sides.right;
    if (sides.generic == VK_SHIFT)
        return static_cast<BYTE>(keyData >> 16) == kRightShiftScanCode;
    return (keyData & kKeyExtended) != 0;
}

struct MouseButton {
    UINT down;
    UINT up;
    int virtualKey;
    WPARAM flag;
};

constexpr MouseButton kMouseButtons[] = {
    {WM_LBUTTONDOWN, WM_LBUTTONUP, VK_LBUTTON, MK_LBUTTON},
    {WM_RBUTTONDOWN, WM_RBUTTONUP, VK_RBUTTON, MK_RBUTTON},
    {WM_MBUTTONDOWN, WM_MBUTTONUP, VK_MBUTTON, MK_MBUTTON},
};

}  // namespace

SHORT GetKeyState(int virtualKey)
{
    return KeyState::OfThread().State(virtualKey);
}

KeyState& KeyState::OfThread()
{
    thread_local KeyState state;
    return state;
}

void KeyState::NoteKey(UINT message, WPARAM virtualKey, LPARAM keyData)
{
    const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    const int key = static_cast<int>(virtualKey & 0xFF);
    const SidedKeys* const sides = SidesOf(key);
    if (!sides) {
        Press(key, down);
        return;
    }
    Press(IsRightKey(*sides, key, keyData) ? sides->right : sides->left, down);
    // Must follow the sided press: with both Shifts held, releasing one leaves VK_SHIFT down
    // because the other still is.
    Press(sides->generic, IsDown(sides->left) || IsDown(sides->right));
}

void KeyState::NoteMouse(UINT message)
{
    for (const MouseButton& button : kMouseButtons) {
        // A double click is a press too.
        if (message == button.down || message == DoubleClickForm(button.down))
            Press(button.virtualKey, true);
        else if (message == button.up)
            Press(button.virtualKey, false);
    }
}

void KeyState::SetToggled(int virtualKey, bool toggled)
{
    BYTE& key = m_keys[static_cast<BYTE>(virtualKey)];
    key = static_cast<BYTE>(toggled ? key | kToggled : key & ~kToggled);
}

bool KeyState::IsDown(int virtualKey) const
{
    return (m_keys[static_cast<BYTE>(virtualKey)] & kDown) != 0;
}

SHORT KeyState::State(int virtualKey) const
{
    const BYTE key = m_keys[static_cast<BYTE>(virtualKey)];
    // A byte of 0x81, down and toggled, gives 0x8001, which is negative as a SHORT.
    return static_cast<SHORT>(((key & kDown) ? 0x8000 : 0) | (key & kToggled));
}

WPARAM KeyState::MouseKeys() const
{
    WPARAM keys = 0;
    for (const MouseButton& button : kMouseButtons)
        keys |= IsDown(button.virtualKey) ? button.flag : 0;
    keys |= IsDown(VK_SHIFT) ? MK_SHIFT : 0;
    keys |= IsDown(VK_CONTROL) ? MK_CONTROL : 0;
    return keys;
}

void KeyState::Press(int virtualKey, bool down)
{
    BYTE& key = m_keys[static_cast<BYTE>(virtualKey)];
    // Only the change from up to down flips the toggle, so auto-repeat leaves it alone: 0x00
    // becomes 0x81, stays 0x81 on repeats, 0x01 on release, then 0x80 on the next press.
    if (down && !(key & kDown))
        key ^= kToggled;
    key = static_cast<BYTE>(down ? key | kDown : key & ~kDown);
}
