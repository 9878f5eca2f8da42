#pragma once
// What a key of the X keyboard is called in key messages: its virtual key, from the symbol that the
// layout gives it, and its scan code, from its place on the keyboard.

#include "platform/ui/WindowTypes.h"

#include <xkbcommon/xkbcommon.h>

// keysym: the key's symbol at the layout's first level, except on the keypad, where it is the symbol
// that Num Lock selects, so that the keypad's digits and its arrows differ. keycode: the X keycode,
// which names the place when the symbol names no virtual key (the layout's own letters and
// punctuation). The generic VK_SHIFT, VK_CONTROL and VK_MENU for the modifiers; 0 for a key that has
// no virtual key.
WPARAM VirtualKeyOf(xkb_keysym_t keysym, xkb_keycode_t keycode);

// The scan code in bits 16-23 of key data and, for the keys that the first keyboards lacked (the
// right Ctrl and Alt, the navigation cluster, keypad Enter and Divide), kKeyExtended; 0 for a key
// without one.
LPARAM ScanCodeOf(xkb_keycode_t keycode);
