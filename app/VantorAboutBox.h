#pragma once
// The About box: the program's icon with its version and the date of its build, its legal notices and
// the warning against copying it, in the message window under the program's title, with an OK link.

#include "controls/message/IntelliHelpDlg.h"
#include "platform/mfc/values/String.h"

// The box's text in the message markup, without an answer; the version has three parts.
CString GetAboutText();

// Run modally, it ends with IDOK by its link or Enter, and with IDCANCEL by Escape, its close button,
// the window manager's close or a click anywhere outside it. It stays over its frame, which it leaves
// enabled: a click on the frame takes the focus from it, which ends it, and then goes on to what was
// clicked.
class CVantorAboutBox : public CIntelliHelpDlg {
public:
    CVantorAboutBox();

    BOOL OnInitDialog() override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// Modal, shown on the calling thread: by the shower when one is set, else in the message window.
void ShowAboutBox();
// The dialogs' box in place of the message window; null puts the message window back.
void SetAboutBoxShower(void (*shower)());
