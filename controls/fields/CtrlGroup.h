#pragma once
// A group box drawn in the theme: an etched frame and an embossed caption over it, at the right in a
// right-to-left language.

#include "platform/mfc/controls/Button.h"

class CCtrlGroup : public CButton {
    DECLARE_DYNAMIC(CCtrlGroup)

public:
    CCtrlGroup() = default;

protected:
    void OnPaint();
    DECLARE_MESSAGE_MAP()
};
