#pragma once
// The bar of work of open-ended length: a segment that runs from the left end to the right and back,
// its head ahead, its tail following at the segment's length, then draining into the far end before it
// turns. Its owner calls Step from its work loop; a step happens only once enough of the performance
// counter has passed, so that the speed does not depend on how often it is called. The head end is
// always in the head colour, the tail end in the tail colour, with a gradient between.

#include "platform/mfc/controls/Static.h"

class CCtrlProgressIndefinite : public CStatic {
    DECLARE_DYNAMIC(CCtrlProgressIndefinite)

public:
    CCtrlProgressIndefinite() = default;

    // Before the bar is first painted.
    void SetColors(COLORREF tailColor, COLORREF headColor);
    void SetBkColor(COLORREF color);
    // Moves the segment one step and repaints at once when the interval has passed since the last
    // step, or the counter's low 32 bits went back; the head either way.
    int Step();

protected:
    // Tests count by hand.
    virtual LONGLONG ReadCounter() const;

    void OnPaint();

    DECLARE_MESSAGE_MAP()

private:
    static constexpr LONGLONG kStepInterval = 50000;

    void Advance();
    void MoveTail();

    LONGLONG m_lastStepTime = 0;
    bool m_draining = false;
    bool m_backward = false;
    int m_step = 1;
    int m_head = 0;
    int m_tail = 0;
    int m_segmentLength = 40;
    int m_range = 100;
    COLORREF m_backgroundColor = RGB(255, 255, 255);
    COLORREF m_headColor = RGB(0, 255, 255);
    COLORREF m_tailColor = RGB(255, 0, 0);
    COLORREF m_rightColor = m_headColor;
    COLORREF m_leftColor = m_tailColor;
};
