#pragma once
// The framework's message boxes: captioned with the application's name and owned by the calling
// thread's main window, or by the popup that is active over it; by no window when the main window is
// hidden, so that a box shown before the frame or after it went is not hidden with it.

#include "platform/ui/WindowTypes.h"
#include "platform/ui/dialogs/MessageBox.h"

int AfxMessageBox(LPCTSTR text, UINT type = MB_OK);

// The caption of the framework's boxes: the application's name, empty without an application.
LPCTSTR AfxMessageBoxCaption();
