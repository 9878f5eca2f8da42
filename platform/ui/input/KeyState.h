#pragma once
// The state of the keys and mouse buttons as each thread's messages tell it: a thread's state
// changes as it retrieves a key or mouse message, so a handler asks about the keys as they were
// when its message came, not as they are by now.

#include "platform/win/BaseTypes.h"

#include <array>

inline constexpr int VK_LBUTTON = 0x01;
inline constexpr int VK_RBUTTON = 0x02;
inline constexpr int VK_MBUTTON = 0x04;
inline constexpr int VK_BACK = 0x08;
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_CLEAR = 0x0C;
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_MENU = 0x12;
inline constexpr int VK_PAUSE = 0x13;
inline constexpr int VK_CAPITAL = 0x14;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_SPACE = 0x20;
inline constexpr int VK_PRIOR = 0x21;
inline constexpr int VK_NEXT = 0x22;
inline constexpr int VK_END = 0x23;
inline constexpr int VK_HOME = 0x24;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;
inline constexpr int VK_SNAPSHOT = 0x2C;
inline constexpr int VK_INSERT = 0x2D;
inline constexpr int VK_DELETE = 0x2E;
inline constexpr int VK_LWIN = 0x5B;
inline constexpr int VK_RWIN = 0x5C;
inline constexpr int VK_APPS = 0x5D;
// The keypad's keys, apart from the main keyboard's of the same characters.
inline constexpr int VK_NUMPAD0 = 0x60;
inline constexpr int VK_MULTIPLY = 0x6A;
inline constexpr int VK_ADD = 0x6B;
inline constexpr int VK_SEPARATOR = 0x6C;
inline constexpr int VK_SUBTRACT = 0x6D;
inline constexpr int VK_DECIMAL = 0x6E;
inline constexpr int VK_DIVIDE = 0x6F;
// The function keys follow each other from VK_F1 to VK_F24.
inline constexpr int VK_F1 = 0x70;
inline constexpr int VK_F4 = 0x73;
inline constexpr int VK_F10 = 0x79;
inline constexpr int VK_F24 = 0x87;
inline constexpr int VK_NUMLOCK = 0x90;
inline constexpr int VK_SCROLL = 0x91;
inline constexpr int VK_LSHIFT = 0xA0;
inline constexpr int VK_RSHIFT = 0xA1;
inline constexpr int VK_LCONTROL = 0xA2;
inline constexpr int VK_RCONTROL = 0xA3;
inline constexpr int VK_LMENU = 0xA4;
inline constexpr int VK_RMENU = 0xA5;
// The punctuation keys, named by what they carry on a US keyboard.
inline constexpr int VK_OEM_1 = 0xBA;  // ;:
inline constexpr int VK_OEM_PLUS = 0xBB;
inline constexpr int VK_OEM_COMMA = 0xBC;
inline constexpr int VK_OEM_MINUS = 0xBD;
inline constexpr int VK_OEM_PERIOD = 0xBE;
inline constexpr int VK_OEM_2 = 0xBF;  // /?
inline constexpr int VK_OEM_3 = 0xC0;  // `~
inline constexpr int VK_OEM_4 = 0xDB;  // [{
inline constexpr int VK_OEM_5 = 0xDC;  // \|
inline constexpr int VK_OEM_6 = 0xDD;  // ]}
inline constexpr int VK_OEM_7 = 0xDE;  // '"
inline constexpr int VK_OEM_102 = 0xE2;  // the key left of Z on keyboards that have it

// The buttons and keys held, as the low word of a mouse message's wParam carries them.
inline constexpr WPARAM MK_LBUTTON = 0x0001;
inline constexpr WPARAM MK_RBUTTON = 0x0002;
inline constexpr WPARAM MK_SHIFT = 0x0004;
inline constexpr WPARAM MK_CONTROL = 0x0008;
inline constexpr WPARAM MK_MBUTTON = 0x0010;

// Key data (lParam of key messages): the repeat count in the low word, the scan code in bits 16-23,
// then these.
inline constexpr LPARAM kKeyExtended = LPARAM{1} << 24;  // right Ctrl, right Alt
inline constexpr LPARAM kKeyAltDown = LPARAM{1} << 29;   // the context code
inline constexpr LPARAM kKeyWasDown = LPARAM{1} << 30;
inline constexpr LPARAM kKeyReleased = LPARAM{1} << 31;  // the transition
// The scan code of the right Shift key, which tells it from the left one.
inline constexpr BYTE kRightShiftScanCode = 0x36;

// The calling thread's state of a key: the high bit set while it is down, the low bit flipped by
// each press (the lock state of VK_CAPITAL and VK_NUMLOCK). VK_SHIFT, VK_CONTROL and VK_MENU are
// down while either of their sided keys is.
SHORT GetKeyState(int virtualKey);

class KeyState {
public:
    // The calling thread's.
    static KeyState& OfThread();

    // A key message retrieved: the generic key of wParam and its side from the key data.
    void NoteKey(UINT message, WPARAM virtualKey, LPARAM keyData);
    // A mouse message retrieved, in its client form (WM_LBUTTONDOWN ...).
    void NoteMouse(UINT message);
    // The lock key's toggle as the keyboard reports it.
    void SetToggled(int virtualKey, bool toggled);
    bool IsDown(int virtualKey) const;
    SHORT State(int virtualKey) const;
    // MK_ flags of the buttons, Shift and Ctrl held.
    WPARAM MouseKeys() const;

private:
    void Press(int virtualKey, bool down);

    static constexpr BYTE kDown = 0x80;
    static constexpr BYTE kToggled = 0x01;

    std::array<BYTE, 256> m_keys{};
};
