#pragma once
// The About box: the program's icon with its version and the date of its build, its legal notices and
// the warning against copying it, in the message window under the program's title.

#include "platform/mfc/String.h"

// The box's text in the message markup; the version has three parts.
CString GetAboutText();
// Modal, over the calling thread's main window.
void ShowAboutBox();
