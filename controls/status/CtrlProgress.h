#pragma once
// The progress bar in the theme: the common control's range and position, painted as a bar from the
// leading edge (the right one in a right-to-left UI) in a gradient from the accent colour toward the
// link colour, deeper the further it has filled, on the window colour. A frame in the line colour
// only with WS_EX_STATICEDGE.

#include "platform/mfc/controls/ProgressCtrl.h"

class CCtrlProgress : public CProgressCtrl {
    DECLARE_DYNAMIC(CCtrlProgress)

public:
    CCtrlProgress() = default;

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnNcPaint();

    DECLARE_MESSAGE_MAP()
};
