#include "platform/ui/x11/X11KeyCodes.h"

#include "platform/ui/input/KeyState.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include <algorithm>
#include <array>

namespace {

// X keycodes are the evdev codes plus 8.
constexpr xkb_keycode_t kEvdevOffset = 8;

struct KeyName {
    xkb_keysym_t keysym;
    int virtualKey;
};

constexpr std::array kNamedKeys = std::to_array<KeyName>({
    {XKB_KEY_BackSpace, VK_BACK},
    {XKB_KEY_Tab, VK_TAB},
    {XKB_KEY_ISO_Left_Tab, VK_TAB},
    {XKB_KEY_Return, VK_RETURN},
    {XKB_KEY_Pause, VK_PAUSE},
    {XKB_KEY_Scroll_Lock, VK_SCROLL},
    {XKB_KEY_Escape, VK_ESCAPE},
    {XKB_KEY_Home, VK_HOME},
    {XKB_KEY_Left, VK_LEFT},
    {XKB_KEY_Up, VK_UP},
    {XKB_KEY_Right, VK_RIGHT},
    {XKB_KEY_Down, VK_DOWN},
    {XKB_KEY_Page_Up, VK_PRIOR},
    {XKB_KEY_Page_Down, VK_NEXT},
    {XKB_KEY_End, VK_END},
    {XKB_KEY_Print, VK_SNAPSHOT},
    {XKB_KEY_Insert, VK_INSERT},
    {XKB_KEY_Menu, VK_APPS},
    {XKB_KEY_Num_Lock, VK_NUMLOCK},
    {XKB_KEY_KP_Space, VK_SPACE},
    {XKB_KEY_KP_Tab, VK_TAB},
    {XKB_KEY_KP_Enter, VK_RETURN},
    {XKB_KEY_KP_Home, VK_HOME},
    {XKB_KEY_KP_Left, VK_LEFT},
    {XKB_KEY_KP_Up, VK_UP},
    {XKB_KEY_KP_Right, VK_RIGHT},
    {XKB_KEY_KP_Down, VK_DOWN},
    {XKB_KEY_KP_Page_Up, VK_PRIOR},
    {XKB_KEY_KP_Page_Down, VK_NEXT},
    {XKB_KEY_KP_End, VK_END},
    {XKB_KEY_KP_Begin, VK_CLEAR},
    {XKB_KEY_KP_Insert, VK_INSERT},
    {XKB_KEY_KP_Delete, VK_DELETE},
    {XKB_KEY_KP_Multiply, VK_MULTIPLY},
    {XKB_KEY_KP_Add, VK_ADD},
    {XKB_KEY_KP_Separator, VK_SEPARATOR},
    {XKB_KEY_KP_Subtract, VK_SUBTRACT},
    {XKB_KEY_KP_Decimal, VK_DECIMAL},
    {XKB_KEY_KP_Divide, VK_DIVIDE},
    {XKB_KEY_Shift_L, VK_SHIFT},
    {XKB_KEY_Shift_R, VK_SHIFT},
    {XKB_KEY_Control_L, VK_CONTROL},
    {XKB_KEY_Control_R, VK_CONTROL},
    {XKB_KEY_Caps_Lock, VK_CAPITAL},
    {XKB_KEY_Meta_L, VK_MENU},
    {XKB_KEY_Meta_R, VK_MENU},
    {XKB_KEY_Alt_L, VK_MENU},
    {XKB_KEY_Alt_R, VK_MENU},
    {XKB_KEY_ISO_Level3_Shift, VK_MENU},
    {XKB_KEY_Super_L, VK_LWIN},
    {XKB_KEY_Super_R, VK_RWIN},
    {XKB_KEY_Delete, VK_DELETE},
    {XKB_KEY_space, VK_SPACE},
    {XKB_KEY_apostrophe, VK_OEM_7},
    {XKB_KEY_plus, VK_OEM_PLUS},
    {XKB_KEY_comma, VK_OEM_COMMA},
    {XKB_KEY_minus, VK_OEM_MINUS},
    {XKB_KEY_period, VK_OEM_PERIOD},
    {XKB_KEY_slash, VK_OEM_2},
    {XKB_KEY_semicolon, VK_OEM_1},
    {XKB_KEY_less, VK_OEM_102},
    {XKB_KEY_equal, VK_OEM_PLUS},
    {XKB_KEY_bracketleft, VK_OEM_4},
    {XKB_KEY_backslash, VK_OEM_5},
    {XKB_KEY_bracketright, VK_OEM_6},
    {XKB_KEY_grave, VK_OEM_3},
});

struct PlaceName {
    xkb_keycode_t evdev;
    int virtualKey;
};

// The punctuation keys by their place, for layouts whose symbols there name none (dead keys, letters
// that English lacks).
constexpr std::array kPlacedKeys = std::to_array<PlaceName>({
    {12, VK_OEM_MINUS},
    {13, VK_OEM_PLUS},
    {26, VK_OEM_4},
    {27, VK_OEM_6},
    {39, VK_OEM_1},
    {40, VK_OEM_7},
    {41, VK_OEM_3},
    {43, VK_OEM_5},
    {51, VK_OEM_COMMA},
    {52, VK_OEM_PERIOD},
    {53, VK_OEM_2},
    {86, VK_OEM_102},
});

struct ScanName {
    xkb_keycode_t evdev;
    BYTE scanCode;
};

// The evdev codes beyond the first keyboard's, which numbered its keys as their scan codes.
constexpr std::array kExtendedScanCodes = std::to_array<ScanName>({
    {96, 0x1C},   // keypad Enter
    {97, 0x1D},   // right Ctrl
    {98, 0x35},   // keypad Divide
    {99, 0x37},   // Print
    {100, 0x38},  // right Alt
    {102, 0x47},  // Home
    {103, 0x48},  // Up
    {104, 0x49},  // Page Up
    {105, 0x4B},  // Left
    {106, 0x4D},  // Right
    {107, 0x4F},  // End
    {108, 0x50},  // Down
    {109, 0x51},  // Page Down
    {110, 0x52},  // Insert
    {111, 0x53},  // Delete
    {125, 0x5B},  // left logo key
    {126, 0x5C},  // right logo key
    {127, 0x5D},  // menu key
});

constexpr xkb_keycode_t kEvdevF13 = 183;
constexpr xkb_keycode_t kEvdevF24 = 194;
constexpr xkb_keycode_t kEvdevPause = 119;
constexpr xkb_keycode_t kEvdevLastOfFirstKeyboard = 88;  // F12

LPARAM ScanCodeParameter(BYTE scanCode, bool extended)
{
    return (static_cast<LPARAM>(scanCode) << 16) | (extended ? kKeyExtended : 0);
}

}  // namespace

