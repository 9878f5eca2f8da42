#pragma once
// The spin button beside a tree cell's editor: a click steps the number, while its arrow keys and
// the wheel ask the tree for the row above or below.

#include "controls/fields/CtrlSpinButton.h"

class CCtrlTreeSpin : public CCtrlSpinButton {
public:
    CCtrlTreeSpin() = default;

protected:
    void OnDeltaPos(NMUPDOWN* change, LRESULT* result) override;
    void OnKeyDown(UINT key, UINT repeats, UINT flags);
    void OnChar(UINT character, UINT repeats, UINT flags);
    void OnCaptureChanged(CWnd* capturing);

    DECLARE_MESSAGE_MAP()

private:
    // True when the key went to the tree.
    bool TellTreeOfArrow(UINT key);
};
