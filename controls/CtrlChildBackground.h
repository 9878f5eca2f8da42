#pragma once
// A window that paints the background of its transparent children itself. The children live in a
// lower library than such a parent, so they ask through this rather than by the parent's class.

#include "platform/mfc/values/Rect.h"

class CGrfxDC;

class CCtrlChildBackground {
public:
    // What the parent shows behind the child at rect, given in the coordinates of the child's context.
    virtual void PaintChildBackground(CGrfxDC& dc, const CRect& rect) = 0;

protected:
    ~CCtrlChildBackground() = default;
};
