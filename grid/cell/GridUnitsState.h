#pragma once
// A coloured bar that the grid's owner places along a span in units, of a kind the owner chooses. The
// grid knows it as CGridBase::CUnitsState.

#include "platform/win/BaseTypes.h"

class CGridUnitsState {
public:
    CGridUnitsState(int kind, int left, int top, int right, int bottom, COLORREF fill, COLORREF shade)
        : m_nKind(kind)
        , m_nLeft(left)
        , m_nTop(top)
        , m_nRight(right)
        , m_nBottom(bottom)
        , m_fill(fill)
        , m_shade(shade)
    {
    }

    int m_nKind;
    int m_nLeft;
    int m_nTop;
    int m_nRight;
    int m_nBottom;
    COLORREF m_fill;
    COLORREF m_shade;  // darkened, the bar's shade
};
