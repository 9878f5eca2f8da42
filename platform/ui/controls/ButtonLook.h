#pragma once
// The neutral classic look of the buttons that the class draws itself. The context lays out as the
// button does, so a mirrored button shows its parts flipped and its text as it reads.

#include "platform/gdi/handles/GdiTypes.h"

#include <string>

struct ButtonLook {
    enum class Kind { Push, DefaultPush, CheckBox, Radio, GroupBox };

    Kind kind = Kind::Push;
    RECT client{};
    std::wstring text;
    HBRUSH background = nullptr;  // the parent's brush; push buttons have their face instead
    WPARAM check = 0;
    bool pushed = false;
    bool focused = false;
    bool enabled = true;
};

// The size of a check box's box and a radio button's circle, and the room between it and the text.
inline constexpr int kButtonMarkSize = 13;
inline constexpr int kButtonMarkGap = 4;

void PaintButtonLook(HDC dc, const ButtonLook& look);