WPARAM VirtualKeyOf(xkb_keysym_t keysym, xkb_keycode_t keycode)
{
    if (keysym >= XKB_KEY_a && keysym <= XKB_KEY_z)
        return static_cast<WPARAM>('A' + (keysym - XKB_KEY_a));
    if ((keysym >= XKB_KEY_A && keysym <= XKB_KEY_Z) || (keysym >= XKB_KEY_0 && keysym <= XKB_KEY_9))
        return keysym;
    if (keysym >= XKB_KEY_KP_0 && keysym <= XKB_KEY_KP_9)
        return static_cast<WPARAM>(VK_NUMPAD0 + static_cast<int>(keysym - XKB_KEY_KP_0));
    if (keysym >= XKB_KEY_F1 && keysym <= XKB_KEY_F24)
        return static_cast<WPARAM>(VK_F1 + static_cast<int>(keysym - XKB_KEY_F1));
    if (const auto named = std::ranges::find(kNamedKeys, keysym, &KeyName::keysym); named != kNamedKeys.end())
        return static_cast<WPARAM>(named->virtualKey);
    const auto placed = std::ranges::find(kPlacedKeys, keycode - kEvdevOffset, &PlaceName::evdev);
    return placed == kPlacedKeys.end() ? 0 : static_cast<WPARAM>(placed->virtualKey);
}

LPARAM ScanCodeOf(xkb_keycode_t keycode)
{
    if (keycode < kEvdevOffset)
        return 0;
    const xkb_keycode_t evdev = keycode - kEvdevOffset;
    if (evdev <= kEvdevLastOfFirstKeyboard)
        return ScanCodeParameter(static_cast<BYTE>(evdev), false);
    if (evdev == kEvdevPause)
        return ScanCodeParameter(0x45, false);
    if (evdev >= kEvdevF13 && evdev <= kEvdevF24) {
        // F13 to F23 follow each other; F24 came later.
        return ScanCodeParameter(evdev == kEvdevF24 ? BYTE{0x76} : static_cast<BYTE>(0x64 + (evdev - kEvdevF13)), false);
    }
    const auto extended = std::ranges::find(kExtendedScanCodes, evdev, &ScanName::evdev);
    return extended == kExtendedScanCodes.end() ? 0 : ScanCodeParameter(extended->scanCode, true);
}
