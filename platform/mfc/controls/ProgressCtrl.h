#pragma once
// The framework's progress bar: a window of the system class "msctls_progress32"
// (platform/ui/controls/Progress.h) subclassed by the object, whose members send its messages.

#include "platform/mfc/Wnd.h"

class CProgressCtrl : public CWnd {
    DECLARE_DYNAMIC(CProgressCtrl)

public:
    CProgressCtrl() = default;

    // Not hidden by the one below: CWnd's, for windows of the framework's own classes.
    using CWnd::Create;
    // A child of the parent with the progress styles (PBS_) and the control id.
    virtual BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // 16-bit bounds, from 0 to 65535.
    void SetRange(short lower, short upper);
    void SetRange32(int lower, int upper);
    void GetRange(int& lower, int& upper) const;
    // Each answers the position before.
    int SetPos(int position);
    int GetPos() const;
    int StepIt();
    // Answers the step before.
    int SetStep(int step);
};
