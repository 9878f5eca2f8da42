#pragma once
// What a window or object that owns a message is told: answers before they reach the window, and
// the link under the mouse.

#include "controls/message/IntelliHelpView.h"

class CIntelliHelpOwner {
public:
    virtual void OnHelpCommand(CIntelliHelpView* view, int number);
    // The number of the link now under the mouse, 0 when none.
    virtual void OnHelpHover(CIntelliHelpView* view, int number);
    // Asked before a message with embedded trees closes with an answer; false keeps it open.
    virtual bool OnHelpClosing(CIntelliHelpView* view, int answer);

protected:
    ~CIntelliHelpOwner() = default;
};
