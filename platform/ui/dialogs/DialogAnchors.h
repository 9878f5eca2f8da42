#pragma once
// Keeps a resizable dialog's controls where they belong as it is sized: one control takes the growth;
// what lies below it moves down with the bottom edge, what starts right of its middle moves with the
// right edge, what only reaches past its middle grows with it, and the rest stays. Controls that
// others added go with the rule of where they are.

#include "platform/ui/WindowTypes.h"

#include <vector>

class DialogAnchors {
public:
    // The places of the dialog's controls as they are now, the size they belong to.
    void Capture(HWND dialog, int grownId);
    // After WM_SIZE; never smaller than the size captured.
    void Apply(HWND dialog) const;

private:
    struct Placed {
        HWND control = nullptr;
        RECT place{};
    };

    SIZE m_client{};
    RECT m_grown{};
    std::vector<Placed> m_controls;
};
