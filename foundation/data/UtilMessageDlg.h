#pragma once
// The program's message box, which the folders below the application shell show their messages in.
// The shell installs it as it starts; tests install a recorder of their own. Without one, nothing is
// shown and no button is chosen.

#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

class CDataStringID;

// Styles, buttons and icon together, in the values of the system's message boxes.
inline constexpr UINT kMessageOk = 0x00;
inline constexpr UINT kMessageIconWarning = 0x30;

// Shows the text under the caption with the style's buttons and icon, modally, and answers the button
// chosen in the system's values.
using CDataMessageBox = int (*)(const CString& text, const CDataStringID& caption, UINT style);

// Null removes the box.
void SetDataMessageBox(CDataMessageBox box);
// 0 without a box.
int ShowMessageDlg(const CString& text, const CDataStringID& caption, UINT style);
