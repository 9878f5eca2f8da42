#pragma once
// Accelerator tables: keys with Ctrl, Shift and Alt that become commands. A key-down
// (WM_KEYDOWN, or WM_SYSKEYDOWN with Alt) that an entry of the table matches exactly, modifiers
// included, is sent to the window as WM_COMMAND with the entry's command and notification code 1.
// Tables come from the program's RT_ACCELERATOR resources: <accelerators id> holding
// <accel key mods cmd/>, the key a letter or digit, F1 to F24 or a VK_ name, the modifiers "ctrl",
// "shift" and "alt" joined by '+'.

#include "platform/ui/ResourceElements.h"
#include "platform/ui/WindowTypes.h"
#include "platform/win/Resources.h"

#include <optional>
#include <string>
#include <vector>

struct HACCEL__;
using HACCEL = HACCEL__*;

inline const LPCTSTR RT_ACCELERATOR = MAKEINTRESOURCE(9);

inline constexpr BYTE FVIRTKEY = 0x01;
inline constexpr BYTE FSHIFT = 0x04;
inline constexpr BYTE FCONTROL = 0x08;
inline constexpr BYTE FALT = 0x10;

struct ACCEL {
    BYTE fVirt = FVIRTKEY;
    WORD key = 0;
    WORD cmd = 0;
};

// The entries of an <accelerators> element; nothing when one is malformed.
std::optional<std::vector<ACCEL>> AcceleratorsOfElement(const ResourceElement& element);
// The key as menus and tips show it: a letter or digit as itself, F1 to F24, a keypad digit as its
// digit, the other keys a table may name by their labels ("Page Up", "Del", arrows as arrows);
// empty for a key that a table cannot name.
std::wstring AcceleratorKeyLabel(WORD key);

HACCEL CreateAcceleratorTableW(const ACCEL* entries, int count);
// Null when the program has no such table or it is malformed.
HACCEL LoadAcceleratorsW(HINSTANCE instance, LPCWSTR name);
BOOL DestroyAcceleratorTable(HACCEL table);
// TRUE when the message was an accelerator's key and its command was sent.
int TranslateAcceleratorW(HWND window, HACCEL table, LPMSG message);
