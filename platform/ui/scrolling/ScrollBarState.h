#pragma once
// What a window keeps for each of its scroll bars (ScrollBars.h): a range, a page, a position kept
// inside them, the position of a thumb being dragged, and which arrows are disabled.

#include "platform/win/BaseTypes.h"

// EnableScrollBar's arrows: left or up, right or down.
inline constexpr UINT ESB_ENABLE_BOTH = 0x0000;
inline constexpr UINT ESB_DISABLE_LTUP = 0x0001;
inline constexpr UINT ESB_DISABLE_RTDN = 0x0002;
inline constexpr UINT ESB_DISABLE_BOTH = 0x0003;

struct ScrollBarState {
    int minimum = 0;
    int maximum = 100;
    // 0 counts as 1 wherever the position is limited; never more than the range holds.
    UINT page = 0;
    int position = 0;
    int trackPosition = 0;
    // Shown, disabled, though its range is empty: SIF_DISABLENOSCROLL or ShowScrollBar.
    bool keptShown = false;
    UINT disabledArrows = ESB_ENABLE_BOTH;

    // The highest position the page leaves: maximum - (page - 1), never below the minimum.
    int Limit() const;
    bool HasRange() const { return minimum < maximum; }
    bool PageCoversRange() const;
    // Disabled arrows, or a page that covers the range, leave nothing to scroll.
    bool Enabled() const;
    // Shown when the style asks for the bar.
    bool Shown() const { return HasRange() || keptShown; }
    int Clamped(int wanted) const;
    // Page and position brought inside the range again.
    void Clamp();

    bool operator==(const ScrollBarState&) const = default;
};

struct WindowScrollBars {
    ScrollBarState horizontal;
    ScrollBarState vertical;

    bool operator==(const WindowScrollBars&) const = default;
};
