#pragma once
// The print control as the Preview page hosts it: without a border, with the program's themed scroll
// bars, and the theme's background around the pages.

#include "controls/scroll/CtrlScrollBars.h"
#include "platform/print/VSPrinter8.h"

class CPrintExpPrinter final : public CVSPrinter8 {
public:
    // The theme colour behind the pages.
    static constexpr int kBackgroundSlot = 2;

protected:
    int OnCreate(CREATESTRUCT* creation);

    DECLARE_MESSAGE_MAP()

private:
    CCtrlScrollBars m_scrollBars;
};
