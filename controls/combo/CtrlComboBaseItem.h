#pragma once
// One item of a check-list combo box. The window's item data points at the record; the combo's
// base owns it.

#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

#include <optional>

// Kind bits: how the item is checked and what its check area shows.
inline constexpr int kComboItemRadio = 0x01;
inline constexpr int kComboItemCheck = 0x02;
inline constexpr int kComboItemAll = 0x04;
inline constexpr int kComboItemAny = 0x08;
inline constexpr int kComboItemOne = 0x10;
inline constexpr int kComboItemCycling = 0x20;
inline constexpr int kComboItemCounter = 0x40;
inline constexpr int kComboItemGroup = 0x80;
// The combined choices, whose badges say how the checked items combine.
inline constexpr int kComboItemChoices = kComboItemAll | kComboItemAny | kComboItemOne;
inline constexpr int kComboItemCheckArea = kComboItemRadio | kComboItemCheck | kComboItemChoices | kComboItemCounter;

struct CCtrlComboBaseItem {
    CString text;
    // When set, shown instead of the text, followed by a tab and the second column when there is one.
    const CString* textReference = nullptr;
    std::optional<CString> secondColumn;
    int image = -1;
    int level = 0;
    int kind = 0;
    // 0 unchecked, 1 checked; a counter's value.
    int state = 0;
    int maximum = -1;  // a counter's largest value, -1 unlimited
    COLORREF color = 0;
    DWORD_PTR data = 0;
};
