#pragma once
// A frame that the grid's owner places around a span in units, of a kind the owner chooses; it shows and
// goes with the unit states of its kind. The grid knows it as CGridBase::CUnitsFrame.

#include "platform/mfc/values/Rect.h"

class CGridUnitsFrame {
public:
    CGridUnitsFrame(int kind, const CRect& units)
        : m_nKind(kind)
        , m_units(units)
    {
    }

    int m_nKind;
    CRect m_units;
};
